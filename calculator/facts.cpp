/*
 * Holds the calculator's constants in one table and derives the list and formula texts from it.
 * Readers go through CalculatorFacts(), which prefers a substitute table while one is set.
 */
#include "calculator/facts.h"

#include "calculator/test_seams.h"

namespace {

constexpr TPressureCategory categories[] = {
    {"Низкое", "500"},             // low pressure, up to 0.005 MPa: 6 seconds of the flow
    {"Среднее, Высокое", "1000"},  // medium and high pressure: 3 seconds of the flow
};

// Not owned: the table must outlive its use here, and null selects the program's own facts.
const TCalculatorFacts* stand_in = nullptr;

std::string Lines(const TCalculatorFacts& facts, const char* TPressureCategory::*field) {
  std::string lines;
  for (const TPressureCategory& c : facts.categories)
    lines += (lines.empty() ? "" : "\r\n") + std::string(c.*field);
  return lines;
}

}  // namespace

const TCalculatorFacts velmator_facts{
    .categories = categories,
    .flow_start = "1100",
    .diameter = {.minimum = 10, .maximum = 800, .start = 200},
    .length = {.minimum = 1, .maximum = 100, .start = 20},
    .volume_formula = "%1/1.2 / %2",
    .cross_section = "((pi * (%3 * 0.001)^2) /4)",
};

const TCalculatorFacts& CalculatorFacts() {
  return stand_in != nullptr ? *stand_in : velmator_facts;
}

// Containers read the facts while they are being built, so a substitute must be set before that.
void test_seams::UseCalculatorFacts(const TCalculatorFacts* facts) {
  stand_in = facts;
}

// For 1100, 500 and 200 the text evaluates to 1.8333 / 0.031416 = 58.36.
std::string LengthFormula(const TCalculatorFacts& facts) {
  return "(" + std::string(facts.volume_formula) + ") / " + facts.cross_section;
}

std::string CategoryNames(const TCalculatorFacts& facts) {
  return Lines(facts, &TPressureCategory::name);
}

std::string CategoryValues(const TCalculatorFacts& facts) {
  return Lines(facts, &TPressureCategory::value);
}

std::string CategoryOf(const TCalculatorFacts& facts, const std::string& value) {
  // The match is on exact text, so "500" is found but "500.0" would come back unchanged.
  for (const TPressureCategory& c : facts.categories)
    if (value == c.value) return c.name;
  return value;
}
