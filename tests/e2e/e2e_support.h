// Support of the end-to-end tests: a run of a program, its windows, real input through the
// system's input queue (as a person's keyboard and mouse give it) and the screen as it is seen.
// The tests never send messages that drive the program's controls; they only read texts and
// positions back.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "actions.h"
#include "calculator_window.h"
#include "find_windows.h"
#include "input.h"
#include "length_oracle.h"
#include "program_run.h"
#include "screen.h"
#include "tries.h"

namespace e2e {

// The program started for one test, its main window up and its controls found.
class CalculatorRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started());
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    ASSERT_TRUE(calc.Find(main)) << "not found: " << calc.missing;
    Settle(main);
  }
  // What the result shows, as "58 black".
  std::string Shown() const { return Narrow(calc.ShownLength()) + " " + Name(calc.LengthColour()); }

  ProgramRun run{Paths().program};
  Calculator calc;
};

}  // namespace e2e
