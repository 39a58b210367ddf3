// Where faults go: a fault raised at each kind of place in velmator-faults.exe (the program
// linked as velmator.exe is, faults_main.cpp) ends as described. Where a formula element pulls,
// the formula reports it and the program goes on; anywhere else, and wherever the program cannot
// go on (a failed allocation, the library's failures), the top-level box shows it and the program
// ends with exit code 1. The program runs in a process of its own, as it must end.
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/process_windows.h"

namespace {

constexpr DWORD wait_ms = 30000;
constexpr int box_text_id = 0xFFFF;  // the static control that holds a message box's text

std::wstring HelperPath() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"velmator-faults.exe";
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), text.size())));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring RegexEscape(const std::wstring& s) {
  std::wstring out;
  for (wchar_t c : s) {
    if (!iswalnum(c)) out += L'\\';
    out += c;
  }
  return out;
}

// One run of velmator-faults.exe in one mode; killed at the end if it still runs.
class TFaultRun {
 public:
  explicit TFaultRun(const wchar_t* mode) {
    std::wstring line = L"\"" + HelperPath() + L"\"";
    SetEnvironmentVariableW(L"VELMATOR_FAULT", mode);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(HelperPath().c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                              nullptr, nullptr, &startup, &process_) != 0;
    SetEnvironmentVariableW(L"VELMATOR_FAULT", nullptr);
  }
  ~TFaultRun() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, wait_ms);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  TFaultRun(const TFaultRun&) = delete;
  TFaultRun& operator=(const TFaultRun&) = delete;

  bool started() const { return started_; }

  // The first visible top-level window of the process that `match` accepts, waiting for it.
  template <class Match>
  HWND WaitWindow(Match match) const {
    for (DWORD start = GetTickCount(); GetTickCount() - start < wait_ms; Sleep(20)) {
      for (HWND w : Windows())
        if (IsWindowVisible(w) && match(w)) return w;
      if (WaitForSingleObject(process_.hProcess, 0) != WAIT_TIMEOUT) return nullptr;
    }
    return nullptr;
  }
  HWND WaitBox(const std::wstring& caption) const {
    return WaitWindow([&](HWND w) { return ClassOf(w) == L"#32770" && TextOf(w) == caption; });
  }
  // The main window: the program's large window of its own class (the application window is
  // of the same class, and of no height).
  HWND WaitMainWindow() const {
    return WaitWindow([](HWND w) {
      RECT r;
      GetWindowRect(w, &r);
      return ClassOf(w) == L"VelmatorWindow" && r.right - r.left > 100 && r.bottom - r.top > 100;
    });
  }
  // Waits until the main window's caption is `caption`; the caption it has then.
  std::wstring WaitMainCaption(const std::wstring& caption) const {
    HWND main = WaitMainWindow();
    if (main == nullptr) return L"(no main window)";
    for (DWORD start = GetTickCount(); GetTickCount() - start < wait_ms; Sleep(20))
      if (TextOf(main) == caption) break;
    return TextOf(main);
  }
  std::vector<HWND> Boxes() const {
    std::vector<HWND> boxes;
    for (HWND w : Windows())
      if (IsWindowVisible(w) && ClassOf(w) == L"#32770") boxes.push_back(w);
    return boxes;
  }
  // The exit code, or 259 (still running) when the process does not end in time.
  DWORD WaitExit() const {
    WaitForSingleObject(process_.hProcess, wait_ms);
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  std::vector<HWND> Windows() const {
    return process_windows::TopLevelWindows(process_.dwProcessId);
  }

  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

void PressOk(HWND box) {
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The user's close of the main window by its system menu.
void CloseMainWindow(HWND main) {
  PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The box shows the first failure: `message` is a pattern.
void ExpectBoxOf(HWND box, const wchar_t* class_name, const std::wstring& message) {
  const std::wstring text = TextOf(GetDlgItem(box, box_text_id));
  const std::wregex pattern(L"Exception " + std::wstring(class_name) + L" in module " +
                            RegexEscape(HelperPath()) + L" at [0-9A-F]{8}\\.\n" + message);
  EXPECT_TRUE(std::regex_match(text, pattern)) << std::string(text.begin(), text.end());
}

// The run's error box, showing the fault of `class_name` with `message`; null, with a failure,
// when no box came.
HWND WaitBoxOf(const TFaultRun& run, const wchar_t* class_name, const std::wstring& message) {
  HWND box = run.WaitBox(L"Error");
  if (box == nullptr) {
    ADD_FAILURE() << "no error box; exit code " << run.WaitExit();
    return nullptr;
  }
  ExpectBoxOf(box, class_name, message);
  return box;
}

TEST(FaultsEnd, AnywhereButAFormulaPullAndWhereTheProgramCannotGoOnInTheTopLevelBox) {
  enum TTrigger { none, send_close, user_close };
  const struct {
    const wchar_t* mode;
    TTrigger trigger;
    const wchar_t* class_name;
    const wchar_t* message;
  } cases[] = {
      // Start-up: while the main container is built, and before the message loop.
      {L"building", none, L"EOutOfMemory", L"Out of memory"},
      {L"refused-window", none, L"std::runtime_error",
       L"The system refused to create a window of the class Velmator.NoSuchWindowClass"},
      // An element's event handler, reached from a control's notification.
      {L"event-handler", none, L"EInvalidOp", L"Invalid floating point operation"},
      // The main window's answer to a WM_CLOSE sent from outside pulls its close query.
      {L"answer", send_close, L"EZeroDivide", L"Division by zero"},
      // A timer procedure, called by the message loop's dispatch.
      {L"timer", none, L"EInvalidOp", L"Invalid floating point operation"},
      // The close sequence: the main window's close event.
      {L"close", user_close, L"EOverflow", L"Floating point overflow"},
      // A processor fault in an element's event handler.
      {L"box-violation", none, L"EAccessViolation",
       L"Access violation at address [0-9A-F]{8}\\. Write of address 00000000"},
      // The library's helpers, from an element's event handler.
      {L"library", none, L"std::out_of_range",
       L"basic_string::at: __n \\(which is 4\\) >= this->size\\(\\) \\(which is 3\\)"},
      // Inside a formula's read, a failed allocation and the library's failures end the program
      // too: an allocation cannot return without its memory, nor the library go on after its
      // helper (with faults as C++ exceptions these gave the formula's report).
      {L"pull-variable", none, L"EOutOfMemory", L"Out of memory"},
      {L"pull-combo-box", none, L"EOutOfMemory", L"Out of memory"},
      {L"pull-rich-edit", none, L"EOutOfMemory", L"Out of memory"},
      {L"pull-library", none, L"std::out_of_range",
       L"basic_string::at: __n \\(which is 4\\) >= this->size\\(\\) \\(which is 3\\)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode, c.mode + wcslen(c.mode)));
    TFaultRun run(c.mode);
    ASSERT_TRUE(run.started());
    if (c.trigger != none) {
      HWND main = run.WaitMainWindow();
      ASSERT_NE(main, nullptr);
      if (c.trigger == send_close)
        SendNotifyMessageW(main, WM_CLOSE, 0, 0);
      else
        CloseMainWindow(main);
    }
    HWND box = WaitBoxOf(run, c.class_name, c.message);
    if (box == nullptr) continue;
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 1u);
  }
}

TEST(FaultsEnd, WhereAFormulaPullsInTheFormulasReportAndTheProgramGoesOn) {
  // The error output linked: it carries 1, a calculation error, into the caption, with whatever
  // the read did after its fault that it should not have.
  for (const wchar_t* mode : {L"pull-then-event", L"pull-then-store", L"pull-then-build"}) {
    SCOPED_TRACE(std::string(mode, mode + wcslen(mode)));
    TFaultRun run(mode);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.WaitMainCaption(L"error 1"), L"error 1");
    EXPECT_TRUE(run.Boxes().empty());
    CloseMainWindow(run.WaitMainWindow());
    EXPECT_EQ(run.WaitExit(), 0u);
  }
  // The length formula's error output is not linked: its box, owned by the main window.
  TFaultRun run(L"pull-overflow");
  ASSERT_TRUE(run.started());
  HWND box = run.WaitBox(L"String-Debug");
  ASSERT_NE(box, nullptr) << "no box of the formula; exit code " << run.WaitExit();
  HWND main = run.WaitMainWindow();
  EXPECT_EQ(GetWindow(box, GW_OWNER), main);
  const std::wstring text = TextOf(GetDlgItem(box, box_text_id));
  EXPECT_TRUE(std::regex_match(
      text, std::wregex(L"Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции \\d+")))
      << std::string(text.begin(), text.end());
  PressOk(box);
  for (DWORD start = GetTickCount(); !IsWindowEnabled(main) && GetTickCount() - start < wait_ms;)
    Sleep(20);
  EXPECT_TRUE(IsWindowEnabled(main)) << "the box did not end";
  EXPECT_EQ(TextOf(main), L"Велматор V1.0");
  CloseMainWindow(main);
  EXPECT_EQ(run.WaitExit(), 0u);
}

// The error box's own machinery: once the first failure is being reported, its box stays up
// until OK whatever comes behind it, and the program then ends with exit code 1.
constexpr DWORD settle_ms = 500;  // for what would take the box down, once it has had its cause
const wchar_t* const violation =
    L"Access violation at address [0-9A-F]{8}\\. Write of address 00000000";

// A while later the box is still up, and no other with it; false (and failed) if not.
bool BoxStaysUp(const TFaultRun& run, HWND box) {
  Sleep(settle_ms);
  EXPECT_TRUE(IsWindowVisible(box)) << "the box went";
  EXPECT_EQ(run.Boxes(), std::vector<HWND>{box});
  return IsWindowVisible(box) && run.Boxes().size() == 1;
}

TEST(ErrorBox, FaultsOfAnotherKindBehindTheFirstLeaveItsBoxUpUntilOk) {
  // The first at a slider's move; behind it a timer ticking on the failing thread, whose loop
  // keeps its disabled windows answering while the box is up.
  const struct {
    const wchar_t* mode;
    const wchar_t* class_name;
    std::wstring message;
  } cases[] = {
      // Behind a processor fault, inside the system's handling of it: from a timer procedure,
      // where the system would swallow a fault, and from a window procedure.
      {L"box-behind-violation-divisions", L"EAccessViolation", violation},
      {L"box-behind-violation-window-divisions", L"EAccessViolation", violation},
      // Processor faults behind a fault of the program's own.
      {L"box-behind-overflow-violations", L"EOverflow", L"Floating point overflow"},
      // Faults of the program's own behind a processor fault.
      {L"box-behind-division-overflows", L"EDivByZero", L"Division by zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode, c.mode + wcslen(c.mode)));
    TFaultRun run(c.mode);
    ASSERT_TRUE(run.started());
    HWND box = WaitBoxOf(run, c.class_name, c.message);
    if (box == nullptr) continue;
    // The first tick's fault ends its thread's way: no second tick.
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr);
    for (DWORD start = GetTickCount(); GetTickCount() - start < wait_ms; Sleep(20))
      if (TextOf(main).rfind(L"behind ", 0) == 0) break;
    if (!BoxStaysUp(run, box)) continue;
    EXPECT_EQ(TextOf(main), L"behind 1");
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 1u);
  }
}

// The top-level windows of the process that shows `box`.
std::vector<HWND> WindowsBeside(HWND box) {
  DWORD process = 0;
  GetWindowThreadProcessId(box, &process);
  return process_windows::TopLevelWindows(process);
}

// The task-bar entry: the application window, of the program's own class and of no height.
HWND ApplicationWindow(HWND box) {
  for (HWND w : WindowsBeside(box)) {
    RECT r;
    GetWindowRect(w, &r);
    if (ClassOf(w) == L"VelmatorWindow" && r.bottom == r.top) return w;
  }
  return nullptr;
}

// The first top-level window of the process that does not answer a message within two seconds,
// over a second after a close; null when all of them answer.
HWND FirstNotAnswering(HWND box) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < 1000; Sleep(100))
    for (HWND w : WindowsBeside(box)) {
      DWORD_PTR answer = 0;
      if (SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer) == 0) return w;
    }
  return nullptr;
}

TEST(ErrorBox, AnotherProgramClosingTheMainWindowLeavesTheWindowsAnsweringAndTheBoxUp) {
  // A close posted to the main window, its system menu's (which the system may refuse a
  // disabled window), and a close posted to the task-bar entry, the application window.
  enum TClose { posted_close, system_menu_close, task_bar_close };
  const char* const close_names[] = {"WM_CLOSE", "SC_CLOSE", "WM_CLOSE to the task-bar entry"};
  const struct {
    const wchar_t* mode;
    TClose close;
    const wchar_t* class_name;
    std::wstring message;
  } cases[] = {
      {L"box-violation", posted_close, L"EAccessViolation", violation},
      {L"box-violation", system_menu_close, L"EAccessViolation", violation},
      {L"box-overflow", posted_close, L"EOverflow", L"Floating point overflow"},
      {L"box-overflow", system_menu_close, L"EOverflow", L"Floating point overflow"},
      {L"box-violation", task_bar_close, L"EAccessViolation", violation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode, c.mode + wcslen(c.mode)) + ", " + close_names[c.close]);
    TFaultRun run(c.mode);
    ASSERT_TRUE(run.started());
    HWND box = WaitBoxOf(run, c.class_name, c.message);
    if (box == nullptr) continue;
    HWND main = run.WaitMainWindow();
    HWND application = ApplicationWindow(box);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(application, nullptr);
    if (c.close == posted_close)
      PostMessageW(main, WM_CLOSE, 0, 0);
    else if (c.close == system_menu_close)
      CloseMainWindow(main);
    else
      PostMessageW(application, WM_CLOSE, 0, 0);
    EXPECT_EQ(FirstNotAnswering(box), nullptr) << "a window does not answer";
    EXPECT_TRUE(IsWindow(main) && IsWindow(application));
    EXPECT_NE(TextOf(main), L"closed behind the box") << "the close sequence ran";
    if (!BoxStaysUp(run, box)) continue;
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 1u);
  }
}

// The session's end is no close: the program ends at once, as then always, but with exit code 1,
// as after any unhandled error, and nothing more of its own runs.
TEST(ErrorBox, TheSessionsEndWhileTheBoxIsUpEndsTheProgramAtOnceWithExitCodeOne) {
  for (const wchar_t* mode : {L"box-violation", L"box-overflow"}) {
    SCOPED_TRACE(std::string(mode, mode + wcslen(mode)));
    TFaultRun run(mode);
    ASSERT_TRUE(run.started());
    HWND box = run.WaitBox(L"Error");
    HWND main = run.WaitMainWindow();
    if (box == nullptr || main == nullptr) {
      ADD_FAILURE() << "no error box or main window; exit code " << run.WaitExit();
      continue;
    }
    DWORD_PTR answer = 0;  // none, when the program ends inside its answer
    SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 2000, &answer);
    EXPECT_EQ(run.WaitExit(), 1u);
  }
}

TEST(ErrorBox, TwoThreadsFailingAtOnceLeaveTheFirstsBoxUpAloneUntilOk) {
  // The second failure arrives while the first report is held before its box is made.
  const struct {
    const wchar_t* mode;
    const wchar_t* class_name;
    std::wstring message;
  } cases[] = {
      // The second a processor fault, the first of the program's own.
      {L"box-threads-main-overflow", L"EOverflow", L"Floating point overflow"},
      // The second a fault of the program's own, on another thread or the main thread.
      {L"box-threads-main-violation", L"EAccessViolation", violation},
      {L"box-threads-other-violation", L"EAccessViolation", violation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode, c.mode + wcslen(c.mode)));
    TFaultRun run(c.mode);
    ASSERT_TRUE(run.started());
    HWND box = WaitBoxOf(run, c.class_name, c.message);
    if (box == nullptr) continue;
    if (!BoxStaysUp(run, box)) continue;
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 1u);
  }
}

}  // namespace
