// Reading the screen: a piece of it as it was when taken, the colour of a text in it and a
// slider's thumb found on it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A piece of the screen as it was when it was taken.
class Picture {
 public:
  explicit Picture(const RECT& screen_area);
  int width() const { return width_; }
  int height() const { return height_; }
  // The colour at a screen point inside the area, as 0x00BBGGRR.
  COLORREF At(int x, int y) const;
  COLORREF AtOffset(int dx, int dy) const;
  // Writes the picture as a PNG file.
  bool Save(const std::wstring& path) const;

 private:
  RECT area_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, top row first
};

// A colour as it is seen on the screen.
enum class Colour { none, black, red };
const char* Name(Colour colour);
// The colour of the text in a part of the screen (light backgrounds): red when there are red
// pixels, else black when there are dark ones.
Colour TextColour(const Picture& picture);

// The thumb of a horizontal slider, found on the screen: the columns that differ most from
// the slider's background.
POINT SliderThumb(HWND slider);

}  // namespace e2e
