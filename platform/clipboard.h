// The clipboard.
#pragma once

#include <string_view>

#include "platform/handles.h"

namespace platform {

// Puts a text on the clipboard as Unicode text; false when the clipboard cannot be had.
bool CopyToClipboard(std::string_view cp1251, TWindowHandle owner);

}  // namespace platform
