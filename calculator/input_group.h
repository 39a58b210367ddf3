// TClassChildGroupBox_145E334: the input group, the upper group box of the main window. The flow
// edit and the category box store the gas flow and the pressure value in their shared variables
// and then leave through exit point 0, which starts the recalculation.
#pragma once

#include "elements/combo_box.h"
#include "elements/edit.h"
#include "elements/group_box.h"
#include "network/container.h"
#include "network/multi.h"

class TClassChildGroupBox_145E334 : public TContainer {
 public:
  // `parent` is the main window's control (see ControlOf).
  TClassChildGroupBox_145E334(THIMultiElement& element, TParentControl parent, TContainer* owner);

  THIEditMulti* point_set() { return point_set_; }

  // The visual elements the user works with, and the hidden lookup list.
  THIGroupBox* group_box = nullptr;
  THIEdit* flow_edit = nullptr;
  THIComboBox* category_box = nullptr;
  THIComboBox* pressure_value_box = nullptr;

 private:
  THIEditMulti* point_set_ = nullptr;
};
