// Records where each C++ exception is thrown from, so that the error box can show the address
// of the fault. Linked with --wrap=__cxa_throw: every throw in the program passes through here.
#include "platform/startup.h"

extern "C" {
[[noreturn]] void __real___cxa_throw(void* object, void* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* object, void* type, void (*destroy)(void*)) {
  platform::last_throw_address = __builtin_return_address(0);
  __real___cxa_throw(object, type, destroy);
}
}
