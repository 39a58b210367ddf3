// A canvas for the owner-drawing tests: a 32-bit picture in memory that a drawing routine
// paints into and the test reads pixel by pixel. With VELMATOR_SAVE_DRAWINGS set to a folder,
// each canvas can be saved there as a .bmp to be looked at.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/control.h"
#include "platform/win32.h"

namespace win_test {

class TCanvas {
 public:
  TCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    before_ = SelectObject(dc_, bitmap_);
    Fill(RGB(255, 0, 255));  // what no drawing paints
  }
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas() {
    SelectObject(dc_, before_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  HDC dc() const { return dc_; }
  platform::TRect area() const { return {0, 0, width_, height_}; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(COLORREF colour) {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i)
      bits_[i] = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
  }
  COLORREF Pixel(int x, int y) const {
    GdiFlush();
    const std::uint32_t p = bits_[y * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  int Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += Pixel(x, y) == colour;
    return n;
  }
  // The smallest rectangle holding every pixel of `colour`; empty (right < left) when none.
  RECT Bounds(COLORREF colour) const {
    RECT r{width_, height_, -1, -1};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Pixel(x, y) == colour) {
          r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x), r.bottom = std::max<LONG>(r.bottom, y);
        }
    return r;
  }

  void SaveAs(const std::string& name) const {
    const char* folder = std::getenv("VELMATOR_SAVE_DRAWINGS");
    if (folder == nullptr || *folder == '\0') return;
    GdiFlush();
    const std::string path = std::string(folder) + "/" + name + ".bmp";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return;
    const DWORD size = static_cast<DWORD>(width_ * height_ * 4);
    BITMAPFILEHEADER file{0x4D42, 14 + 40 + size, 0, 0, 14 + 40};
    BITMAPINFOHEADER info{sizeof info, width_, -height_, 1, 32, BI_RGB, size, 0, 0, 0, 0};
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(bits_, size, 1, out);
    std::fclose(out);
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ before_;
  std::uint32_t* bits_ = nullptr;
};

}  // namespace win_test
