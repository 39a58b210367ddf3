/*
 * Turns the current calculation into one line of Russian text. Flow, pressure, diameter and length
 * come from the main form's shared variables, and the volume is worked out afresh by a temporary
 * formula element. The length in brackets is the last result the form's own length formula holds.
 */
#include "calculator/calculation_summary.h"

#include <cmath>
#include <cstdint>

#include "calculator/facts.h"
#include "calculator/main_form.h"
#include "formula/mathparse.h"

namespace {
// A variable not yet bound to shared storage yields an empty TData instead of a null dereference.
TData ValueOf(const THIGlobalVar& variable) {
  return variable.shared != nullptr ? *variable.shared : TData{};
}

// The gas volume by the facts' formula, from the flow and the pressure value the length used.
double Volume(const TClassMainForm_145E0FC& main, const TCalculatorFacts& facts) {
  THIMathParse volume;
  volume.SetArgumentCount(2);
  volume.SetFormula(facts.volume_formula);
  // The argument order must match %1 and %2 in the formula text: 1100 and 500 give 1100/1.2/500 =
  // 1.833.
  volume.arguments[0] = Link<&THIGlobalVar::Value>(*main.flow_variable);
  volume.arguments[1] = Link<&THIGlobalVar::Value>(*main.pressure_variable);
  TData none;
  volume.Calculate(none, 0);
  return volume.previous_result();
}
}  // namespace

std::string WithDecimalComma(double value, int decimals) {
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Rounding before the split lets a carry reach the whole part: 1.9996 with 3 decimals becomes
  // 2000, hence "2,000".
  const auto scaled =
      static_cast<std::uint64_t>(std::llround(std::fabs(value) * static_cast<double>(scale)));
  // A negative value that rounds to zero loses its sign, so "-0,00" cannot appear.
  std::string text = value < 0 && scaled != 0 ? "-" : "";
  AppendDecimal(text, scaled / scale);
  if (decimals <= 0) return text;
  std::string fraction;
  AppendDecimal(fraction, scaled % scale);
  // The remainder has lost its leading zeros: 5805 at scale 100 leaves 5, padded to "05".
  return text + "," + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') +
         fraction;
}

std::string CalculationSummary(const TClassMainForm_145E0FC& main) {
  const TData flow = ValueOf(*main.flow_variable);
  const TData pressure = ValueOf(*main.pressure_variable);
  const TData diameter = ValueOf(*main.diameter_variable);
  const TData length = ValueOf(*main.length_variable);
  const TCalculatorFacts& facts = CalculatorFacts();
  return "Расход газа " + AsText(flow) +
         " нм3/час; давление: " + CategoryOf(facts, AsText(pressure)) + "; диаметр коллектора " +
         IntToText(AsInteger(diameter)) + " мм; объём газа " +
         WithDecimalComma(Volume(main, facts), 3) + " м3; длина коллектора " +
         IntToText(AsInteger(length)) + " м (" +
         WithDecimalComma(main.length_formula->previous_result(), 2) + " м)";
}
