// What the program's entry needs of the window class library: texts at the Win32 boundary,
// message boxes, the application window and the message loop. Includes no Windows header.
//
// The shell runs the program like this (the calculator builds the rest, see
// calculator/main_form.h):
//   auto* main = new TClassMainForm_145E0FC();  // the main window creates the application
//                                               // window and its own hidden form
//   StartMainForms();                           // calculator: application visibility, dispatch
//                                               // on, start list
//   platform::RunMessageLoop();                 // until the main window closes
//   platform::DestroyApplicationWindow();       // every window goes, each control is told
//   delete main;                                // elements in reverse order of creation
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct HWND__;
// A native window handle; the same type as the Windows headers' HWND.
using TWindowHandle = HWND__*;

namespace platform {

// cp1251 <-> UTF-16. Every text inside the program is cp1251; the library calls only the wide
// Win32 functions, so Cyrillic shows on any system code page. A UTF-16 character that cp1251
// cannot hold becomes '?', never a look-alike (a full-width digit is no digit); `exact`, when
// given, tells whether every character had its cp1251 form.
std::wstring ToWide(std::string_view cp1251);
std::string ToCp1251(std::wstring_view utf16, bool* exact = nullptr);
// A window's text in cp1251, `exact` as above.
std::string WindowText(TWindowHandle window, bool* exact = nullptr);

// Message box flags, the values Windows gives them.
constexpr unsigned box_ok = 0x0;
constexpr unsigned box_icon_error = 0x10;
constexpr unsigned box_icon_information = 0x40;
constexpr unsigned box_task_modal = 0x2000;
// The answer of a box with only an OK button.
constexpr int box_answer_ok = 1;

// Shows a modal message box and waits until it is dismissed; returns the button pressed.
// `owner` may be null (no owner window). An empty caption gives the system's default caption
// ("Error"). Returns 0 when the system cannot show the box.
int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags,
                   TWindowHandle owner = nullptr);

// A box with one OK button, owned by the main window when there is one (null otherwise);
// its signature fits the network's box hook (SetBoxHook in network/link.h).
void ShowNetworkBox(const std::string& text, const std::string& caption);

// The window of the main form (the form of the window element that made the application
// window), or null before it exists and after the application window is destroyed.
TWindowHandle MainWindow();

// The hidden application window: the program's task-bar entry, owner of the top-level forms.
// The first window element creates it (hidden, empty caption); the shell only destroys it.
bool HasApplicationWindow();
// Shows or hides the application window (never activating it); start-up sets it from the main
// window's `visible` setting before the start list runs.
void SetApplicationVisible(bool visible);
// Destroys the application window and with it every window and control of the program. Each
// control is told its window is gone, so nothing is destroyed twice. Harmless when none exists.
void DestroyApplicationWindow();

// Runs the loop until the quit message, or until the program's end is decided (the main form
// closed) when a modal loop took that message; returns the exit code. Each message is translated
// and dispatched; Tab and Shift+Tab move the focus in forms that asked for it. Throws
// std::runtime_error if the system fails to deliver messages (GetMessage returns -1).
int RunMessageLoop();

// Dispatches every message already waiting and returns without waiting; false when the quit
// message was among them (it is left in the queue for RunMessageLoop) or the end is decided.
// Tests use it.
bool ProcessPendingMessages();

}  // namespace platform
