/*
 * Wires the elements that choose a colour for a length and pass it on with the display's text. An
 * event enters at entry point 0 and a hub spreads it to the limit test, two exits and the text
 * forwarder. The chosen colour stays in a memory that provider point 0 offers to the outside.
 */
#include "calculator/colouring_network.h"

#include <string>

#include "calculator/facts.h"
#include "calculator/rows.h"
#include "network/dodata.h"
#include "network/hub.h"
#include "network/if_else.h"
#include "network/memory.h"

TClassMultiElementEx_14A01B0::TClassMultiElementEx_14A01B0(THIMultiElementEx& element,
                                                           TParentControl, TContainer* owner)
    : TContainer(owner), points_(&Create<THIEditMultiEx>()) {
  points_->owner_element = &element;
  points_->inner_container = this;
  points_->entry_links.resize(1);
  points_->provider_links.resize(1);
  auto& colour_memory = Create<THIMemory>();  // NULL until the first store
  auto& red_forwarder = Create<THIDoData>();
  // As a Windows colour value, 255 is pure red, because red is the low byte; 0 below is black.
  red_forwarder.SetDefaultValue(TextData("255"));
  auto& black_forwarder = Create<THIDoData>();
  black_forwarder.SetDefaultValue(TextData("0"));
  auto& text_forwarder = Create<THIDoData>();
  auto& limit_test = Create<THIIf_else>();
  limit_test.SetComparison(greater_than);  // operand 1 greater than operand 2
  auto& colouring_hub = Counted(Create<THIHub>(), 1, 4);
  auto& limit = Create<THIMemory>();
  // With a range of 1 to 100 the limit is 99, and the strict comparison makes 100 red and leaves
  // 99 black. The limit is read once, when the container is built.
  limit.SetMemoryValue(TextData(IntToText(CalculatorFacts().red_above())));
  auto& red_hub = Counted(Create<THIHub>(), 1, 2);
  auto& black_hub = Counted(Create<THIHub>(), 1, 2);

  points_->entry_links[0] = Link<&THIHub::Input>(colouring_hub);
  points_->provider_links[0] = Link<&THIMemory::MemoryValue>(colour_memory);
  // The output numbers follow the sequence of the work: colour first, the text last.
  colouring_hub.outputs[0] = Link<&THIIf_else::Compare>(limit_test);
  colouring_hub.outputs[1] = Link<&THIEditMultiEx::Exit>(*points_, 1);
  colouring_hub.outputs[2] = Link<&THIEditMultiEx::Exit>(*points_, 2);
  colouring_hub.outputs[3] = Link<&THIDoData::Do>(text_forwarder);
  limit_test.operand2 = Link<&THIMemory::MemoryValue>(limit);
  limit_test.on_true = Link<&THIDoData::Do>(red_forwarder);
  limit_test.on_false = Link<&THIDoData::Do>(black_forwarder);
  red_forwarder.out = Link<&THIHub::Input>(red_hub);
  black_forwarder.out = Link<&THIHub::Input>(black_hub);
  // Both branches store into the same memory, so it holds the latest choice; exits 3 and 4 tell
  // red from black.
  red_hub.outputs[0] = Link<&THIMemory::Store>(colour_memory);
  red_hub.outputs[1] = Link<&THIEditMultiEx::Exit>(*points_, 3);
  black_hub.outputs[0] = Link<&THIMemory::Store>(colour_memory);
  black_hub.outputs[1] = Link<&THIEditMultiEx::Exit>(*points_, 4);
  text_forwarder.out = Link<&THIEditMultiEx::Exit>(*points_, 0);
  // The text is read back through read point 0, not taken from the slider's event.
  text_forwarder.data = Link<&THIEditMultiEx::Read>(*points_, 0);
}
