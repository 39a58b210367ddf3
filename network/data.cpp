#include "network/data.h"

#include <vector>

#include "network/errors.h"

const char* const kind_names[kind_count] = {
    "NULL",    "Integer", "String", "Data",  "Combo", "StrList", "Icon",   "Real",
    "Color",   "Script",  "Stream", "Bitmap", "Wave", "Array",   "ComboEx", "Font",
    "Matrix",  "Jpeg",    "Menu",   "Code",  "Object", "Break"};

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A real rounded to the nearest integer, ties to even; the low 32 bits of the 64-bit result.
std::int32_t RoundedLow32(double x) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(RoundToInt64(x)));
}

// Decimal digits of an unsigned 64-bit number.
void AppendDigits(std::string& out, std::uint64_t n) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) out.push_back(digits[--count]);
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

bool IsTrue(const TData& v) { return !(v.kind == data_int && v.int_value == 0); }

std::string IntToText(std::int32_t n) {
  std::string out;
  std::uint32_t magnitude = static_cast<std::uint32_t>(n);
  if (n < 0) {
    out.push_back('-');
    magnitude = 0u - magnitude;
  }
  AppendDigits(out, magnitude);
  return out;
}

std::int32_t TextToInt(const std::string& s) {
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

// A text of 1 to 15 decimal digits after an optional "-", read at once. Every partial value of
// the digit-by-digit reading is then an integer below 2^53, which no step rounds, so the result
// is the same.
bool ReadWholeNumber(const std::string& s, double& value) {
  const bool negative = s[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  if (s.size() == first || s.size() - first > 15) return false;
  std::uint64_t n = 0;
  for (std::size_t i = first; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (!IsDigit(c)) return false;
    n = n * 10 + (c - '0');
  }
  value = negative ? -static_cast<double>(n) : static_cast<double>(n);
  return true;
}

}  // namespace

double TextToReal(const std::string& s) {
  if (s.empty()) return 0;
  if (double whole = 0; ReadWholeNumber(s, whole)) return whole;
  std::size_t i = 0;
  const bool negative = s[0] == '-';
  if (negative) i = 1;
  double value = 0;
  double scale = 1.0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '.') {
      if (point) break;
      point = true;
    } else if (IsDigit(c)) {
      const long double d = c - '0';
      if (!point) {
        value = ToDouble(static_cast<long double>(value) * 10.0L + d);
      } else {
        scale = ToDouble(static_cast<long double>(scale) * 0.1L);
        // A zero digit adds nothing: the value stays exactly as it is.
        if (d != 0) value = ToDouble(static_cast<long double>(value) + d * scale);
      }
    } else if (c == 'E' || c == 'e') {
      const std::int32_t e = TextToInt(s.substr(i + 1));
      value = ToDouble(static_cast<long double>(value) * PowerOfTen(e));
      break;
    }
  }
  return negative ? -value : value;
}

std::string RealToText(double value) {
  if (value == 0) return "0";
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
  AppendDigits(d, static_cast<std::uint64_t>(digits));  // exactly 15 digits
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
