// End-to-end tests of what comes from other programs: a text pasted from their clipboard, and
// the messages a foreign program posts or sends to the calculator's windows (those are the
// other program's doing, not a person's input, so the tests post and send them themselves).
#include <windows.h>
// The common controls after the system headers they build on.
#include <commctrl.h>

#include <cstring>
#include <utility>

#include "e2e_support.h"

namespace e2e {
namespace {

class Foreign : public CalculatorRun {
 protected:
  // The flow field with its caret, and the length shown: "250| 21 black".
  std::string State() const {
    std::wstring text = calc.FlowText();
    const int caret = std::min<int>(calc.FlowSelection().second, static_cast<int>(text.size()));
    text.insert(static_cast<std::size_t>(caret), L"|");
    return Narrow(text) + " " + Narrow(calc.ShownLength()) + " " + Name(calc.LengthColour());
  }
  // The state for a flow text with the caret at its end, low pressure and diameter 200.
  static std::string Expected(const std::string& flow) {
    return flow + "| " + ExpectedShown(std::stoll(flow), 500, 200);
  }
  bool Shows(const std::string& state) {
    return WaitUntil(calc.main, [&] { return State() == state; });
  }
};

// Puts a text on the clipboard, as another program's copy does.
bool PutOnClipboard(const std::wstring& text) {
  static const HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return put;
}

// The flow field's whole text replaced by what the clipboard holds, with the keys.
void PasteOverTheFlow() {
  input::Key(VK_HOME);
  input::Chord(VK_SHIFT, VK_END);
  input::Chord(VK_CONTROL, 'V');
}

TEST_F(Foreign, APastedTextWithLookAlikeDigitsIsUndoneLikeALetter) {
  ASSERT_TRUE(act::ClickFlowEnd(calc));
  // Plain digits pasted are the flow: the paste itself reaches the field.
  ASSERT_TRUE(PutOnClipboard(L"250"));
  PasteOverTheFlow();
  ASSERT_TRUE(Shows(Expected("250"))) << State();
  // Characters that cp1251 has no place for, however much they look like digits: the last
  // accepted text and its caret come back. A digit typed after it shows what the field held.
  for (const wchar_t* text : {L"\uFF11\uFF12\uFF13", L"7\u00B2", L"\u0661\u0662"}) {
    SCOPED_TRACE(Narrow(text));
    ASSERT_TRUE(PutOnClipboard(text));
    PasteOverTheFlow();
    input::Key(VK_END);
    input::Key('1');
    EXPECT_TRUE(Shows(Expected("2501"))) << State();
    input::Key(VK_BACK);
    ASSERT_TRUE(Shows(Expected("250"))) << State();
  }
}

// The clipboard's text, read without waiting for a copy.
std::wstring ClipboardText() {
  if (!OpenClipboard(nullptr)) return L"(not open)";
  return TextOfOpenClipboard();
}

// Another program puts its text on the clipboard and holds it open for 2 s; Ctrl+C on the
// slider in the meantime copies nothing and the program goes on taking keys. Under Wine a call
// to open a clipboard that a window holds waits until that window lets go (a plain Win32 program
// under the same Wine waited 1.3 s of a hold); Windows' fails at once.
TEST_F(Foreign, ACopyWhileAnotherProgramHoldsTheClipboardNeitherWaitsNorTakesIt) {
  ASSERT_TRUE(act::FocusDiameter(calc));
  const int diameter = calc.Diameter();
  ProgramRun holder(Paths().probe, L"clipboard 2000 held-by-another-program");
  ASSERT_TRUE(holder.started());
  const auto holding = [&] {
    DWORD process = 0;
    GetWindowThreadProcessId(GetOpenClipboardWindow(), &process);
    return process != 0 && process == GetProcessId(holder.process());
  };
  ASSERT_TRUE(WaitUntil(calc.main, holding)) << "the other program never held the clipboard";
  input::Chord(VK_CONTROL, 'C');
  input::Key(VK_RIGHT);
  EXPECT_TRUE(WaitUntil(calc.main, [&] { return calc.Digits() == std::to_wstring(diameter + 1); }))
      << "the key was not taken";
  EXPECT_TRUE(holding()) << "the key was taken only once the other program had let go";
  EXPECT_EQ(holder.WaitExit(), 0u);
  EXPECT_EQ(ClipboardText(), L"held-by-another-program");
}

TEST_F(Foreign, NotificationsPostedOrSentByAnotherProgramReachNothing) {
  // Record-carrying messages with an address that means nothing in the calculator (a scale
  // change's rectangle among them, with 144 dpi in its wparam), to every top-level window (the
  // application window, the main window, the hidden help windows) and both group boxes; the
  // system may refuse to post some of them at all.
  const UINT carrying_records[] = {WM_NOTIFY,      WM_DRAWITEM,   WM_MEASUREITEM,
                                   WM_COMPAREITEM, WM_DELETEITEM, WM_DPICHANGED};
  std::vector<HWND> targets = run.Windows();
  targets.push_back(calc.input_group);
  targets.push_back(calc.result_group);
  for (HWND to : targets) {
    for (UINT id : carrying_records) {
      PostMessageW(to, id, 0x00900090, 0x1234);
      PostMessageW(to, id, 0x00900090, 0);
      SendMessageTimeoutW(to, id, 0x00900090, 0x1234, SMTO_NORMAL, answer_ms, nullptr);
    }
  }
  // Input comes after what was posted: once the new flow shows, all of it has been handled.
  ASSERT_TRUE(act::EnterFlow(calc, L"250"));
  EXPECT_TRUE(Shows(Expected("250"))) << State();
  EXPECT_TRUE(run.running());
  EXPECT_TRUE(run.Boxes().empty()) << "the program showed a box";
}

// Another program changes the diameter slider's range; Home and End with real keys still give
// the calculator's ends, in the digits and in the length.
TEST_F(Foreign, TheDiameterKeepsItsRangeWhateverAnotherProgramSends) {
  const struct {
    const char* what;
    UINT id;
    LPARAM range;
  } messages[] = {
      {"widened to 1..2000", TBM_SETRANGE, MAKELPARAM(1, 2000)},
      {"the minimum lowered to 0", TBM_SETRANGEMIN, 0},
      {"narrowed to 10..300", TBM_SETRANGEMAX, 300},
  };
  ASSERT_TRUE(act::FocusDiameter(calc));
  for (const auto& m : messages) {
    SCOPED_TRACE(m.what);
    SendMessageTimeoutW(calc.diameter, m.id, TRUE, m.range, SMTO_NORMAL, answer_ms, nullptr);
    for (const auto& [key, end] : {std::pair{VK_HOME, 10}, std::pair{VK_END, 800}}) {
      const std::wstring before = calc.Digits();
      input::Key(key);
      EXPECT_TRUE(WaitUntil(calc.main, [&] { return calc.Digits() != before; }))
          << "the key moved nothing";
      ASSERT_EQ(Narrow(calc.Digits()), std::to_string(end));
      EXPECT_TRUE(WaitUntil(calc.main, [&] { return Shown() == ExpectedShown(1100, 500, end); }))
          << Shown() << " at " << Narrow(calc.Digits());
    }
  }
}

bool InMoveOrSize(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return (info.flags & GUI_INMOVESIZE) != 0;
}

// Another program asks the main window to close while a modal loop of the system runs in the
// calculator; the program ends at the latest once that loop is left (the menu's the close ends
// itself). Wine's menu and move loops take the quit message and drop it: a plain Win32 program
// under the same Wine, posting its quit message inside either loop, never sees it in its own loop
// either (Windows posts it again).
TEST(ForeignClose, ACloseRequestDuringAModalLoopEndsTheProgram) {
  const struct {
    const char* what;
    void (*enter)(HWND main);
    bool (*in_loop)(HWND main);
    void (*leave)();
  } cases[] = {
      {"the menu bar entered with F10", [](HWND) { input::Key(VK_F10); }, &InMenuMode,
       [] { input::Key(VK_ESCAPE); }},
      {"the title bar held",
       [](HWND main) {
         input::MoveTo(CaptionPoint(main, HTCAPTION));
         input::LeftDown();
       },
       &InMoveOrSize, [] { input::LeftUp(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run(Paths().program);
    ASSERT_TRUE(run.started());
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    Calculator calc;
    ASSERT_TRUE(calc.Find(main)) << "not found: " << calc.missing;
    // A person tries again when the loop did not begin (a key lost to a busy machine).
    bool in_loop = false;
    for (int tries = 0; tries < 3 && !in_loop; ++tries) {
      LeaveMenu(main);
      input::LeftUp();
      c.enter(main);
      in_loop = WaitFor(
          main, std::string(c.what) + ", a modal loop", [&] { return c.in_loop(main); },
          [&] { return Situation(main); });
    }
    ASSERT_TRUE(in_loop);
    // Sent, so the close has been handled inside the loop when the answer comes.
    SendMessageTimeoutW(main, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, answer_ms, nullptr);
    c.leave();
    EXPECT_EQ(run.WaitExit(), 0u);
  }
}

// Another program asks the calculator to close while the menu bar is entered by F10, as a task
// manager's "close" does, by a posted WM_CLOSE to the main window or to its task-bar entry (the
// application window): the menu loop ends and the program with it, with no key more. A plain
// Win32 program with the same menu bar closes at once too.
TEST(ForeignClose, AClosePostedWhileTheMenuBarIsEnteredEndsTheMenuAndTheProgram) {
  for (const bool to_task_bar_entry : {false, true}) {
    SCOPED_TRACE(to_task_bar_entry ? "to the application window" : "to the main window");
    ProgramRun run(Paths().program);
    ASSERT_TRUE(run.started());
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    Settle(main);
    bool in_loop = false;
    for (int tries = 0; tries < 3 && !in_loop; ++tries) {
      LeaveMenu(main);
      input::Key(VK_F10);
      in_loop = WaitFor(
          main, "the menu bar entered by F10", [&] { return InMenuMode(main); },
          [&] { return Situation(main); });
    }
    ASSERT_TRUE(in_loop);
    PostMessageW(to_task_bar_entry ? GetWindow(main, GW_OWNER) : main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
  }
}

}  // namespace
}  // namespace e2e
