/*
 * Copies a rectangle of the screen into memory and answers questions from that copy. The
 * constructor does all the capturing; later reads go through the bounds-checked AtOffset, so a
 * change on the screen needs a new Picture. Save encodes the copy as a PNG by hand, while
 * TextColour and SliderThumb scan it pixel by pixel. SliderThumb takes its own picture and turns
 * the place it finds back into screen coordinates.
 */
#include "screen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "find_windows.h"

namespace e2e {

Picture::Picture(const RECT& screen_area)
    : area_(screen_area),
      width_(screen_area.right - screen_area.left),
      height_(screen_area.bottom - screen_area.top) {
  // An empty or inverted area becomes a 0 by 0 picture with no pixels, for which AtOffset gives
  // CLR_INVALID everywhere.
  if (width_ <= 0 || height_ <= 0) {
    width_ = height_ = 0;
    return;
  }
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height_, screen, area_.left, area_.top, SRCCOPY);
  // GDI may batch drawing calls, so the copy must be finished before the bitmap's memory is read
  // directly.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  // Rows of 32-bit pixels have no padding, so one block holds them all. They are copied because
  // the memory goes with the bitmap.
  pixels_.assign(first, first + static_cast<std::size_t>(width_) * height_);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

COLORREF Picture::AtOffset(int dx, int dy) const {
  if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return CLR_INVALID;
  const std::uint32_t p = pixels_[static_cast<std::size_t>(dy) * width_ + dx];
  // Red and blue change places: 0x00FF0000 in the pixels becomes 0x000000FF, which is RGB(255, 0,
  // 0).
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF Picture::At(int x, int y) const {
  return AtOffset(x - area_.left, y - area_.top);
}

namespace {

std::uint32_t Crc(const std::string& bytes) {
  static std::uint32_t table[256];
  // A filled table has a nonzero entry 1, so that entry tells whether the table is built yet.
  if (table[1] == 0)
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Big32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  // The length counts the data alone, but the checksum covers the type as well.
  Big32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  Big32(png, Crc(body));
}

}  // namespace

// An RGB PNG whose image data is stored, not compressed: a zlib stream of stored blocks.
bool Picture::Save(const std::wstring& path) const {
  std::string raw;
  for (int y = 0; y < height_; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width_; ++x) {
      const COLORREF c = AtOffset(x, y);
      raw += static_cast<char>(GetRValue(c));
      raw += static_cast<char>(GetGValue(c));
      raw += static_cast<char>(GetBValue(c));
    }
  }
  std::string zlib = "\x78\x01";
  // A stored block holds at most 65535 bytes: 70000 bytes make one of 65535, marked 0, and a last
  // one of 4465, marked 1. Empty data still gets one block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    zlib += static_cast<char>(n & 0xFF);
    zlib += static_cast<char>(n >> 8);
    // The length is repeated with its bits inverted, low byte first: 4465 (0x1171) is written 71
    // 11 8E EE.
    zlib += static_cast<char>(~n & 0xFF);
    zlib += static_cast<char>((~n >> 8) & 0xFF);
    zlib.append(raw, at, n);
  }
  // The Adler-32 checksum that ends a zlib stream, taken over the raw bytes without the block
  // headers.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Big32(zlib, b << 16 | a);
  std::string header;
  Big32(header, static_cast<std::uint32_t>(width_));
  Big32(header, static_cast<std::uint32_t>(height_));
  // The explicit 5 keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no lace
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", "");
  std::ofstream file(std::filesystem::path(path), std::ios::binary);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

const char* Name(Colour colour) {
  switch (colour) {
    case Colour::black:
      return "black";
    case Colour::red:
      return "red";
    case Colour::other:
      return "another colour";
    default:
      return "none";
  }
}

Colour TextColour(const Picture& picture) {
  std::map<COLORREF, int> counts;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.AtOffset(x, y)];
  // Red is tested first, so it wins when both reach 10. Looking up an absent colour adds a zero
  // count, which alters neither sum below.
  if (counts[length_red] >= 10) return Colour::red;
  if (counts[length_black] >= 10) return Colour::black;
  int background = 0, all = 0;
  for (const auto& [colour, count] : counts) background = std::max(background, count), all += count;
  return all - background >= 10 ? Colour::other : Colour::none;
}

POINT SliderThumb(HWND slider) {
  const RECT area = ClientScreenRect(slider);
  const Picture picture(area);
  const COLORREF background = picture.AtOffset(1, 1);
  std::vector<int> differing(static_cast<std::size_t>(picture.width()));
  int most = 0;
  for (int x = 0; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height(); ++y) differing[x] += picture.AtOffset(x, y) != background;
    most = std::max(most, differing[x]);
  }
  // The thumb is the widest run of columns with nearly the most differing pixels.
  int best_start = 0, best_length = 0;
  for (int x = 0; x < picture.width();) {
    // Three quarters of the most, in whole numbers: with most at 20, a column of 15 counts and one
    // of 14 does not.
    if (differing[x] * 4 < most * 3) {
      ++x;
      continue;
    }
    int end = x;
    while (end < picture.width() && differing[end] * 4 >= most * 3) ++end;
    // Only a longer run replaces the best, so the leftmost of equal runs stays.
    if (end - x > best_length) best_start = x, best_length = end - x;
    x = end;
  }
  // Rows: the middle of the thumb's column.
  int top = -1, bottom = -1;
  const int column = best_start + best_length / 2;
  for (int y = 0; y < picture.height(); ++y)
    if (picture.AtOffset(column, y) != background) {
      if (top < 0) top = y;
      bottom = y;
    }
  return {area.left + column, area.top + (top + bottom) / 2};
}

}  // namespace e2e
