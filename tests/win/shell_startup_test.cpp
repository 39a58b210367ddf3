#include <gtest/gtest.h>

#include <cfloat>
#include <new>
#include <stdexcept>

#include "network/errors.h"
#include "platform/startup.h"

namespace error_names {
// A nested class with an ABI tag, named in the box as the demangler would name it.
class [[gnu::abi_tag("v2")]] TTagged
    : public std::exception{public : const char * what() const noexcept override{return "tagged";
}  // namespace error_names
}
;
}  // namespace error_names

namespace {

class TLocal : public std::exception {
 public:
  const char* what() const noexcept override { return "local"; }
};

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
  EXPECT_THROW(CheckedDiv(one, zero), EZeroDivide);
}

TEST(TopLevelError, DescribesEachKindOfException) {
  const struct {
    std::exception_ptr error;
    const char* class_name;
    const char* message;
  } cases[] = {
      {std::make_exception_ptr(EZeroDivide()), "EZeroDivide", "Division by zero"},
      {std::make_exception_ptr(EError("EConvertError", "'x' is not a valid integer value")),
       "EConvertError", "'x' is not a valid integer value"},
      {std::make_exception_ptr(std::bad_alloc()), "EOutOfMemory", "Out of memory"},
      {std::make_exception_ptr(EStandardError("std::runtime_error", "The system refused")),
       "std::runtime_error", "The system refused"},
      // the dynamic type counts, not the type it was caught as
      {std::make_exception_ptr(std::out_of_range("index 7")), "std::out_of_range", "index 7"},
      {std::make_exception_ptr(error_names::TTagged()), "error_names::TTagged[abi:v2]", "tagged"},
      {std::make_exception_ptr(TLocal()), "(anonymous namespace)::TLocal", "local"},
      {std::make_exception_ptr(42), "Exception", "Unknown exception"},
      {nullptr, "Exception", "Abnormal program termination"},  // terminate without an exception
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.class_name);
    const platform::ErrorDescription d = platform::DescribeException(c.error);
    EXPECT_EQ(d.class_name, c.class_name);
    EXPECT_EQ(d.message, c.message);
  }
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
