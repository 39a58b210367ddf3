// A fixture for the whole calculator: the main container built as the program builds it, and
// taken down with the program's state after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "calculator/main_form.h"
#include "tests/win/win_support.h"

namespace win_test {

class MainContainerTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    main = std::make_unique<TClassMainForm_145E0FC>();
  }
  void TearDown() override {
    SetDispatch(false);
    platform::DestroyApplicationWindow();
    main.reset();
    ResetProgramState();
  }

  std::unique_ptr<TClassMainForm_145E0FC> main;
};

}  // namespace win_test
