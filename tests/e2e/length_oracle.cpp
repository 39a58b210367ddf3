/*
 * Divides the flow by 1.2, the pressure value and the area of the circle across the diameter, then
 * rounds and clamps the quotient.
 */
#include "length_oracle.h"

#include <cmath>

namespace e2e {

long double Length(long long flow, int pressure, int diameter) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const long double d = diameter * 0.001L;
  return (flow / 1.2L / pressure) / ((pi * (d * d)) / 4);
}

std::string ExpectedShown(long long flow, int pressure, int diameter) {
  const int shown = ShownLength(Length(flow, pressure, diameter));
  return std::to_string(shown) + (shown == 100 ? " red" : " black");
}

int ShownLength(long double length) {
  // Tested before the cast, so no quotient too large for int reaches it.
  if (length >= 100) return 100;
  const int whole = static_cast<int>(std::nearbyint(length));  // the default rounding: ties to even
  return whole < 1 ? 1 : whole;
}

}  // namespace e2e
