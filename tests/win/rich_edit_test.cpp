// The rich edit element: lines added in their own colour and style, the plain text read back.
#include <gtest/gtest.h>

// clang-format off
#include "elements/rich_edit.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/message.h"
#include "platform/rich_edit.h"
#include "platform/win32.h"
#include "platform/test_seams.h"
#include "tests/portable/doubles.h"
#include "tests/portable/values.h"
#include "tests/win/drawing_support.h"
#include "tests/win/win_support.h"
#include <richedit.h>
// clang-format on

#include <functional>
#include <memory>
#include <string>

namespace {

using test_doubles::TSource;
using test_values::Int;
using test_values::Text;

// The format of one character as "colour [bold] [italic] [underline] size".
std::string FormatAt(HWND window, LRESULT at) {
  SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(at), at + 1);
  CHARFORMAT2W f{};
  f.cbSize = sizeof f;
  SendMessageW(window, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
  const COLORREF colour =
      (f.dwEffects & CFE_AUTOCOLOR) != 0 ? GetSysColor(COLOR_WINDOWTEXT) : f.crTextColor;
  char hex[16];
  std::snprintf(hex, sizeof hex, "%lX", static_cast<unsigned long>(colour));
  std::string out = hex;
  if ((f.dwEffects & CFE_BOLD) != 0) out += " bold";
  if ((f.dwEffects & CFE_ITALIC) != 0) out += " italic";
  if ((f.dwEffects & CFE_UNDERLINE) != 0) out += " underline";
  return out + " " + std::to_string(f.yHeight / 20);
}

// Each line of the control as its runs "text format", joined by " + "; lines by " | ".
std::string Lines(HWND window) {
  std::string out;
  const auto count = SendMessageW(window, EM_GETLINECOUNT, 0, 0);
  for (LRESULT line = 0; line < count; ++line) {
    const auto start = SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    const auto length = SendMessageW(window, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    if (length == 0 && line + 1 == count) break;  // the empty line after a final line break
    if (!out.empty()) out += " | ";
    std::wstring run;
    std::string run_format;
    for (LRESULT at = start; at <= start + length; ++at) {
      const std::string format = at < start + length ? FormatAt(window, at) : "";
      if (!run.empty() && format != run_format) {
        if (out.size() > 0 && out.back() != ' ') out += " + ";
        out += platform::ToCp1251(run) + " " + run_format;
        run.clear();
      }
      if (at == start + length) break;
      wchar_t c[2] = {};
      TEXTRANGEW range{{static_cast<LONG>(at), static_cast<LONG>(at + 1)}, c};
      SendMessageW(window, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
      run += c[0];
      run_format = format;
    }
  }
  return out;
}

class RichEdit : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetClientSize(300, 200);
  }
  void TearDown() override {
    edit.reset();
    form.reset();
    win_test::ResetProgramState();
  }
  // The length display's settings, with the kind's own ones changed by `own`.
  THIRichEdit& Make(const std::function<void(THIRichEdit::TSettings&)>& own = {}) {
    edit = std::make_unique<THIRichEdit>(form.get());
    TWinSettings common;
    SetFontRec(common.font, "MS Sans Serif", 18, 1, 0, 1);
    THIRichEdit::TSettings s{.text = "0", .add_at_top = true, .editable = false};
    if (own) own(s);
    Initialised(*edit, common.At(10, 10, 200, 100).Back(0xF0CAA6).Edge(thin_border), s);
    SetDispatch(true);
    return *edit;
  }
  HWND window() const { return edit->control()->handle(); }
  // Runs `work` while the form answers a message, as the program runs a road.
  void InOneAnswer(std::function<void()> work) {
    if (!form_hooked) {
      test_seams::AddMessageHook(
          *form,
          [](void* target, platform::TMessage& m) {
            auto* self = static_cast<RichEdit*>(target);
            if (m.id != WM_APP + 7 || !self->work) return false;
            self->work();
            return true;
          },
          this);
      form_hooked = true;
    }
    this->work = std::move(work);
    SendMessageW(form->handle(), WM_APP + 7, 0, 0);
    this->work = nullptr;
  }
  std::function<void()> work;
  bool form_hooked = false;
  // Counts the messages that change the text or its format as they reach the control.
  void CountChanges() {
    test_seams::AddMessageHook(
        *edit->control(),
        [](void* target, platform::TMessage& m) {
          if (m.id == WM_SETTEXT || m.id == EM_STREAMIN || m.id == EM_REPLACESEL ||
              m.id == EM_SETCHARFORMAT)
            ++*static_cast<int*>(target);
          return false;
        },
        &changes);
    changes = 0;
  }
  int changes = 0;
  std::string PlainText() {
    TData v;
    edit->Text(v, 0);
    EXPECT_EQ(v.kind, data_str);
    return v.text_value;
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<THIRichEdit> edit;
};

TEST_F(RichEdit, TheControlIsAReadOnlyMultiLineRichEdit) {
  Make();
  wchar_t name[64] = {};
  GetClassNameW(window(), name, 64);
  EXPECT_EQ(std::wstring(name).find(L"RichEdit20W"), std::wstring(name).size() - 11);
  const auto style = static_cast<std::uint32_t>(GetWindowLongW(window(), GWL_STYLE));
  EXPECT_NE(style & ES_MULTILINE, 0u);
  EXPECT_NE(style & ES_READONLY, 0u);
  EXPECT_NE(style & WS_BORDER, 0u);
  EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0u);
  EXPECT_EQ(Lines(window()), "0 0 bold 18");  // the initial text in the display's own font
  edit.reset();
  Make([](auto& s) { s.editable = true; });
  const auto editable = static_cast<std::uint32_t>(GetWindowLongW(window(), GWL_STYLE));
  EXPECT_EQ(editable & ES_READONLY, 0u);
}

// Each case run as it comes and within one answer; within one answer a whole text set (or
// cleared) and what follows it reach the control as one change.
TEST_F(RichEdit, OperationsOnTheText) {
  using TStep = std::function<void(THIRichEdit&)>;
  // Each run of a step is given its own copy of the value.
  auto add = [](TData v) {
    return [v](THIRichEdit& e) {
      TData given = v;
      e.Add(given, 0);
    };
  };
  auto set_text = [](TData v) {
    return [v](THIRichEdit& e) {
      TData given = v;
      e.SetText(given, 0);
    };
  };
  const TStep clear = [](THIRichEdit& e) {
    TData v;
    e.Clear(v, 0);
  };
  struct Case {
    const char* what;
    std::function<void(THIRichEdit::TSettings&)> own;
    std::vector<TStep> steps;
    const char* lines;
    const char* plain;
    int changes;  // within one answer
  } cases[] = {
      {"the length road: clear, digits, the digits added at the top",
       {},
       {clear, set_text(Int(58)), add(Text("58"))},
       "58 0 18 | 58 0 bold 18",
       "58\r\n58",
       1},
      {"add at the end: its format, then the text",
       [](auto& s) { s.add_at_top = false; },
       {add(Text("7"))},
       "0 0 bold 18 + 7 0 18",
       "07\r\n",
       2},
      {"without line break",
       [](auto& s) { s.line_break_on_add = false; },
       {add(Text("5"))},
       "5 0 18 + 0 0 bold 18",
       "50",
       2},
      {"into an empty text the text alone", {}, {clear, add(Text("9"))}, "9 0 18", "9", 1},
      {"clear empties", {}, {clear}, "", "", 1},
      {"set text replaces all",
       {},
       {add(Text("1")), set_text(Text("x y"))},
       "x y 0 bold 18",
       "x y",
       3},
      {"an integer added shows its digits",
       {},
       {add(Int(100))},
       "100 0 18 | 0 0 bold 18",
       "100\r\n0",
       2},
  };
  for (const Case& c : cases) {
    for (const bool in_one_answer : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (in_one_answer ? ", within one answer" : ""));
      Make(c.own);
      test_seams::ProcessPendingMessages();
      CountChanges();
      const auto run = [&] {
        for (const TStep& step : c.steps) step(*edit);
      };
      if (in_one_answer) {
        InOneAnswer(run);
        EXPECT_EQ(changes, c.changes);
      } else {
        run();
      }
      EXPECT_EQ(Lines(window()), c.lines);
      EXPECT_EQ(PlainText(), c.plain);
      edit.reset();
    }
  }
}

// Within the answer the element reads the text it set; the control gets it when the answer is
// done, not when an answer inside it is.
TEST_F(RichEdit, ChangesWaitForTheAnswerTheyWereMadeIn) {
  Make();
  test_seams::ProcessPendingMessages();
  CountChanges();
  platform::TForm other(nullptr);
  std::string read_within;
  int changes_after_inner_answer = -1;
  InOneAnswer([&] {
    TData v = Text("7");
    edit->SetText(v, 0);
    read_within = PlainText();
    SendMessageW(other.handle(), WM_NULL, 0, 0);
    changes_after_inner_answer = changes;
  });
  EXPECT_EQ(read_within, "7");
  EXPECT_EQ(changes_after_inner_answer, 0);
  EXPECT_EQ(changes, 1);
  wchar_t shown[8] = {};
  GetWindowTextW(window(), shown, 8);
  EXPECT_STREQ(shown, L"7");
}

// A read-only display given what it already shows is not changed; after anything else changed
// it, it is given the text again.
TEST_F(RichEdit, TheSameTextAgainChangesNothing) {
  Make();
  TSource red(Int(255));
  edit->add_colour = Link<&TSource::Answer>(red);
  test_seams::ProcessPendingMessages();
  CountChanges();
  const auto road = [&] {
    TData v;
    edit->Clear(v, 0);
    v = Int(58);
    edit->SetText(v, 0);
    v = Text("58");
    edit->Add(v, 0);
  };
  InOneAnswer(road);
  EXPECT_EQ(changes, 1);
  InOneAnswer(road);
  EXPECT_EQ(changes, 1);
  SendMessageW(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"from outside"));
  InOneAnswer(road);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(Lines(window()), "58 FF 18 | 58 0 bold 18");
}

// Shown alone once the coloured line above it has gone, the text given again changes nothing.
TEST_F(RichEdit, TheSameTextAgainAfterTheColouredLineWentChangesNothing) {
  Make();
  TSource red(Int(255));
  edit->add_colour = Link<&TSource::Answer>(red);
  test_seams::ProcessPendingMessages();
  CountChanges();
  const auto text_alone = [&] {
    TData v = Int(58);
    edit->SetText(v, 0);
  };
  const auto with_line = [&] {
    text_alone();
    TData v = Text("58");
    edit->Add(v, 0);
  };
  InOneAnswer(text_alone);
  InOneAnswer(with_line);
  InOneAnswer(text_alone);
  EXPECT_EQ(changes, 3);
  InOneAnswer(text_alone);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(Lines(window()), "58 0 bold 18");
}

// A size between two half points cannot go in one change; the text is set in steps and keeps
// its size exactly.
TEST_F(RichEdit, ASizeBetweenHalfPointsIsKept) {
  Make();
  platform::TFont font;
  font.SetName("MS Sans Serif");
  font.SetHeight(-11);  // 165 twips at 96 dots per inch
  edit->control()->SetFont(font);
  static_cast<platform::TRichEdit*>(edit->control())->ApplyOwnLook();
  test_seams::ProcessPendingMessages();
  InOneAnswer([&] {
    TData v = Int(58);
    edit->SetText(v, 0);
    v = Text("58");
    edit->Add(v, 0);
  });
  EXPECT_EQ(PlainText(), "58\r\n58");
  for (LRESULT at : {0, 3}) {
    SendMessageW(window(), EM_SETSEL, static_cast<WPARAM>(at), at + 1);
    CHARFORMAT2W f{};
    f.cbSize = sizeof f;
    SendMessageW(window(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    EXPECT_EQ(f.yHeight, MulDiv(11, 1440, platform::ScreenDpi())) << "at " << at;
  }
}

TEST_F(RichEdit, AddTakesColourAndStyleFromItsInputs) {
  struct Case {
    TData colour;
    std::int32_t style;
    const char* first_line;
  } cases[] = {
      {Int(255), 0, "3 FF 18"},
      {Text("255"), 0, "3 FF 18"},  // as the colour memory keeps it
      {Int(0xFF0000), 1, "3 FF0000 bold 18"},
      {Int(0), 2, "3 0 italic 18"},
      {Int(0x8000), 4, "3 8000 underline 18"},
      {Int(0), 7, "3 0 bold italic underline 18"},
      {Int(static_cast<std::int32_t>(0xFF000005)), 0, nullptr},  // a system colour
  };
  for (const Case& c : cases) {
    Make();
    TSource colour(c.colour), style(Int(c.style));
    edit->add_colour = Link<&TSource::Answer>(colour);
    edit->add_style = Link<&TSource::Answer>(style);
    TData v = Text("3");
    FireEvent(Link<&THIRichEdit::Add>(*edit), v);
    const std::string lines = Lines(window());
    const std::string first = lines.substr(0, lines.find(" | "));
    char window_colour[16];
    std::snprintf(window_colour, sizeof window_colour, "3 %lX 18",
                  static_cast<unsigned long>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(first, c.first_line != nullptr ? c.first_line : window_colour);
    // The display's own line keeps its format.
    EXPECT_EQ(lines.substr(lines.find(" | ") + 3), "0 0 bold 18");
    edit.reset();
  }
}

TEST_F(RichEdit, AddTextInputComesBeforeTheIncomingValue) {
  Make();
  TSource text(Text("from input"));
  edit->add_text = Link<&TSource::Answer>(text);
  TData v = Text("ignored");
  FireEvent(Link<&THIRichEdit::Add>(*edit), v);
  EXPECT_EQ(PlainText(), "from input\r\n0");
}

// A display (read-only, without scroll bars, as the length display) keeps its first line in view
// at its own size, with nothing selected and the caret at the start, whatever a key, the wheel
// or the mouse does to it; an editable control is the user's to move in.
TEST_F(RichEdit, ADisplayKeepsItsFirstLineInView) {
  struct TInput {
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
  };
  const auto key = [](WPARAM k) {
    return std::vector<TInput>{{WM_KEYDOWN, k, 1}, {WM_KEYUP, k, static_cast<LPARAM>(0xC0000001)}};
  };
  const struct {
    const char* what;
    std::vector<TInput> input;
    bool control = false;  // the Ctrl key held, as the control reads it from the key state
  } cases[] = {
      {"Down", key(VK_DOWN)},
      {"Page Down", key(VK_NEXT)},
      {"End", key(VK_END)},
      {"a notch toward the user",
       {{WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(20, 20)}}},
      {"Ctrl and notches away from the user",
       {{WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 3 * WHEEL_DELTA), MAKELPARAM(20, 20)}},
       true},
      {"a drag from the first line out below",
       {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 6)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 60)},
        {WM_LBUTTONUP, 0, MAKELPARAM(30, 60)}}},
      {"a double click", {{WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10)}}},
  };
  const auto view = [&] {
    DWORD from = 1, to = 1;
    SendMessageW(window(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    POINT at{};
    SendMessageW(window(), EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&at));
    WPARAM zoom = 0;
    LPARAM of = 0;
    SendMessageW(window(), EM_GETZOOM, reinterpret_cast<WPARAM>(&zoom),
                 reinterpret_cast<LPARAM>(&of));
    return "selection " + std::to_string(from) + "-" + std::to_string(to) + ", scrolled " +
           std::to_string(at.x) + "," + std::to_string(at.y) + ", zoom " +
           std::to_string(static_cast<LPARAM>(zoom) == of ? 0 : zoom);
  };
  for (const bool editable : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (editable ? ", editable" : ""));
      Make([&](auto& s) { s.editable = editable; });
      SetWindowPos(window(), nullptr, 10, 10, 50, 32, SWP_NOZORDER);  // the length display's size
      form->SetVisible(true);
      InOneAnswer([&] {
        TData v;
        edit->Clear(v, 0);
        TData digits = Int(100);
        edit->SetText(digits, 0);
        TData added = Text("100");
        edit->Add(added, 0);
      });
      SetFocus(window());
      BYTE keys[256] = {};
      GetKeyboardState(keys);
      const BYTE control_before = keys[VK_CONTROL];
      if (c.control) keys[VK_CONTROL] = 0x80, SetKeyboardState(keys);
      for (const TInput& i : c.input) SendMessageW(window(), i.id, i.wparam, i.lparam);
      if (c.control) keys[VK_CONTROL] = control_before, SetKeyboardState(keys);
      win_test::DrainMessages();
      const std::string kept = "selection 0-0, scrolled 0,0, zoom 0";
      if (!editable) {
        EXPECT_EQ(view(), kept);
      } else if (c.input.front().id == WM_KEYDOWN) {
        EXPECT_NE(view(), kept) << "the keys move in it";
      }
      EXPECT_EQ(PlainText(), "100\r\n100");
      edit.reset();
    }
  }
}

// The red and the dark pixels the window shows in its client area, painted anew: "red 40, dark 0".
std::string Seen(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  win_test::DrainMessages();
  RECT r{};
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  int red = 0, dark = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      red += GetRValue(c) > 170 && GetGValue(c) < 100 && GetBValue(c) < 100;
      dark += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
    }
  ReleaseDC(window, dc);
  return "red " + std::to_string(red) + ", dark " + std::to_string(dark);
}

// Another program scrolls the display; it shows its first line again at once, and whenever it
// is given its text, the same text included. Only the screen tells: the control may answer that
// its first line is in view all the while.
TEST_F(RichEdit, ADisplayScrolledFromElsewhereShowsItsFirstLine) {
  POINT down{0, 20};
  const struct {
    const char* what;
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
  } cases[] = {
      {"a line down", EM_SCROLL, SB_LINEDOWN, 0},
      {"a page down", EM_SCROLL, SB_PAGEDOWN, 0},
      {"one line", EM_LINESCROLL, 0, 1},
      {"to a place", EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&down)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    TSource red(Int(255));
    edit->add_colour = Link<&TSource::Answer>(red);
    SetWindowPos(window(), nullptr, 10, 10, 50, 32, SWP_NOZORDER);  // the length display's size
    form->SetVisible(true);
    const auto road = [&] {
      InOneAnswer([&] {
        TData v;
        edit->Clear(v, 0);
        v = Int(100);
        edit->SetText(v, 0);
        v = Text("100");
        edit->Add(v, 0);
      });
    };
    road();
    const std::string first_line = Seen(window());
    ASSERT_NE(first_line.substr(0, 6), "red 0,") << first_line;
    SendMessageW(window(), c.id, c.wparam, c.lparam);
    win_test::DrainMessages();
    EXPECT_EQ(Seen(window()), first_line) << "after the scroll";
    road();
    EXPECT_EQ(Seen(window()), first_line) << "given the same text again";
    edit.reset();
  }
}

}  // namespace

namespace {

bool Ink(COLORREF c) {
  return (GetRValue(c) > 170 && GetGValue(c) < 100 && GetBValue(c) < 100) ||
         (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100);
}

// The height in pixels of the ink of the first line a window shows, painted anew: from the first
// row with text in it to the last one before a row without.
int FirstLineInk(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  win_test::DrainMessages();
  RECT r{};
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  int first = -1, last = -1;
  for (int y = 0; y < r.bottom && (last < 0 || last == y - 1); ++y) {
    bool ink = false;
    for (int x = 0; x < r.right && !ink; ++x) ink = Ink(GetPixel(dc, x, y));
    if (ink && first < 0) first = y;
    if (ink) last = y;
  }
  ReleaseDC(window, dc);
  return first < 0 ? 0 : last - first + 1;
}

// The same for `text` written in the control's font at its scale by the system's own drawing.
int InkInFontOf(const platform::TControl& control, const wchar_t* text) {
  win_test::TCanvas canvas(400, 200);
  canvas.Fill(RGB(255, 255, 255));
  HFONT font = platform::TakeFont(control.font(), control.dpi());
  HGDIOBJ before = SelectObject(canvas.dc(), font);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  TextOutW(canvas.dc(), 0, 0, text, static_cast<int>(wcslen(text)));
  SelectObject(canvas.dc(), before);
  platform::GiveBackFont(font);
  int first = -1, last = -1;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (Ink(canvas.Pixel(x, y))) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// The display's text has one size, its font's at the window's scale: on the screen after a scale
// change, and after the next length, the line is as high as the font draws it.
TEST_F(RichEdit, TheTextIsAsHighAsItsFontAfterAScaleChange) {
  Make();
  form->SetVisible(true);
  const auto road = [&](int length) {
    InOneAnswer([&] {
      TData v;
      edit->Clear(v, 0);
      v = Int(length);
      edit->SetText(v, 0);
      v = Text(std::to_string(length));
      edit->Add(v, 0);
    });
  };
  road(58);
  EXPECT_EQ(FirstLineInk(window()), InkInFontOf(*edit->control(), L"58")) << "at 96 dpi";
  const int at_96 = FirstLineInk(window());
  RECT r{};
  GetWindowRect(form->handle(), &r);
  r.right = r.left + 2 * (r.right - r.left), r.bottom = r.top + 2 * (r.bottom - r.top);
  SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&r));
  EXPECT_GT(FirstLineInk(window()), at_96 * 3 / 2);
  EXPECT_EQ(FirstLineInk(window()), InkInFontOf(*edit->control(), L"58"))
      << "after the scale change";
  road(100);
  EXPECT_EQ(FirstLineInk(window()), InkInFontOf(*edit->control(), L"100"))
      << "after the next length";
}

}  // namespace
