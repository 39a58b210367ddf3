/*
 * Resolves colour values when drawing: 0x8000000F gives system colour 15, 0x000000FF stays red.
 */
#include "platform/colour.h"

#include "platform/internal.h"

namespace platform {

std::uint32_t ResolveColor(std::uint32_t colour_value) {
  if ((colour_value & 0x80000000u) != 0) return GetSysColor(static_cast<int>(colour_value & 0xFF));
  return colour_value;
}

}  // namespace platform
