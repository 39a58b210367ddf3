// The calculator as a whole: the main container with both groups and the calculation between
// them, driven with the messages a user's actions produce, read back from the controls.
#include <gtest/gtest.h>

// clang-format off
#include "calculator/calculation_summary.h"
#include "calculator/main_form.h"
#include "platform/clipboard.h"
#include "platform/message.h"
#include "platform/test_seams.h"
#include "tests/portable/doubles.h"
#include "tests/win/main_container_fixture.h"
#include "tests/win/win_support.h"  // the Windows headers first
#include <commctrl.h>
#include <richedit.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A control of the main window found by its class and its place in its parent's client area.
struct TFind {
  const wchar_t* class_part;
  int left, top;
  HWND found = nullptr;
};

BOOL CALLBACK FindChild(HWND window, LPARAM param) {
  auto* find = reinterpret_cast<TFind*>(param);
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  std::wstring lower = name;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
  if (lower.find(find->class_part) != std::wstring::npos && r.left == find->left &&
      r.top == find->top) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}

// What the length display shows: its lines and the colour of the first one.
struct TDisplay {
  std::vector<std::wstring> lines;
  COLORREF first_colour = 0;
  bool first_bold = false;
  bool second_bold = false;
  int first_visible = -1;  // how far the text is scrolled up, in pixels
};

class Calculator : public win_test::MainContainerTest {
 protected:
  void SetUp() override {
    MainContainerTest::SetUp();
    form = main->main_window.form().handle();
    flow_edit = Find(L"edit", 220, 40);
    category_box = Find(L"combo", 15, 40);
    pressure_box = Find(L"combo", 255, 900);
    diameter_slider = Find(L"trackbar", 5, 32);
    length_slider = Find(L"trackbar", 10, 100);
    diameter_digits = Find(L"static", 308, 37);
    display = Find(L"richedit", 310, 100);
  }
  HWND Find(const wchar_t* class_part, int left, int top) {
    TFind find{class_part, left, top};
    EnumChildWindows(form, &FindChild, reinterpret_cast<LPARAM>(&find));
    EXPECT_NE(find.found, nullptr) << "no control at " << left << ", " << top;
    return find.found;
  }
  void Start() {
    StartMainForms();
    win_test::DrainMessages();
  }

  TDisplay Display() const {
    TDisplay d;
    POINT scrolled{};
    SendMessageW(display, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
    d.first_visible = scrolled.y;
    std::wstring text = win_test::WindowText(display);
    std::wstring line;
    for (wchar_t c : text + L"\r") {
      if (c == L'\n') continue;
      if (c == L'\r') {
        if (!line.empty()) d.lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    auto format_at = [&](int position) {
      CHARFORMAT2W format{};
      format.cbSize = sizeof format;
      SendMessageW(display, EM_SETSEL, position, position + 1);
      SendMessageW(display, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
      return format;
    };
    const CHARFORMAT2W first = format_at(0);
    d.first_colour = first.crTextColor;
    d.first_bold = (first.dwEffects & CFE_BOLD) != 0;
    if (d.lines.size() > 1) {
      const CHARFORMAT2W second = format_at(static_cast<int>(d.lines[0].size()) + 1);
      d.second_bold = (second.dwEffects & CFE_BOLD) != 0;
    }
    SendMessageW(display, EM_SETSEL, 0, 0);
    return d;
  }
  int SliderPosition(HWND slider) const {
    return static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
  }

  // The user types a character into the flow edit (the caret where it is).
  void Type(wchar_t c) { SendMessageW(flow_edit, WM_CHAR, c, 1); }
  void TypeText(const std::wstring& s) {
    for (wchar_t c : s) Type(c);
  }
  // The user picks a category with the mouse: the list's selection, then its notification.
  void Pick(int index) {
    SendMessageW(category_box, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(category_box), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(category_box), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(category_box));
  }
  // The user drags the diameter slider's thumb to `d` and lets go.
  void Drag(int d) {
    SendMessageW(diameter_slider, TBM_SETPOS, TRUE, d);
    SendMessageW(GetParent(diameter_slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, d),
                 reinterpret_cast<LPARAM>(diameter_slider));
    SendMessageW(GetParent(diameter_slider), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                 reinterpret_cast<LPARAM>(diameter_slider));
  }
  void SetFlow(const std::wstring& digits) { SetWindowTextW(flow_edit, digits.c_str()); }

  // The calculation hub's output 2 is free: a recorder there hears every recalculation.
  void CountRecalculations() { main->calculation_hub->outputs[2] = recorder.Input("calc"); }
  // What the display shows: "58", or "100 red".
  std::string Shown() const {
    const TDisplay d = Display();
    if (d.lines.empty()) return "(empty)";
    std::string s(d.lines[0].begin(), d.lines[0].end());
    return d.first_colour == RGB(255, 0, 0) ? s + " red" : s;
  }
  void Key(HWND window, int key) {
    SendMessageW(window, WM_KEYDOWN, key, 1);
    SendMessageW(window, WM_KEYUP, key, 0xC0000001);
  }

  test_doubles::TRecorder recorder;
  HWND form = nullptr;
  HWND flow_edit = nullptr, category_box = nullptr, pressure_box = nullptr;
  HWND diameter_slider = nullptr, length_slider = nullptr, diameter_digits = nullptr;
  HWND display = nullptr;
};

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF black = RGB(0, 0, 0);

// Takes a picture of the controls' state the moment the main window is first shown.
struct TFirstShowing {
  static bool Hook(void* self, platform::TMessage& m) {
    auto* probe = static_cast<TFirstShowing*>(self);
    if (m.id == WM_SHOWWINDOW && m.wparam != 0 && !probe->seen) {
      probe->seen = true;
      probe->snapshot = probe->take();
    }
    return false;
  }
  std::function<std::string()> take;
  bool seen = false;
  std::string snapshot;
};

TEST_F(Calculator, TheFirstResultIsInPlaceBeforeTheMainWindowShows) {
  TFirstShowing probe;
  probe.take = [&] {
    const TDisplay d = Display();
    std::string s;
    for (const auto& line : d.lines) s += std::string(line.begin(), line.end()) + "|";
    s += d.first_colour == black ? " black" : " not black";
    s += d.first_bold ? " bold" : " regular";
    s += d.second_bold ? "/bold" : "/regular";
    s += "; length slider " + std::to_string(SliderPosition(length_slider));
    s += "; diameter slider " + std::to_string(SliderPosition(diameter_slider));
    const std::wstring digits = win_test::WindowText(diameter_digits);
    s += "; digits " + std::string(digits.begin(), digits.end());
    s += "; category " + std::to_string(SendMessageW(category_box, CB_GETCURSEL, 0, 0));
    const std::wstring flow = win_test::WindowText(flow_edit);
    s += "; flow " + std::string(flow.begin(), flow.end());
    return s;
  };
  test_seams::AddMessageHook(main->main_window.form(), &TFirstShowing::Hook, &probe);
  Start();
  ASSERT_TRUE(probe.seen);
  EXPECT_EQ(probe.snapshot,
            "58|58| black regular/bold; length slider 58; diameter slider 200; digits 200; "
            "category -1; flow 1100");
}

// After the first show the main window is active and holds the keyboard focus itself: no control
// has it until the user picks one, so no key goes where the user did not send it.
TEST_F(Calculator, AfterTheFirstShowTheMainWindowHoldsTheFocus) {
  Start();
  EXPECT_EQ(GetActiveWindow(), form);
  EXPECT_EQ(GetFocus(), form);
}

// The system's commands that reach the main window, "menu bar; " and "close; ", kept from the
// system's handling (which would enter the menu's loop or end the test).
struct TSystemCommands {
  static bool Hook(void* self, platform::TMessage& m) {
    if (m.id != WM_SYSCOMMAND) return false;
    const char* command = (m.wparam & 0xFFF0) == SC_KEYMENU ? "menu bar; "
                          : (m.wparam & 0xFFF0) == SC_CLOSE ? "close; "
                                                            : nullptr;
    if (command == nullptr) return false;
    static_cast<TSystemCommands*>(self)->trace += command;
    m.result = 0;
    return true;
  }
  std::string trace;
};

// The category box hands F10, Alt and Alt+F4 on to the window and keeps Alt+Down and Alt+Up,
// which open and shut its list; an Alt that saw either taken enters nothing, also when it is let
// go before the arrow, and leaves the next Alt its own. Return shuts the open list and takes the
// entry highlighted, if any. The key messages are the keyboard's, sent to the focused box.
TEST_F(Calculator, TheCategoryBoxHandsTheWindowsKeysOnAndKeepsItsOwn) {
  Start();
  TSystemCommands commands;
  test_seams::AddMessageHook(main->main_window.form(), &TSystemCommands::Hook, &commands);
  // A key's press and release as the keyboard gives them, with Alt held (the context bit) or not;
  // Alt is held during its own press and release.
  const auto down = [&](WPARAM key, bool alt) {
    alt = alt || key == VK_MENU;
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    SendMessageW(category_box, alt || key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, key,
                 static_cast<LPARAM>(1 | scan << 16 | (alt ? 1u << 29 : 0)));
  };
  const auto up = [&](WPARAM key, bool alt) {
    alt = alt || key == VK_MENU;
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    SendMessageW(category_box, alt || key == VK_F10 ? WM_SYSKEYUP : WM_KEYUP, key,
                 static_cast<LPARAM>(1 | scan << 16 | (alt ? 1u << 29 : 0) | 3u << 30));
  };
  const auto key = [&](WPARAM k) { down(k, false), up(k, false); };
  const auto alt = [&](WPARAM k) {
    down(VK_MENU, true), down(k, true), up(k, true), up(VK_MENU, true);
  };
  const auto alt_let_go_first = [&](WPARAM k) {
    down(VK_MENU, true), down(k, true), up(VK_MENU, true), up(k, false);
  };
  using TKeys = std::function<void()>;
  const struct {
    const char* what;
    TKeys keys;
    const char* commands;
    bool open;      // the list after the keys
    int selection;  // the box's selection after the keys
  } cases[] = {
      {"F10", [&] { key(VK_F10); }, "menu bar; ", false, -1},
      {"Alt", [&] { key(VK_MENU); }, "menu bar; ", false, -1},
      {"Alt+F4", [&] { alt(VK_F4); }, "close; ", false, -1},
      {"Alt+Down", [&] { alt(VK_DOWN); }, "", true, -1},
      {"Alt+Down, Alt let go first", [&] { alt_let_go_first(VK_DOWN); }, "", true, -1},
      {"Alt+Down, Alt+Up", [&] { alt(VK_DOWN), alt(VK_UP); }, "", false, -1},
      {"Alt+Down, Return", [&] { alt_let_go_first(VK_DOWN), key(VK_RETURN); }, "", false, -1},
      {"Alt+Down, Down, Return", [&] { alt_let_go_first(VK_DOWN), key(VK_DOWN), key(VK_RETURN); },
       "", false, 0},
      {"Alt+Down, Alt+Up, F10",
       [&] { alt_let_go_first(VK_DOWN), alt_let_go_first(VK_UP), key(VK_F10); }, "menu bar; ",
       false, -1},
      {"Alt+Down, Alt+Up, then Alt alone",
       [&] { alt_let_go_first(VK_DOWN), alt_let_go_first(VK_UP), key(VK_MENU); }, "menu bar; ",
       false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetFocus(category_box);
    commands.trace.clear();
    c.keys();
    win_test::DrainMessages();
    EXPECT_EQ(commands.trace, c.commands);
    EXPECT_EQ(SendMessageW(category_box, CB_GETDROPPEDSTATE, 0, 0) != 0, c.open);
    EXPECT_EQ(SendMessageW(category_box, CB_GETCURSEL, 0, 0), c.selection);
    SendMessageW(category_box, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageW(category_box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

TEST_F(Calculator, EveryRoadShowsTheLengthTheFormulaGives) {
  const struct {
    const wchar_t* flow;
    int category;  // -1: not picked
    int diameter;
    int shown;
    COLORREF colour;
    const char* why;
  } cases[] = {
      {L"1100", -1, 200, 58, black, "the start values"},
      {L"1100", 1, 200, 29, black, "medium and high pressure"},
      {L"1100", 0, 200, 58, black, "low pressure picked again"},
      {L"1100", 0, 153, 100, red, "99.72 rounds to 100, the top"},
      {L"1100", 0, 154, 98, black, "98.43"},
      {L"1100", 0, 10, 100, red, "over 23 km, limited to the top"},
      {L"1100", 0, 800, 4, black, "3.65"},
      {L"0", 0, 200, 1, black, "no flow: the slider's bottom"},
      // (Q / 1.2 / 500) / (pi * 0.2^2 / 4) = 2.5 for Q = 2.5 * 1.2 * 500 * pi * 0.01.
      {L"1", 0, 800, 1, black, "0.0033 is below the bottom"},
      {L"2000", 0, 200, 100, red, "106.1"},
      {L"2147483647", 0, 10, 100, red, "a length beyond 32 bits shows the top, never wrapped"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetFlow(c.flow);
    if (c.category >= 0) Pick(c.category);
    Drag(c.diameter);
    const TDisplay d = Display();
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.lines[0], std::to_wstring(c.shown));
    EXPECT_EQ(d.lines[1], std::to_wstring(c.shown));
    EXPECT_EQ(d.first_colour, c.colour);
    EXPECT_EQ(d.first_visible, 0) << "only the first line is seen";
    EXPECT_EQ(SliderPosition(length_slider), c.shown);
    EXPECT_EQ(win_test::WindowText(diameter_digits), std::to_wstring(c.diameter));
  }
}

TEST_F(Calculator, TheFlowEditRecalculatesAtEachAcceptedKeyAndAtNothingElse) {
  Start();
  CountRecalculations();
  std::string trace;
  auto step = [&](const char* what) {
    trace += std::string(what) + ": " + Shown() + " x" + std::to_string(recorder.trace.size() / 5) +
             "; ";
    recorder.trace.clear();
  };
  // The caret after "11", a letter typed there, and the text and caret put back.
  SendMessageW(flow_edit, EM_SETSEL, 2, 2);
  Type(L'x');
  DWORD caret = 0;
  SendMessageW(flow_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  EXPECT_EQ(win_test::WindowText(flow_edit), L"1100");
  EXPECT_EQ(caret, 0u) << "the caret of the initial text is at the start";
  step("letter");
  SetFlow(L"");
  step("cleared");
  for (wchar_t digit : std::wstring(L"2000")) {
    Type(digit);
    step(std::string(1, static_cast<char>(digit)).c_str());
  }
  SendMessageW(flow_edit, EM_SETSEL, 2, 2);
  Type(L'-');
  step("minus");
  SendMessageW(flow_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  EXPECT_EQ(caret, 4u) << "the caret where the accepted 2000 left it";
  SetFlow(L"0000");
  step("0000");
  SetFlow(L"2147483648");
  step("too large");
  EXPECT_EQ(win_test::WindowText(flow_edit), L"0000");
  EXPECT_EQ(trace,
            "letter: 58 x0; cleared: 58 x0; 2: 1 x1; 0: 1 x1; 0: 11 x1; 0: 100 red x1; "
            "minus: 100 red x0; 0000: 1 x1; too large: 1 x0; ");
}

TEST_F(Calculator, TheDiameterSliderMovesByKeysAndTheLengthSliderNotAtAll) {
  Start();
  CountRecalculations();
  SetFocus(diameter_slider);
  std::string trace;
  for (const auto& [key, name] : {std::pair{VK_RIGHT, "right"},
                                  {VK_LEFT, "left"},
                                  {VK_NEXT, "page down"},
                                  {VK_PRIOR, "page up"}}) {
    SendMessageW(diameter_slider, WM_KEYDOWN, key, 1);
    const std::string down = recorder.trace;
    SendMessageW(diameter_slider, WM_KEYUP, key, 0xC0000001);
    const std::wstring digits = win_test::WindowText(diameter_digits);
    trace += std::string(name) + " " + std::string(digits.begin(), digits.end()) + " " + Shown() +
             (down == "calc;" && recorder.trace == down ? "" : " [" + recorder.trace + "]") + "; ";
    recorder.trace.clear();
  }
  // Page steps are 30; the move's end notification (the key's release) recalculates nothing.
  EXPECT_EQ(trace, "right 201 58; left 200 58; page down 230 44; page up 200 58; ");

  SetFocus(length_slider);
  Key(length_slider, VK_RIGHT);
  Key(length_slider, VK_NEXT);
  RECT r{};
  GetClientRect(length_slider, &r);
  SendMessageW(length_slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 5, r.bottom / 2));
  SendMessageW(length_slider, WM_LBUTTONUP, 0, MAKELPARAM(r.right - 5, r.bottom / 2));
  EXPECT_EQ(SliderPosition(length_slider), 58);
  EXPECT_EQ(recorder.trace, "");
}

// Tab from the flow edit: the category box, the diameter slider, the web button, and back to the
// flow edit, twice round. The hidden pressure value box and the disabled length slider are
// passed by.
TEST_F(Calculator, TabGoesRoundTheControlsAUserCanSee) {
  Start();
  HWND web = Find(L"button", 7, 92);
  SetFocus(flow_edit);
  std::vector<HWND> visited;
  for (int i = 0; i < 8; ++i) {
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    test_seams::ProcessPendingMessages();
    visited.push_back(GetFocus());
  }
  const auto name = [&](HWND w) -> std::string {
    const std::pair<HWND, const char*> names[] = {
        {flow_edit, "flow"},           {category_box, "category"}, {pressure_box, "pressure"},
        {diameter_slider, "diameter"}, {length_slider, "length"},  {web, "web"}};
    for (const auto& [window, n] : names)
      if (window == w) return n;
    wchar_t kind[64] = {};
    GetClassNameW(w, kind, 64);
    return platform::ToCp1251(kind);
  };
  std::string order;
  for (HWND w : visited) order += name(w) + " ";
  EXPECT_EQ(order, "category diameter web flow category diameter web flow ");
}

TEST_F(Calculator, ALengthHalfwayBetweenTwoIntegersShowsTheEvenOne) {
  Start();
  THIGlobalVar length;
  length.SetName("Длина коллектора");
  for (const auto& [value, shown] : {std::pair{2.5, "2"}, {3.5, "4"}, {99.5, "100 red"}}) {
    length.StoreValue([&] {
      TData v;
      SetReal(v, value);
      return v;
    }());
    // The second half of the recalculation: the result group shows what the variable holds.
    FireNull(main->calculation_hub->outputs[1]);
    EXPECT_EQ(Shown(), shown) << value;
  }
}

using win_test::ClipboardText;
using win_test::PressCtrlC;
using win_test::PutOnClipboard;

TEST_F(Calculator, CtrlCCopiesASummaryOfTheCalculation) {
  Start();
  PutOnClipboard(L"before");
  SetFocus(diameter_slider);
  PressCtrlC(diameter_slider);
  EXPECT_EQ(ClipboardText(),
            L"Расход газа 1100 нм3/час; давление: Низкое; диаметр коллектора 200 мм; объём газа "
            L"1,833 м3; длина коллектора 58 м (58,36 м)");

  Pick(1);
  Drag(153);
  SetFlow(L"2000");
  SetFocus(flow_edit);
  SendMessageW(flow_edit, EM_SETSEL, 4, 4);  // no selection: the summary still
  PressCtrlC(flow_edit);
  EXPECT_EQ(ClipboardText(),
            L"Расход газа 2000 нм3/час; давление: Среднее, Высокое; диаметр коллектора 153 мм; "
            L"объём газа 1,667 м3; длина коллектора 91 м (90,65 м)");

  // A selected text in the flow field is the edit's to copy: "20" of "2000".
  PutOnClipboard(L"before");
  SendMessageW(flow_edit, EM_SETSEL, 0, 2);
  PressCtrlC(flow_edit);
  EXPECT_EQ(ClipboardText(), L"20");
}

BOOL CALLBACK CollectOurs(HWND window, LPARAM into) {
  if (platform::TControl::FromHandle(window) != nullptr)
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
  return TRUE;
}

// Every window of ours on this thread: the top-level ones and all that lie in them.
std::vector<HWND> OurWindows() {
  std::vector<HWND> top, windows;
  EnumThreadWindows(GetCurrentThreadId(), &CollectOurs, reinterpret_cast<LPARAM>(&top));
  for (HWND window : top) {
    windows.push_back(window);
    EnumChildWindows(window, &CollectOurs, reinterpret_cast<LPARAM>(&windows));
  }
  return windows;
}

// Another program posts or sends a message that carries the address of a record (a scale
// change's rectangle, a notification's header, an entry's drawing) to any window of ours: its
// address means nothing here. Posted, taken by any loop, or sent from another thread, no
// handler reads it; the main window keeps its scale and its place.
TEST_F(Calculator, RecordMessagesFromElsewhereReachNoWindowOfAnyKind) {
  Start();
  const std::vector<HWND> windows = OurWindows();
  std::set<std::wstring> kinds;
  for (HWND window : windows) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    kinds.insert(name);
  }
  // The application window and the forms, group boxes, labels, edit, combo boxes, sliders, rich
  // edit, text panes and the web button: every kind the platform makes.
  const std::set<std::wstring> every_kind = {
      L"VelmatorWindow",       L"Velmator.BUTTON", L"Velmator.COMBOBOX",         L"Velmator.EDIT",
      L"Velmator.RichEdit20W", L"Velmator.STATIC", L"Velmator.msctls_trackbar32"};
  EXPECT_EQ(kinds, every_kind);
  RECT before{};
  GetWindowRect(form, &before);

  const std::uintptr_t scale_144 = MAKEWPARAM(144, 144);
  for (LPARAM foreign : {LPARAM(0x1234), LPARAM(0)}) {
    for (HWND to : windows)
      for (UINT id : test_seams::RecordMessages()) PostMessageW(to, id, scale_144, foreign);
    EXPECT_TRUE(test_seams::ProcessPendingMessages());
  }
  // Even a rectangle that would be good in this process is nobody's, sent from another thread.
  RECT good{0, 0, 600, 500};
  std::atomic<bool> done = false;
  std::thread sender([&] {
    for (HWND to : windows) {
      for (UINT id : test_seams::RecordMessages()) {
        SendMessageW(to, id, scale_144, 0x1234);
        SendMessageW(to, id, scale_144, reinterpret_cast<LPARAM>(&good));
      }
    }
    done = true;
  });
  while (!done) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
    win_test::DrainMessages();
  }
  sender.join();

  EXPECT_EQ(main->main_window.form().dpi(), 96);
  RECT after{};
  GetWindowRect(form, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(Shown(), "58");
}

TEST(CalculationSummary, NumbersTakeADecimalComma) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1.8333333, 3, "1,833"}, {58.3568, 2, "58,36"}, {0, 3, "0,000"},
      {0.0049, 2, "0,00"},     {0.005, 0, "0"},       {45000000000.25, 2, "45000000000,25"},
      {2.0095, 2, "2,01"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithDecimalComma(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
