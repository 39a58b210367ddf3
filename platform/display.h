// The display's scale.
#pragma once

namespace platform {

// Vertical pixels per inch of the screen, read once and kept.
int ScreenDpi();
// The character height (negative) for a size in points: -((size * dpi + 36) div 72), at the
// screen's dpi or at a given one.
int CharacterHeight(int size_points);
int CharacterHeightAt(int size_points, int dpi);

}  // namespace platform
