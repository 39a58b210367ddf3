// TClassChildGroupBox_14987AC: the result group, "Расчетные данные". The diameter slider stores
// the collector diameter and leaves through exit 0; entry 1 shows the length held by
// "Длина коллектора" on the disabled length slider and, coloured, in the length display.
#pragma once

#include "elements/group_box.h"
#include "elements/label.h"
#include "elements/rich_edit.h"
#include "elements/track_bar.h"
#include "network/container.h"
#include "network/multi.h"

class TClassChildGroupBox_14987AC : public TContainer {
 public:
  // `parent` is the main window's control (see ControlOf).
  TClassChildGroupBox_14987AC(THIMultiElement& element, TParentControl parent, TContainer* owner);
  THIEditMulti* point_set() { return points_; }

  // The visual elements that show the group's state.
  THIGroupBox* group_box;
  THITrackBar* length_slider;
  THILabel* diameter_digits;
  THITrackBar* diameter_slider;
  THIRichEdit* length_display;

 private:
  THIEditMulti* points_;
};
