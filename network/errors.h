// The system's run-time faults, where they go, and the checked floating-point steps that raise
// them.
//
// A fault is a value, not a C++ exception. While a formula element reads (a TFaultScope is open)
// the first fault raised is kept, the step that raised it returns a neutral value, and whatever
// follows a step that can fault checks Faulted() and returns at once; while a fault is kept no
// event is delivered and no data is read, so nothing a thrown fault would have skipped happens.
// Anywhere else a fault ends the program from where it is raised, through the fatal handler (the
// top-level error box), and so does every failure the program cannot go on after.
//
// No hardware trap is enabled: every arithmetic step that would trap on a processor with the
// invalid-operation, division-by-zero and overflow faults unmasked is checked here instead and
// raises the fault with the standard run-time text. Underflow and inexact results are not faults.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// A fault: the class name and the message that the error box shows.
struct TFault {
  const char* class_name;
  const char* message;
};

inline constexpr TFault invalid_op_fault{"EInvalidOp", "Invalid floating point operation"};
inline constexpr TFault zero_divide_fault{"EZeroDivide", "Division by zero"};
inline constexpr TFault overflow_fault{"EOverflow", "Floating point overflow"};
// Integer division by zero (the processor's own fault, not the floating-point unit's).
inline constexpr TFault div_by_zero_fault{"EDivByZero", "Division by zero"};

namespace fault_state {
// The network runs on one thread; so does every read of a formula element.
inline int open_scopes = 0;
inline const TFault* kept = nullptr;  // the first fault raised inside the innermost scope
}  // namespace fault_state

// True while a fault is kept: the steps after it return at once.
inline bool Faulted() {
  return fault_state::kept != nullptr;
}

// Opened by a formula element for its evaluation and every data read it makes: a fault raised
// inside is kept for the element, which reports it once the scope is closed. Scopes nest; a fault
// belongs to the innermost.
class TFaultScope {
 public:
  TFaultScope() : outer_(fault_state::kept) {
    fault_state::kept = nullptr;
    ++fault_state::open_scopes;
  }
  ~TFaultScope() {
    --fault_state::open_scopes;
    fault_state::kept = outer_;
  }
  TFaultScope(const TFaultScope&) = delete;
  TFaultScope& operator=(const TFaultScope&) = delete;

  // The fault raised since the scope opened; null for none.
  const TFault* fault() const { return fault_state::kept; }

 private:
  const TFault* outer_;
};

// Work that cannot stop half-way (a sub-network being built) runs with every fault ending the
// program, inside a formula's read too.
class TFaultsEndTheProgram {
 public:
  TFaultsEndTheProgram() : outer_scopes_(fault_state::open_scopes) { fault_state::open_scopes = 0; }
  ~TFaultsEndTheProgram() { fault_state::open_scopes = outer_scopes_; }
  TFaultsEndTheProgram(const TFaultsEndTheProgram&) = delete;
  TFaultsEndTheProgram& operator=(const TFaultsEndTheProgram&) = delete;

 private:
  int outer_scopes_;
};

// Inside a scope: keeps `fault` (when it is the first) and returns. Outside: ends the program
// through the fatal handler, with the raising code's address.
[[gnu::cold]] void Raise(const TFault& fault);
inline void RaiseInvalidOp() {
  Raise(invalid_op_fault);
}
inline void RaiseZeroDivide() {
  Raise(zero_divide_fault);
}
inline void RaiseOverflow() {
  Raise(overflow_fault);
}
inline void RaiseDivByZero() {
  Raise(div_by_zero_fault);
}

// Where the program ends on a fault that nothing keeps: the shell connects the top-level error
// box. The handler does not return; without one the program aborts.
using TFatalHandler = void (*)(std::string_view class_name, std::string_view message,
                               const void* address);
void ConnectFatalHandler(TFatalHandler handler);
[[noreturn]] void RaiseFatal(std::string_view class_name, std::string_view message,
                             const void* address);
// A failure of the standard kinds that the program cannot go on after (the system refused a
// call the program cannot do without, a length or index beyond what the library serves),
// wherever it happens, a formula's read included; named after the standard class it stands for
// ("std::runtime_error"), which the error box shows.
[[noreturn]] void RaiseStandardError(const char* standard_class, std::string_view message);

// A result that is not finite, as the unit would report it: NaN an invalid operation, anything
// else (infinity, a value beyond a double's range) an overflow.
[[gnu::cold]] void RaiseNotFinite(long double x);

// An extended result as the unit would deliver it: NaN is an invalid operation, infinity
// (of finite operands) an overflow.
inline long double Checked(long double x) {
  if (!std::isfinite(x)) RaiseNotFinite(x);
  return x;
}

// Stores an extended value into a double; a value that would round beyond the double range
// overflows. The limit is the largest double plus half its unit in the last place: there the
// rounding goes up, to 2^1024. NaN fails the comparison too.
inline double ToDouble(long double x) {
  constexpr long double limit = 0x1.fffffffffffff8p1023L;
  if (std::fabs(x) < limit) return static_cast<double>(x);
  RaiseNotFinite(x);
  return 0;
}

// x / y with the faults of the unit: 0/0 is an invalid operation, x/0 a division by zero.
inline long double CheckedDiv(long double x, long double y) {
  if (y == 0) {
    if (x == 0 || std::isnan(x))
      RaiseInvalidOp();
    else
      RaiseZeroDivide();
    return 0;
  }
  return Checked(x / y);
}

// 10^e by repeated squaring in extended precision; for a negative e, 1 / 10^|e|.
long double PowerOfTen(std::int32_t e);
