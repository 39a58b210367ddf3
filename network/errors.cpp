#include "network/errors.h"

#include <cstdio>
#include <cstdlib>

namespace {
TFatalHandler fatal_handler = nullptr;

// Keeps `fault` inside a scope; outside ends the program with `address`, the raising code's.
void Keep(const TFault& fault, const void* address) {
  if (fault_state::open_scopes == 0) RaiseFatal(fault.class_name, fault.message, address);
  if (fault_state::kept == nullptr) fault_state::kept = &fault;
}
}  // namespace

[[gnu::noinline]] void Raise(const TFault& fault) {
  Keep(fault, __builtin_return_address(0));
}

[[gnu::noinline]] void RaiseNotFinite(long double x) {
  Keep(std::isnan(x) ? invalid_op_fault : overflow_fault, __builtin_return_address(0));
}

void ConnectFatalHandler(TFatalHandler handler) {
  fatal_handler = handler;
}

void RaiseFatal(std::string_view class_name, std::string_view message, const void* address) {
  if (fatal_handler != nullptr) fatal_handler(class_name, message, address);
  // No box to show it in (a host program): the standard error.
  std::fwrite(class_name.data(), 1, class_name.size(), stderr);
  std::fputs(": ", stderr);
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputs("\n", stderr);
  std::abort();
}

[[gnu::noinline]] void RaiseStandardError(const char* standard_class, std::string_view message) {
  RaiseFatal(standard_class, message, __builtin_return_address(0));
}

long double PowerOfTen(std::int32_t e) {
  // |e| as unsigned, so that the smallest integer has a magnitude too.
  std::uint32_t n = e < 0 ? 0u - static_cast<std::uint32_t>(e) : static_cast<std::uint32_t>(e);
  long double result = 1.0L;
  long double base = 10.0L;
  while (n != 0) {
    if (n & 1u) result = Checked(result * base);
    n >>= 1;
    if (n != 0) base = Checked(base * base);  // no square beyond the last bit that is used
  }
  return e < 0 ? CheckedDiv(1.0L, result) : result;
}
