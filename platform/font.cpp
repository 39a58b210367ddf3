#include "platform/font.h"

#include <cstring>

#include "platform/display.h"
#include "platform/internal.h"
#include "platform/resources.h"
#include "platform/text.h"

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

int TFont::HeightAt(int dpi) const {
  return points_ != 0 ? CharacterHeightAt(points_, dpi) : height_;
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

HFONT SharedFont(const TFont& font, int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = font.HeightAt(dpi);
  lf.lfWeight = font.weight();
  lf.lfItalic = (font.style() & 2) != 0;
  lf.lfUnderline = (font.style() & 4) != 0;
  lf.lfStrikeOut = (font.style() & 8) != 0;
  lf.lfCharSet = font.charset();
  font.name().copy(lf.lfFaceName, LF_FACESIZE - 1);
  // The program uses a handful of fonts at each scale; beyond this many, each is made anew.
  struct TMade {
    LOGFONTW lf;
    HFONT handle;
  };
  constexpr std::size_t most = 32;
  static TMade* const made = new TMade[most];  // on the heap: the file carries no room for it
  static std::size_t count = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (std::memcmp(&made[i].lf, &lf, sizeof lf) == 0) return made[i].handle;
  HFONT handle = CreateFontIndirectW(&lf);
  if (count < most) made[count++] = {lf, handle};
  return handle;
}

}  // namespace platform
