// Real input, through the system's input queue, as a person's keyboard and mouse give it.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// Real input, through the system's input queue.
namespace input {
void KeyDown(WORD key);
void KeyUp(WORD key);
void Key(WORD key);
// A key pressed with a modifier held (VK_MENU, VK_SHIFT, VK_CONTROL).
void Chord(WORD modifier, WORD key);
// The keys that type a character on the keyboard in use (with Shift where it needs it).
void Type(wchar_t c);
void Type(const std::wstring& text);
void MoveTo(POINT screen);
// A press and a release of the left button at the place of the last move. A release that ends a
// press on another program's menu bar, caption or frame, for which Wine holds the pointer, is
// followed by RestStill.
void LeftDown();
void LeftUp();
// A press and a release of the left button that carry their place, as Click's do: a late report
// of an earlier move cannot put them, or the drag they end, elsewhere.
void LeftDownAt(POINT screen);
void LeftUpAt(POINT screen);
// A click, after which the pointer rests (see Rest), and rests still (see RestStill) after one
// on another program's menu bar, caption or frame.
void Click(POINT screen);
void DoubleClick(POINT screen);
// Moves the pointer to rest in the screen's far corner, away from where any window appears.
void Rest();
// Rests until the X server has the pointer at rest too and `program`, a window of the program,
// has heard of every earlier place (see input.cpp): after a press that the program held the
// pointer for, and before keys that a made-up move would disturb.
void RestStill(HWND program);
// Turns the mouse wheel where the pointer is: notches forward (away from the user) when
// positive, toward the user when negative.
void Wheel(int notches);
}  // namespace input

}  // namespace e2e
