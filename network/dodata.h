// THIDoData: on an event, sends the value of its data input, or its own default value.
#pragma once

#include "network/link.h"

class THIDoData : public TElement {
 public:
  void SetDefaultValue(const TData& v) { default_value = v; }

  // Event input `do`: the incoming value is never sent on; `data`, else `default value`, is.
  void Do(TData& value, std::uint16_t) {
    SetNull(value);
    const TData r = PullValue(value, data, &default_value);
    ForwardCopy(value, r, out);
  }

  TData default_value;
  TLinkRec data;
  TLinkRec out;
};
