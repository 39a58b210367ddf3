// THIIndexToChanel: sends a value on the one of its numbered outputs that an index chooses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "network/link.h"

class THIIndexToChanel : public TElement {
 public:
  void SetChannelCount(std::int32_t count) {
    channel_count = count;
    channel.assign(static_cast<std::size_t>(std::max(count, 0)), TLinkRec{});
  }
  void SetDefaultValue(const TData& v) { default_value = v; }

  // Event input `do`: the index comes from `index` or else from the incoming value (using it
  // up), the value sent from `data`, `default value`, or what is left of the incoming value.
  void Do(TData& value, std::uint16_t) {
    const std::int32_t i = PullInteger(value, index, 0);
    const TData r = PullValue(value, data, &default_value);
    value = r;
    if (i >= 0 && i < channel_count) Forward(value, channel[static_cast<std::size_t>(i)]);
  }

  std::int32_t channel_count = 0;
  TData default_value;
  TLinkRec data;
  TLinkRec index;
  std::vector<TLinkRec> channel;
};
