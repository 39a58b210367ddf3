// Starting a program and watching its run: the paths the tests are given, one run of a program
// with its windows, boxes and objects, its exit, settling it between looks, and what it hands
// outside (the clipboard, the stand-in browser's log).
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

// What the tests work with, given on the command line (see main in start_test.cpp).
struct Setup {
  std::wstring program;        // velmator.exe
  std::wstring raise_program;  // velmator-raise.exe
  std::wstring probe;          // velmator-e2e-probe.exe
  std::wstring opened_log;     // where the stand-in browser appends each address it is given
  std::string stand_in;        // the stand-in browser, a Unix path
  std::wstring pictures;       // folder of the screenshots
};
Setup& Paths();

constexpr DWORD timeout_ms = 30000;
// The captions of the main window and the help windows.
inline constexpr wchar_t main_caption[] = L"Велматор V1.0";
inline constexpr wchar_t help_caption[] = L"Помощь";
inline constexpr char maker_site[] = "https://ardonis.example/";  // what the web button opens

std::wstring WindowsPath(const std::string& utf8);
// The text copied to the clipboard after `since` (a GetClipboardSequenceNumber), waiting up to
// five seconds for the copy; "(nothing copied)" when none came, "(none)" for no text. The
// clipboard is opened only once the copy has changed it: opened while the program copies, its
// copy would fail.
std::wstring CopiedText(DWORD since);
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
  // The first visible top-level window that `match` accepts, waiting until there is one.
  template <class Match>
  HWND WaitWindow(Match match, DWORD wait_ms = timeout_ms) const {
    for (DWORD waited = 0; waited < wait_ms; waited += 20) {
      for (HWND w : Windows())
        if (IsWindowVisible(w) && match(w)) return w;
      if (WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
  }
  HWND WaitBox(DWORD wait_ms = timeout_ms) const;
  // The main window: visible, with the caption, and of real size (the application window
  // carries the same caption, but no size).
  HWND WaitMainWindow() const;
  // The visible message boxes of the process.
  std::vector<HWND> Boxes() const;
  // All windows of the process, top-level and below.
  int WindowCount() const;
  // The process's GDI objects by kind ("font", "brush", …); "all" where the system counts them
  // only in all.
  std::map<std::string, int> GdiObjects() const;
  int UserObjects() const;
  // The exit code, or STILL_ACTIVE when the process has not ended in time.
  DWORD WaitExit(DWORD wait_ms = timeout_ms) const;

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// Lets the program handle what its input queue holds: a few round trips of a message that does
// nothing, each coming back only once the program is in its message loop again (its own or a
// menu's, a box's, a drag's), so input, the messages it causes and the painting are done.
void Settle(HWND window);
// Waits until `done` holds, settling the program between looks; false when it never did.
template <class Done>
bool WaitUntil(HWND window, Done done, DWORD wait_ms = 5000) {
  for (DWORD start = GetTickCount();;) {
    Settle(window);
    if (done()) return true;
    if (GetTickCount() - start > wait_ms) return false;
    Sleep(10);
  }
}

}  // namespace e2e
