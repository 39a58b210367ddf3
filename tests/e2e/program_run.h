// Starting a program and watching its run: the paths the tests are given, one run of a program
// with its windows, boxes and objects, its exit, settling it between looks, and what it hands
// outside (the clipboard, the stand-in browser's log).
#pragma once

#include <windows.h>

#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "find_windows.h"

namespace e2e {

// What the tests work with, given on the command line (see main in start_test.cpp).
struct Setup {
  std::wstring program;        // velmator.exe
  std::wstring raise_program;  // velmator-raise.exe
  std::wstring probe;          // velmator-e2e-probe.exe
  std::wstring opened_log;     // where the stand-in browser appends each address it is given
  std::string stand_in;        // the stand-in browser, a Unix path
  std::wstring pictures;       // folder of the screenshots
  std::wstring planted;        // a library that marks its loading (planted_library.cpp)
};
Setup& Paths();

// The captions of the main window and the help windows.
inline constexpr wchar_t main_caption[] = L"Велматор V1.0";
inline constexpr wchar_t help_caption[] = L"Помощь";
inline constexpr char maker_site[] = "https://ardonis.example/";  // what the web button opens

std::wstring WindowsPath(const std::string& utf8);
// The text copied to the clipboard after `since` (a GetClipboardSequenceNumber), waiting up to
// the bound for the copy; "(nothing copied)" when none came, "(none)" for no text. The
// clipboard is opened only once the copy has changed it: opened while the program copies, its
// copy would fail.
std::wstring CopiedText(DWORD since);
// The text of the clipboard this thread has open ("(none)" for no text); closes it.
std::wstring TextOfOpenClipboard();
// The addresses the stand-in browser was given, one a line of its log.
std::vector<std::string> OpenedAddresses();
// Waits until the stand-in browser's log holds `count` addresses, then opens a last one from the
// probe and waits for it too: an address opened late for an earlier action would come before it.
// The addresses but those last ones.
std::vector<std::string> OpenedAfter(std::size_t count);

// One run of a program: started with a command line, ended (killed if need be) at the end.
class ProgramRun {
 public:
  explicit ProgramRun(const std::wstring& exe, const std::wstring& arguments = L"",
                      const wchar_t* raise = nullptr);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return started_; }
  bool running() const;
  HANDLE process() const { return process_.hProcess; }

  // The process's top-level windows, visible or not.
  std::vector<HWND> Windows() const;
  // The first visible top-level window that `match` accepts, waiting until there is one; null,
  // reported as a wait for `what`, when none came or the process ended first.
  template <class Match>
  HWND WaitWindow(Match match, DWORD wait_ms = timeout_ms,
                  const std::string& what = "a window of the process",
                  std::source_location where = std::source_location::current()) const {
    for (const DWORD start = GetTickCount();;) {
      for (HWND w : Windows())
        if (IsWindowVisible(w) && match(w)) return w;
      const bool ended = WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0;
      if (ended || GetTickCount() - start > wait_ms) {
        ReportRunOut(where, GetTickCount() - start, what, WindowsSeen());
        return nullptr;
      }
    }
  }
  HWND WaitBox(DWORD wait_ms = timeout_ms) const;
  // The main window: visible, with the caption, and of real size (the application window
  // carries the same caption, but no size).
  HWND WaitMainWindow() const;
  // The visible message boxes of the process.
  std::vector<HWND> Boxes() const;
  // The process as it is seen: running or its exit code, and its top-level windows (class,
  // caption, place, visible or not), for a wait's report.
  std::string WindowsSeen() const;
  // All windows of the process, top-level and below.
  int WindowCount() const;
  // The process's GDI objects by kind ("font", "brush", …); "all" where the system counts them
  // only in all.
  std::map<std::string, int> GdiObjects() const;
  int UserObjects() const;
  // The exit code, or STILL_ACTIVE (reported as a wait run out) when the process has not ended
  // in time.
  DWORD WaitExit(DWORD wait_ms = timeout_ms,
                 std::source_location where = std::source_location::current()) const;

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// Lets the program handle what its input queue holds: a few round trips of a message that does
// nothing, each coming back only once the program is in its message loop again (its own or a
// menu's, a box's, a drag's), so input, the messages it causes and the painting are done. False
// (reported) when the window is there and did not answer one of them within the bound.
bool Settle(HWND window, std::source_location where = std::source_location::current());
// Waits until `done` holds, settling the program between looks; false when it never did within
// the bound, reported as a wait for `what` that saw what `seen` tells (a std::string).
template <class Done, class Seen>
bool WaitFor(HWND window, const std::string& what, Done done, Seen seen,
             std::source_location where = std::source_location::current()) {
  for (const DWORD start = GetTickCount();;) {
    const bool answered = Settle(window, where);
    if (done()) return true;
    if (!answered || GetTickCount() - start > bound_ms) {
      ReportRunOut(where, GetTickCount() - start, what, seen());
      return false;
    }
    Sleep(10);
  }
}
// The same for a condition that the place of the wait names (reported by its file and line).
template <class Done>
bool WaitUntil(HWND window, Done done, DWORD wait_ms = bound_ms,
               std::source_location where = std::source_location::current()) {
  for (const DWORD start = GetTickCount();;) {
    const bool answered = Settle(window, where);
    if (done()) return true;
    if (!answered || GetTickCount() - start > wait_ms) {
      ReportRunOut(where, GetTickCount() - start, "the condition written there", "it did not hold");
      return false;
    }
    Sleep(10);
  }
}

}  // namespace e2e
