// Rounding to an integer, the one the program has: an extended value stored as a 64-bit integer,
// as the floating-point unit stores it, with the invalid operation it raises (network/errors.h)
// for a value out of range.
#pragma once

#include <cmath>
#include <cstdint>

#include "network/errors.h"

constexpr long double two_63 = 9223372036854775808.0L;

// The integers a rounding may give: all of the 64-bit range, or those of magnitude below 2^63
// only, as the formula's integer steps take them (the unit itself could store -2^63).
enum TInt64Range : std::uint8_t { range_int64, range_below_2_63 };

// Rounds to the nearest 64-bit integer, ties to even; outside the range an invalid operation,
// and 0. A value truncated first is taken as it is.
inline std::int64_t RoundToInt64(long double x, TInt64Range range = range_int64) {
  const long double r = std::nearbyint(x);
  const bool fits = r >= -two_63 && r < two_63 && !(r == -two_63 && range == range_below_2_63);
  if (!fits) {
    RaiseInvalidOp();
    return 0;
  }
  return static_cast<std::int64_t>(r);
}

// The low 32 bits of a 64-bit integer, as a store of the unit's integer to 32 bits keeps them.
inline std::int32_t Low32(std::int64_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}
