/*
 * Builds the results box and wires its two sliders. A move of the diameter slider goes through a
 * hub that updates the digits, stores the shared variable and leaves by exit 0, on which the main
 * container recalculates. The new length comes back by entry 1: the forwarder reads it from its
 * shared variable and sets the length slider, whose position event feeds the colouring sub-network
 * that writes the display. Values pass between the containers through variables of the same name,
 * so the names must match on both sides.
 */
#include "calculator/result_group.h"

#include <string>

#include "calculator/colouring_network.h"
#include "calculator/facts.h"
#include "calculator/rows.h"
#include "network/dodata.h"
#include "network/globalvar.h"
#include "network/hub.h"

namespace {
// Colours hold blue in the high byte and red in the low one: 0xFF0000 is pure blue, and 0xF0CAA6
// is red A6, green CA, blue F0.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t light_blue = 0xF0CAA6;
constexpr std::uint32_t blue = 0xFF0000;
}  // namespace

// `parent` is cast to a control without a check, so the host must have been created with one.
TClassChildGroupBox_14987AC::TClassChildGroupBox_14987AC(THIMultiElement& element,
                                                         TParentControl parent, TContainer* owner)
    : TContainer(owner) {
  // What the table states once: visible, enabled, no align, own font, opaque, not flat, tab
  // order 0 and cursor 0 are the settings' defaults.
  TWinSettings row;
  SetFontRec(row.font, "MS Sans Serif", 8, 0, 0, 1);
  const TCalculatorFacts& facts = CalculatorFacts();

  // Initialised before the rest, because its control is the parent of the labels, sliders and
  // display below.
  group_box = &Initialised(Create<THIGroupBox>(ControlOf(parent)),
                           row.At(5, 120, 375, 149).Back(white).Font(8, 0).Edge(thin_border),
                           {.caption = "Расчетные данные"});
  points_ = &Create<THIEditMulti>();
  points_->owner_element = &element;
  points_->inner_container = this;
  // Sized before index 1 is linked below; entry 0 stays unlinked.
  points_->entry_links.resize(2);
  auto* box = group_box->control();
  // diameter caption
  Initialised(Create<THILabel>(box),
              row.At(10, 17, 112, 17).Back(white).Font(8, 1).Edge(thin_border),
              {.caption = "Диаметр коллектора"});
  // Disabled, so the user cannot drag it; entry 1 moves it through SetPosition.
  length_slider = &Initialised(Create<THITrackBar>(box),
                               row.At(10, 100, 300, 30)
                                   .Back(light_blue)
                                   .Font(8, 0)
                                   .Edge(thin_border)
                                   .Enabled(0)
                                   .Cursor(hand_cursor),
                               {.tick_marks = THITrackBar::both,
                                .minimum = facts.length.minimum,
                                .maximum = facts.length.maximum,
                                .position = facts.length.start,
                                .tick_frequency = 10,
                                .page_size = 16});
  // length caption
  Initialised(Create<THILabel>(box),
              row.At(15, 80, 134, 17).Back(white).Font(8, 1).Edge(thin_border),
              {.caption = "Длина коллектора"});
  // metre label
  Initialised(Create<THILabel>(box),
              row.At(360, 110, 12, 17).Back(white).Font(8, 1).Edge(thin_border), {.caption = "м"});
  auto& length_variable = Named(Create<THIGlobalVar>(), "Длина коллектора");
  auto& length_hub = Counted(Create<THIHub>(), 2, 4);
  diameter_digits = &Initialised(
      Create<THILabel>(box),
      row.At(308, 37, 45, 33).Back(white).Font(18, 0).FontColour(blue).Edge(thin_border),
      {.caption = IntToText(facts.diameter.start)});
  diameter_slider = &Initialised(
      Create<THITrackBar>(box),
      row.At(5, 32, 300, 40).Back(white).Font(8, 0).Edge(client_edge).Cursor(hand_cursor),
      {.tick_marks = THITrackBar::bottom_right,
       .minimum = facts.diameter.minimum,
       .maximum = facts.diameter.maximum,
       .position = facts.diameter.start,
       .tick_frequency = 20,
       .page_size = 30});
  auto& diameter_hub = Counted(Create<THIHub>(), 1, 3);
  auto& diameter_variable =
      Named(Create<THIGlobalVar>(), "Диаметр коллектора", IntToText(facts.diameter.start));
  // Bound to the same name as `length_variable`, so the forwarder reads the length that the main
  // container's formula stored.
  auto& length_source =
      Named(Create<THIGlobalVar>(), "Длина коллектора", IntToText(facts.length.start));
  // millimetre label
  Initialised(Create<THILabel>(box),
              row.At(348, 47, 20, 17).Back(white).Font(8, 1).Edge(thin_border), {.caption = "мм"});
  auto& length_forwarder = Create<THIDoData>();
  auto& colouring_host = Create<THIMultiElementEx>(static_cast<TParentControl>(box));
  colouring_host.SetCreateOnDemand(0);
  colouring_host.SetOwnerContainer(this);
  colouring_host.SetOutputCount(5);
  colouring_host.SetDataInputCount(1);
  // The display fills 310 to 360 across: from the length slider's right edge (10 + 300) to the
  // metre label's left edge.
  length_display =
      &Initialised(Create<THIRichEdit>(box),
                   row.At(310, 100, 50, 32).Back(light_blue).Font(18, 1).Edge(thin_border),
                   {.text = "0",
                    .add_at_top = true,
                    .line_break_on_add = true,
                    .scroll_bars = 0,
                    .editable = false,
                    .word_events = false});

  points_->entry_links[1] = Link<&THIDoData::Do>(length_forwarder);
  length_slider->position = Link<&THIHub::Input>(length_hub, 1);
  length_hub.outputs[0] = Link<&THIMultiElementEx::Input>(colouring_host, 0);
  length_hub.outputs[1] = Link<&THIGlobalVar::Set>(length_variable);
  length_hub.outputs[2] = Link<&THIEditMulti::Exit>(*points_, 1);
  diameter_slider->position = Link<&THIHub::Input>(diameter_hub, 0);
  diameter_hub.outputs[0] = Link<&THILabel::SetCaption>(*diameter_digits);
  // Stored before exit 0 fires: the formula in the main container reads this variable, and in the
  // other order it would calculate with the previous diameter.
  diameter_hub.outputs[1] = Link<&THIGlobalVar::Set>(diameter_variable);
  diameter_hub.outputs[2] = Link<&THIEditMulti::Exit>(*points_, 0);
  length_forwarder.out = Link<&THITrackBar::SetPosition>(*length_slider);
  length_forwarder.data = Link<&THIGlobalVar::Value>(length_source);
  colouring_host.outputs[0] = Link<&THIRichEdit::Add>(*length_display);
  colouring_host.outputs[1] = Link<&THIRichEdit::Clear>(*length_display);
  colouring_host.outputs[2] = Link<&THIRichEdit::SetText>(*length_display);
  colouring_host.data_inputs[0] = Link<&THIRichEdit::Text>(*length_display);
  length_display->add_colour = Link<&THIMultiElementEx::Output>(colouring_host, 0);

  // Comes last because the sub-network is built at once (create on demand is 0), so its host's
  // counts and links must be in place by then.
  colouring_host.SetFactory(&MakeSubNetwork<TClassMultiElementEx_14A01B0>);
}
