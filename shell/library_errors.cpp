// The standard library's throw helpers, which its strings, vectors and containers call when a
// length or an index is beyond what they serve. The library's own raise the standard logic and
// run-time errors, and with them its copy-on-write strings; these raise the program's stand-in,
// named after the same standard class and with the same message, so the error box reads the
// same. The exceptions that carry no text are the standard ones.
//
// So on Windows a library error is not a std::length_error, std::out_of_range or any other
// standard logic or run-time error, while the host builds throw those very classes: such an
// error is caught only as std::exception (or EError), never by its standard class, and
// scripts/check-catches, a stage of scripts/test, fails on a narrower catch. The standard
// classes themselves would bring the library's copy-on-write strings back: about 82 KB.
#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>
#include <typeinfo>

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

}  // namespace

namespace std {

void __throw_bad_exception() {
  throw bad_exception();
}
void __throw_bad_alloc() {
  throw bad_alloc();
}
void __throw_bad_array_new_length() {
  throw bad_array_new_length();
}
void __throw_bad_cast() {
  throw bad_cast();
}
void __throw_bad_typeid() {
  throw bad_typeid();
}

void __throw_logic_error(const char* message) {
  throw EStandardError("std::logic_error", message);
}
void __throw_domain_error(const char* message) {
  throw EStandardError("std::domain_error", message);
}
void __throw_invalid_argument(const char* message) {
  throw EStandardError("std::invalid_argument", message);
}
void __throw_length_error(const char* message) {
  throw EStandardError("std::length_error", message);
}
void __throw_out_of_range(const char* message) {
  throw EStandardError("std::out_of_range", message);
}
void __throw_out_of_range_fmt(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string message = FormatMessage(format, arguments);
  va_end(arguments);
  throw EStandardError("std::out_of_range", std::move(message));
}
void __throw_runtime_error(const char* message) {
  throw EStandardError("std::runtime_error", message);
}
void __throw_range_error(const char* message) {
  throw EStandardError("std::range_error", message);
}
void __throw_overflow_error(const char* message) {
  throw EStandardError("std::overflow_error", message);
}
void __throw_underflow_error(const char* message) {
  throw EStandardError("std::underflow_error", message);
}

}  // namespace std
