// Forms: Ctrl+C with a summary, Tab focus movement, closing a form that is not the main one, and
// the border styles.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/combo_box.h"
#include "platform/control.h"
#include "platform/edit.h"
#include "platform/memo.h"
#include "platform/rich_edit.h"
#include "platform/test_seams.h"
#include "tests/win/platform_windows.h"
#include "tests/win/win_support.h"

namespace {

using platform::TControl;
using platform::TForm;
using platform::TSystemControl;
using win_test::PlatformWindows;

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
    ~TRecorded() {
      test_seams::ReplaceClipboardPause(pause);
      test_seams::ReplaceMessageBeep(beep);
      during_pause = nullptr;
    }
    test_seams::TClipboardPause pause = test_seams::ReplaceClipboardPause(&RecordPause);
    test_seams::TMessageBeep beep = test_seams::ReplaceMessageBeep(&RecordBeep);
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

TEST(FormBorderStyle, EachValueSetsItsCaptionFrameAndBoxBits) {
  struct Case {
    std::uint8_t value;
    DWORD style;
    DWORD ex_style;
  } cases[] = {
      {0, 0, 0},
      {1, WS_CAPTION | WS_MINIMIZEBOX, 0},
      {2, WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
      {3, WS_CAPTION, WS_EX_WINDOWEDGE},
      {4, WS_CAPTION, WS_EX_TOOLWINDOW},
      {5, WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW},
      {6, 0, WS_EX_DLGMODALFRAME},
      {7, WS_THICKFRAME, 0},
  };
  win_test::ResetProgramState();
  platform::EnsureApplication();
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.value});
    platform::TForm form(nullptr);
    form.SetBorderStyle(c.value);
    EXPECT_EQ(form.style() & 0x00C70000u, c.style);
    // The system keeps WS_EX_WINDOWEDGE on any window with a frame of its own.
    EXPECT_EQ(form.ex_style() & 0x81u, c.ex_style & 0x81u);
    if (c.ex_style & WS_EX_WINDOWEDGE) {
      EXPECT_NE(form.ex_style() & WS_EX_WINDOWEDGE, 0u);
    }
    EXPECT_NE(form.style() & WS_SYSMENU, 0u);  // other bits stay
    const std::uint32_t before = form.style();
    form.SetBorderStyle(8);  // above 7: nothing changes
    EXPECT_EQ(form.style(), before);
  }
  win_test::ResetProgramState();
}

}  // namespace
