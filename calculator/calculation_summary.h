// The one-line summary of the calculation that Ctrl+C in the main window copies.
#pragma once

#include <string>

class TClassMainForm_145E0FC;

// "Расход газа 1100 нм3/час; давление: Низкое; диаметр коллектора 200 мм; объём газа 1,833 м3;
// длина коллектора 58 м (58,36 м)": the inputs the calculation used, the gas volume and the shown
// length with the unrounded one beside it, decimal commas as a Russian reader writes them.
std::string CalculationSummary(const TClassMainForm_145E0FC& main);

// `value` with `decimals` digits after a decimal comma, rounded to the nearest.
std::string WithDecimalComma(double value, int decimals);
