// The standard library's throw helpers, which its strings, vectors and containers call when a
// length or an index is beyond what they serve, and the allocation that fails. The program is
// built without exceptions: each ends the program in the error box from where it was called, with
// the standard class's name and message, as every fault outside a formula's read does. The
// library cannot go on after one of them (it declares them not to return), so they end the
// program inside a formula's read too.
#include <cstdarg>
#include <cstddef>
#include <string>

#include "network/data.h"
#include "network/errors.h"

namespace {

// The library's message formatting: "%s", "%zu" and "%%"; anything else is copied as it is.
std::string FormatMessage(const char* format, std::va_list arguments) {
  std::string text;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      text += va_arg(arguments, const char*);
      ++p;
    } else if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
      AppendDecimal(text, va_arg(arguments, std::size_t));
      p += 2;
    } else if (p[0] == '%' && p[1] == '%') {
      text += '%';
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

// A failure of the standard class `name`, raised by the code that called the helper.
#define VELMATOR_LIBRARY_FAILURE(name, message) \
  RaiseFatal(name, message, __builtin_return_address(0))

}  // namespace

namespace std {

void __throw_bad_exception() {
  VELMATOR_LIBRARY_FAILURE("std::bad_exception", "std::bad_exception");
}
void __throw_bad_alloc() {
  VELMATOR_LIBRARY_FAILURE("EOutOfMemory", "Out of memory");
}
void __throw_bad_array_new_length() {
  VELMATOR_LIBRARY_FAILURE("std::bad_array_new_length", "std::bad_array_new_length");
}
void __throw_bad_cast() {
  VELMATOR_LIBRARY_FAILURE("std::bad_cast", "std::bad_cast");
}
void __throw_bad_typeid() {
  VELMATOR_LIBRARY_FAILURE("std::bad_typeid", "std::bad_typeid");
}
void __throw_logic_error(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::logic_error", message);
}
void __throw_domain_error(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::domain_error", message);
}
void __throw_invalid_argument(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::invalid_argument", message);
}
void __throw_length_error(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::length_error", message);
}
void __throw_out_of_range(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::out_of_range", message);
}
void __throw_out_of_range_fmt(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const std::string message = FormatMessage(format, arguments);
  va_end(arguments);
  VELMATOR_LIBRARY_FAILURE("std::out_of_range", message);
}
void __throw_runtime_error(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::runtime_error", message);
}
void __throw_range_error(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::range_error", message);
}
void __throw_overflow_error(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::overflow_error", message);
}
void __throw_underflow_error(const char* message) {
  VELMATOR_LIBRARY_FAILURE("std::underflow_error", message);
}

}  // namespace std
