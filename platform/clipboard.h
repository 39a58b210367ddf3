// The clipboard.
#pragma once

#include <string_view>

#include "platform/handles.h"

namespace platform {

// Puts a text on the clipboard as Unicode text. Another program may hold the clipboard open for
// a moment: it is tried again a few times over about a quarter of a second. False when it stays
// busy, or the clipboard cannot be had. Tests replace the pause (platform/test_seams.h).
bool CopyToClipboard(std::string_view cp1251, TWindowHandle owner);

}  // namespace platform
