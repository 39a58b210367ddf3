// Finding a program's windows and reading them from outside, as a watching program can: titles,
// texts, classes, places, the focus and the menu mode of the thread, and answers asked for
// with a time limit, so that a busy program cannot hold the tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

constexpr DWORD answer_ms = 5000;  // for an answer to a message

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
// A window and all windows below it, in the system's order.
std::vector<HWND> Descendants(HWND window);

}  // namespace e2e
