// Colour values.
#pragma once

#include <cstdint>

namespace platform {

// A colour value: 0x00BBGGRR, or negative with a system colour index in the low byte.
std::uint32_t ResolveColor(std::uint32_t colour_value);

}  // namespace platform
