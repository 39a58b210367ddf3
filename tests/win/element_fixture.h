// A fixture for the visual element kinds: a white form, the elements a test builds on it the
// way a container builds them, and the settings the calculator's tables give by default.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "elements/control.h"
#include "platform/control.h"
#include "platform/form.h"
#include "tests/win/win_support.h"

namespace win_test {

class ElementsOnWhiteForm : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    form = WhiteForm();
    SetFontRec(defaults.font, "MS Sans Serif", 8, 0, 0, 1);
    defaults.back_colour = 0xFFFFFF;
  }
  void TearDown() override {
    elements.reset();
    form.reset();
    ResetProgramState();
  }
  // One row: an element of kind T under `parent`, given its settings and initialised.
  template <class T>
  T& Row(platform::TControl* parent, const TWinSettings& settings, typename T::TSettings own) {
    return Initialised(elements->Make<T>(parent), settings, std::move(own));
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TElements> elements = std::make_unique<TElements>();
  TWinSettings defaults;
};

}  // namespace win_test
