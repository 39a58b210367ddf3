// Fonts and colours: system colours through their index, character heights at a scale, style
// bits and weight, face names.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/colour.h"
#include "platform/display.h"
#include "platform/win32.h"

namespace {

TEST(PlatformColour, SystemColoursResolveThroughTheirIndex) {
  struct Case {
    std::uint32_t value;
    std::uint32_t rgb;
  } cases[] = {
      {0xFFFFFF, 0xFFFFFF},
      {0xF0CAA6, 0xF0CAA6},
      {0xFF000005, GetSysColor(COLOR_WINDOW)},
      {0x8000000F, GetSysColor(COLOR_BTNFACE)},
      {0xFFFF0013, GetSysColor(COLOR_INACTIVECAPTIONTEXT)},  // only the low byte counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(platform::ResolveColor(c.value), c.rgb);
  }
}

TEST(PlatformFont, CharacterHeightFollowsTheScreenDpi) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(platform::ScreenDpi(), dpi);
  for (int size : {4, 8, 10, 0, 255}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(platform::CharacterHeight(size), -((size * dpi + 36) / 72));
  }
  struct Case {
    int size;
    int dpi;
    int height;
  } cases[] = {
      {8, 96, -11},  {10, 96, -13},  {4, 96, -5},
      {8, 120, -13}, {10, 120, -17}, {0, 96, 0},  // 36 div 72 truncates to 0
      {1, 36, -1},                                // exactly half rounds up through the +36
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " pt at " << c.dpi << " dpi");
    EXPECT_EQ(platform::CharacterHeightAt(c.size, c.dpi), c.height);
  }
}

TEST(PlatformFont, StyleBitsAndWeight) {
  struct Case {
    int weight_before;
    std::uint8_t style_before;
    std::uint8_t style;
    int weight_after;
  } cases[] = {
      {0, 0, 1, 700},    {400, 0, 1, 700}, {800, 0, 1, 800},  // bold never lowers a heavier weight
      {700, 1, 2, 0},     // without bold a bold weight falls to normal
      {900, 0, 4, 0},     //
      {500, 0, 2, 500},   // a weight below bold stays
      {400, 1, 1, 400},   // an equal style changes nothing
      {0, 0, 0x31, 700},  // bits above 8 are ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight_before << "/" << int{c.style});
    platform::TFont font;
    font.SetStyle(c.style_before);
    font.SetWeight(c.weight_before);
    font.SetStyle(c.style);
    EXPECT_EQ(font.weight(), c.weight_after);
    EXPECT_EQ(font.style(), c.style & 0x0F);
  }
}

TEST(PlatformFont, FaceNameIsCutTo31Characters) {
  platform::TFont font;
  font.SetName(std::string(40, 'x'));
  EXPECT_EQ(font.name(), std::wstring(31, L'x'));
  font.SetName("Шрифт");
  EXPECT_EQ(font.name(), L"Шрифт");
}

}  // namespace
