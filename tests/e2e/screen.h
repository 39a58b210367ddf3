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
enum class Colour { none, black, red, other };
const char* Name(Colour colour);
// The length's red and black. Wine draws the inside of each stroke exactly in the text's colour
// and blends only its edges with the background, so they are read with no tolerance: a colour a
// step away is another one.
constexpr COLORREF length_red = RGB(255, 0, 0), length_black = RGB(0, 0, 0);
// The colour of the text in a part of the screen: red, else black, when 10 pixels are exactly
// that colour; another colour when 10 pixels differ from the background (the commonest colour)
// and neither holds; none when there is no text.
Colour TextColour(const Picture& picture);

// The thumb of a horizontal slider, found on the screen: the columns that differ most from
// the slider's background.
POINT SliderThumb(HWND slider);

}  // namespace e2e
