// The number texts: the decimal writing and reading of numbers, with no data value involved, so
// that the window library can write its decimals with them too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number texts: positional, "." as the only decimal separator, no locale.
std::string IntToText(std::int32_t n);
std::string RealToText(double x);
std::int32_t TextToInt(std::string_view s);
double TextToReal(std::string_view s);

// The decimal digits of n, without leading zeros, added to `out`: every decimal text the program
// writes is made of these.
void AppendDecimal(std::string& out, std::uint64_t n);

// How the exponent after the letter "E" is read: as TextToInt reads it, wrapping around modulo
// 2^32, or saturated, so that every exponent beyond the extended range overflows.
enum TExponentReading : std::uint8_t { exponent_wraps, exponent_saturates };

// The reading of a decimal text without its sign, which TextToReal and the formula's number
// literals share: digit by digit, each step rounded to a double; a second point ends the number,
// the exponent letter ends it multiplied by 10^exponent, and any other character is skipped.
// Overflows beyond the double range.
double DecimalValue(std::string_view s, TExponentReading exponent);
