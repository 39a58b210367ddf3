// THIIf_else: compares two values and sends the incoming event on `true` or `false`.
#pragma once

#include <cstdint>

#include "network/link.h"

// How `a` must relate to `b` for a comparison to hold: =, <, >, <=, >=, <>.
enum TComparison : std::uint8_t {
  equal_to,
  less_than,
  greater_than,
  less_or_equal,
  greater_or_equal,
  not_equal_to
};

// Whether `a` relates to `b` as `comparison` says (a TComparison; any other mode never holds).
// The kind of a decides how b is read; a NULL a holds exactly for a NULL b.
bool CompareData(const TData& a, const TData& b, std::uint8_t comparison);

class THIIf_else : public TElement {
 public:
  void SetComparison(std::uint8_t mode) { comparison = mode; }
  // A NULL operand setting counts as no setting.
  void SetOperand1(const TData& v) { operand1_setting = v; }
  void SetOperand2(const TData& v) { operand2_setting = v; }

  // Event input `compare`: operand 1 is pulled before operand 2; the value sent on is the
  // incoming value as it arrived.
  void Compare(TData& value, std::uint16_t) {
    const TData k = value;
    const TData a = PullValue(value, operand1, &operand1_setting);
    const TData b = PullValue(value, operand2, &operand2_setting);
    ForwardCopy(value, k, CompareData(a, b, comparison) ? on_true : on_false);
  }

  std::uint8_t comparison = equal_to;
  TData operand1_setting;
  TData operand2_setting;
  TLinkRec operand2;
  TLinkRec operand1;
  TLinkRec on_true;
  TLinkRec on_false;
};
