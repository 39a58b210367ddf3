// The system's run-time errors and the checked floating-point steps that raise them.
//
// No hardware trap is enabled: every arithmetic step that would trap on a processor with the
// invalid-operation, division-by-zero and overflow faults unmasked is checked here instead and
// throws the error with the standard run-time text. Underflow and inexact results are not errors.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

// Base of the errors the program raises itself; the top-level handler shows `class_name()`.
// It keeps its message in a plain string: the standard run-time error would bring the library's
// copy-on-write strings into the program.
class EError : public std::exception {
 public:
  EError(const char* class_name, std::string message)
      : class_name_(class_name), message_(std::move(message)) {}
  const char* class_name() const noexcept { return class_name_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  const char* class_name_;
  std::string message_;
};

// A failure of the standard kinds (the system refused a call the program cannot do without, a
// length or index beyond what the library serves), raised as the program's own error; it
// carries the name of the standard class it stands for ("std::runtime_error"), which the error
// box shows.
class EStandardError : public EError {
 public:
  EStandardError(const char* standard_class, std::string message)
      : EError(standard_class, std::move(message)) {}
};

// The three floating-point faults; a caller that must tell them apart catches these.
class EInvalidOp : public EError {
 public:
  EInvalidOp() : EError("EInvalidOp", "Invalid floating point operation") {}
};
class EZeroDivide : public EError {
 public:
  EZeroDivide() : EError("EZeroDivide", "Division by zero") {}
};
class EOverflow : public EError {
 public:
  EOverflow() : EError("EOverflow", "Floating point overflow") {}
};
// Integer division by zero (the processor's own fault, not the floating-point unit's).
class EDivByZero : public EError {
 public:
  EDivByZero() : EError("EDivByZero", "Division by zero") {}
};

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
// An EStandardError; for code built without exceptions, which cannot throw itself.
[[noreturn]] void RaiseStandardError(const char* standard_class, std::string message);

// An extended result as the unit would deliver it: NaN is an invalid operation, infinity
// (of finite operands) an overflow.
inline long double Checked(long double x) {
  if (std::isnan(x)) RaiseInvalidOp();
  if (std::isinf(x)) RaiseOverflow();
  return x;
}

// Stores an extended value into a double; a value that would round beyond the double range
// overflows. The limit is the largest double plus half its unit in the last place: there the
// rounding goes up, to 2^1024.
inline double ToDouble(long double x) {
  constexpr long double limit = 0x1.fffffffffffff8p1023L;
  if (std::fabs(Checked(x)) >= limit) RaiseOverflow();
  return static_cast<double>(x);
}

// x / y with the faults of the unit: 0/0 is an invalid operation, x/0 a division by zero.
inline long double CheckedDiv(long double x, long double y) {
  if (y == 0) {
    if (x == 0 || std::isnan(x)) RaiseInvalidOp();
    RaiseZeroDivide();
  }
  return Checked(x / y);
}

constexpr long double two_63 = 9223372036854775808.0L;

// The integers a rounding may give: all of the 64-bit range, or those of magnitude below 2^63
// only, as the formula's integer steps take them (the unit itself could store -2^63).
enum TInt64Range : std::uint8_t { range_int64, range_below_2_63 };

// Rounds to the nearest 64-bit integer, ties to even; outside the range an invalid operation.
// A value truncated first is taken as it is.
inline std::int64_t RoundToInt64(long double x, TInt64Range range = range_int64) {
  const long double r = std::nearbyint(x);
  const bool fits = r >= -two_63 && r < two_63 && !(r == -two_63 && range == range_below_2_63);
  if (!fits) RaiseInvalidOp();
  return static_cast<std::int64_t>(r);
}

// 10^e by repeated squaring in extended precision; for a negative e, 1 / 10^|e|.
long double PowerOfTen(std::int32_t e);
