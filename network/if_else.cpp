#include "network/if_else.h"

#include <string>

namespace {
// -1, 0 or 1 as a is below, equal to or above b.
template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

unsigned char Capital(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Byte by byte with "a" to "z" folded to capitals; other bytes, Cyrillic letters included, count
// by their unsigned code; a text that ends first is the smaller.
int TextOrder(const std::string& a, const std::string& b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Capital(a[i]);
    const unsigned char y = Capital(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return Order(a.size(), b.size());
}

bool Holds(int order, std::uint8_t comparison) {
  switch (comparison) {
    case equal_to:
      return order == 0;
    case less_than:
      return order < 0;
    case greater_than:
      return order > 0;
    case less_or_equal:
      return order <= 0;
    case greater_or_equal:
      return order >= 0;
    case not_equal_to:
      return order != 0;
    default:
      return false;
  }
}
}  // namespace

bool CompareData(const TData& a, const TData& b, std::uint8_t comparison) {
  switch (a.kind) {
    case data_null:
      return b.kind == data_null;
    case data_int:
      return Holds(Order(a.int_value, AsInteger(b)), comparison);
    case data_str: {
      const std::string t = AsText(b);
      // Equality is exact, case and all; only the order folds the case.
      if (comparison == equal_to || comparison == not_equal_to)
        return Holds(a.text_value == t ? 0 : 1, comparison);
      return Holds(TextOrder(a.text_value, t), comparison);
    }
    case data_real:
      return Holds(Order(a.real_value, AsReal(b)), comparison);
    default:
      return false;
  }
}
