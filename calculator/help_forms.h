// The help windows: TClassChildForm_14A799C (the licence agreement) and TClassChildForm_14B0A50
// (the help text), each a window captioned "Помощь" with a read-only text pane, built inside a
// help window host of the main container and shown through its event input 0.
#pragma once

#include <cstdint>
#include <string>

#include "elements/form.h"
#include "elements/memo.h"
#include "network/container.h"
#include "network/multi.h"

// What the two help windows differ in.
struct THelpFormRow {
  std::int32_t width, height;            // the window
  std::int32_t pane_width, pane_height;  // the text pane
  const char* text_resource;             // type 100
};

// The one build both help windows share; a missing text leaves the pane empty.
class THelpForm : public TContainer {
 public:
  static constexpr int text_resource_type = 100;

  THelpForm(THIMultiElement& element, TParentControl parent, TContainer* owner,
            const THelpFormRow& row);

  THIEditMulti* point_set() { return &points; }

  THIMainForm& window;
  THIEditMulti& points;
  THIMemo& pane;

 private:
  // The build's steps, each creating, setting and initialising its element.
  THIMainForm& BuildWindow(TParentControl parent, const THelpFormRow& row);
  THIEditMulti& BuildPoints();
  THIMemo& BuildPane(const THelpFormRow& row);
};

class TClassChildForm_14A799C : public THelpForm {
 public:
  static constexpr THelpFormRow row{502, 382, 494, 348, "Str1"};
  TClassChildForm_14A799C(THIMultiElement& element, TParentControl parent, TContainer* owner)
      : THelpForm(element, parent, owner, row) {}
};

class TClassChildForm_14B0A50 : public THelpForm {
 public:
  static constexpr THelpFormRow row{436, 343, 428, 309, "Str2"};
  TClassChildForm_14B0A50(THIMultiElement& element, TParentControl parent, TContainer* owner)
      : THelpForm(element, parent, owner, row) {}
};
