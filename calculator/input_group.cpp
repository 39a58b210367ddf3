/*
 * Builds the input group box and links its controls to two shared variables, one for the flow and
 * one for the pressure value. A flow edit is stored directly, while a category choice is first
 * translated through a second, hidden combo box whose items are the values. Both paths then meet
 * in one hub that leaves through exit point 0.
 */
#include "calculator/input_group.h"

#include <string>

#include "calculator/facts.h"
#include "calculator/rows.h"
#include "elements/label.h"
#include "network/dodata.h"
#include "network/globalvar.h"
#include "network/hub.h"

TClassChildGroupBox_145E334::TClassChildGroupBox_145E334(THIMultiElement& element,
                                                         TParentControl parent, TContainer* owner)
    : TContainer(owner) {
  // Every visual element here: visible, enabled, not aligned, its own font "MS Sans Serif" in
  // black with the default charset, not transparent, not flat, tab order 0, no pointer.
  TWinSettings common;
  SetFontRec(common.font, "MS Sans Serif", 8, 0, 0, 1);
  const TWinSettings caption = TWinSettings(common).Back(0xFFFFFF).Font(8, 1).Edge(thin_border);
  group_box = &Initialised(Create<THIGroupBox>(ControlOf(parent)),
                           common.At(5, 10, 375, 77).Back(0xFFFFFF).Edge(thin_border),
                           {.caption = "Исходные данные"});
  // The controls below are created on the group box's control, so their positions are relative to
  // it.
  auto* box = group_box->control();
  point_set_ = &Create<THIEditMulti>();
  point_set_->owner_element = &element;
  point_set_->inner_container = this;
  const TCalculatorFacts& facts = CalculatorFacts();
  // Both variables get a start value here, so a calculation has inputs before the user touches a
  // control.
  auto& flow = Named(Create<THIGlobalVar>(), "Расход газа", facts.flow_start);
  // The facts need at least one category, since front() of an empty span is undefined.
  auto& pressure =
      Named(Create<THIGlobalVar>(), "Категория давления", facts.categories.front().value);
  flow_edit = &Initialised(Create<THIEdit>(box),
                           common.At(220, 40, 120, 20).Back(0xC0DCC0).Edge(client_edge),
                           {.text = facts.flow_start, .filter = THIEdit::digits});
  Initialised(Create<THILabel>(box), caption.At(220, 20, 134, 17),  // flow caption
              {.caption = "Расход газа, нм3/час"});
  Initialised(Create<THILabel>(box), caption.At(15, 20, 81, 17),  // pressure caption
              {.caption = "Давление газа"});
  // Names and values are both listed in the facts' category order, which lets an index chosen here
  // select the matching value in the hidden box.
  category_box =
      &Initialised(Create<THIComboBox>(box),
                   common.At(15, 40, 120, 21).Back(0xC0DCC0).Edge(thin_border).Cursor(hand_cursor),
                   {.items = CategoryNames(facts)});
  auto& category_hub = Counted(Create<THIHub>(), 1, 3);
  auto& index_forwarder = Create<THIDoData>();  // default value not set: NULL
  auto& select_hub = Counted(Create<THIHub>(), 1, 3);
  // Far below the group box's 77 pixels, which clip it: the lookup from category to value.
  pressure_value_box = &Initialised(
      Create<THIComboBox>(box),
      common.At(255, 900, 70, 21).Back(clWindow).Edge(thin_border).Cursor(ibeam_cursor),
      {.items = CategoryValues(facts)});
  auto& pressure_forwarder = Create<THIDoData>();  // default value not set: NULL
  auto& flow_hub = Counted(Create<THIHub>(), 1, 2);
  // Two inputs and one output: a change of flow or of category leads to the same exit.
  auto& change_hub = Counted(Create<THIHub>(), 2, 1);

  flow_edit->changed = Link<&THIHub::Input>(flow_hub, 0);
  category_box->selection_changed = Link<&THIHub::Input>(category_hub, 0);
  // The order of these outputs matters: the hidden box must take the new index before its text is
  // read, and the variable must be stored before the change is announced. Otherwise the
  // recalculation would use the previous pressure.
  category_hub.outputs[0] = Link<&THIDoData::Do>(index_forwarder);
  category_hub.outputs[1] = Link<&THIDoData::Do>(pressure_forwarder);
  category_hub.outputs[2] = Link<&THIHub::Input>(change_hub, 0);
  index_forwarder.out = Link<&THIHub::Input>(select_hub, 0);
  index_forwarder.data = Link<&THIComboBox::SelectedIndex>(*category_box);
  select_hub.outputs[1] = Link<&THIComboBox::SelectIndex>(*pressure_value_box);
  pressure_forwarder.out = Link<&THIGlobalVar::Set>(pressure);
  // The text comes from the hidden box, not the visible one: choosing the second category stores
  // "1000", not its name.
  pressure_forwarder.data = Link<&THIComboBox::SelectedText>(*pressure_value_box);
  // As with the category, the flow is stored on the first output and announced on the second.
  flow_hub.outputs[0] = Link<&THIGlobalVar::Set>(flow);
  flow_hub.outputs[1] = Link<&THIHub::Input>(change_hub, 1);
  change_hub.outputs[0] = Link<&THIEditMulti::Exit>(*point_set_, 0);
}
