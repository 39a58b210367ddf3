/*
 * Runs a program as a separate process and watches it from outside: its windows, its GDI and user
 * objects, its exit code, and what it leaves on the clipboard and in the log of opened addresses.
 * A ProgramRun holds the process handles from its constructor to its destructor, and its methods
 * ask the system anew at each call. The polling loops here are bounded: one that runs out reports
 * what it last saw through ReportRunOut and returns, so the calling test goes on. The log and the
 * probe are found through the one shared Setup.
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <source_location>

#include "find_windows.h"
#include "gdi_objects.h"
#include "input.h"
#include "process_windows.h"

namespace e2e {

// One object, made at the first call and handed out by reference, so a change made through it is
// seen by later callers.
Setup& Paths() {
  static Setup setup;
  return setup;
}

// A Unix path as Wine sees it (drive Z: is the root), or the path itself.
std::wstring WindowsPath(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  // With -1 as the input length, n counts the closing null too: "/tmp" gives n = 5, a string of
  // four characters and, at the end, Z:\tmp. A failed conversion gives n = 0 and an empty text.
  std::wstring path(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, path.data(), n);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return !utf8.empty() && utf8[0] == '/' ? L"Z:" + path : path;
}

// `since` is the clipboard's sequence number from before the copy; taken after it, the first loop
// would wait for a second copy. The two waits, for the change and for the clipboard to open, have
// the bound each to itself.
std::wstring CopiedText(DWORD since) {
  const auto here = std::source_location::current();
  for (DWORD start = GetTickCount(); GetClipboardSequenceNumber() == since;) {
    if (GetTickCount() - start > bound_ms) {
      ReportRunOut(here, GetTickCount() - start, "a copy to the clipboard",
                   "its sequence number still " + std::to_string(since));
      return L"(nothing copied)";
    }
    Sleep(10);
  }
  for (DWORD start = GetTickCount(); !OpenClipboard(nullptr);) {
    if (GetTickCount() - start > bound_ms) {
      ReportRunOut(here, GetTickCount() - start, "the clipboard to open",
                   "it held by " + Named(GetOpenClipboardWindow()));
      return L"(not open)";
    }
    Sleep(10);
  }
  // Closes the clipboard opened above as well.
  return TextOfOpenClipboard();
}

// The caller must have opened the clipboard. The text is copied out while the memory is locked,
// since the handle stays the clipboard's; "(none)" remains when it holds no Unicode text.
std::wstring TextOfOpenClipboard() {
  std::wstring text = L"(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Reads the whole log afresh at each call, so lines added since the last one are seen; a log that
// does not exist gives an empty list.
std::vector<std::string> OpenedAddresses() {
  std::vector<std::string> lines;
  std::ifstream log(std::filesystem::path(Paths().opened_log));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// Waiting for `count` addresses alone would miss one too many that comes a little later. So the
// probe then opens an address of its own, and the log is read once that has arrived: a button that
// opened its site twice gives two entries, and a comparison with one fails.
std::vector<std::string> OpenedAfter(std::size_t count) {
  constexpr char fence_site[] = "https://fence.example/";
  const auto addresses = [&] {
    std::vector<std::string> lines = OpenedAddresses();
    const std::size_t fences =
        static_cast<std::size_t>(std::count(lines.begin(), lines.end(), fence_site));
    lines.erase(std::remove(lines.begin(), lines.end(), fence_site), lines.end());
    return std::pair{lines, fences};
  };
  const auto wait = [&](const std::string& what, auto done) {
    for (const DWORD start = GetTickCount(); !done(); Sleep(50))
      if (GetTickCount() - start > bound_ms) {
        ReportRunOut(std::source_location::current(), GetTickCount() - start, what,
                     std::to_string(addresses().first.size()) + " addresses and " +
                         std::to_string(addresses().second) + " of the probe's");
        return;
      }
  };
  wait(std::to_string(count) + " addresses in the stand-in browser's log",
       [&] { return addresses().first.size() >= count; });
  // Earlier calls may have left such lines in the same log, so one more than now is awaited, not
  // the first.
  const std::size_t fences = addresses().second;
  ProgramRun fence(Paths().probe, std::wstring(L"open ") + L"https://fence.example/");
  EXPECT_EQ(fence.WaitExit(), 0u);
  wait("the probe's last address in the log", [&] { return addresses().second > fences; });
  EXPECT_GT(addresses().second, fences) << "the probe's last address never came";
  return addresses().first;
}

ProgramRun::ProgramRun(const std::wstring& exe, const std::wstring& arguments,
                       const wchar_t* raise) {
  // The quotes keep a path with spaces in one piece. The line is a string of our own because
  // CreateProcessW may write into it.
  std::wstring line = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  // The pointer rests in the screen's far corner, away from where the windows appear. A window
  // that appears under the pointer is sent a move to where the pointer was; taken after a click
  // given at once, that move would make the click land where the pointer had rested.
  input::Rest();
  // The child inherits this process's environment, so the variable is set just for the start and
  // removed after it. A null `raise` removes it here already.
  SetEnvironmentVariableW(L"VELMATOR_RAISE", raise);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_ = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_) != 0;
  SetEnvironmentVariableW(L"VELMATOR_RAISE", nullptr);
}

// A program still running is ended with code 99 and waited for, so that it does not linger into
// the next run.
ProgramRun::~ProgramRun() {
  if (!started_) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, timeout_ms);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool ProgramRun::running() const {
  return started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

std::vector<HWND> ProgramRun::Windows() const {
  return process_windows::TopLevelWindows(process_.dwProcessId);
}

HWND ProgramRun::WaitBox(DWORD wait_ms) const {
  return WaitWindow([](HWND w) { return ClassOf(w) == L"#32770"; }, wait_ms, "a message box");
}

HWND ProgramRun::WaitMainWindow() const {
  return WaitWindow(
      [](HWND w) {
        const RECT r = ScreenRect(w);
        return Caption(w) == main_caption && r.right - r.left > 100 && r.bottom - r.top > 100;
      },
      timeout_ms, "the main window, shown with its caption and size");
}

std::vector<HWND> ProgramRun::Boxes() const {
  std::vector<HWND> boxes;
  for (HWND w : Windows())
    if (IsWindowVisible(w) && ClassOf(w) == L"#32770") boxes.push_back(w);
  return boxes;
}

// The state of the process and its top-level windows in one line, for the report of a wait that
// ran out.
std::string ProgramRun::WindowsSeen() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  std::string seen = !started_              ? "the process not started"
                     : code == STILL_ACTIVE ? "the process running"
                                            : "the process ended with " + std::to_string(code);
  const std::vector<HWND> windows = Windows();
  seen += ", " + std::to_string(windows.size()) + " top-level windows";
  for (HWND w : windows) {
    const RECT r = ScreenRect(w);
    seen += "; " + Named(w) + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
            std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
            (IsWindowVisible(w) ? "" : " hidden");
  }
  return seen;
}

// Counts the top-level windows and all below them: two, one of them with three descendants, make
// 5.
int ProgramRun::WindowCount() const {
  int count = 0;
  for (HWND w : Windows()) count += 1 + static_cast<int>(Descendants(w).size());
  return count;
}

std::map<std::string, int> ProgramRun::GdiObjects() const {
  const int counted = static_cast<int>(GetGuiResources(process_.hProcess, GR_GDIOBJECTS));
  // A count of zero is taken as no answer, and the objects are then counted through WineGdiObjects
  // instead.
  if (counted > 0) return {{"all", counted}};
  return WineGdiObjects(process_.hProcess);
}

int ProgramRun::UserObjects() const {
  return static_cast<int>(GetGuiResources(process_.hProcess, GR_USEROBJECTS));
}

// Returns STILL_ACTIVE when the time runs out, which callers compare against; the process is left
// running.
DWORD ProgramRun::WaitExit(DWORD wait_ms, std::source_location where) const {
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process_.hProcess, wait_ms) == WAIT_OBJECT_0)
    GetExitCodeProcess(process_.hProcess, &code);
  else
    ReportRunOut(where, wait_ms, "the process to end", WindowsSeen());
  return code;
}

// Each send returns once the window's thread has answered it, so four in a row let the thread come
// back to its messages between them. A window that does not answer ends the loop at the first
// failure.
bool Settle(HWND window, std::source_location where) {
  for (int i = 0; i < 4; ++i)
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, answer_ms, nullptr)) {
      if (!IsWindow(window)) return true;  // nothing left to settle
      ReportNoAnswer(window, WM_NULL, where);
      return false;
    }
  return true;
}

}  // namespace e2e
