// One window message as the library's handlers and hooks see it. The library's own: what lies
// outside it is told through typed calls (platform/observer.h, the kinds' notices).
#pragma once

#include <cstdint>

namespace platform {

// `result` is what the window procedure returns when a handler reports the message handled.
struct TMessage {
  unsigned id = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  std::intptr_t result = 0;
};

}  // namespace platform
