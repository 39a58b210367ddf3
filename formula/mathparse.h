// The formula element: evaluates its formula text over numbered arguments on every `calculate`
// and reports the result or the failure. The evaluator is a recursive-descent interpreter with one
// token of look-ahead that computes while it parses; it keeps no tree between evaluations.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/link.h"

// The two ways an evaluation can fail; the numbers are what the `error` output carries.
enum TFailureKind : std::uint8_t { failure_syntax = 0, failure_calculation = 1 };

// The text of the value an argument source answers to make the formula fail (the error marker).
extern const char* const error_marker_text;

class THIMathParse : public TElement {
 public:
  THIMathParse();

  // The settings, given by the container in this order.
  void SetArgumentCount(std::int32_t count);
  void SetFormula(const std::string& text);
  void SetResultKind(std::uint8_t kind);
  void SetDefaultValue(double value);
  void SetAngleUnit(bool degrees);

  // Event input: evaluates the formula and forwards the result or the failure.
  void Calculate(TData& value, std::uint16_t index);

  // -1 after a success, else the error position of the last failure.
  std::int16_t last_position() const { return last_position_; }
  // -1 for none, else the TFailureKind of the last failure.
  std::int16_t last_error_kind() const { return last_error_kind_; }
  double previous_result() const { return previous_result_; }

  // Deepest nesting of brackets (parentheses, function calls, index and input forms) that a
  // formula may use; one more is a syntax error at the bracket that exceeds it.
  static constexpr int max_depth = 256;

  TLinkRec result;
  TLinkRec error;
  std::vector<TLinkRec> arguments;  // argument N is arguments[N - 1]

 private:
  enum TTokenKind : std::uint8_t {
    token_end,
    token_integer,
    token_real,
    token_hex,
    token_identifier,
    token_punctuation,
    token_operator,
    token_invalid,
  };

  // Evaluator.
  double Evaluate();
  void NextToken();
  void ReadNumber();
  void SkipDigits();
  double Expression();
  // The levels of the binary operators, from the lowest binding (the operator table has them).
  template <int level>
  double Operand();
  template <int level>
  double Binary();
  template <int level>
  double ApplyOperators(double r);
  void SetOperator(std::int8_t row);
  bool OperatorOf(int level) const;
  double Unary();
  double Factor();
  double Argument();
  double FunctionCall();
  double HexValue() const;
  void Enter();
  [[noreturn]] void Fail(TFailureKind kind) const;
  unsigned char Char() const {
    // Reading stops at the end marker, so the position never passes it.
    assert(pos_ >= 1 && static_cast<std::size_t>(pos_) <= text_.size());
    return static_cast<unsigned char>(text_[pos_ - 1]);
  }
  // The n characters of the formula from position `at` on.
  std::string_view Piece(std::int16_t at, int n) const {
    assert(at >= 1 && n >= 0 && static_cast<std::size_t>(at - 1 + n) <= text_.size());
    return {text_.data() + (at - 1), static_cast<std::size_t>(n)};
  }
  bool TokenIs(char c) const { return token_.size() == 1 && token_[0] == c; }
  void Require(char c) const;

  // The argument operations the evaluator uses.
  double ReadArgument(std::int32_t n);
  double ReadArgumentWithInput(std::int32_t n, double x);

  // Settings.
  std::int32_t argument_count_ = 0;
  std::string text_;       // the formula followed by its end marker (code 1)
  bool too_long_ = false;  // the end marker lies beyond what the 16-bit position can address
  std::uint8_t result_kind_ = 1;
  double default_value_ = 0;
  double angle_factor_ = 1;

  // Evaluator state.
  std::int16_t pos_ = 1;  // 1-based: the next character to be read
  std::string_view token_;    // the current token's text: a piece of the formula, or the buffer
  std::string token_buffer_;  // a token that is not one piece of the formula, put together
  TTokenKind token_kind_ = token_invalid;
  // The binary operator the current token is: its row in the operator table and its level. The
  // level is no_operator when the token is none, and the row is then not read.
  static constexpr std::uint8_t no_operator = 255;
  std::int8_t operator_ = -1;
  std::uint8_t operator_level_ = no_operator;
  int depth_ = 0;

  // Element state.
  double previous_result_ = 0;
  std::int16_t last_position_ = 0;  // as after a failure, so "%0" starts at the default value
  std::int16_t last_error_kind_ = -1;
  TData event_data_;
  std::vector<double> cache_value_;
  std::vector<std::uint8_t> cache_valid_;
};
