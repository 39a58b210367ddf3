#include <vector>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/resources.h"
#include "platform/win32.h"

namespace platform {

void TFont::SetStyle(std::uint8_t style) {
  style &= 0x0F;
  if (style == style_) return;
  style_ = style;
  if ((style & 1) != 0) {
    if (weight_ < FW_BOLD) weight_ = FW_BOLD;
  } else if (weight_ >= FW_BOLD) {
    weight_ = 0;
  }
}

void TFont::SetSize(int points) {
  points_ = points;
  height_ = CharacterHeight(points);
}

TFont TFont::AtDpi(int dpi) const {
  TFont font = *this;
  if (points_ != 0) font.height_ = CharacterHeightAt(points_, dpi);
  return font;
}

void TFont::SetName(std::string_view name) {
  name_ = ToWide(name.substr(0, max_name_length));
}

TIconHandle LoadIconResource(std::string_view name) {
  const std::wstring wide = ToWide(name);
  return LoadIconW(GetModuleHandleW(nullptr), wide.c_str());
}

}  // namespace platform

namespace platform {

HFONT SharedFont(const TFont& font) {
  struct TMade {
    TFont font;
    HFONT handle;
  };
  static std::vector<TMade> made;
  TFont key = font;
  key.SetColor(0);  // the colour is no part of the system font
  for (const TMade& m : made)
    if (m.font == key) return m.handle;
  LOGFONTW lf{};
  lf.lfHeight = font.height();
  lf.lfWeight = font.weight();
  lf.lfItalic = (font.style() & 2) != 0;
  lf.lfUnderline = (font.style() & 4) != 0;
  lf.lfStrikeOut = (font.style() & 8) != 0;
  lf.lfCharSet = font.charset();
  font.name().copy(lf.lfFaceName, LF_FACESIZE - 1);
  made.push_back({key, CreateFontIndirectW(&lf)});
  return made.back().handle;
}

}  // namespace platform
