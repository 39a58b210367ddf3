/*
 * Pins down, with exact expected results, how numbers become text and text becomes numbers, how
 * tagged values of differing kinds are taken as integer, real, text, index or truth, and where
 * checked arithmetic faults. Most tests walk a table and use SCOPED_TRACE to name the failing row.
 * Faults are compared as text: FaultOf runs a callable and gives "Class: message", or an empty
 * string when nothing was raised. Reals are compared with EXPECT_EQ, not with a tolerance, because
 * the last bit matters here.
 */
#include "network/data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "network/errors.h"
#include "tests/portable/values.h"

namespace {

using namespace test_values;

TEST(RealToText, ExamplesAndLimits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1100, "1100"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-0.25, "-0.25"},
      {24.51702127659574, "24.5170212765957"},
      {123456789.123456789, "123456789.123457"},
      {1.5e-7, "0.00000015"},
      {1e20, "100000000000000000000"},
      {9007199254740992.0, "9007199254740990"},  // 2^53: 15 significant digits and a zero
      {999999999999999.4, "1000000000000000"},
      {-0.0, "0"},
      {0.0, "0"},
      {1e-20, "0.00000000000000000001"},
      {-2147483648.0, "-2147483648"},
      {0.30000000000000004, "0.3"},
      {3.1415900000000003, "3.14159"},
      {58.35680229854267, "58.3568022985427"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RealToText(c.value), c.text);
  }
  // The smallest subnormal: still positional, 323 zeros after the point.
  EXPECT_EQ(RealToText(5e-324), "0." + std::string(323, '0') + "494065645841247");
}

// A minus would fail the character check as an exponent letter does, so the values here must be
// positive.
TEST(RealToText, NeverAnExponentNorMoreThanFifteenDigits) {
  for (double x : {1e300, 1.7976931348623157e308, 123456789012345678.0, 2.2250738585072014e-308}) {
    const std::string t = RealToText(x);
    int significant = 0;
    bool leading = true;
    for (char c : t) {
      ASSERT_TRUE((c >= '0' && c <= '9') || c == '.') << t;
      if (c >= '1' && c <= '9') leading = false;
      if (!leading && c != '.') ++significant;
    }
    // Trailing zeros of the integral form are positional, not significant.
    std::string digits = t;
    // The point must go first: in "0.00022" it would otherwise stop the erasing of leading zeros.
    // For 123456789012345678 the text 123456789012346000 shrinks to 123456789012346, just 15
    // digits.
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    EXPECT_LE(digits.size(), 15u) << t;
  }
}

// Here 0.3 must read as 0.30000000000000004, which is also what 3 * 0.1 gives in doubles; a
// correctly rounding parser would fail this row.
TEST(TextToReal, DigitByDigitReading) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"1100", 1100},
      {"1,5", 15},  // the comma is skipped
      {"1 100", 1100},
      {"5-3", 53},  // a minus after the first character is skipped
      {"--5", -5},
      {"1.2.3", 1.2},  // the second point ends the number
      {"2e-3", 0.002},
      {"e5", 0},
      {"1e", 1},
      {".", 0},
      {"-", 0},
      {"0.3", 0.30000000000000004},  // not the double nearest to 0.3
      {"3.14159", 3.1415900000000003},
      {"+7", 7},
      {"1e308", 1e308},
      {"1e-400", 0},  // underflow is no error
      {"12abc3", 123},
      {"123456789012345,6", 1234567890123456},  // a skipped character after 15 digits
      {"1e4294967297", 10},  // the exponent wraps around to 1; a formula's literal overflows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToReal(c.text), c.value);
  }
  // EXPECT_EQ cannot tell -0 from 0, since they compare equal; the sign bit can.
  EXPECT_TRUE(std::signbit(TextToReal("-0")));
}

TEST(TextToReal, WholeNumbersOfAnyLengthReadAsWithATrailingPoint) {
  // Up to 2^53 every digit step is exact; beyond, each step rounds, and the point changes
  // nothing about that either.
  const std::string digits = "98765432109876543219";
  for (std::size_t n = 1; n <= digits.size(); ++n) {
    // The last text starts at 2^53 + 1, the first whole number a double cannot hold, and gets 0 to
    // 3 more digits (n % 4), so rounding happens at the 16th digit and again after it.
    for (const std::string& text :
         {digits.substr(0, n), "-" + digits.substr(0, n), "000" + digits.substr(0, n),
          "9007199254740993" + digits.substr(0, n % 4)}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(TextToReal(text), TextToReal(text + "."));
    }
  }
  EXPECT_EQ(TextToReal("999999999999999"), 999999999999999.0);
  // 900719925474099 * 10 + 3 lies halfway between two doubles, and the tie goes to the even one,
  // 2^53.
  EXPECT_EQ(TextToReal("9007199254740993"), 9007199254740992.0);  // rounded in the last step
}

// Three roads to the same fault: just past the largest double (about 1.8e308), past even the x87
// extended range (about 1.2e4932), and by digits alone with no exponent.
TEST(TextToReal, BeyondTheDoubleRangeOverflows) {
  EXPECT_EQ(FaultOf([&] { TextToReal("1e309"); }), "EOverflow: Floating point overflow");
  EXPECT_EQ(FaultOf([&] { TextToReal("1e5000"); }), "EOverflow: Floating point overflow");
  EXPECT_EQ(FaultOf([&] { TextToReal(std::string(400, '9')); }),
            "EOverflow: Floating point overflow");
}

// Unlike TextToReal, which skips stray characters, this reading stops at the first one, so " 5"
// gives 0. Overflow keeps the low 32 bits: 10^20 - 1 leaves 1661992959.
TEST(TextToInt, ReadsALeadingNumberAndWraps) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"", 0},
      {"1100.5", 1100},
      {" 5", 0},
      {"12abc", 12},
      {"+7", 7},
      {"-12", -12},
      {"-", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},  // wraps modulo 2^32
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"4294967297", 1},
      {"99999999999999999999", 1661992959},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToInt(c.text), c.value);
  }
}

TEST(IntToText, DecimalWithSign) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-7), "-7");
  EXPECT_EQ(IntToText(2147483647), "2147483647");
  // The least integer has no positive counterpart in 32 bits, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(Conversions, ByKind) {
  EXPECT_EQ(AsInteger(Real(2.5)), 2);  // ties to even
  EXPECT_EQ(AsInteger(Real(3.5)), 4);
  EXPECT_EQ(AsInteger(Real(-2.5)), -2);
  EXPECT_EQ(AsInteger(Real(4294967297.0)), 1);  // low 32 bits of the 64-bit result
  EXPECT_EQ(AsInteger(Text("1100.5")), 1100);
  // Written as a difference because 2147483648 alone does not fit an int.
  EXPECT_EQ(AsReal(Int(-2147483647 - 1)), -2147483648.0);
  EXPECT_EQ(AsText(Real(9007199254740992.0)), "9007199254740990");
  for (std::uint8_t k : {data_null, data_break, data_bitmap, data_array}) {
    SCOPED_TRACE(kind_names[k]);
    EXPECT_EQ(AsText(Kind(k)), "");
    EXPECT_EQ(AsInteger(Kind(k)), 0);
    EXPECT_EQ(AsReal(Kind(k)), 0);
    // -1 rather than the 0 of AsInteger, so that a value without a number is not taken for index
    // 0.
    EXPECT_EQ(AsIndex(Kind(k)), -1);
    EXPECT_TRUE(IsTrue(Kind(k)));
  }
}

TEST(Conversions, RealsBeyondSixtyFourBitsAreInvalid) {
  EXPECT_EQ(FaultOf([&] { AsInteger(Real(9223372036854775808.0)); }),
            "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(FaultOf([&] { AsIndex(Real(-1e19)); }), "EInvalidOp: Invalid floating point operation");
  // -2^63 is itself the least 64-bit integer, so it raises nothing, while +2^63 is one too many.
  EXPECT_EQ(FaultOf([&] { AsInteger(Real(-9223372036854775808.0)); }), "");
  EXPECT_EQ(FaultOf([&] { AsInteger(Real(1e20)); }),
            "EInvalidOp: Invalid floating point operation");
}

// In these rows a text that reads as 0 is index 0 only if it begins with that digit: "00" is, "-0"
// and "abc" give -1. Other numbers pass as read, even -3, so a negative index is not necessarily
// -1.
TEST(Conversions, AsIndex) {
  const struct {
    const char* text;
    std::int32_t index;
  } cases[] = {{"0", 0}, {"abc", -1}, {"", -1}, {"-0", -1}, {"7x", 7}, {"00", 0}, {"-3", -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AsIndex(Text(c.text)), c.index);
  }
  EXPECT_EQ(AsIndex(Real(2.5)), 2);
}

// The kind decides before the value: Real 0.0 and the text "0" are true although both convert to
// 0.
TEST(Conversions, IsTrueIsFalseOnlyForIntegerZero) {
  EXPECT_FALSE(IsTrue(Int(0)));
  EXPECT_TRUE(IsTrue(Int(-1)));
  EXPECT_TRUE(IsTrue(Real(0.0)));
  EXPECT_TRUE(IsTrue(Text("0")));
  EXPECT_TRUE(IsTrue(TData{}));
}

TEST(Kinds, TestsCompareTheWholeByte) {
  TData v = Int(5);
  // With the flag set the byte no longer equals the plain kind, so the flag has to be masked off
  // before a kind test can succeed.
  v.kind |= forward_flag;
  EXPECT_FALSE(IsInteger(v));
  EXPECT_FALSE(IsNull(Kind(forward_flag)));
  EXPECT_STREQ(kind_names[data_real], "Real");
  EXPECT_STREQ(kind_names[data_break], "Break");
  EXPECT_STREQ(kind_names[data_matrix], "Matrix");
}

}  // namespace

namespace {

// This needs a long double wider than a double, or the midpoint and its lower neighbour could not
// be told apart.
TEST(CheckedSteps, StoringIntoADoubleOverflowsWhereRoundingWouldLeaveTheRange) {
  constexpr long double largest = 0x1.fffffffffffffp1023L;
  constexpr long double midpoint = 0x1.fffffffffffff8p1023L;  // ties round up, to 2^1024
  EXPECT_EQ(ToDouble(largest), std::numeric_limits<double>::max());
  EXPECT_EQ(ToDouble(std::nextafter(midpoint, 0.0L)), std::numeric_limits<double>::max());
  EXPECT_EQ(FaultOf([&] { ToDouble(midpoint); }), "EOverflow: Floating point overflow");
  EXPECT_EQ(FaultOf([&] { ToDouble(-midpoint); }), "EOverflow: Floating point overflow");
  // The smallest double is 2^-1074; anything below half of it rounds to 0.
  EXPECT_EQ(ToDouble(0x1p-1080L), 0.0);  // underflow is no error
  EXPECT_EQ(FaultOf([&] { ToDouble(std::numeric_limits<long double>::quiet_NaN()); }),
            "EInvalidOp: Invalid floating point operation");
  // 0/0 has a fault of its own, so a zero dividend must be told apart before division by zero is
  // reported.
  EXPECT_EQ(FaultOf([&] { CheckedDiv(0, 0); }), "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(FaultOf([&] { CheckedDiv(1, 0); }), "EZeroDivide: Division by zero");
  EXPECT_EQ(PowerOfTen(-2), 1 / 100.0L);
  // Squaring once more, to 10^8192, would overflow an x87 long double although 10^4096 itself
  // fits.
  EXPECT_EQ(PowerOfTen(4096), PowerOfTen(2048) * PowerOfTen(2048));  // no square beyond need
  EXPECT_EQ(FaultOf([&] { PowerOfTen(5000); }), "EOverflow: Floating point overflow");
}

}  // namespace
