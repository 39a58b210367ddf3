/*
 * Evaluates the formula over its arguments and sends the number or the failure on through a link.
 * Calculate hands itself to the evaluator, which calls back into Read, ReadWithInput, Array and
 * Matrix for the arguments it needs. They share the event copy and the per-calculation cache that
 * Calculate prepares first, so the reads rely on that order.
 */
#include "formula/mathparse.h"

#include <algorithm>
#include <cassert>

#include "formula/messages.h"
#include "network/errors.h"
#include "network/rounding.h"

const char* const error_marker_text = "MathParse Exception";

void THIMathParse::SetArgumentCount(std::int32_t count) {
  // A negative count becomes 0. The three vectors keep one size, so a single index serves link,
  // cached value and flag.
  argument_count_ = std::max(count, 0);
  const auto size = static_cast<std::size_t>(argument_count_);
  arguments.resize(size);
  cache_value_.resize(size);
  cache_valid_.resize(size);
}

void THIMathParse::SetFormula(const std::string& text) {
  evaluator_.SetFormula(text);
}

void THIMathParse::SetResultKind(TResultKind kind) {
  result_kind_ = kind;
}

void THIMathParse::SetDefaultValue(double value) {
  default_value_ = value;
  previous_result_ = value;
  last_position_ = -1;
  last_error_kind_ = -1;
}

void THIMathParse::SetAngleUnit(bool degrees) {
  evaluator_.SetAngleUnit(degrees);
}

void THIMathParse::Calculate(TData& value, std::uint16_t) {
  event_data_ = value;
  std::fill(cache_valid_.begin(), cache_valid_.end(), 0);
  // A position of 0 or more marks an earlier failure, so the previous result falls back to the
  // default.
  if (last_position_ >= 0) previous_result_ = default_value_;
  last_error_kind_ = -1;

  double r = 0;
  std::int32_t n = 0;
  std::int8_t failure = no_failure;
  {
    // The faults of the evaluation and of its reads are the formula's; the scope ends before
    // anything is sent.
    const TFaultScope faults;
    r = evaluator_.Evaluate(*this);
    failure = evaluator_.failure();
    if (failure == no_failure) {
      previous_result_ = r;
      if (result_kind_ == integer_result) {
        // Keeps the low 32 bits: 4294967301.0 (2^32 + 5) sends 5. Rounding can fault too, hence
        // the second check while the scope is open.
        n = Low32(RoundToInt64(r, range_below_2_63));
        if (faults.fault() != nullptr) failure = failure_calculation;
      }
    }
  }

  if (failure == no_failure) {
    // State is settled before forwarding, so receivers already see this outcome.
    last_position_ = -1;
    if (result_kind_ == integer_result)
      ForwardInteger(value, result, n);
    else
      ForwardReal(value, result, r);
    return;
  }
  last_error_kind_ = failure;
  last_position_ = evaluator_.position();
  if (error.handler != nullptr) {
    ForwardInteger(value, error, failure);
    return;
  }
  ShowNetworkMessage(failure_messages[failure] + IntToText(last_position_), failure_caption);
}

TArgumentValue THIMathParse::Read(std::int32_t n) {
  assert(n >= 1 && n <= argument_count_);  // the reference was checked against the count
  const auto k = static_cast<std::size_t>(n - 1);
  if (cache_valid_[k]) return {cache_value_[k]};
  const TData r = PullValue(event_data_, arguments[k], nullptr);
  if (Faulted()) return {};
  // Tested before AsReal, which would turn the marker into a plain 0. An int_value of 1 means a
  // calculation failure, 0 a syntax one.
  if (r.kind == data_null && r.text_value == error_marker_text)
    return {0, static_cast<std::int8_t>(r.int_value > 0 ? failure_calculation : failure_syntax)};
  const double v = Checked(AsReal(r));
  if (Faulted()) return {};
  cache_value_[k] = v;
  cache_valid_[k] = 1;
  return {v};
}

TArgumentValue THIMathParse::ReadWithInput(std::int32_t n, double x) {
  assert(n >= 1 && n <= argument_count_);
  TData v;
  SetReal(v, x);
  // The same record carries x in and the answer out; nothing is cached, since x may differ per
  // call.
  PullRaw(v, arguments[static_cast<std::size_t>(n - 1)]);
  if (Faulted()) return {};
  // Any NULL fails here, whereas Read takes an unmarked NULL as 0.
  if (v.kind == data_null) return {0, failure_calculation};
  return {static_cast<double>(Checked(AsReal(v)))};
}

TArraySource* THIMathParse::Array(std::int32_t n) {
  return PullArray(arguments[static_cast<std::size_t>(n - 1)]);
}

TMatrixSource* THIMathParse::Matrix(std::int32_t n) {
  return PullMatrix(arguments[static_cast<std::size_t>(n - 1)]);
}
