// One window message as the platform hands it on, and posting one.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// One window message as the hooks and handlers see it. `result` is what the window procedure
// returns when a handler reports the message handled.
struct TMessage {
  unsigned id = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  std::intptr_t result = 0;
};

// The window messages the elements look at, with the values Windows gives them.
namespace msg {
constexpr unsigned move = 0x0003, size = 0x0005, activate = 0x0006, set_focus = 0x0007,
                   kill_focus = 0x0008, close = 0x0010, end_session = 0x0016, show_window = 0x0018,
                   key_down = 0x0100, key_up = 0x0101, character = 0x0102, mouse_move = 0x0200,
                   left_down = 0x0201, left_up = 0x0202, left_double = 0x0203, right_down = 0x0204,
                   right_up = 0x0205, right_double = 0x0206, middle_down = 0x0207,
                   middle_up = 0x0208, middle_double = 0x0209, mouse_wheel = 0x020A,
                   mouse_leave = 0x02A3;
constexpr std::uintptr_t activate_active = 1;  // WA_ACTIVE
}  // namespace msg

// Posts a message to a window's queue; false when the system refuses it.
bool PostWindowMessage(TWindowHandle window, unsigned id, std::uintptr_t wparam,
                       std::intptr_t lparam);

// A message hook: sees a message before the control's own handling; true stops it there.
using TMessageHook = bool (*)(void* target, TMessage& message);
// Told once, when the control's window has been destroyed by the system.
using TDestroyedNotice = void (*)(void* target);

}  // namespace platform
