// Font descriptions and the system fonts made from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/handles.h"

namespace platform {

// A font description; a control turns it into a system font when it is given one.
class TFont {
 public:
  static constexpr std::size_t max_name_length = 31;

  void SetColor(std::uint32_t colour_value) { color_ = colour_value; }
  // Bit 1 bold (raises the weight to 700; without it a weight of 700 or more falls to 0),
  // 2 italic, 4 underline, 8 strike-out; other bits are ignored. An equal style changes nothing.
  void SetStyle(std::uint8_t style);
  // cp1251; at most 31 characters are kept.
  void SetName(std::string_view name);
  // A character height in pixels, kept at every scale.
  void SetHeight(int height) { height_ = height, points_ = 0; }
  // A size in points: the height at the screen's dots per inch, and at a window's own wherever
  // a window takes the font (see AtDpi).
  void SetSize(int points);
  void SetWeight(int weight) { weight_ = weight; }
  void SetCharset(std::uint8_t charset) { charset_ = charset; }

  std::uint32_t color() const { return color_; }
  std::uint8_t style() const { return style_; }
  const std::wstring& name() const { return name_; }
  int height() const { return height_; }
  int weight() const { return weight_; }
  std::uint8_t charset() const { return charset_; }
  int points() const { return points_; }
  // The height at `dpi`: from the size in points, or the height in pixels as it is.
  int HeightAt(int dpi) const;
  // Takes the height at `dpi`.
  void TakeDpi(int dpi) { height_ = HeightAt(dpi); }
  bool operator==(const TFont&) const = default;

 private:
  std::uint32_t color_ = 0x80000008;  // window text: a font never given a colour
  std::uint8_t style_ = 0;
  std::wstring name_ = L"MS Sans Serif";
  int height_ = -11;
  int points_ = 0;  // 0: the height is in pixels
  int weight_ = 0;
  std::uint8_t charset_ = 1;
};

// The system font of a font description at `dpi`, one for each distinct font, shared by
// everything drawn in it: made when it is first taken, deleted when the last one that took it
// gives it back, so that fonts of a scale that no window has any more do not stay.
HFONT__* TakeFont(const TFont& font, int dpi);
void GiveBackFont(HFONT__* font);

}  // namespace platform
