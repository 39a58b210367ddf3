// The number texts: any text through TextToInt, TextToReal and AsIndex, and the round trips
// through IntToText and RealToText; the first eight bytes also as a double.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "network/data.h"
#include "network/errors.h"

namespace {

[[noreturn]] void Finding(const char* what, const std::string& text) {
  std::fprintf(stderr, "finding: %s [%s]\n", what, text.c_str());
  std::abort();
}

// RealToText's form: positional, "." as the only separator, at most 15 significant digits.
void CheckRealText(double x) {
  const std::string t = RealToText(x);
  std::size_t points = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.')
      ++points;
    else if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0))
      Finding("RealToText wrote a character outside the positional form", t);
  }
  if (points > 1) Finding("RealToText wrote two points", t);
  std::string digits;
  for (const char c : t)
    if (c >= '0' && c <= '9') digits.push_back(c);
  const auto first = digits.find_first_not_of('0');
  const auto last = digits.find_last_not_of('0');
  if (first != std::string::npos && last - first + 1 > 15)
    Finding("RealToText wrote more than 15 significant digits", t);
  if (x == 0 && t != "0") Finding("zero is not written as 0", t);

  // Read back, within the range where digit-by-digit reading keeps its precision.
  const double ax = std::fabs(x);
  if (ax > 1e-200 && ax < 1e200) {
    const double back = TextToReal(t);
    if (!(std::fabs(back - x) <= 1e-13 * ax)) Finding("RealToText does not read back", t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string s(reinterpret_cast<const char*>(data), size);

  const std::int32_t n = TextToInt(s);
  if (TextToInt(IntToText(n)) != n) Finding("IntToText does not read back", s);
  if (TextToInt(s) != n) Finding("TextToInt differs between two calls", s);

  TData text;
  SetText(text, s);
  const std::int32_t index = AsIndex(text);
  if (index != -1 && index != n) Finding("AsIndex of a String is neither -1 nor TextToInt", s);
  if (s.empty() && index != -1) Finding("AsIndex of the empty text", s);

  {
    const TFaultScope faults;
    const double x = TextToReal(s);
    // Beyond the double range the text is an overflow, reported as such.
    if (faults.fault() == nullptr) {
      if (!std::isfinite(x)) Finding("TextToReal gave NaN or infinity", s);
      CheckRealText(x);
      // A point at the end adds no digit, whatever came before (whole numbers are read at once,
      // everything else digit by digit: both must agree).
      const double y = TextToReal(s + ".");
      if (std::memcmp(&x, &y, sizeof x) != 0) Finding("a trailing point changed the value", s);
    } else if (faults.fault() != &overflow_fault) {
      Finding("TextToReal raised a fault other than an overflow", s);
    }
  }

  if (size >= sizeof(double)) {
    double x;
    std::memcpy(&x, data, sizeof x);
    if (std::isfinite(x)) {
      CheckRealText(x);
      TData real;
      SetReal(real, x);
      const TFaultScope faults;
      const std::int32_t i = AsInteger(real);
      if (faults.fault() == nullptr) {
        const long double r = std::nearbyint(static_cast<long double>(x));
        if (i !=
            static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(r))))
          Finding("AsInteger of a Real is not the low 32 bits of the rounded value", RealToText(x));
      } else if (faults.fault() != &invalid_op_fault || std::fabs(x) < 9223372036854775808.0) {
        Finding("AsInteger refused a Real within the 64-bit range", RealToText(x));
      }
    }
  }
  return 0;
}
