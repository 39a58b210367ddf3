#include "network/data.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "network/errors.h"
#include "network/rounding.h"

const char* const kind_names[kind_count] = {
    "NULL",   "Integer", "String", "Data",   "Combo",  "StrList", "Icon",    "Real",
    "Color",  "Script",  "Stream", "Bitmap", "Wave",   "Array",   "ComboEx", "Font",
    "Matrix", "Jpeg",    "Menu",   "Code",   "Object", "Break"};

namespace {

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// A real rounded to the nearest integer, ties to even; the low 32 bits of the 64-bit result.
std::int32_t RoundedLow32(double x) {
  return Low32(RoundToInt64(x));
}

}  // namespace

std::int32_t AsInteger(const TData& v) {
  switch (v.kind) {
    case data_int:
      return v.int_value;
    case data_str:
      return TextToInt(v.text_value);
    case data_real:
      return RoundedLow32(v.real_value);
    default:
      return 0;
  }
}

double AsReal(const TData& v) {
  switch (v.kind) {
    case data_int:
      return v.int_value;
    case data_str:
      return TextToReal(v.text_value);
    case data_real:
      return v.real_value;
    default:
      return 0;
  }
}

std::string AsText(const TData& v) {
  switch (v.kind) {
    case data_int:
      return IntToText(v.int_value);
    case data_str:
      return v.text_value;
    case data_real:
      return RealToText(v.real_value);
    default:
      return {};
  }
}

std::int32_t AsIndex(const TData& v) {
  switch (v.kind) {
    case data_int:
      return v.int_value;
    case data_real:
      return RoundedLow32(v.real_value);
    case data_str: {
      if (v.text_value.empty()) return -1;
      const std::int32_t n = TextToInt(v.text_value);
      return n == 0 && v.text_value[0] != '0' ? -1 : n;
    }
    default:
      return -1;
  }
}

bool IsTrue(const TData& v) {
  return !(v.kind == data_int && v.int_value == 0);
}

void AppendDecimal(std::string& out, std::uint64_t n) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) out.push_back(digits[--count]);
}

std::string IntToText(std::int32_t n) {
  std::string out;
  std::uint32_t magnitude = static_cast<std::uint32_t>(n);
  if (n < 0) {
    out.push_back('-');
    magnitude = 0u - magnitude;
  }
  AppendDecimal(out, magnitude);
  return out;
}

std::int32_t TextToInt(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::uint32_t n = 0;  // wraps modulo 2^32
  for (; i < s.size() && IsDigit(static_cast<unsigned char>(s[i])); ++i)
    n = n * 10u + static_cast<std::uint32_t>(s[i] - '0');
  if (negative) n = 0u - n;
  return static_cast<std::int32_t>(n);
}

namespace {

// The exponent of a formula's literal, saturated: anything this large overflows the extended
// range in either direction.
std::int32_t SaturatedExponent(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::int32_t k = 0;
  for (; i < s.size() && IsDigit(static_cast<unsigned char>(s[i])); ++i)
    k = std::min(k * 10 + (s[i] - '0'), 100000000);
  return negative ? -k : k;
}

}  // namespace

namespace {

// The digits from `i` on, after a value read so far.
double DecimalRest(std::string_view s, std::size_t i, double value, TExponentReading exponent) {
  double scale = 1.0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '.') {
      if (point) break;
      point = true;
    } else if (IsDigit(c)) {
      const int d = c - '0';
      if (!point) {
        value = ToDouble(static_cast<long double>(value) * 10 + d);
      } else {
        // Neither step can leave the double range (the scale is at most 1, and the value stays
        // below the limit when less than one is added), so both are plain roundings; a zero
        // digit adds nothing at all.
        scale = static_cast<double>(static_cast<long double>(scale) * 0.1L);
        if (d != 0)
          value = static_cast<double>(static_cast<long double>(value) +
                                      d * static_cast<long double>(scale));
      }
    } else if (c == 'E' || c == 'e') {
      const std::string_view rest = s.substr(i + 1);
      const std::int32_t e = exponent == exponent_wraps ? TextToInt(rest) : SaturatedExponent(rest);
      return ToDouble(static_cast<long double>(value) * PowerOfTen(e));
    }
  }
  return value;
}

}  // namespace

double DecimalValue(std::string_view s, TExponentReading exponent) {
  // A leading run of up to 15 digits is read at once: up to there every step gives an integer
  // below 2^53, which no rounding changes. Most texts are no more than that.
  std::size_t i = 0;
  std::uint64_t whole = 0;
  for (; i < s.size() && i < 15 && IsDigit(static_cast<unsigned char>(s[i])); ++i)
    whole = whole * 10 + static_cast<std::uint64_t>(s[i] - '0');
  const double value = static_cast<double>(whole);
  return i == s.size() ? value : DecimalRest(s, i, value, exponent);
}

double TextToReal(std::string_view s) {
  if (s.empty()) return 0;
  // A "-" elsewhere is skipped like any other character.
  const bool negative = s[0] == '-';
  const double value = DecimalValue(s.substr(negative ? 1 : 0), exponent_wraps);
  return negative ? -value : value;
}

std::string RealToText(double value) {
  if (value == 0) return "0";
  // No value of the system is infinite or NaN; one that were would have no digits to show.
  if (!std::isfinite(value)) {
    RaiseInvalidOp();
    return {};
  }
  const bool negative = value < 0;
  long double x = negative ? -static_cast<long double>(value) : static_cast<long double>(value);

  int n = 15;
  bool multiplied = false;
  while (x < 5e12L) {
    x *= 10;
    --n;
    multiplied = true;
  }
  if (!multiplied) {
    while (x >= 1e13L) {
      x /= 10;
      ++n;
    }
  }
  std::int64_t digits = RoundToInt64(x);
  while (digits < 100000000000000LL) {
    x *= 10;
    --n;
    digits = RoundToInt64(x);
  }

  std::string d;
  AppendDecimal(d, static_cast<std::uint64_t>(digits));
  assert(d.size() == 15);
  std::string out;
  if (negative) out.push_back('-');
  if (n >= 15) {
    out += d;
    out.append(static_cast<std::size_t>(n - 15), '0');
    return out;
  }
  std::string text;
  if (n > 0) {
    text = d.substr(0, static_cast<std::size_t>(n)) + "." + d.substr(static_cast<std::size_t>(n));
  } else {
    text = "0.";
    text.append(static_cast<std::size_t>(-n), '0');
    text += d;
  }
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return out + text;
}

namespace {
std::vector<void*>& ObjectTable() {
  static std::vector<void*> table;
  return table;
}
}  // namespace

std::int32_t RegisterObject(void* object) {
  auto& table = ObjectTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == nullptr) {
      table[i] = object;
      return static_cast<std::int32_t>(i + 1);
    }
  }
  table.push_back(object);
  return static_cast<std::int32_t>(table.size());
}

void ReleaseObject(std::int32_t handle) {
  auto& table = ObjectTable();
  if (handle > 0 && static_cast<std::size_t>(handle) <= table.size())
    table[static_cast<std::size_t>(handle) - 1] = nullptr;
}

void* ObjectOf(std::int32_t handle) {
  const auto& table = ObjectTable();
  if (handle > 0 && static_cast<std::size_t>(handle) <= table.size())
    return table[static_cast<std::size_t>(handle) - 1];
  return nullptr;
}
