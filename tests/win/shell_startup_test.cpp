#include <gtest/gtest.h>

#include <cfloat>

#include "network/errors.h"
#include "platform/error_box.h"
#include "platform/process.h"
#include "tests/portable/values.h"

namespace {

using test_values::FaultOf;

void LoadControlWord(std::uint16_t cw) {
  asm volatile("fldcw %0" : : "m"(cw));
}

TEST(ProcessPreparation, FloatingPointUnitComputesInExtendedPrecisionWithoutTraps) {
  LoadControlWord(0x027F);  // 53-bit precision, as some run-time libraries leave it
  platform::PrepareFloatingPoint();
  EXPECT_EQ(platform::FloatingPointControlWord(), platform::x87_control_word);

  volatile long double one = 1;
  volatile long double tiny = 0x1p-62L;  // lost at 53-bit precision, kept at 64
  EXPECT_NE(one + tiny, one);
  // Every fault is masked: the checked steps report them, the unit only delivers inf and NaN.
  volatile long double zero = 0;
  EXPECT_TRUE(__builtin_isinf(one / zero));
  EXPECT_TRUE(__builtin_isnan(zero / zero));
  EXPECT_EQ(FaultOf([&] { CheckedDiv(one, zero); }), "EZeroDivide: Division by zero");
}

TEST(TopLevelError, BoxTextNamesClassModuleOffsetAndMessage) {
  EXPECT_EQ(platform::FormatErrorText("EOverflow", L"C:\\Программы\\velmator.exe", 0x1A2B,
                                      "Floating point overflow"),
            L"Exception EOverflow in module C:\\Программы\\velmator.exe at 00001A2B.\n"
            L"Floating point overflow");
  // Messages are cp1251 and arrive in the box as the letters they stand for.
  EXPECT_EQ(platform::FormatErrorText("EError", L"v.exe", 0, "Ошибка"),
            L"Exception EError in module v.exe at 00000000.\nОшибка");
}

}  // namespace
