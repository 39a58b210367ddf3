// THIMemory: keeps the last value it was given and answers it to data reads.
#pragma once

#include <utility>

#include "network/link.h"

class THIMemory : public TElement {
 public:
  // Setting `memory value`: the initial value, and the kept value until the first store.
  void SetMemoryValue(const TData& v) {
    initial_value = v;
    kept_value = v;
  }

  // Event input `store`: keeps `memory input`, else the incoming value, and sends it on `stored`.
  void Store(TData& value, std::uint16_t) {
    TData v = PullValue(value, memory_input);
    if (Faulted()) return;  // a formula's read ends here: nothing kept, nothing sent
    kept_value = std::move(v);
    ForwardCopy(value, kept_value, stored);
  }
  // Data output `memory value`.
  void MemoryValue(TData& value, std::uint16_t) { value = kept_value; }

  TData kept_value;
  TData initial_value;
  TLinkRec stored;
  TLinkRec memory_input;
};
