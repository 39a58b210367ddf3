// The display's scale. Every place, size and offset the program states is given at 96 dots per
// inch and scaled to the dots per inch of the window it is used in when the window is made.
#pragma once

#include "platform/handles.h"

namespace platform {

// The system's dots per inch (vertical pixels per inch of the screen), read once and kept.
int ScreenDpi();
// The dots per inch of a window: its screen's where the system scales per screen, the
// system's otherwise.
int WindowDpi(TWindowHandle window);
// A length given at 96 dots per inch, at `dpi`: value * dpi / 96, rounded.
int ScaledBy(int value, int dpi);
// The character height (negative) for a size in points: -((size * dpi + 36) div 72), at the
// screen's dpi or at a given one.
int CharacterHeight(int size_points);
int CharacterHeightAt(int size_points, int dpi);

}  // namespace platform
