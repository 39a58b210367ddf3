// The length oracle: the collector length as the formula gives it and as the calculator shows
// it, computed here from the description of the calculation, not by the program.
#pragma once

#include <string>

namespace e2e {

// The collector length in metres for a flow, a pressure value and a diameter in mm.
long double Length(long long flow, int pressure, int diameter);
// Rounded to the nearest whole metre (ties to even) and kept within the length slider's 1..100.
int ShownLength(long double length);
constexpr long long largest_flow = 2147483647;
// What the formula gives for these inputs, as the result shows it: "58 black", "100 red".
std::string ExpectedShown(long long flow, int pressure, int diameter);

}  // namespace e2e
