#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/resources.h"
#include "platform/test_seams.h"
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
namespace {
struct TShared {
  LOGFONTW lf;
  HFONT handle;
  int takers;
};
std::vector<TShared>& Shared() {
  static auto* const shared = new std::vector<TShared>;  // never destroyed: fonts outlive it
  return *shared;
}
}  // namespace

HFONT TakeFont(const TFont& font, int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = font.HeightAt(dpi);
  lf.lfWeight = font.weight();
  lf.lfItalic = (font.style() & 2) != 0;
  lf.lfUnderline = (font.style() & 4) != 0;
  lf.lfStrikeOut = (font.style() & 8) != 0;
  lf.lfCharSet = font.charset();
  font.name().copy(lf.lfFaceName, LF_FACESIZE - 1);
  for (TShared& s : Shared())
    if (std::memcmp(&s.lf, &lf, sizeof lf) == 0) {
      ++s.takers;
      return s.handle;
    }
  HFONT handle = CreateFontIndirectW(&lf);
  if (handle != nullptr) Shared().push_back({lf, handle, 1});
  return handle;
}

void GiveBackFont(HFONT font) {
  auto& shared = Shared();
  const auto found = std::find_if(shared.begin(), shared.end(),
                                  [font](const TShared& s) { return s.handle == font; });
  if (found == shared.end() || --found->takers > 0) return;
  DeleteObject(font);
  shared.erase(found);
}

std::size_t test_seams::SharedFontCount() {
  return Shared().size();
}

}  // namespace platform
