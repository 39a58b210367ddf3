#include "input.h"

#include <source_location>
#include <string>
#include <utility>

#include "find_windows.h"

namespace e2e {

namespace input {
namespace {

bool Extended(WORD key) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

void SendKey(WORD key, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = key;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  SendInput(1, &in, sizeof in);
}

void SendMouse(DWORD flags, LONG x = 0, LONG y = 0, int wheel = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = x;
  in.mi.dy = y;
  in.mi.mouseData = static_cast<DWORD>(wheel);
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

// A mouse event that carries its place on the screen, with a move there. Absolute positions
// count the primary screen from 0 to 65536 in each direction.
void SendMouseAt(DWORD flags, POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (screen.x * 65536 + 32768) / width,
            (screen.y * 65536 + 32768) / height);
}

}  // namespace

void KeyDown(WORD key) {
  SendKey(key, false);
}
void KeyUp(WORD key) {
  SendKey(key, true);
}
void Key(WORD key) {
  KeyDown(key);
  KeyUp(key);
}
void Chord(WORD modifier, WORD key) {
  KeyDown(modifier);
  Key(key);
  KeyUp(modifier);
}

void Type(wchar_t c) {
  const SHORT scan = VkKeyScanW(c);
  const WORD key = LOBYTE(scan);
  if (HIBYTE(scan) & 1)
    Chord(VK_SHIFT, key);
  else
    Key(key);
}

void Type(const std::wstring& text) {
  for (wchar_t c : text) Type(c);
}

namespace {
POINT moved_to{};  // where the last move put the pointer

// Wine puts the X server's pointer where each move given here goes, and the program of the
// window under it hears of that from the X server as a move of its own (a crossing notice),
// handled whenever its thread next waits. On a busy machine a notice handled late put the pointer
// back at an earlier place in the middle of what followed: a drag stepped back, a thumb was
// pressed beside itself. So a move is over only when the X server has taken it (a pixel read
// from the screen goes there and back after it) and the program under the pointer has answered
// twice since; between the answers its thread, with nothing else to do, waits and so handles
// what the X server sent it. A busy program may not wait between them: rarer, not ruled out.
void AwaitMoveHeard(POINT screen) {
  HDC dc = GetDC(nullptr);
  GetPixel(dc, screen.x, screen.y);
  ReleaseDC(nullptr, dc);
  const HWND under = WindowFromPoint(screen);
  const HWND window = under != nullptr ? GetAncestor(under, GA_ROOT) : nullptr;
  DWORD process = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &process) == 0 ||
      process == GetCurrentProcessId())
    return;
  for (int i = 0; i < 2; ++i)
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, bound_ms, nullptr)) return;
}
}  // namespace

void MoveTo(POINT screen) {
  moved_to = screen;
  SendMouseAt(0, screen);
  // The hand is there before it presses: on a busy machine Wine may take a press that follows at
  // once at the pointer's old place (a click meant for an entry of a dropped list closed the
  // list from outside it). So the move is waited for, as the system reports the pointer.
  for (const DWORD start = GetTickCount();; Sleep(1)) {
    POINT at{};
    if (GetCursorPos(&at) && at.x == screen.x && at.y == screen.y) break;
    if (GetTickCount() - start > bound_ms) {
      ReportRunOut(std::source_location::current(), GetTickCount() - start,
                   "the pointer at " + std::to_string(screen.x) + "," + std::to_string(screen.y),
                   "it at " + std::to_string(at.x) + "," + std::to_string(at.y));
      break;
    }
  }
  AwaitMoveHeard(screen);
}

void Rest() {
  MoveTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

// A move given while another program holds the pointer (its menu is being tracked, a window of
// it moved by its caption) never reaches the X server: Wine puts the X pointer somewhere only
// when nobody else holds it. The X server then keeps the pointer at the press's place, and when
// the program lets go of the pointer or opens a window there, it hears that the pointer is there
// and makes up a move to it: in a choice from the menu bar by keys, that move took the entry
// under it; in a window sized just after it was moved, it can size the window from the old place.
// Wine asks the X server where the pointer is once it has stayed still for 100 ms, so the hand
// rests, lets the program hear what it has been told, waits that long and looks; until the
// pointer is seen at rest it moves there again, from beside it, so that Wine gives the X server
// the move once more.
void RestStill(HWND program) {
  const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
  POINT at{};
  for (const DWORD start = GetTickCount();;) {
    MoveTo({corner.x - 1, corner.y - 1});
    MoveTo(corner);
    for (int i = 0; i < 2; ++i)
      if (!SendMessageTimeoutW(program, WM_NULL, 0, 0, SMTO_NORMAL, bound_ms, nullptr)) break;
    Sleep(150);
    if (GetCursorPos(&at) && at.x == corner.x && at.y == corner.y) return;
    if (GetTickCount() - start > bound_ms) {
      ReportRunOut(std::source_location::current(), GetTickCount() - start,
                   "the pointer at rest as the X server has it",
                   "it at " + std::to_string(at.x) + "," + std::to_string(at.y));
      return;
    }
  }
}

namespace {
// The window of another program that holds the pointer while a press at `screen` lasts, or none:
// Wine takes the pointer from the X server for a menu, and for a window moved or sized by its
// frame.
HWND HoldsThePointer(POINT screen) {
  const HWND under = WindowFromPoint(screen);
  const HWND window = under != nullptr ? GetAncestor(under, GA_ROOT) : nullptr;
  DWORD process = 0;
  DWORD_PTR hit = HTNOWHERE;
  if (window == nullptr || GetWindowThreadProcessId(window, &process) == 0 ||
      process == GetCurrentProcessId() ||
      !SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y), SMTO_NORMAL,
                           bound_ms, &hit))
    return nullptr;
  const bool holds = hit == HTMENU || hit == HTCAPTION || hit == HTSYSMENU ||
                     (hit >= HTLEFT && hit <= HTBOTTOMRIGHT);
  return holds ? window : nullptr;
}

HWND held_by = nullptr;  // the window holding the pointer while the press lasts, if any

// The press and the release carry their place, as a mouse's do: a late report of an earlier move
// (Wine hears of its own pointer moves back from the X server) cannot put them elsewhere.
void Press(POINT screen) {
  held_by = HoldsThePointer(screen);
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, screen);
}
// After a press that the program held the pointer for, the hand rests still (see RestStill).
void Release(POINT screen) {
  SendMouseAt(MOUSEEVENTF_LEFTUP, screen);
  if (held_by != nullptr) RestStill(std::exchange(held_by, nullptr));
}

void Clicks(POINT screen, int count) {
  MoveTo(screen);
  for (int i = 0; i < count; ++i) {
    Press(screen);
    SendMouseAt(MOUSEEVENTF_LEFTUP, screen);
  }
  // A click opens or closes windows under the pointer (a help window over the menu bar, the
  // category list). The X server then tells the program that the pointer entered the window now
  // there, at the click's place, and Wine takes that as a move, whenever the program's thread
  // next waits for messages: on a busy machine in the middle of what follows. Such a move over
  // the menu bar during a choice by keys took the entry under it; over the list, the entry
  // under it. So the hand moves away after a click, to rest where no window appears, before the
  // program has got round to opening or closing anything; still, when the program held the
  // pointer for the click.
  if (held_by != nullptr)
    RestStill(std::exchange(held_by, nullptr));
  else
    Rest();
}
}  // namespace

// The press and the release carry the place of the last move, as a click's do.
void LeftDown() {
  Press(moved_to);
}
void LeftUp() {
  Release(moved_to);
}

void Click(POINT screen) {
  Clicks(screen, 1);
}

void DoubleClick(POINT screen) {
  Clicks(screen, 2);
}

// One event for each notch, as a wheel gives them.
void Wheel(int notches) {
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
    SendMouse(MOUSEEVENTF_WHEEL, 0, 0, notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA);
}

void LeftDownAt(POINT screen) {
  MoveTo(screen);
  Press(screen);
}

void LeftUpAt(POINT screen) {
  MoveTo(screen);
  Release(screen);
}

}  // namespace input

}  // namespace e2e
