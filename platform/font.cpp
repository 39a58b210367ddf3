#include "platform/font.h"

#include <cstring>

#include "platform/display.h"
#include "platform/internal.h"
#include "platform/resources.h"
#include "platform/test_seams.h"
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
namespace {
// A font in use: the program uses a handful at each scale, a few scales at once. A font beyond
// this many is unshared: its one taker gives it back, and it is deleted then.
struct TShared {
  LOGFONTW lf;
  HFONT handle;  // null: a free place
  int takers;
};
constexpr int most_shared = 32;
TShared* Shared() {
  static TShared* const shared = new TShared[most_shared]();  // on the heap: no room in the file
  return shared;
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
  TShared* const shared = Shared();
  TShared* free = nullptr;
  for (int i = 0; i < most_shared; ++i) {
    TShared& s = shared[i];
    if (s.handle == nullptr) {
      if (free == nullptr) free = &s;
    } else if (std::memcmp(&s.lf, &lf, sizeof lf) == 0) {
      ++s.takers;
      return s.handle;
    }
  }
  HFONT handle = CreateFontIndirectW(&lf);
  if (free != nullptr) *free = {lf, handle, 1};
  return handle;
}

void GiveBackFont(HFONT font) {
  TShared* const shared = Shared();
  for (int i = 0; i < most_shared; ++i)
    if (shared[i].handle == font) {
      if (--shared[i].takers > 0) return;
      shared[i].handle = nullptr;
      break;
    }
  DeleteObject(font);
}

}  // namespace platform

std::size_t test_seams::SharedFontCount() {
  std::size_t count = 0;
  for (int i = 0; i < platform::most_shared; ++i) count += platform::Shared()[i].handle != nullptr;
  return count;
}
