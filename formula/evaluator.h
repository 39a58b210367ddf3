// The formula language's evaluator: a recursive-descent interpreter with one token of look-ahead
// that computes while it parses; it keeps no tree between evaluations. What a formula reads (its
// arguments, the previous result) it asks of a TFormulaArguments, the formula element.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

#include "network/link.h"

// The two ways an evaluation can fail; the numbers are what the element's `error` output carries.
enum TFailureKind : std::uint8_t { failure_syntax = 0, failure_calculation = 1 };
constexpr std::int8_t no_failure = -1;

// An argument's value, or the failure its read gives the formula.
struct TArgumentValue {
  double value = 0;
  std::int8_t failure = no_failure;  // else a TFailureKind
};

// The reads of an evaluation, numbered as the formula writes them: %1 is argument 1.
class TFormulaArguments {
 public:
  virtual std::int32_t count() const = 0;
  // %0.
  virtual double previous_result() const = 0;
  // %n.
  virtual TArgumentValue Read(std::int32_t n) = 0;
  // %n(x).
  virtual TArgumentValue ReadWithInput(std::int32_t n, double x) = 0;
  // The item sources behind %n[i] and %n[i, j]; null when the argument answers none.
  virtual TArraySource* Array(std::int32_t n) = 0;
  virtual TMatrixSource* Matrix(std::int32_t n) = 0;

 protected:
  ~TFormulaArguments() = default;
};

class TFormulaEvaluator {
 public:
  TFormulaEvaluator();

  void SetFormula(const std::string& text);
  void SetAngleUnit(bool degrees);

  // Evaluates the formula; runs inside an open TFaultScope, so a fault raised on the way (by its
  // arithmetic or a read) is kept and ends the evaluation as a calculation failure. After the
  // first failure no further token is read, no argument is read and the position stays.
  double Evaluate(TFormulaArguments& arguments);

  // no_failure after a success, else the TFailureKind of the failure.
  std::int8_t failure() const { return failure_; }
  // Where the failure was met: the 1-based position of the last character read.
  std::int16_t position() const { return static_cast<std::int16_t>(pos_ - 1); }

  // Deepest nesting of brackets (parentheses, function calls, index and input forms) that a
  // formula may use; one more is a syntax error at the bracket that exceeds it.
  static constexpr int max_depth = 256;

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

  // The grammar, one function a level.
  double Expression();
  double Term();
  double Power();
  double Unary();
  double Factor();
  double Argument();
  double Item(std::int32_t n);
  double FunctionCall();

  // The lexer.
  void NextToken();
  void ReadNumber();
  void SkipDigits();
  double HexValue() const;
  void SetOperator(std::int8_t row);
  template <double (TFormulaEvaluator::*next)()>
  double ApplyOperators(double r, std::uint8_t level);
  unsigned char Char() const {
    // Reading stops at the end marker, so the position never passes it.
    assert(pos_ >= 1 && static_cast<std::size_t>(pos_) <= text_.size());
    return static_cast<unsigned char>(chars_[pos_ - 1]);
  }
  // The n characters of the formula from position `at` on.
  std::string_view Piece(std::int16_t at, int n) const {
    assert(at >= 1 && n >= 0 && static_cast<std::size_t>(at - 1 + n) <= text_.size());
    return {text_.data() + (at - 1), static_cast<std::size_t>(n)};
  }
  bool TokenIs(char c) const { return token_.size() == 1 && token_[0] == c; }

  // Failures: the first one counts, a fault kept by the scope included. A step that may raise a
  // fault notes it before the next token is read, which looks at failure_ alone.
  void NoteFault() {
    if (failure_ == no_failure && Faulted()) Stop(failure_calculation);
  }
  // From the failure on, the lexer reads end markers in place of the formula: every token is the
  // end, and the position stays where the failure was met.
  void Stop(TFailureKind kind) {
    failure_ = static_cast<std::int8_t>(kind);
    chars_ = stop_.data();
  }
  bool Failed() {
    NoteFault();
    return failure_ != no_failure;
  }
  double Noted(double v) {
    NoteFault();
    return v;
  }
  double Fail(TFailureKind kind) {
    if (!Failed()) Stop(kind);
    return 0;
  }
  // The current token is `c`, and nothing has failed.
  bool Require(char c) {
    if (!TokenIs(c)) Fail(failure_syntax);
    return !Failed();
  }
  // Every recursive descent passes here, so no formula text can exhaust the stack.
  bool Enter() {
    if (++depth_ > max_depth) Fail(failure_syntax);
    return !Failed();
  }
  // The value of a read, or its failure.
  double Take(const TArgumentValue& v) {
    if (v.failure != no_failure) return Fail(static_cast<TFailureKind>(v.failure));
    return Noted(v.value);
  }

  // Settings.
  std::string text_;       // the formula followed by its end marker (code 1)
  std::string stop_;       // as many end markers
  bool too_long_ = false;  // the end marker lies beyond what the 16-bit position can address
  double angle_factor_ = 1;

  // State of one evaluation.
  TFormulaArguments* arguments_ = nullptr;
  const char* chars_ = nullptr;  // what the lexer reads: the formula, or after a failure stop_
  std::int16_t pos_ = 1;         // 1-based: the next character to be read
  std::string_view token_;       // the current token's text: a piece of the formula, or the buffer
  std::string token_buffer_;     // a token that is not one piece of the formula, put together
  TTokenKind token_kind_ = token_invalid;
  // The binary operator the current token is: its row in the operator table and its level. The
  // level is no_operator when the token is none, and the row is then not read.
  static constexpr std::uint8_t no_operator = 255;
  std::int8_t operator_ = -1;
  std::uint8_t operator_level_ = no_operator;
  int depth_ = 0;
  std::int8_t failure_ = no_failure;
};
