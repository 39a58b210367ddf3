// The hub: one event in, the same event out on every output, in ascending order.
#pragma once

#include <vector>

#include "network/link.h"

class THIHub : public TElement {
 public:
  void SetOutputCount(std::uint8_t count) {
    output_count = count;
    outputs.assign(count, TLinkRec{});
  }
  void SetInputCount(std::uint8_t count) { input_count = count; }

  // Every input alike: each output gets its own copy and is followed to its end before the next.
  void Input(TData& value, std::uint16_t) {
    for (std::size_t i = 0; i < output_count; ++i) FireCopy(outputs[i], value);
  }

  std::uint8_t output_count = 0;
  std::uint8_t input_count = 0;  // stored, never read
  std::vector<TLinkRec> outputs;
};
