// The formula language: tokens, grammar, numbers, functions, powers, failures and their
// positions, nesting and length limits, all evaluated by a formula element over real links.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "network/data.h"
#include "tests/portable/formula_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace formula_test {
namespace {

struct ValueCase {
  const char* formula;
  double value;
};

void ExpectValues(const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.formula);
    const Outcome o = Evaluate(c.formula);
    EXPECT_EQ(o.kind, ok);
    EXPECT_EQ(o.value, c.value);
    EXPECT_EQ(o.position, -1);
  }
}

TEST(FormulaGrammar, OperatorsBindAndAssociateAsTheLanguageSays) {
  ExpectValues({
      {"2^3^2", 64},  // power runs from left to right
      {"-2^2", 4},    // the sign binds tighter than "^"
      {"2*(-3)", -6},
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"10-4-3", 3},
      {"64/4/2", 8},
      {"2*3^2", 18},
      {"+5", 5},
      {"-(2+1)", -3},
      {"7 div -2", -3},  // a sign may follow div: it is an identifier, not an operator
      {"7 mod -2", 1},
      {"7.5 div 2", 4},  // operands round to nearest, ties to even
      {"6.5 div 2", 3},
      {"-7 div 2", -3},
      {"-7 mod 2", -1},
      {"7 DIV 2", 3},
      {"7 Mod 4", 3},
      {"2*3 mod 4", 2},
      {"1+1\x01garbage", 2},  // a code-1 character ends the formula
  });
}

TEST(FormulaGrammar, NumbersConstantsAndBlanks) {
  ExpectValues({
      {"2e3", 2000},
      {"2 e 3", 2000},
      {"2E+3", 2000},
      {"2 e+ 3", 2000},
      {"2e +3", 2000},  // a blank between the letter and the sign
      {"2.5e- 3", 0.0025},
      {".5", 0.5},
      {"5.", 5},
      {"007", 7},
      {"$ff", 255},
      {"0xff", 255},
      {"$FFFFFFFF", -1},  // read as a signed 32-bit integer
      {"$7FFFFFFF", 2147483647},
      {"$80000000", -2147483648.0},
      {"$100000005", 5},  // only the low 32 bits are kept
      {"0x0", 0},
      {"1e-400", 0},  // underflow is not an error
      {"pi", 3.141592653589793},
      {"Pi", 3.141592653589793},
      {"e", 2.718281828459045},
      {"2*E", 2 * 2.718281828459045},
      {"SIN(0)", 0},
      {"\t1 +\t2 ", 3},
      {" ( 1 ) * sqrt ( 4 ) ", 2},
  });
}

TEST(FormulaGrammar, DecimalLiteralsAreReadDigitByDigitLikeTheNumberTexts) {
  for (const char* text :
       {"0.3", "3.14159", "2e-3", "1.5e-7", "123456789.123456789", "0.1e1", "99999999999999999999",
        "1.7976931348623157e308", "4.9e-324", "999999999999999", "9007199254740993",
        "12345678901234567.5", "0000000000000000001.25", "100.001"}) {
    SCOPED_TRACE(text);
    const Outcome o = Evaluate(text);
    EXPECT_EQ(o.kind, ok);
    EXPECT_EQ(o.value, TextToReal(text));
  }
}

TEST(FormulaFunctions, ExactValues) {
  ExpectValues({
      {"round(2.5)", 2},    {"round(3.5)", 4},   {"round(-2.5)", -2},  {"round(12.5, 5)", 10},
      {"round(7, 5)", 5},   {"trunc(-2.7)", -2}, {"trunc(7.9, 2)", 6}, {"frac(7, 2)", 1},
      {"frac(-2.5)", -0.5},  // keeps the sign
      {"frac(2.75)", 0.75}, {"min(3)", 3},       {"max(1, 5, 2)", 5},  {"min(4, -1, 7, -1)", -1},
      {"max(-4, -9)", -4},  {"abs(-3)", 3},      {"abs(3)", 3},        {"sign(-7)", -1},
      {"sign(0)", 0},       {"sign(2.5)", 1},    {"sqr(-3)", 9},       {"sqrt(16)", 4},
      {"log(2, 8)", 3},     {"ln(1)", 0},        {"exp(0)", 1},        {"exp(-800)", 0},
      {"ch(0)", 1},         {"sh(0)", 0},        {"th(0)", 0},         {"th(-400)", -1},
      {"cos(0)", 1},        {"arcsin(0)", 0},    {"arccos(1)", 0},     {"arctg(0)", 0},
      {"atan(0, 0)", 0},    {"atan(0, -0)", 0},  // two zeros give 0, whatever their signs
      {"atan(-0, -0)", 0},  {"cos(1e19)", 0},    // angles of 2^63 and more give 0
      {"sin(-1e19)", 0},
  });
}

TEST(FormulaFunctions, MinAndMaxReplaceOnlyOnStrictlySmallerOrLarger) {
  // 0 and -0 compare equal, so the first one given is kept.
  for (const auto& [formula, negative] :
       std::vector<std::pair<const char*, bool>>{{"min(0, -0)", false},
                                                 {"min(-0, 0)", true},
                                                 {"max(0, -0)", false},
                                                 {"max(-0, 0)", true},
                                                 {"max(-0, 0, -1)", true}}) {
    SCOPED_TRACE(formula);
    const Outcome o = Evaluate(formula);
    EXPECT_EQ(o.kind, ok);
    EXPECT_EQ(std::signbit(o.value), negative);
  }
}

TEST(FormulaFunctions, MinAndMaxTakeAnyNumberOfArguments) {
  std::string rising = "0";
  std::string falling = "999";
  for (int i = 1; i < 1000; ++i) {
    rising += "," + std::to_string(i);
    falling += "," + std::to_string(999 - i);
  }
  const std::string max = "max(" + rising + ")";
  const std::string min = "min(" + falling + ")";
  ExpectValues({{max.c_str(), 999}, {min.c_str(), 0}});
}

TEST(FormulaFunctions, PowerRules) {
  ExpectValues({
      {"(-2)^3", -8},
      {"2^(-1)", 0.5},
      {"(-2)^(-2)", 0.25},
      {"4^0.5", 2},
      {"0^0.5", 0},
      {"0^2", 0},
      {"5^0", 1},
      {"(-5)^0", 1},
      {"2^10", 1024},
      {"2^(-1074)", 4.9406564584124654e-324},
      {"2^(-1080)", 0},
      {"2^2.5000000000000001", 5.656854249492381},  // the literal is 2.5: not integral
  });
}

// Transcendental results need not agree in the last bit with any particular C library.
TEST(FormulaFunctions, TranscendentalValuesInRadiansAndDegrees) {
  struct Case {
    const char* formula;
    bool degrees;
    double value;
  };
  const Case cases[] = {
      {"sin(1)", false, 0.8414709848078965},
      {"cos(1)", false, 0.5403023058681398},
      {"tg(1)", false, 1.5574077246549023},
      {"ctg(1)", false, 0.6420926159343306},
      {"arcsin(0.5)", false, 0.5235987755982989},
      {"arccos(0.5)", false, 1.0471975511965979},
      {"arctg(1)", false, 0.7853981633974483},
      {"arcctg(-1)", false, 2.356194490192345},  // in the range 0 to pi
      {"atan(1, -1)", false, 2.356194490192345},
      {"ch(1)", false, 1.5430806348152437},
      {"sh(1)", false, 1.1752011936438014},
      {"th(1)", false, 0.7615941559557649},
      {"cth(1)", false, 1.3130352854993312},
      {"arcch(2)", false, 1.3169578969248166},
      {"arcsh(1)", false, 0.881373587019543},
      {"arcth(0.5)", false, 0.5493061443340549},
      {"arccth(2)", false, 0.5493061443340549},
      {"lg(1000)", false, 3},
      {"ln(e)", false, 1},
      {"exp(1)", false, 2.718281828459045},
      {"log(10, 1000)", false, 3},
      {"sqrt(2)", false, 1.4142135623730951},
      {"2^0.5", false, 1.4142135623730951},
      {"sin(90)", true, 1},
      {"sin(30)", true, 0.5},
      {"cos(60)", true, 0.5},
      {"cos(180)", true, -1},
      {"tg(45)", true, 1},
      {"ctg(45)", true, 1},
      {"arctg(1)", true, 45},
      {"arcsin(1)", true, 90},
      {"arccos(-1)", true, 180},
      {"arcctg(0)", true, 90},
      {"atan(-1, 0)", true, -90},
      {"sh(1)", true, 1.1752011936438014},  // the hyperbolic functions ignore the unit
      {"arcsh(1)", true, 0.881373587019543},
      {"ch(0)", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + (c.degrees ? " in degrees" : " in radians"));
    const Outcome o = Evaluate(c.formula, {}, c.degrees);
    EXPECT_EQ(o.kind, ok);
    EXPECT_NEAR(o.value, c.value, 4e-16 * std::max(1.0, std::fabs(c.value)));
  }
}

struct FailureCase {
  const char* formula;
  int kind;
  int position;
};

void ExpectFailures(const std::vector<FailureCase>& cases, std::int32_t argument_count = 0) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.formula);
    Rig rig(argument_count);
    rig.parser.SetFormula(c.formula);
    const Outcome o = rig.Fire();
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.position, c.position);
    EXPECT_EQ(rig.result.count, 0);
  }
}

TEST(FormulaFailures, PositionIsTheLastCharacterRead) {
  ExpectFailures({
      {"2+*3", syntax, 3},
      {"2+", syntax, 2},  // the end marker stands at 3
      {"", syntax, 0},
      {"   ", syntax, 3},  // only blanks: the last blank
      {"2 3", syntax, 3},
      {"2*-3", syntax, 2},  // a sign may not follow an operator
      {"2* -3", syntax, 3},
      {"2^-1", syntax, 2},
      {"1--1", syntax, 2},
      {"1+-1", syntax, 2},
      {"1/0", calc, 3},  // the arithmetic comes after the next token is read
      {"0/0", calc, 3},
      {"1/0+)", calc, 4},      // not a syntax error: the division fails first
      {"sqrt(-1)", calc, 8},   // a function computes when it stands at its ")"
      {"sqrt(-1) ", calc, 8},  // punctuation does not take the blanks after it
      {"1/(2-2) ", calc, 8},
      {"7 div 0", calc, 7},
  });
}

TEST(FormulaFailures, SyntaxErrors) {
  ExpectFailures({
      {"2e", syntax, 2},
      {"2 e", syntax, 3},  // a letter e after a number always starts an exponent
      {"2 exp(1)", syntax, 3},
      {".", syntax, 1},
      {"..5", syntax, 1},
      {"$", syntax, 1},
      {"0x", syntax, 2},
      {"$g", syntax, 1},
      {"0XFF", syntax, 4},  // 0, then the name xff
      {"atan(1)", syntax, 7},
      {"log(100)", syntax, 8},
      {"sin(1, 2)", syntax, 6},
      {"sin 0", syntax, 5},
      {"sin(0", syntax, 5},
      {"(1", syntax, 2},
      {"1)", syntax, 2},
      {"()", syntax, 2},
      {"1,2", syntax, 2},
      {"pi()", syntax, 3},
      {"foo(1)", syntax, 3},
      {"foo (1)", syntax, 3},  // a name does not take the blanks after it
      {"sinx(0)", syntax, 4},
      {"div", syntax, 3},
      {"7 div2", syntax, 6},
      {"\xF1\xE8\xED(1)", syntax, 3},  // a Cyrillic name is an unknown identifier
      {"1+\n2", syntax, 2},            // a line break is not a blank
      {"1\r\n", syntax, 1},
      {"\n1", syntax, 0},
      {"1;", syntax, 1},
      {"!1", syntax, 0},
      {"1=1", syntax, 1},
      {"1 @", syntax, 2},
      {"\x7F", syntax, 0},
      {"%", syntax, 1},
      {"%x", syntax, 2},
      {"% $1 ", syntax, 4},  // a hex number does not take the blanks after it
      {"% 1", syntax, 3},    // no argument 1 here
      {"%0(1)", syntax, 3},  // "(" after %0 is an unexpected token
      {"%0[1]", syntax, 3},
      {"%1", syntax, 2},
      {"%99999999999", syntax, 12},
  });
  ExpectFailures({{"%5", syntax, 2}, {"%1.5", syntax, 4}, {"%1e2", syntax, 4}, {"% -1", syntax, 3}},
                 4);
}

TEST(FormulaFailures, CalculationErrors) {
  ExpectFailures({
      {"ctg(0)", calc, 6},
      {"arcsin(2)", calc, 9},
      {"arccos(-1.5)", calc, 12},
      {"ln(0)", calc, 5},
      {"ln(-1)", calc, 6},
      {"lg(0)", calc, 5},
      {"log(2, 0)", calc, 9},
      {"log(1, 5)", calc, 9},  // base 1
      {"log(-2, 5)", calc, 10},
      {"exp(710)", calc, 8},
      {"ch(710)", calc, 7},
      {"ch(-800)", calc, 8},  // E underflows to 0, so 1/E divides by zero
      {"sh(-711)", calc, 8},  // 1/E fits, the result does not
      {"th(400)", calc, 7},
      {"cth(0)", calc, 6},
      {"arcch(0.5)", calc, 10},
      {"arcth(1)", calc, 8},
      {"arcth(-1)", calc, 9},
      {"arccth(1)", calc, 9},
      {"tg(1e19)", calc, 8},
      {"ctg(-1e19)", calc, 10},
      {"round(1, 0)", calc, 11},
      {"frac(1, 0)", calc, 10},
      {"trunc(0, 0)", calc, 11},
      {"round(1e19)", calc, 11},
      {"trunc(-1e19)", calc, 12},
      {"0^0", calc, 3},
      {"0^(-1)", calc, 6},
      {"(-8)^(1/3)", calc, 10},
      {"2^1024", calc, 6},
      {"2^1e19", calc, 6},
      {"10^400", calc, 6},
      {"1e19 div 1", calc, 10},
      {"9223372036854775807 mod 2", calc, 25},  // that literal is 2^63 as a double
      {"7 mod 0.4", calc, 9},                   // the divisor rounds to 0
      {"1e309", calc, 5},
      {"1e99999999999", calc, 13},
      {"1e4294967297", calc, 12},  // the exponent saturates instead of wrapping around to 1
      {"1e-5000", calc, 7},        // 10^5000 is beyond even the extended range
      {"1.7976931348623157e308*10", calc, 25},
      {"-1.7976931348623157e308-1e308", calc, 29},
      {"sqr(1e200)", calc, 10},
  });
}

// Nesting: each bracket level counts, up to the limit; one more is refused at that bracket.
std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(FormulaNesting, LimitHoldsForEveryKindOfBracket) {
  const int limit = THIMathParse::max_depth;
  struct Case {
    std::string open, inner, close;
  };
  const Case cases[] = {
      {"(", "1", ")"},      {"-(", "1", ")"},        {"abs(", "1", ")"},
      {"max(0,", "1", ")"}, {"round(1, ", "1", ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    const Outcome deepest = Evaluate(Repeat(c.open, limit) + c.inner + Repeat(c.close, limit));
    EXPECT_EQ(deepest.kind, ok);
    const Outcome beyond =
        Evaluate(Repeat(c.open, limit + 1) + c.inner + Repeat(c.close, limit + 1));
    EXPECT_EQ(beyond.kind, syntax);
    // at the "(" of the first level too many
    EXPECT_EQ(beyond.position, static_cast<int>(c.open.size() * limit + c.open.find('(') + 1));
  }
}

#ifdef _WIN32
template <class Body>
DWORD WINAPI RunBody(LPVOID body) {
  (*static_cast<Body*>(body))();
  return 0;
}
#else
template <class Body>
void* RunBody(void* body) {
  (*static_cast<Body*>(body))();
  return nullptr;
}
#endif

// Runs `body` on a thread with a 1 MiB stack, half the main thread's default on Windows.
template <class Body>
void OnSmallStack(Body& body) {
  constexpr unsigned stack_size = 1u << 20;
#ifdef _WIN32
  HANDLE thread = CreateThread(nullptr, stack_size, &RunBody<Body>, &body,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
#else
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stack_size);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, &RunBody<Body>, &body), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
#endif
}

TEST(FormulaNesting, LongestTextsNeverExhaustASmallStack) {
  const std::size_t longest = 32766;
  auto fill = [&](const std::string& unit, const std::string& tail = "") {
    std::string s = Repeat(unit, static_cast<int>((longest - tail.size()) / unit.size()));
    s += tail;
    s.resize(longest, ' ');
    return s;
  };
  // The bracket of the first level beyond the limit, in a text that repeats `unit`.
  const auto beyond = [](const std::string& unit) {
    return static_cast<int>(unit.size() * THIMathParse::max_depth + unit.find_first_of("([") + 1);
  };
  struct Case {
    std::string text;
    int kind;
    int position;
  };
  const std::vector<Case> cases = {
      {fill("("), syntax, beyond("(")},
      {fill("-("), syntax, beyond("-(")},
      {fill("sin("), syntax, beyond("sin(")},
      {fill("min(1,"), syntax, beyond("min(1,")},
      {fill("%1("), syntax, beyond("%1(")},
      {fill("%1["), syntax, beyond("%1[")},
      {fill("1+"), syntax, static_cast<int>(longest)},  // no nesting: at the last "+"
      {fill("1^"), syntax, static_cast<int>(longest)},  // powers chain from left to right too
      {fill("(", "1"), syntax, beyond("(")},
      {fill("1*(", "1"), syntax, beyond("1*(")},
      {fill("%1[1,"), calc, 5},  // argument 1 offers no two-index reader: at the first ","
  };
  std::vector<Outcome> outcomes;
  auto body = [&] {
    for (const Case& c : cases) {
      Rig rig(1);
      rig.LinkSource(1, Int(1));
      rig.parser.SetFormula(c.text);
      outcomes.push_back(rig.Fire());
    }
  };
  OnSmallStack(body);
  ASSERT_EQ(outcomes.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text.substr(0, 8));
    EXPECT_EQ(outcomes[i].kind, cases[i].kind);
    EXPECT_EQ(outcomes[i].position, cases[i].position);
  }
}

TEST(FormulaLength, TheSixteenBitPositionLimitsTheText) {
  const std::string one = "1" + std::string(32765, ' ');  // 32766 characters
  const Outcome longest = Evaluate(one);
  EXPECT_EQ(longest.kind, ok);
  EXPECT_EQ(longest.value, 1);

  const Outcome late_error = Evaluate(std::string(32765, ' ') + "*");
  EXPECT_EQ(late_error.kind, syntax);
  EXPECT_EQ(late_error.position, 32766);

  // One character more cannot be addressed: refused as a whole, at the end of what can be read.
  const Outcome too_long = Evaluate(one + " ");
  EXPECT_EQ(too_long.kind, syntax);
  EXPECT_EQ(too_long.position, 32766);

  // What lies beyond an end marker is never read, so it does not count.
  const Outcome cut = Evaluate(one + "\x01" + std::string(40000, '('));
  EXPECT_EQ(cut.kind, ok);
  EXPECT_EQ(cut.value, 1);
}

}  // namespace
}  // namespace formula_test
