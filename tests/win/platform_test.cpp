// The window class library on real windows: texts at the boundary, colours, fonts, hooks, the
// observer's typed calls, Ctrl+C, Tab focus movement and the message loop.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/application.h"
#include "platform/colour.h"
#include "platform/combo_box.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/edit.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/memo.h"
#include "platform/message.h"
#include "platform/observer.h"
#include "platform/placement.h"
#include "platform/rich_edit.h"
#include "tests/win/win_support.h"

namespace {

using platform::TControl;
using platform::TForm;
using platform::TSystemControl;

TEST(PlatformText, Cp1251AndUtf16RoundTrip) {
  struct Case {
    std::string cp1251;
    std::wstring utf16;
  } cases[] = {
      {"Велматор V1.0", L"Велматор V1.0"},
      {"Ёё№", L"Ёё№"},
      {"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp1251);
    EXPECT_EQ(platform::ToWide(c.cp1251), c.utf16);
    EXPECT_EQ(platform::ToCp1251(c.utf16), c.cp1251);
  }
  // A character without a cp1251 form is '?' and is told; no look-alike stands in for it.
  const struct {
    std::wstring utf16;
    std::string cp1251;
    bool exact;
  } lossy[] = {
      {L"a\u4E2Db", "a?b", false},
      {L"\uFF11\uFF12\uFF13", "???", false},  // full-width digits are no digits
      {L"\u00E9t\u00E9", "?t?", false},       // no accent dropped
      {L"\u00B2", "?", false},                // a superscript two is no two
      {L"?", "?", true},                      // a question mark of its own is exact
      {L"\u00A0\u20AC", "\xA0\x88", true},    // held by cp1251, not ASCII
  };
  for (const auto& c : lossy) {
    SCOPED_TRACE(platform::ToCp1251(c.utf16));
    bool exact = !c.exact;
    EXPECT_EQ(platform::ToCp1251(c.utf16, &exact), c.cp1251);
    EXPECT_EQ(exact, c.exact);
  }
}

TEST(PlatformPlacement, AnIniStoreHoldsDecimalTextsThatReadBack) {
  const std::wstring folder = [] {
    std::wstring path = platform::ProgramPath();
    return path.substr(0, path.find_last_of(L"\\/") + 1);
  }();
  const std::wstring file = folder + L"placement-test.ini";
  const platform::TPlacement saved{-8, 0, 1234, -2147483647 - 1};
  platform::SavePlacement("placement-test.ini\\Form", saved);
  const wchar_t* names[] = {L"Left", L"Top", L"Width", L"Height"};
  const wchar_t* texts[] = {L"-8", L"0", L"1234", L"-2147483648"};
  for (int i = 0; i < 4; ++i) {
    wchar_t text[32] = {};
    GetPrivateProfileStringW(L"Form", names[i], L"", text, 32, file.c_str());
    EXPECT_EQ(std::wstring(text), texts[i]);
  }
  const platform::TPlacement read = platform::LoadPlacement("placement-test.ini\\Form", {});
  EXPECT_EQ(read.left, -8);
  EXPECT_EQ(read.width, 1234);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());  // flushes the file
  DeleteFileW(file.c_str());
}

TEST(PlatformColour, SystemColoursResolveThroughTheirIndex) {
  struct Case {
    std::uint32_t value;
    std::uint32_t rgb;
  } cases[] = {
      {0xFFFFFF, 0xFFFFFF},
      {0xF0CAA6, 0xF0CAA6},
      {0xFF000005, GetSysColor(COLOR_WINDOW)},
      {0x8000000F, GetSysColor(COLOR_BTNFACE)},
      {0xFFFF0013, GetSysColor(COLOR_INACTIVECAPTIONTEXT)},  // only the low byte counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(platform::ResolveColor(c.value), c.rgb);
  }
}

TEST(PlatformFont, CharacterHeightFollowsTheScreenDpi) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(platform::ScreenDpi(), dpi);
  for (int size : {4, 8, 10, 0, 255}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(platform::CharacterHeight(size), -((size * dpi + 36) / 72));
  }
  struct Case {
    int size;
    int dpi;
    int height;
  } cases[] = {
      {8, 96, -11},  {10, 96, -13},  {4, 96, -5},
      {8, 120, -13}, {10, 120, -17}, {0, 96, 0},  // 36 div 72 truncates to 0
      {1, 36, -1},                                // exactly half rounds up through the +36
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " pt at " << c.dpi << " dpi");
    EXPECT_EQ(platform::CharacterHeightAt(c.size, c.dpi), c.height);
  }
}

TEST(PlatformFont, StyleBitsAndWeight) {
  struct Case {
    int weight_before;
    std::uint8_t style_before;
    std::uint8_t style;
    int weight_after;
  } cases[] = {
      {0, 0, 1, 700},    {400, 0, 1, 700}, {800, 0, 1, 800},  // bold never lowers a heavier weight
      {700, 1, 2, 0},     // without bold a bold weight falls to normal
      {900, 0, 4, 0},     //
      {500, 0, 2, 500},   // a weight below bold stays
      {400, 1, 1, 400},   // an equal style changes nothing
      {0, 0, 0x31, 700},  // bits above 8 are ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight_before << "/" << int{c.style});
    platform::TFont font;
    font.SetStyle(c.style_before);
    font.SetWeight(c.weight_before);
    font.SetStyle(c.style);
    EXPECT_EQ(font.weight(), c.weight_after);
    EXPECT_EQ(font.style(), c.style & 0x0F);
  }
}

TEST(PlatformFont, FaceNameIsCutTo31Characters) {
  platform::TFont font;
  font.SetName(std::string(40, 'x'));
  EXPECT_EQ(font.name(), std::wstring(31, L'x'));
  font.SetName("Шрифт");
  EXPECT_EQ(font.name(), L"Шрифт");
}

class PlatformWindows : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    form = std::make_unique<TForm>(nullptr);
    form->SetPosition(10, 10);
    form->SetWidth(300);
    form->SetHeight(200);
  }
  void TearDown() override {
    children.clear();
    form.reset();
    win_test::ResetProgramState();
  }
  TControl& AddEdit(int top) {
    children.push_back(std::make_unique<TSystemControl>(
        form.get(), L"EDIT", WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, 100, 20));
    children.back()->SetPosition(5, top);
    return *children.back();
  }
  HWND Focused() { return GetFocus(); }
  void Press(UINT key, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    platform::ProcessPendingMessages();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }

  std::unique_ptr<TForm> form;
  std::vector<std::unique_ptr<TControl>> children;
};

TEST_F(PlatformWindows, LaterHooksRunFirstAndMayStopAMessage) {
  struct THookLog {
    std::string trace;
    bool stop_in_second = false;
  } log;
  auto first = [](void* target, platform::TMessage& m) {
    if (m.id == WM_USER + 1) static_cast<THookLog*>(target)->trace += "first;";
    return false;
  };
  auto second = [](void* target, platform::TMessage& m) {
    auto* l = static_cast<THookLog*>(target);
    if (m.id != WM_USER + 1) return false;
    l->trace += "second;";
    m.result = 42;
    return l->stop_in_second;
  };
  form->AddMessageHook(first, &log);
  form->AddMessageHook(second, &log);
  SendMessageW(form->handle(), WM_USER + 1, 0, 0);
  EXPECT_EQ(log.trace, "second;first;");
  log.trace.clear();
  log.stop_in_second = true;
  EXPECT_EQ(SendMessageW(form->handle(), WM_USER + 1, 0, 0), 42);
  EXPECT_EQ(log.trace, "second;");
}

// Writes each typed call it hears into a trace; a close request it keeps, a key it changes.
struct TTraceObserver : platform::TControlObserver {
  void OnMouseDown(int b, int x, int y) override { Add("down", b, x, y); }
  void OnMouseUp(int b, int x, int y) override { Add("up", b, x, y); }
  void OnDoubleClick(int b) override { trace += "double " + std::to_string(b) + ";"; }
  void OnMouseMove(int x, int y) override { Add("move", -1, x, y); }
  void OnPointerEntered() override { trace += "enter;"; }
  void OnPointerLeft() override { trace += "leave;"; }
  void OnWheel(int delta) override { trace += "wheel " + std::to_string(delta) + ";"; }
  void OnKeyDown(int& key) override { Key("keydown", key); }
  void OnKeyUp(int& key) override { Key("keyup", key); }
  void OnCharacter(int& key) override { Key("char", key); }
  void OnFocusGained() override { trace += "focus;"; }
  void OnFocusLost() override { trace += "unfocus;"; }
  void OnMoved() override { trace += "moved;"; }
  void OnSized() override { trace += "sized;"; }
  void OnShown() override { trace += "shown;"; }
  void OnActivated(bool active) override { trace += active ? "active;" : "inactive;"; }
  bool OnCloseRequest() override {
    trace += "close;";
    return keep_open;
  }
  void OnEndSession() override { trace += "end session;"; }
  void OnDestroyed() override { trace += "destroyed;"; }

  void Add(const char* what, int button, int x, int y) {
    trace += what;
    if (button >= 0) trace += " " + std::to_string(button);
    trace += " " + std::to_string(x) + "," + std::to_string(y) + ";";
  }
  void Key(const char* what, int& key) {
    trace += std::string(what) + " " + std::to_string(key) + ";";
    if (key == 'a') key = 'b';
    if (key == 'x') key = 0;
  }
  std::string trace;
  bool keep_open = false;
};

TEST_F(PlatformWindows, TheObserverHearsEachMessageAsItsTypedCall) {
  TTraceObserver observer;
  form->SetObserver(&observer);
  const struct {
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
    const char* heard;
  } steps[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), "down 0 3,4;"},
      // Left of and above the window, where a captured mouse may be.
      {WM_RBUTTONUP, 0, MAKELPARAM(-5, -7), "up 1 -5,-7;"},
      {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(1, 2), "down 2 1,2;"},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, 0, "double 0;"},
      {WM_MBUTTONDBLCLK, MK_MBUTTON, 0, "double 2;"},
      {WM_MOUSEMOVE, 0, MAKELPARAM(8, 9), "enter;move 8,9;"},  // entering comes once
      {WM_MOUSEMOVE, 0, MAKELPARAM(9, 9), "move 9,9;"},
      {WM_MOUSELEAVE, 0, 0, "leave;"},
      {WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), "enter;move 1,1;"},  // and again after leaving
      {WM_MOUSEWHEEL, MAKEWPARAM(0, -240), MAKELPARAM(50, 50), "wheel -240;"},
      {WM_KEYDOWN, VK_F5, 0, "keydown 116;"},
      {WM_KEYUP, VK_F5, 0, "keyup 116;"},
      {WM_CHAR, 'q', 0, "char 113;"},
      {WM_SETFOCUS, 0, 0, "focus;"},
      {WM_KILLFOCUS, 0, 0, "unfocus;"},
      {WM_MOVE, 0, MAKELPARAM(10, 10), "moved;"},
      {WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), "sized;"},
      {WM_SHOWWINDOW, TRUE, 0, "shown;"},
      {WM_SHOWWINDOW, FALSE, 0, ""},  // hiding is no showing
      {WM_ACTIVATE, WA_INACTIVE, 0, "inactive;"},
      {WM_ACTIVATE, WA_CLICKACTIVE, 0, "active;"},
      {WM_ENDSESSION, FALSE, 0, ""},  // the session goes on after all
      {WM_ENDSESSION, TRUE, 0, "end session;"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.id);
    observer.trace.clear();
    SendMessageW(form->handle(), step.id, step.wparam, step.lparam);
    EXPECT_EQ(observer.trace, step.heard);
  }

  // A close request the observer keeps leaves the form shown; one it lets go hides it.
  form->ShowAndActivate();
  observer.keep_open = true;
  observer.trace.clear();
  form->Close();
  EXPECT_EQ(observer.trace, "close;");
  EXPECT_TRUE(IsWindowVisible(form->handle()));
  observer.keep_open = false;
  form->Close();
  EXPECT_FALSE(IsWindowVisible(form->handle()));
}

TEST_F(PlatformWindows, TheControlReceivesTheKeyAsTheObserverLeavesIt) {
  TControl& edit = AddEdit(5);
  TTraceObserver observer;
  edit.SetObserver(&observer);
  for (WPARAM key : {WPARAM{'a'}, WPARAM{'x'}, WPARAM{'c'}})
    SendMessageW(edit.handle(), WM_CHAR, key, 0);
  EXPECT_EQ(observer.trace, "char 97;char 120;char 99;");
  EXPECT_EQ(win_test::WindowText(edit.handle()), L"bc");  // 'a' changed, 'x' cleared
}

TEST_F(PlatformWindows, TheDestroyedNoticeComesOnceAndTheObjectLeavesTheWindowAlone) {
  TControl& edit = AddEdit(5);
  TTraceObserver observer;
  edit.SetObserver(&observer);
  const HWND window = edit.handle();
  DestroyWindow(form->handle());  // the system takes the children with it
  EXPECT_EQ(observer.trace, "destroyed;");
  EXPECT_EQ(edit.handle(), nullptr);
  EXPECT_EQ(TControl::FromHandle(window), nullptr);
  children.clear();  // the object goes without touching a window again
  form.reset();
  EXPECT_EQ(observer.trace, "destroyed;");
}

// The control, with the text "abcd".
TControl* WithText(TControl* control) {
  control->SetCaption("abcd");
  return control;
}

// Ctrl+C in a form with a summary: a control of any kind with a part of its text selected
// copies that part itself; with nothing selected, or a control that selects no text, the form
// copies its summary.
TEST_F(PlatformWindows, CtrlCLeavesASelectedTextToItsControlAndCopiesTheSummaryOtherwise) {
  form->SetCopySummary([](void*) { return std::string("summary"); }, nullptr);
  form->ShowAndActivate();
  // Each control holds "abcd".
  using TMake = std::function<TControl*(TForm*)>;
  const TMake edit = [](TForm* f) { return new platform::TEdit(f, {"abcd"}); };
  const TMake memo = [](TForm* f) { return WithText(new platform::TMemo(f, {})); };
  const TMake rich = [](TForm* f) { return WithText(new platform::TRichEdit(f, {})); };
  // The field of a box that is typed into is a system edit inside the combo box.
  const TMake typed_box = [](TForm* f) {
    return WithText(new platform::TComboBox(f, {.style = 0}));
  };
  const TMake list_box = [](TForm* f) {
    auto* box = new platform::TComboBox(f, {.style = 2});
    box->AddItem("abcd");
    box->Select(0);
    return box;
  };
  const TMake label = [](TForm* f) {
    return WithText(new TSystemControl(f, L"STATIC", WS_TABSTOP | SS_NOTIFY, 0, 50, 20));
  };
  const struct {
    const char* kind;
    TMake make;
    bool select;
    const wchar_t* copied;
  } cases[] = {
      {"edit", edit, true, L"bc"},
      {"edit", edit, false, L"summary"},
      {"memo", memo, true, L"bc"},
      {"memo", memo, false, L"summary"},
      {"rich edit", rich, true, L"bc"},
      {"rich edit", rich, false, L"summary"},
      {"typed box", typed_box, true, L"bc"},
      {"typed box", typed_box, false, L"summary"},
      {"list box", list_box, true, L"summary"},
      {"label", label, true, L"summary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.select ? " with a selection" : " without"));
    children.emplace_back(c.make(form.get()));
    TControl& control = *children.back();
    control.SetVisible(true);
    SetFocus(control.handle());
    const HWND focused = GetFocus();  // the typed box's field
    ASSERT_NE(focused, nullptr);
    SendMessageW(focused, EM_SETSEL, 1, c.select ? 3 : 1);
    win_test::PutOnClipboard(L"before");
    win_test::PressCtrlC(focused);
    EXPECT_EQ(win_test::ClipboardText(), c.copied);
    children.pop_back();
  }
}

// Another program's hold of the clipboard, from a thread of its own, until it lets go.
class TClipboardHolder {
 public:
  TClipboardHolder()
      : thread_([this] {
          held_ = OpenClipboard(nullptr) != FALSE;
          holding_ = true;
          while (!release_) Sleep(1);
          if (held_) CloseClipboard();
          holding_ = false;
        }) {
    while (!holding_) Sleep(1);
  }
  ~TClipboardHolder() {
    Release();
    thread_.join();
  }
  bool held() const { return held_; }
  void Release() {
    release_ = true;
    while (holding_) Sleep(1);
  }

 private:
  std::atomic<bool> held_ = false, holding_ = false, release_ = false;
  std::thread thread_;
};

// What the copy did while the clipboard was busy: "pause 50; beep 0;".
std::string busy_trace;
std::function<void()> during_pause;
void __stdcall RecordPause(unsigned long milliseconds) {
  busy_trace += "pause " + std::to_string(milliseconds) + "; ";
  if (during_pause) during_pause();
}
int __stdcall RecordBeep(unsigned type) {
  busy_trace += "beep " + std::to_string(type) + "; ";
  return TRUE;
}

// Ctrl+C while another program holds the clipboard open: the copy is tried again a few times
// over about a quarter of a second, and made as soon as the holder lets go; when the clipboard
// stays busy nothing is copied and the program beeps, so that the user knows.
TEST_F(PlatformWindows, CtrlCTriesABusyClipboardAgainAndBeepsWhenItStaysBusy) {
  form->SetCopySummary([](void*) { return std::string("summary"); }, nullptr);
  form->ShowAndActivate();
  TControl& edit = AddEdit(5);
  SetFocus(edit.handle());
  struct TRecorded {
    TRecorded() {
      platform::clipboard_pause = &RecordPause;
      platform::message_beep = &RecordBeep;
    }
    ~TRecorded() {
      platform::clipboard_pause = pause;
      platform::message_beep = beep;
      during_pause = nullptr;
    }
    platform::TClipboardPause pause = platform::clipboard_pause;
    platform::TMessageBeep beep = platform::message_beep;
  } recorded;

  const struct {
    const char* what;
    int release_at_pause;  // 0: never
    const char* trace;
    const wchar_t* copied;
  } cases[] = {
      {"let go during the second pause", 2, "pause 50; pause 50; ", L"summary"},
      {"held throughout", 0, "pause 50; pause 50; pause 50; pause 50; pause 50; beep 0; ",
       L"before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win_test::PutOnClipboard(L"before");
    busy_trace.clear();
    {
      TClipboardHolder holder;
      ASSERT_TRUE(holder.held());
      int pauses = 0;
      during_pause = [&] {
        if (++pauses == c.release_at_pause) holder.Release();
      };
      win_test::PressCtrlC(edit.handle());
    }
    EXPECT_EQ(busy_trace, c.trace);
    EXPECT_EQ(win_test::ClipboardText(), c.copied);
  }
  // A free clipboard takes the copy at once.
  busy_trace.clear();
  win_test::PressCtrlC(edit.handle());
  EXPECT_EQ(busy_trace, "");
  EXPECT_EQ(win_test::ClipboardText(), L"summary");
}

TEST_F(PlatformWindows, TabAndShiftTabWalkTheTabStopsAndArrowsStayWithTheControl) {
  form->EnableTabNavigation();
  form->ShowAndActivate();
  TControl& a = AddEdit(5);
  TControl& skipped = AddEdit(30);
  TControl& b = AddEdit(55);
  TControl& c = AddEdit(80);
  skipped.SetTabOrder(-1);
  ASSERT_TRUE(a.Focus());

  std::string trace;
  auto name = [&](HWND w) {
    return w == a.handle() ? "a" : w == b.handle() ? "b" : w == c.handle() ? "c" : "?";
  };
  for (auto [key, shift] : {std::pair{VK_TAB, false},
                            {VK_TAB, false},
                            {VK_TAB, false},
                            {VK_TAB, true},
                            {VK_DOWN, false},
                            {VK_NEXT, false}}) {
    Press(key, shift);
    trace += std::string(name(Focused())) + " ";
  }
  EXPECT_EQ(trace, "b c a c c c ");
}

TEST_F(PlatformWindows, ANoFocusControlRefusesTheFocus) {
  form->ShowAndActivate();
  TControl& a = AddEdit(5);
  TControl& never = AddEdit(30);
  never.SetTabOrder(-1);
  ASSERT_TRUE(a.Focus());
  EXPECT_FALSE(never.Focus());
  SetFocus(never.handle());  // even when asked directly
  EXPECT_NE(GetFocus(), never.handle());
  EXPECT_EQ(never.style() & WS_TABSTOP, 0u);
}

TEST_F(PlatformWindows, PositiveTabOrderTakesItsPlace) {
  TControl& a = AddEdit(5);
  TControl& b = AddEdit(30);
  TControl& c = AddEdit(55);
  c.SetTabOrder(1);
  const std::vector<TControl*> expected = {&a, &c, &b};
  EXPECT_EQ(form->tab_sequence(), expected);
}

TEST_F(PlatformWindows, MessageLoopEndsWithTheQuitCodeAndDispatchesBeforeIt) {
  int seen = 0;
  form->AddMessageHook(
      [](void* n, platform::TMessage& m) {
        if (m.id == WM_USER + 2) ++*static_cast<int*>(n);
        return false;
      },
      &seen);
  PostMessageW(form->handle(), WM_USER + 2, 0, 0);
  PostQuitMessage(3);
  EXPECT_EQ(platform::RunMessageLoop(), 3);
  EXPECT_EQ(seen, 1);
}

TEST_F(PlatformWindows, ClosingAFormThatIsNotTheMainOneHidesIt) {
  form->ShowAndActivate();
  form->Close();
  EXPECT_TRUE(IsWindow(form->handle()));
  EXPECT_FALSE(IsWindowVisible(form->handle()));
  EXPECT_FALSE(win_test::DrainMessages());  // no quit
}

// Closed as a person closes it (the close box, the system menu and Alt+F4 all give the system's
// close command), a form that is not the main one is kept: shown again, it is the same window at
// the same place, with its control and the control's text.
TEST_F(PlatformWindows, AFormClosedByTheUserIsShownAgainAsItWasLeft) {
  TControl& edit = AddEdit(5);
  SetWindowTextW(edit.handle(), L"1100");
  form->ShowAndActivate();
  const HWND window = form->handle(), edit_window = edit.handle();
  RECT left_at{};
  GetWindowRect(window, &left_at);
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(win_test::DrainMessages());  // no quit
  EXPECT_FALSE(IsWindowVisible(window));

  form->ShowAndActivate();
  win_test::DrainMessages();
  EXPECT_EQ(form->handle(), window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(TControl::FromHandle(window), form.get());
  EXPECT_EQ(edit.handle(), edit_window);
  EXPECT_TRUE(IsChild(window, edit_window));
  EXPECT_EQ(win_test::WindowText(edit_window), L"1100");
  RECT back_at{};
  GetWindowRect(window, &back_at);
  EXPECT_TRUE(EqualRect(&back_at, &left_at));
}

// A child control that records the notifications handed back to it.
class TNotifiedControl : public TSystemControl {
 public:
  explicit TNotifiedControl(TControl* parent)
      : TSystemControl(parent, L"STATIC", WS_VISIBLE, 0, 50, 20) {}
  std::string trace;

 protected:
  bool HandleNotification(platform::TMessage& m) override {
    trace += m.id == WM_COMMAND ? "command;" : m.id == WM_NOTIFY ? "notify;" : "draw;";
    return true;
  }
};

TEST_F(PlatformWindows, NotificationsWithoutTheirRecordOrFromElsewhereReachNothing) {
  std::string seen;  // what reaches the form's hook
  form->AddMessageHook(
      [](void* target, platform::TMessage& m) {
        auto& s = *static_cast<std::string*>(target);
        if (m.id == WM_COMMAND) s += "command " + std::to_string(m.wparam) + ";";
        if (m.id == WM_NOTIFY) s += "notify;";
        if (m.id == WM_DRAWITEM) s += "draw;";
        if (m.id == WM_MEASUREITEM) s += "measure;";
        if (m.id == WM_COMPAREITEM) s += "compare;";
        if (m.id == WM_DELETEITEM) s += "delete;";
        if (m.id == WM_DPICHANGED) s += "dpi;";
        if (m.id == WM_GETDPISCALEDSIZE) s += "size at dpi;";
        return false;
      },
      &seen);
  TNotifiedControl child(form.get());
  HWND window = form->handle();

  // From our own child, on this thread: handed back to it.
  NMHDR header{child.handle(), 0, 0};
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_STATIC;
  item.hwndItem = child.handle();
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(0, STN_CLICKED),
               reinterpret_cast<LPARAM>(child.handle()));
  SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(child.trace, "command;notify;draw;");
  EXPECT_EQ(seen, "command 0;notify;draw;");

  // A menu's command has no sender window: it stays the form's.
  child.trace.clear(), seen.clear();
  SendMessageW(window, WM_COMMAND, 7, 0);
  EXPECT_EQ(seen, "command 7;");
  EXPECT_EQ(child.trace, "");

  // From a window that is not ours: no control is told.
  seen.clear();
  header.hwndFrom = GetDesktopWindow();
  item.hwndItem = GetDesktopWindow();
  SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  SendMessageW(window, WM_COMMAND, 0, reinterpret_cast<LPARAM>(GetDesktopWindow()));
  EXPECT_EQ(child.trace, "");
  EXPECT_EQ(seen, "notify;draw;command 0;");

  // Without their record, sent or posted, to the form and to the child: nothing sees them.
  seen.clear();
  const UINT carrying_records[] = {WM_NOTIFY,     WM_DRAWITEM,   WM_MEASUREITEM,     WM_COMPAREITEM,
                                   WM_DELETEITEM, WM_DPICHANGED, WM_GETDPISCALEDSIZE};
  for (HWND to : {window, child.handle()}) {
    for (UINT id : carrying_records) {
      SCOPED_TRACE(id);
      EXPECT_EQ(SendMessageW(to, id, 0, 0), 0);
      PostMessageW(to, id, 0, 0);  // the system may refuse to post these at all
      win_test::DrainMessages();
    }
  }
  EXPECT_EQ(seen, "");
  EXPECT_EQ(child.trace, "");

  // Posted, even with a record that would be good here, from this thread or another, and taken
  // by our loop or any other: a posted message is nobody's notification.
  header.hwndFrom = child.handle();
  item.hwndItem = child.handle();
  const auto post_all = [&] {
    for (HWND to : {window, child.handle()}) {
      PostMessageW(to, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
      PostMessageW(to, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
      for (UINT id : {UINT(WM_MEASUREITEM), UINT(WM_COMPAREITEM), UINT(WM_DELETEITEM),
                      UINT(WM_DPICHANGED), UINT(WM_GETDPISCALEDSIZE)})
        PostMessageW(to, id, 0, 0x1234);
    }
  };
  post_all();
  EXPECT_TRUE(platform::ProcessPendingMessages());
  std::thread poster(post_all);
  poster.join();
  win_test::DrainMessages();
  EXPECT_EQ(seen, "");
  EXPECT_EQ(child.trace, "");

  // Sent from another thread, the record's address means nothing here (as from another
  // process): nothing reads it.
  std::atomic<bool> done = false;
  std::thread sender([&] {
    for (UINT id : carrying_records) SendMessageW(window, id, 0, 0x10);
    done = true;
  });
  while (!done) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
    win_test::DrainMessages();
  }
  sender.join();
  EXPECT_EQ(seen, "");
}

// A kind that holds each change asked of it and counts the times its window gets them. Of a
// control waiting for its hidden form to show, only a reading of its text needs them.
class THoldingControl : public TControl {
 public:
  explicit THoldingControl(TControl* parent) : TControl(parent, 50, 20) {
    CreateHandle(L"STATIC", WS_CHILD | WS_VISIBLE, 0, nullptr);
  }
  void Change() { HoldChanges(); }
  int carried_out = 0;
  bool without_window = false;  // carried out after the window was gone

 protected:
  void CarryOutHeldChanges() override {
    ++carried_out;
    without_window |= handle() == nullptr;
  }
  bool NeedsHeldChanges(const platform::TMessage& m) const override { return m.id == WM_GETTEXT; }
};

class HeldChanges : public PlatformWindows {
 protected:
  // Runs `work` while the form answers a message.
  void InAnswer(std::function<void()> work) {
    if (!hooked) {
      form->AddMessageHook(
          [](void*, platform::TMessage& m) {
            if (m.id != WM_APP + 9) return false;
            (*reinterpret_cast<std::function<void()>*>(m.wparam))();
            return true;
          },
          nullptr);
      hooked = true;
    }
    SendMessageW(form->handle(), WM_APP + 9, reinterpret_cast<WPARAM>(&work), 0);
  }
  bool hooked = false;
};

// Shown or hidden, changes asked in an answer reach the window once, when that answer ends: not
// when an answer inside it ends, and at once if a message reaches the control before.
TEST_F(HeldChanges, ChangesAskedInAnAnswerAreCarriedOutOnceWhenItEnds) {
  TForm other(nullptr);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "form shown" : "form hidden");
    form->SetVisible(shown);
    THoldingControl waits(form.get()), read(form.get());
    platform::ProcessPendingMessages();
    int after_inner = -1, read_within = -1;
    InAnswer([&] {
      waits.Change();
      read.Change();
      SendMessageW(other.handle(), WM_NULL, 0, 0);
      after_inner = waits.carried_out;
      waits.Change();
      SendMessageW(read.handle(), WM_GETTEXTLENGTH, 0, 0);
      read_within = read.carried_out;
    });
    EXPECT_EQ(after_inner, 0);
    EXPECT_EQ(waits.carried_out, 1);
    EXPECT_EQ(read_within, 1);
    EXPECT_EQ(read.carried_out, 1);
    platform::ProcessPendingMessages();
    EXPECT_EQ(waits.carried_out + read.carried_out, 2);
  }
  form->SetVisible(false);
}

// Outside any answer a shown form's control gets its changes with the next message. A hidden
// form's waits through messages and answers that do not need them until the form is about to
// show (a form it owns waits for its own showing), or until a message that needs them.
TEST_F(HeldChanges, OutsideAnyAnswerAHiddenFormsControlWaitsForTheShowing) {
  TForm owned(form.get());
  THoldingControl waits(form.get()), read(form.get()), on_owned(&owned);
  for (THoldingControl* c : {&waits, &read, &on_owned}) {
    c->Change();
    c->Change();
  }
  platform::ProcessPendingMessages();  // the messages posted to carry them out: not needed
  waits.SetBounds(5, 5, 60, 30);
  InAnswer([] {});
  EXPECT_EQ(waits.carried_out, 0);
  wchar_t text[8] = {};
  GetWindowTextW(read.handle(), text, 8);
  EXPECT_EQ(read.carried_out, 1);
  form->SetVisible(true);
  EXPECT_EQ(waits.carried_out, 1);
  EXPECT_EQ(on_owned.carried_out, 0);
  owned.SetVisible(true);
  EXPECT_EQ(on_owned.carried_out, 1);

  waits.Change();
  EXPECT_EQ(waits.carried_out, 1);
  platform::ProcessPendingMessages();
  EXPECT_EQ(waits.carried_out, 2);
  form->SetVisible(false);
  form->SetVisible(true);
  EXPECT_EQ(waits.carried_out + read.carried_out + on_owned.carried_out, 4);
  owned.SetVisible(false);
  form->SetVisible(false);
}

// A control that goes, or whose window goes, while it holds changes is given nothing after
// that, and the others are carried out as before.
TEST_F(HeldChanges, AControlOrWindowGoneWhileHoldingIsLeftOut) {
  auto gone = std::make_unique<THoldingControl>(form.get());
  THoldingControl window_gone(form.get()), kept(form.get());
  for (THoldingControl* c : {gone.get(), &window_gone, &kept}) c->Change();
  gone.reset();
  DestroyWindow(window_gone.handle());
  InAnswer([&] { kept.Change(); });
  form->SetVisible(true);
  EXPECT_EQ(kept.carried_out, 1);
  EXPECT_EQ(window_gone.carried_out, 0);
  EXPECT_FALSE(window_gone.without_window);
  form->SetVisible(false);
}

}  // namespace
