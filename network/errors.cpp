#include "network/errors.h"

void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
void RaiseOverflow() { throw EOverflow(); }
void RaiseStandardError(const char* standard_class, std::string message) {
  throw EStandardError(standard_class, std::move(message));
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
