// velmator-eval: evaluates one formula with the formula element, its arguments given on the
// command line and linked to it over real data links.
//
//   velmator-eval [--degrees] [--integer] [--default X] FORMULA [ARG...]
//   ARG: i:N (Integer), r:X (Real), s:TEXT (String) or null
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "network/errors.h"
#include "tools/formula_run.h"

namespace {

// Returns the exit code for a bad command line, so main can leave with `return Usage(...)`. The
// other codes are 0 for a result and 1 for a formula that gave none.
int Usage(const char* why) {
  std::fprintf(stderr,
               "velmator-eval: %s\n"
               "usage: velmator-eval [--degrees] [--integer] [--default X] FORMULA [ARG...]\n"
               "  ARG is i:N (Integer), r:X (Real), s:TEXT (String) or null, linked in order\n"
               "  to argument 1, 2, ...\n",
               why);
  return 2;
}

// A decimal number as a user writes it: optional "-", digits with at most one ".", an optional
// exponent. The system's own lenient reading would turn a typing error into 0.
bool IsDecimal(const std::string& s) {
  std::size_t i = 0;
  // A leading "+" is accepted as well; ReadReal drops it before the conversion.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      ++digits;
    else if (s[i] == '.' && !point)
      point = true;
    else
      break;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t exponent_digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  // Anything left over refuses the text: "1.2.3" stops at the second point, with i = 3 of 5.
  return i == s.size();
}

bool IsInteger32(const std::string& s) {
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  // At most ten digits, leading zeros included, keep `n` far inside a long long, so the sum below
  // cannot overflow. An empty text or a lone sign ends here too.
  if (i == s.size() || s.size() - i > 10) return false;
  long long n = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    n = n * 10 + (s[i] - '0');
  }
  // The negative range is one larger: "-2147483648" passes, "2147483648" does not.
  return s[0] == '-' ? n <= 2147483648LL : n <= 2147483647LL;
}

// The system's reading of a real text, which may overflow; false when it does.
bool ReadReal(const std::string& s, double& x) {
  // The scope has to be open before the conversion so that an overflow is recorded in it. `x` is
  // written even when the result is false.
  const TFaultScope faults;
  x = TextToReal(s[0] == '+' ? s.substr(1) : s);
  return faults.fault() == nullptr;
}

// Fills `v` only when it returns true. An empty body is refused for i: and r: by their checks,
// while "s:" gives an empty text.
bool ParseArgument(const std::string& arg, TData& v) {
  if (arg == "null") {
    SetNull(v);
    return true;
  }
  if (arg.size() < 2 || arg[1] != ':') return false;
  const std::string body = arg.substr(2);
  switch (arg[0]) {
    case 'i':
      if (!IsInteger32(body)) return false;
      SetInteger(v, TextToInt(body[0] == '+' ? body.substr(1) : body));
      return true;
    case 'r': {
      double x = 0;
      if (!IsDecimal(body) || !ReadReal(body, x)) return false;
      SetReal(v, x);
      return true;
    }
    case 's':
      SetText(v, body);
      return true;
    default:
      return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool degrees = false;
  bool integer = false;
  bool has_default = false;
  double default_value = 0;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--degrees") {
      degrees = true;
    } else if (a == "--integer") {
      integer = true;
    } else if (a == "--default") {
      if (i + 1 >= argc) return Usage("--default needs a number");
      // The next word is taken as the value whatever it starts with, so "--default -5" works.
      const std::string x = argv[++i];
      if (!IsDecimal(x) || !ReadReal(x, default_value))
        return Usage(("not a number for --default: " + x).c_str());
      // A separate flag, because 0 is a valid default and could not stand for "none given".
      has_default = true;
    } else if (a == "--") {
      // Ends the options, which lets a formula itself begin with "--". A single leading "-" needs
      // no such help, as it is not taken for an option.
      ++i;
      break;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return Usage(("unknown option: " + a).c_str());
    } else {
      break;
    }
  }
  if (i >= argc) return Usage("no formula given");
  const std::string formula = argv[i++];

  std::vector<TData> arguments;
  for (; i < argc; ++i) {
    TData v;
    // One bad argument ends the program before anything is calculated.
    if (!ParseArgument(argv[i], v)) return Usage((std::string("bad argument: ") + argv[i]).c_str());
    arguments.push_back(std::move(v));
  }

  formula_run::TFormulaRun run(formula, std::move(arguments));
  THIMathParse& parser = run.parser;
  // The settings go in before Calculate, which runs the formula once.
  parser.SetResultKind(integer ? THIMathParse::integer_result : THIMathParse::real_result);
  if (has_default) parser.SetDefaultValue(default_value);
  parser.SetAngleUnit(degrees);
  run.Calculate(TData{});

  const test_doubles::TRecorder& result = run.result;
  // A result sent to the recorder means success; a kind other than data_int is printed as Real.
  if (result.count > 0) {
    if (result.value.kind == data_int)
      std::printf("Integer %s\n", IntToText(result.value.int_value).c_str());
    else
      std::printf("Real %s\n", RealToText(result.value.real_value).c_str());
    return 0;
  }
  // The error value is looked at only if an error was sent; otherwise the failure is reported as
  // "calculation".
  const bool syntax = run.error.count > 0 && run.error.value.int_value == failure_syntax;
  std::printf("error %s %d\n", syntax ? "syntax" : "calculation", parser.last_position());
  return 1;
}
