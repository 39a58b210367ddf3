// Finding a program's windows and reading them from outside, as a watching program can: titles,
// texts, classes, places, the focus and the menu mode of the thread, and answers asked for
// with a time limit, so that a busy program cannot hold the tests.
#pragma once

#include <windows.h>

#include <source_location>
#include <string>
#include <vector>

namespace e2e {

// The one bound of every wait of these tests: for a window, an answer to a message, a painting,
// a focus, a copy, a pointer, an exit. A wait ends as soon as its condition holds, so the bound
// costs time only when something is wrong; it is generous because a busy machine (other builds,
// other Wine programs) takes seconds for what an idle one does at once.
constexpr DWORD bound_ms = 20000;
constexpr DWORD timeout_ms = bound_ms;
constexpr DWORD answer_ms = bound_ms;  // for an answer to a message

// A wait that ran out says where it was, how long it waited, what it waited for and what it saw
// then: written to the test's output at once, and kept as the last one for a failure's message.
void ReportRunOut(const std::source_location& where, DWORD waited, const std::string& what,
                  const std::string& seen);
// The report of the last wait that ran out, or "" when none has.
const std::string& LastRunOut();
// Says why an action is tried again before its wait ran out: its first try was seen lost.
void ReportTryAgain(const std::source_location& where, const std::string& why);
// A window as a report names it: its class, and its caption when it has one.
std::string Named(HWND window);
// Reports a message that the program did not answer within the bound; a window that is gone
// answers nothing, and says so by failing whatever read it.
void ReportNoAnswer(HWND window, UINT message, const std::source_location& where);
// What the thread of `window` shows of itself, for a wait's report: its focus, active window and
// capture by class, the system's foreground window, whether it is in a menu, and the window under
// the pointer.
std::string Situation(HWND window);

// What `window` answers to `message`, waiting at most answer_ms; 0 when it did not answer.
LRESULT Ask(HWND window, UINT message, WPARAM w = 0, LPARAM l = 0);
std::string Narrow(const std::wstring& s);
// The title the system keeps for a window (a caption, a button's text), read without asking
// the program, which may be busy.
std::wstring Caption(HWND window);
// The text a control shows, as it answers for it.
std::wstring Text(HWND window);
std::wstring ClassOf(HWND window);
RECT ScreenRect(HWND window);
RECT ClientScreenRect(HWND window);
POINT Centre(const RECT& r);
// The point of a window's caption where the system puts `part` (HTCLOSE, HTCAPTION), found
// by asking the window along its caption from the right; {-1, -1} when there is none.
POINT CaptionPoint(HWND window, int part);
// The window with the keyboard focus, and the active window, of the thread of `window`.
HWND Focus(HWND window);
HWND Active(HWND window);
// Whether the thread of `window` is in a menu's modal loop (the menu bar entered, or a menu open).
bool InMenuMode(HWND window);
// Whether a list of a menu (the system's popup menu window) is shown.
bool MenuListShown();
// A window and all windows below it, in the system's order.
std::vector<HWND> Descendants(HWND window);

}  // namespace e2e
