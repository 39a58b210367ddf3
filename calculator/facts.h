// The calculator's facts, each written once: the pressure categories with their values, the
// ranges of the two sliders with their start positions, the flow at start, the length shown red
// and the formula texts. The containers' rows and the Ctrl+C summary read them from here.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// A pressure category: its name in the category box, and its pressure value P as the hidden
// lookup box lists it and "Категория давления" stores it.
struct TPressureCategory {
  const char* name;
  const char* value;
};

// A slider's range and the position it stands at before the first calculation.
struct TSliderRange {
  std::int32_t minimum, maximum, start;
};

struct TCalculatorFacts {
  // In the box's order; until the user picks one, the first one's value is used.
  std::span<const TPressureCategory> categories;
  const char* flow_start;  // the flow Q at start, as the flow field shows it, in nm³ per hour
  TSliderRange diameter;   // the collector diameter d in mm
  TSliderRange length;     // the collector length L in m, as shown; red at the top of the range
  // The gas volume V in m³ the collector holds, from the flow %1 and the pressure value %2.
  const char* volume_formula;
  // The collector's cross-section in m², from the diameter %3: the length is V over it.
  const char* cross_section;

  // A length shown above this stands at the top of its range and is shown red.
  std::int32_t red_above() const { return length.maximum - 1; }
};

// The program's own facts.
extern const TCalculatorFacts velmator_facts;

// The facts the containers are built from and the summary reads: the program's own, unless a
// test has put others in their place (calculator/test_seams.h).
const TCalculatorFacts& CalculatorFacts();

// "(volume) / cross-section", the text of the length formula.
std::string LengthFormula(const TCalculatorFacts& facts);
// The categories' names, or their values, one per line, as a list's `items` take them.
std::string CategoryNames(const TCalculatorFacts& facts);
std::string CategoryValues(const TCalculatorFacts& facts);
// The name of the category whose value is `value`; a value of no category is shown as it is.
std::string CategoryOf(const TCalculatorFacts& facts, const std::string& value);
