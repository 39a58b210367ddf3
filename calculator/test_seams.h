// What the calculator offers its tests only: the program itself calls none of these.
#pragma once

#include "calculator/facts.h"

namespace test_seams {

// `facts` stand in for the program's own until the next call; null gives them back. Containers
// built meanwhile, and the summary, follow them.
void UseCalculatorFacts(const TCalculatorFacts* facts);

}  // namespace test_seams
