#include "formula/evaluator.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "network/errors.h"
#include "network/rounding.h"

namespace {

constexpr double pi_value = 3.141592653589793;
constexpr double e_value = 2.718281828459045;
constexpr double degree_factor = 0.017453292519943295;
constexpr long double log2_e = 1.442695040888963407359924681001892137L;
constexpr long double log2_10 = 3.321928094887362347870319429489390175L;
constexpr std::int16_t max_text_size = 32767;  // the end marker included

// Character classes by byte value; the locale takes no part.
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 192;
}
bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t';
}
constexpr unsigned char end_marker = 1;

// The double steps between grammar levels, with the faults of the unit.
double Add(double a, double b) {
  const double r = a + b;
  if (std::isinf(r)) RaiseOverflow();
  return r;
}
double Subtract(double a, double b) {
  const double r = a - b;
  if (std::isinf(r)) RaiseOverflow();
  return r;
}
double Multiply(double a, double b) {
  const double r = a * b;
  if (std::isinf(r)) RaiseOverflow();
  return r;
}
double Divide(double a, double b) {
  if (b == 0) {
    if (a == 0)
      RaiseInvalidOp();
    else
      RaiseZeroDivide();
    return 0;
  }
  const double r = a / b;
  if (std::isinf(r)) RaiseOverflow();
  return r;
}

// a div b and a mod b work on the operands rounded to 64-bit integers: the quotient truncated
// toward zero, the remainder with the sign of the dividend.
struct TIntegerOperands {
  std::int64_t x;
  std::int64_t y;
};
TIntegerOperands IntegerOperands(double a, double b) {
  const TIntegerOperands n{RoundToInt64(a, range_below_2_63), RoundToInt64(b, range_below_2_63)};
  if (n.y == 0) RaiseDivByZero();
  return n;
}
// After a fault the operands are not divided: a divisor of 0 stands for any failed rounding.
double Quotient(double a, double b) {
  const TIntegerOperands n = IntegerOperands(a, b);
  return n.y == 0 ? 0 : static_cast<double>(n.x / n.y);
}
double Remainder(double a, double b) {
  const TIntegerOperands n = IntegerOperands(a, b);
  return n.y == 0 ? 0 : static_cast<double>(n.x % n.y);
}

long double CheckedSqrt(long double x) {
  if (x < 0) {
    RaiseInvalidOp();
    return 0;
  }
  return std::sqrt(x);
}
// log2 as the unit computes it: of zero a division by zero, of a negative number invalid.
long double CheckedLog2(long double x) {
  if (x < 0) {
    RaiseInvalidOp();
    return 0;
  }
  if (x == 0) {
    RaiseZeroDivide();
    return 0;
  }
  return std::log2(x);
}
long double Ln(long double x) {
  return CheckedLog2(x) / log2_e;
}

// x ^ y: an integral exponent by repeated squaring, any other through 2^(y * log2 x).
long double ExtendedPower(double x, double y) {
  const std::int32_t n = Low32(RoundToInt64(y, range_below_2_63));
  if (n == y) {
    long double base = x;
    if (n <= 0) base = CheckedDiv(1.0L, base);
    std::uint32_t m = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    long double result = 1.0L;
    while (m != 0) {
      if (m & 1u) result = Checked(result * base);
      m >>= 1;
      if (m != 0) base = Checked(base * base);
    }
    return result;
  }
  if (x == 0 && y > 0) return 0;
  if (x <= 0) {
    if (x < 0)
      RaiseInvalidOp();
    else
      RaiseZeroDivide();
    return 0;
  }
  return Checked(std::exp2(static_cast<long double>(y) * std::log2(static_cast<long double>(x))));
}
double Exponentiate(double x, double y) {
  return ToDouble(ExtendedPower(x, y));
}

enum TFunction : std::uint8_t {
  fn_cos,
  fn_sin,
  fn_tg,
  fn_ctg,
  fn_arccos,
  fn_arcsin,
  fn_arctg,
  fn_arcctg,
  fn_atan,
  fn_ch,
  fn_sh,
  fn_th,
  fn_cth,
  fn_arcch,
  fn_arcsh,
  fn_arcth,
  fn_arccth,
  fn_log,
  fn_lg,
  fn_ln,
  fn_exp,
  fn_sqr,
  fn_sqrt,
  fn_abs,
  fn_sign,
  fn_round,
  fn_frac,
  fn_trunc,
  fn_min,
  fn_max,
};

struct TFunctionRow {
  std::string_view name;
  TFunction function;
  std::uint8_t required;  // arguments that must be given
  std::uint8_t allowed;   // arguments that may be given; any_count: no limit
};

constexpr std::uint8_t any_count = 0;

constexpr TFunctionRow function_table[] = {
    {"cos", fn_cos, 1, 1},     {"sin", fn_sin, 1, 1},         {"tg", fn_tg, 1, 1},
    {"ctg", fn_ctg, 1, 1},     {"arccos", fn_arccos, 1, 1},   {"arcsin", fn_arcsin, 1, 1},
    {"arctg", fn_arctg, 1, 1}, {"arcctg", fn_arcctg, 1, 1},   {"atan", fn_atan, 2, 2},
    {"ch", fn_ch, 1, 1},       {"sh", fn_sh, 1, 1},           {"th", fn_th, 1, 1},
    {"cth", fn_cth, 1, 1},     {"arcch", fn_arcch, 1, 1},     {"arcsh", fn_arcsh, 1, 1},
    {"arcth", fn_arcth, 1, 1}, {"arccth", fn_arccth, 1, 1},   {"log", fn_log, 2, 2},
    {"lg", fn_lg, 1, 1},       {"ln", fn_ln, 1, 1},           {"exp", fn_exp, 1, 1},
    {"sqr", fn_sqr, 1, 1},     {"sqrt", fn_sqrt, 1, 1},       {"abs", fn_abs, 1, 1},
    {"sign", fn_sign, 1, 1},   {"round", fn_round, 1, 2},     {"frac", fn_frac, 1, 2},
    {"trunc", fn_trunc, 1, 2}, {"min", fn_min, 1, any_count}, {"max", fn_max, 1, any_count},
};

const TFunctionRow* FindFunction(std::string_view name) {
  for (const TFunctionRow& row : function_table)
    if (row.name == name) return &row;
  return nullptr;
}

// The angle of a trigonometric function; magnitudes of 2^63 and more are out of the unit's reach.
bool AngleInRange(long double a) {
  return std::fabs(a) < two_63;
}

// One row of the function table, in extended precision, rounded once by the caller. E and E2
// are rounded to a double first.
long double Apply(TFunction function, double x, double y, long double f) {
  const long double xl = x;
  switch (function) {
    case fn_cos: {
      const long double a = xl * f;
      return AngleInRange(a) ? std::cos(a) : 0.0L;
    }
    case fn_sin: {
      const long double a = xl * f;
      return AngleInRange(a) ? std::sin(a) : 0.0L;
    }
    case fn_tg:
    case fn_ctg: {
      const long double a = xl * f;
      if (!AngleInRange(a)) {
        RaiseInvalidOp();
        return 0;
      }
      return function == fn_tg ? std::tan(a) : CheckedDiv(1.0L, std::tan(a));
    }
    case fn_arccos:
      return std::atan2(CheckedSqrt(1.0L - xl * xl), xl) / f;
    case fn_arcsin:
      return std::atan2(xl, CheckedSqrt(1.0L - xl * xl)) / f;
    case fn_arctg:
      return std::atan2(xl, 1.0L) / f;
    case fn_arcctg:
      return std::atan2(1.0L, xl) / f;
    case fn_atan:
      // Two zeros give 0 whatever their signs; the library's atan2 would give ±pi for a -0 as x.
      if (x == 0 && y == 0) return 0.0L;
      return std::atan2(xl, static_cast<long double>(y)) / f;
    case fn_ch: {
      const long double e = ToDouble(std::exp(xl));
      return (e + CheckedDiv(1.0L, e)) / 2;
    }
    case fn_sh: {
      const long double e = ToDouble(std::exp(xl));
      return (e - CheckedDiv(1.0L, e)) / 2;
    }
    case fn_th: {
      const long double e2 = ToDouble(std::exp(2 * xl));
      return CheckedDiv(e2 - 1, e2 + 1);
    }
    case fn_cth: {
      const long double e2 = ToDouble(std::exp(2 * xl));
      return CheckedDiv(e2 + 1, e2 - 1);
    }
    case fn_arcch:
      return Ln(xl + CheckedSqrt(xl * xl - 1));
    case fn_arcsh:
      return Ln(xl + CheckedSqrt(xl * xl + 1));
    case fn_arcth:
      return Ln(CheckedDiv(1 + xl, 1 - xl)) / 2;
    case fn_arccth:
      return Ln(CheckedDiv(xl + 1, xl - 1)) / 2;
    case fn_log: {
      const long double v = CheckedLog2(y);
      return CheckedDiv(v, CheckedLog2(xl));
    }
    case fn_lg:
      return CheckedLog2(xl) / log2_10;
    case fn_ln:
      return Ln(xl);
    case fn_exp:
      return Checked(std::exp(xl));
    case fn_sqr:
      return xl * xl;
    case fn_sqrt:
      return CheckedSqrt(xl);
    case fn_abs:
      return x >= 0 ? xl : -xl;
    case fn_sign:
      return x < 0 ? -1.0L : x > 0 ? 1.0L : xl;
    case fn_round: {
      const long double q = CheckedDiv(xl, y);
      return static_cast<long double>(RoundToInt64(q, range_below_2_63)) * y;
    }
    case fn_frac: {
      const long double q = CheckedDiv(xl, y);
      return (q - std::trunc(q)) * y;
    }
    case fn_trunc: {
      const long double q = CheckedDiv(xl, y);
      return static_cast<long double>(RoundToInt64(std::trunc(q), range_below_2_63)) * y;
    }
    case fn_min:
    case fn_max:
      return xl;  // gathered by the caller
  }
  return xl;
}

// The binary operators by the text of their token, with their grammar level (from the lowest
// binding) and their arithmetic.
enum TLevel : std::uint8_t { level_sum, level_product, level_power };
struct TOperatorRow {
  std::string_view text;
  TLevel level;
  double (*apply)(double, double);
};
constexpr TOperatorRow operator_table[] = {
    {"+", level_sum, Add},
    {"-", level_sum, Subtract},
    {"*", level_product, Multiply},
    {"/", level_product, Divide},
    {"div", level_product, Quotient},
    {"mod", level_product, Remainder},
    {"^", level_power, Exponentiate},
};

// The row of each operator's first character, -1 for none.
constexpr auto operator_rows = [] {
  std::array<std::int8_t, 128> rows{};
  rows.fill(-1);
  for (std::size_t i = 0; i < std::size(operator_table); ++i)
    rows[static_cast<unsigned char>(operator_table[i].text[0])] = static_cast<std::int8_t>(i);
  return rows;
}();

// The row of the operator that a name is ("div", "mod"), or -1; an operator character's row is
// read from operator_rows at once. Kept out of line: NextToken runs for every token and would
// otherwise save one more register each time.
[[gnu::noinline]] std::int8_t FindOperator(std::string_view text) {
  assert(!text.empty());
  const auto first = static_cast<unsigned char>(text[0]);
  const std::int8_t row = first < operator_rows.size() ? operator_rows[first] : -1;
  if (row < 0) return -1;
  const std::string_view name = operator_table[row].text;
  // The first characters are the same already.
  const bool same = text.size() == name.size() && (text.size() == 1 || text == name);
  return same ? row : -1;
}

}  // namespace

TFormulaEvaluator::TFormulaEvaluator()
    : text_(1, static_cast<char>(end_marker)), stop_(text_), chars_(text_.data()) {
  token_buffer_.reserve(64);
}

void TFormulaEvaluator::SetFormula(const std::string& text) {
  text_ = text;
  text_.push_back(static_cast<char>(end_marker));
  stop_.assign(text_.size(), static_cast<char>(end_marker));
  chars_ = text_.data();
  // Reading stops at the first end marker, which the position must be able to reach.
  too_long_ = text_.find(static_cast<char>(end_marker)) >= static_cast<std::size_t>(max_text_size);
}

void TFormulaEvaluator::SetAngleUnit(bool degrees) {
  angle_factor_ = degrees ? degree_factor : 1.0;
}

double TFormulaEvaluator::Evaluate(TFormulaArguments& arguments) {
  assert(fault_state::open_scopes > 0);  // the caller keeps the faults
  arguments_ = &arguments;
  chars_ = text_.data();
  pos_ = 1;
  depth_ = 0;
  failure_ = no_failure;
  if (too_long_) {
    pos_ = max_text_size;  // beyond the text: nothing is read
    failure_ = failure_syntax;
    return 0;
  }
  NextToken();
  const double r = Expression();
  if (token_kind_ != token_end) Fail(failure_syntax);
  // A fault met before any failure of the formula's own is a calculation failure.
  NoteFault();
  assert(failure_ != no_failure || depth_ == 0);  // every bracket entered was left again
  return failure_ == no_failure ? r : 0;
}

void TFormulaEvaluator::NextToken() {
  token_ = {};
  token_kind_ = token_invalid;
  operator_level_ = no_operator;
  while (IsBlank(Char())) ++pos_;
  const unsigned char c = Char();
  if (c == end_marker) {
    token_kind_ = token_end;  // the position stays on the marker
    return;
  }
  if (IsDigit(c) || c == '.' || c == '$') {
    ReadNumber();
    return;
  }
  switch (c) {
    case '%':
    case '(':
    case ')':
    case ',':
    case '[':
    case ']':
      token_ = Piece(pos_, 1);
      token_kind_ = token_punctuation;
      ++pos_;
      return;
    case '*':
    case '+':
    case '-':
    case '/':
    case '^': {
      const std::int16_t at = pos_++;
      while (IsBlank(Char())) ++pos_;
      // A sign right after an operator is refused and left unread: «2*-3» is written «2*(-3)».
      if (Char() == '+' || Char() == '-') return;
      token_ = Piece(at, 1);
      token_kind_ = token_operator;
      SetOperator(operator_rows[c]);  // each operator character is a row of its own
      return;
    }
    default:
      break;
  }
  if (IsNameStart(c)) {
    const std::int16_t start = pos_;
    bool capitals = false;
    for (; IsNameStart(Char()) || IsDigit(Char()); ++pos_)
      capitals |= Char() >= 'A' && Char() <= 'Z';
    token_ = Piece(start, pos_ - start);
    if (capitals) {  // names are told in small letters
      token_buffer_.assign(token_);
      for (char& n : token_buffer_)
        if (n >= 'A' && n <= 'Z') n = static_cast<char>(n - 'A' + 'a');
      token_ = token_buffer_;
    }
    token_kind_ = token_identifier;
    SetOperator(FindOperator(token_));  // "div" and "mod"
  }
  // Anything else forms no token; the position does not move.
}

// Moves the position past the run of decimal digits there.
void TFormulaEvaluator::SkipDigits() {
  while (IsDigit(Char())) ++pos_;
}

void TFormulaEvaluator::ReadNumber() {
  const unsigned char c = Char();
  // The character after a "0" exists: at worst it is the end marker.
  if (c == '$' || (c == '0' && text_[static_cast<std::size_t>(pos_)] == 'x')) {
    pos_ = static_cast<std::int16_t>(pos_ + (c == '$' ? 1 : 2));
    const std::int16_t start = pos_;
    while (IsHexDigit(Char())) ++pos_;
    token_ = Piece(start, pos_ - start);
    if (!token_.empty()) token_kind_ = token_hex;
    return;
  }
  const std::int16_t start = pos_;
  SkipDigits();
  token_kind_ = token_integer;
  if (Char() == '.') {
    ++pos_;
    SkipDigits();
    if (pos_ - start == 1) {  // a lone point
      token_kind_ = token_invalid;
      return;
    }
    token_kind_ = token_real;
  }
  token_ = Piece(start, pos_ - start);
  const std::int16_t mantissa_end = pos_;
  while (IsBlank(Char())) ++pos_;
  if (Char() != 'e' && Char() != 'E') return;
  const std::int16_t letter = pos_++;
  while (IsBlank(Char())) ++pos_;
  std::int16_t sign = 0;
  if (Char() == '+' || Char() == '-') sign = pos_++;
  while (IsBlank(Char())) ++pos_;
  if (!IsDigit(Char())) {
    token_ = {};
    token_kind_ = token_invalid;
    return;
  }
  const std::int16_t digits = pos_;
  SkipDigits();
  token_kind_ = token_real;
  // Without blanks inside, the whole number is one piece of the text; else it is put together
  // without them.
  const bool joined = sign != 0 ? sign == letter + 1 && digits == sign + 1 : digits == letter + 1;
  if (letter == mantissa_end && joined) {
    token_ = Piece(start, pos_ - start);
    return;
  }
  token_buffer_.assign(token_);
  token_buffer_ += text_[static_cast<std::size_t>(letter - 1)];
  if (sign != 0) token_buffer_ += text_[static_cast<std::size_t>(sign - 1)];
  token_buffer_.append(Piece(digits, pos_ - digits));
  token_ = token_buffer_;
}

double TFormulaEvaluator::HexValue() const {
  assert(!token_.empty());  // a prefix without digits is no hex token
  std::uint32_t v = 0;
  for (const char ch : token_) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const std::uint32_t d = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    v = v * 16 + d;
  }
  return static_cast<std::int32_t>(v);
}

void TFormulaEvaluator::SetOperator(std::int8_t row) {
  operator_ = row;
  operator_level_ = row >= 0 ? static_cast<std::uint8_t>(operator_table[row].level) : no_operator;
}

// The operators of `level` from left to right, each applied to the result so far and the operand
// that `next` reads after it. Most operands stand alone, so a level enters this loop only for an
// operator of its own, and the loop is kept out of line.
template <double (TFormulaEvaluator::*next)()>
[[gnu::noinline]] double TFormulaEvaluator::ApplyOperators(double r, std::uint8_t level) {
  do {
    assert(operator_ >= 0);
    const auto apply = operator_table[operator_].apply;
    NextToken();
    const double b = (this->*next)();
    if (Failed()) return 0;
    r = Noted(apply(r, b));
  } while (operator_level_ == level);
  return r;
}

// expression = term { ("+" | "-") term }
double TFormulaEvaluator::Expression() {
  const double r = Term();
  return operator_level_ == level_sum ? ApplyOperators<&TFormulaEvaluator::Term>(r, level_sum) : r;
}

// term = power { ("*" | "/" | "div" | "mod") power }
double TFormulaEvaluator::Term() {
  const double r = Power();
  return operator_level_ == level_product
             ? ApplyOperators<&TFormulaEvaluator::Power>(r, level_product)
             : r;
}

// power = unary { "^" unary }
double TFormulaEvaluator::Power() {
  const double r = Unary();
  return operator_level_ == level_power ? ApplyOperators<&TFormulaEvaluator::Unary>(r, level_power)
                                        : r;
}

// unary = [ "+" | "-" ] factor
double TFormulaEvaluator::Unary() {
  if (TokenIs('-')) {
    NextToken();
    return -Factor();
  }
  if (TokenIs('+')) NextToken();
  return Factor();
}

// factor = number | constant | argument | "(" expression ")" | call
double TFormulaEvaluator::Factor() {
  switch (token_kind_) {
    case token_integer:
    case token_real: {
      // Read as the number texts are, but an exponent too large for any value overflows.
      const double v = Noted(DecimalValue(token_, exponent_saturates));
      NextToken();
      return v;
    }
    case token_hex: {
      const double v = HexValue();
      NextToken();
      return v;
    }
    case token_punctuation:
      if (TokenIs('%')) return Argument();
      if (TokenIs('(')) {
        if (!Enter()) return 0;
        NextToken();
        const double v = Expression();
        if (!Require(')')) return 0;
        --depth_;
        NextToken();
        return v;
      }
      break;
    case token_identifier:
      if (token_ == "pi" || token_ == "e") {
        const double v = token_ == "pi" ? pi_value : e_value;
        NextToken();
        return v;
      }
      return FunctionCall();
    default:
      break;
  }
  return Fail(failure_syntax);
}

// argument = "%" integer [ item | "(" expression ")" ]
double TFormulaEvaluator::Argument() {
  NextToken();
  if (token_kind_ != token_integer) return Fail(failure_syntax);
  std::int64_t number = 0;
  for (const char c : token_)
    number = std::min<std::int64_t>(number * 10 + (c - '0'), INT32_MAX + 1LL);
  if (number == 0) {
    NextToken();
    return arguments_->previous_result();
  }
  if (number > arguments_->count()) return Fail(failure_syntax);
  const auto n = static_cast<std::int32_t>(number);
  NextToken();

  if (TokenIs('[')) return Item(n);
  if (TokenIs('(')) {
    if (!Enter()) return 0;
    NextToken();
    const double x = Expression();
    if (!Require(')')) return 0;
    const double v = Take(arguments_->ReadWithInput(n, x));
    --depth_;
    NextToken();
    return v;
  }
  if (Failed()) return 0;
  return Take(arguments_->Read(n));
}

// item = "[" expression [ "," expression ] "]"
// One index reads the argument's array, two its matrix (taken before the second index is read).
double TFormulaEvaluator::Item(std::int32_t n) {
  if (!Enter()) return 0;
  NextToken();
  const double i = Expression();
  if (Failed()) return 0;
  TData item;
  if (TokenIs(',')) {
    TMatrixSource* matrix = arguments_->Matrix(n);
    if (matrix == nullptr) return Fail(failure_calculation);
    if (Failed()) return 0;
    NextToken();
    const double j = Expression();
    if (!Require(']')) return 0;
    const std::int32_t row = Low32(RoundToInt64(i));
    const std::int32_t column = Low32(RoundToInt64(j));
    if (Failed()) return 0;
    matrix->Read(row, column, item);
    if (item.kind == data_null) return Fail(failure_calculation);
  } else {
    TArraySource* array = arguments_->Array(n);
    if (array == nullptr) return Fail(failure_calculation);
    if (!Require(']')) return 0;
    TData index;
    SetReal(index, i);
    if (!array->Read(index, item)) return Fail(failure_calculation);
  }
  if (Failed()) return 0;
  const double v = Noted(static_cast<double>(Checked(AsReal(item))));
  --depth_;
  NextToken();
  return v;
}

// call = name "(" expression { "," expression } ")", as many as the function table allows
double TFormulaEvaluator::FunctionCall() {
  const TFunctionRow* row = FindFunction(token_);
  if (row == nullptr) return Fail(failure_syntax);
  NextToken();
  if (!Require('(') || !Enter()) return 0;
  NextToken();
  double x = Expression();
  double y = 1;  // the step of round, frac and trunc when none is given
  int count = 1;
  while (TokenIs(',')) {
    if (row->allowed != any_count && count >= row->allowed) return Fail(failure_syntax);
    NextToken();
    const double v = Expression();
    if (row->function == fn_min) {
      if (v < x) x = v;
    } else if (row->function == fn_max) {
      if (v > x) x = v;
    } else {
      y = v;
    }
    ++count;
  }
  if (count < row->required) return Fail(failure_syntax);
  if (!Require(')')) return 0;
  --depth_;
  const double v = Noted(ToDouble(Apply(row->function, x, y, angle_factor_)));
  NextToken();
  return v;
}
