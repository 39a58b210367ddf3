// The formula element: evaluates its formula text over numbered arguments on every `calculate`
// and reports the result or the failure. Every fault met meanwhile, in its own arithmetic or in
// any data read it makes through its links, is the formula's failure: the program goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/evaluator.h"
#include "network/link.h"

// The text of the value an argument source answers to make the formula fail (the error marker).
extern const char* const error_marker_text;

class THIMathParse : public TElement, private TFormulaArguments {
 public:
  // The kind of the value `result` sends.
  enum TResultKind : std::uint8_t { integer_result, real_result };

  // The settings, given by the container in this order.
  void SetArgumentCount(std::int32_t count);
  void SetFormula(const std::string& text);
  void SetResultKind(TResultKind kind);
  void SetDefaultValue(double value);
  void SetAngleUnit(bool degrees);

  // Event input: evaluates the formula and forwards the result or the failure.
  void Calculate(TData& value, std::uint16_t index);

  // -1 after a success, else the error position of the last failure.
  std::int16_t last_position() const { return last_position_; }
  // -1 for none, else the TFailureKind of the last failure.
  std::int16_t last_error_kind() const { return last_error_kind_; }
  double previous_result() const override { return previous_result_; }

  static constexpr int max_depth = TFormulaEvaluator::max_depth;

  TLinkRec result;
  TLinkRec error;
  std::vector<TLinkRec> arguments;  // argument N is arguments[N - 1]

 private:
  // The reads the formula makes: each argument once per calculation, its forms with an input or
  // an index each time.
  std::int32_t count() const override { return argument_count_; }
  TArgumentValue Read(std::int32_t n) override;
  TArgumentValue ReadWithInput(std::int32_t n, double x) override;
  TArraySource* Array(std::int32_t n) override;
  TMatrixSource* Matrix(std::int32_t n) override;

  TFormulaEvaluator evaluator_;

  // Settings.
  std::int32_t argument_count_ = 0;
  TResultKind result_kind_ = real_result;
  double default_value_ = 0;

  // Element state.
  double previous_result_ = 0;
  std::int16_t last_position_ = 0;  // as after a failure, so "%0" starts at the default value
  std::int16_t last_error_kind_ = -1;
  TData event_data_;
  std::vector<double> cache_value_;
  std::vector<std::uint8_t> cache_valid_;
};
