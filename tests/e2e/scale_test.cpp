// End-to-end tests of the display scale: the calculator as it stands at the scale the Wine
// prefix runs at (LogPixels 96, 120, 144, 168, 192 or 240; see CMakeLists.txt), its client area
// and each control at its place and size scaled from 96 dpi, each caption wholly beside its
// neighbours, the length wholly seen, a few rows of the calculator's table with the lengths they
// give at 96 dpi, the chosen menu entry's frame and embossed text at the scale, and the texts as
// high on the screen as their sizes make them at that scale.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A window's rectangle in its parent's client area (the screen for a top-level window).
RECT InParent(HWND window) {
  RECT r = ScreenRect(window);
  if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0)
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " +
         std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
}

// The static control below `parent` that shows `caption`.
HWND Label(HWND parent, const std::wstring& caption) {
  for (HWND c : Descendants(parent)) {
    std::wstring kind = ClassOf(c);
    for (wchar_t& k : kind) k = static_cast<wchar_t>(towlower(k));
    if (Caption(c) == caption && kind.find(L"static") != std::wstring::npos) return c;
  }
  return nullptr;
}

bool Ink(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  return (r > 170 && g < 100 && b < 100) || (r < 80 && g < 80 && b < 80);
}

// The length as a person sees it in the display: the number of glyphs (runs of columns with
// text in them) and whether any of the text touches the display's edge, where it would be cut.
struct SeenText {
  int glyphs = 0;
  bool at_edge = false;
};
SeenText Seen(HWND display) {
  const Picture picture(ClientScreenRect(display));
  SeenText seen;
  bool in_glyph = false;
  for (int x = 0; x < picture.width(); ++x) {
    bool column = false;
    for (int y = 0; y < picture.height(); ++y) {
      if (!Ink(picture.AtOffset(x, y))) continue;
      column = true;
      if (x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1)
        seen.at_edge = true;
    }
    if (column && !in_glyph) ++seen.glyphs;
    in_glyph = column;
  }
  return seen;
}

class ScaleTest : public CalculatorRun {
 protected:
  void SetUp() override {
    // A prefix that did not take its scale would pass for 96 dpi.
    if (const char* wanted = std::getenv("VELMATOR_E2E_DPI")) {
      ASSERT_EQ(dpi, std::atoi(wanted)) << "the prefix runs at another scale";
    }
    CalculatorRun::SetUp();
  }
  int S(int length) const { return MulDiv(length, dpi, 96); }

  const int dpi = ScreenDpi();
};

TEST_F(ScaleTest, EveryControlStandsAtItsPlaceAndSizeScaledFrom96Dpi) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
  {
    // The main window: 400 x 327 at 96 dpi outside, its client area that of 96 dpi scaled, in
    // the frame, title bar and menu bar that the system draws at this scale.
    SCOPED_TRACE("main window");
    const auto style = static_cast<DWORD>(GetWindowLongW(calc.main, GWL_STYLE));
    const auto ex_style = static_cast<DWORD>(GetWindowLongW(calc.main, GWL_EXSTYLE));
    RECT frame_96{}, frame{};
    AdjustWindowRectExForDpi(&frame_96, style, TRUE, ex_style, 96);
    AdjustWindowRectExForDpi(&frame, style, TRUE, ex_style, static_cast<UINT>(dpi));
    const int client_width = S(400 - (frame_96.right - frame_96.left));
    const int client_height = S(327 - (frame_96.bottom - frame_96.top));
    RECT client{};
    GetClientRect(calc.main, &client);
    EXPECT_EQ(client.right, client_width);
    EXPECT_EQ(client.bottom, client_height);
    const RECT r = InParent(calc.main);
    EXPECT_EQ(Show(r), Show({S(20), S(105), S(20) + client_width + frame.right - frame.left,
                             S(105) + client_height + frame.bottom - frame.top}));
  }
  const struct {
    const char* name;
    HWND window;
    RECT at_96;  // left, top, width, height in the parent's client area; a size of 0: fitted
  } controls[] = {
      {"input group", calc.input_group, {5, 10, 375, 77}},
      {"flow edit", calc.flow, {220, 40, 120, 20}},
      // Closed, as high as the flow edit beside it: 20 pixels at 96 dpi, like every length.
      {"category box", calc.category, {15, 40, 120, 20}},
      {"web button", calc.web, {7, 92, 370, 25}},
      {"result group", calc.result_group, {5, 120, 375, 149}},
      {"diameter slider", calc.diameter, {5, 32, 300, 40}},
      {"length slider", calc.length, {10, 100, 300, 30}},
      {"length display", calc.display, {310, 100, 50, 32}},
      {"diameter digits", calc.digits, {308, 37, 0, 0}},
      {"flow caption", Label(calc.main, L"Расход газа, нм3/час"), {220, 20, 0, 0}},
      {"pressure caption", Label(calc.main, L"Давление газа"), {15, 20, 0, 0}},
      {"diameter caption", Label(calc.main, L"Диаметр коллектора"), {10, 17, 0, 0}},
      {"length caption", Label(calc.main, L"Длина коллектора"), {15, 80, 0, 0}},
      {"millimetres", Label(calc.main, L"мм"), {348, 47, 0, 0}},
      {"metres", Label(calc.main, L"м"), {360, 110, 0, 0}},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.window, nullptr);
    const RECT r = InParent(c.window);
    RECT wanted{S(c.at_96.left), S(c.at_96.top), r.right, r.bottom};
    // The edges scale, so that controls meeting at 96 dpi meet at every scale.
    if (c.at_96.right != 0) wanted.right = S(c.at_96.left + c.at_96.right);
    if (c.at_96.bottom != 0) wanted.bottom = S(c.at_96.top + c.at_96.bottom);
    EXPECT_EQ(Show(r), Show(wanted));
    // Nothing of it is cut by its parent.
    if (GetWindowLongW(c.window, GWL_STYLE) & WS_CHILD) {
      RECT client{};
      GetClientRect(GetParent(c.window), &client);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
          << Show(r) << " in " << Show(client);
    }
  }
}

// Where what a control shows ends on the screen: for a caption, its text's last column on its
// white ground (the window may reach under its neighbour, which covers it); for any other
// control, its window.
int ShownRight(HWND window) {
  std::wstring kind = ClassOf(window);
  for (wchar_t& k : kind) k = static_cast<wchar_t>(towlower(k));
  const RECT r = ScreenRect(window);
  if (kind.find(L"static") == std::wstring::npos) return r.right;
  const RECT client = ClientScreenRect(window);
  const Picture picture(client);
  for (int x = picture.width() - 1; x >= 0; --x)
    for (int y = 0; y < picture.height(); ++y) {
      const COLORREF c = picture.AtOffset(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 600) return client.left + x + 1;
    }
  return client.left;
}

// A caption fitted to its text in a font grown with the scale still ends before what stands
// right of it.
TEST_F(ScaleTest, EachCaptionFitsBesideItsNeighbour) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
  const struct {
    const char* name;
    HWND left, right;
  } pairs[] = {
      {"pressure caption, flow caption", Label(calc.main, L"Давление газа"),
       Label(calc.main, L"Расход газа, нм3/час")},
      {"category box, flow edit", calc.category, calc.flow},
      {"diameter slider, digits", calc.diameter, calc.digits},
      {"digits, millimetres", calc.digits, Label(calc.main, L"мм")},
      {"length slider, display", calc.length, calc.display},
      {"display, metres", calc.display, Label(calc.main, L"м")},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(p.left != nullptr && p.right != nullptr);
    const RECT left = ScreenRect(p.left), right = ScreenRect(p.right);
    EXPECT_LE(ShownRight(p.left), right.left) << Show(left) << " runs into " << Show(right);
  }
}

TEST_F(ScaleTest, TheLengthIsWhollySeenAndAFewRowsGiveTheLengthsOf96Dpi) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
  const struct {
    const wchar_t* flow;
    int category;
    int diameter;
    const char* shown;
  } rows[] = {
      {L"1100", 0, 200, "58 black"},
      {L"1100", 0, 153, "100 red"},
      {L"1100", 1, 800, "2 black"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Narrow(row.flow) + " " + std::to_string(row.category) + " " +
                 std::to_string(row.diameter));
    if (calc.FlowText() != row.flow) {
      ASSERT_TRUE(act::EnterFlow(calc, row.flow));
    }
    if (calc.CategoryIndex() != row.category) {
      ASSERT_TRUE(act::PickCategory(calc, row.category));
    }
    if (calc.Diameter() != row.diameter) {
      ASSERT_TRUE(act::KeyDiameter(calc, row.diameter));
    }
    const std::string shown = row.shown;
    const std::string digits = shown.substr(0, shown.find(' '));
    EXPECT_TRUE(WaitUntil(calc.main, [&] {
      return Narrow(calc.ShownLength()) + " " + Name(calc.LengthColour()) == shown;
    })) << Narrow(calc.ShownLength());
    const SeenText seen = Seen(calc.display);
    EXPECT_EQ(seen.glyphs, static_cast<int>(digits.size())) << "digits seen of " << digits;
    EXPECT_FALSE(seen.at_edge) << "the length is cut by the display's edge";
  }
  EXPECT_TRUE(Picture(ScreenRect(calc.main))
                  .Save(Paths().pictures + L"\\scale-" + std::to_wstring(dpi) + L".png"));
}

// The height of the ink of the first line in a picture: from its first row with text in it to
// the last one before a row without.
int FirstLineInk(const Picture& picture) {
  int first = -1, last = -1;
  for (int y = 0; y < picture.height() && (last < 0 || last == y - 1); ++y) {
    bool ink = false;
    for (int x = 0; x < picture.width() && !ink; ++x) ink = Ink(picture.AtOffset(x, y));
    if (ink && first < 0) first = y;
    if (ink) last = y;
  }
  return first < 0 ? 0 : last - first + 1;
}

// The same for `text` written by the system in the display's font (MS Sans Serif, 18 points,
// bold) at `dpi`.
int InkOfDisplayFont(const wchar_t* text, int dpi) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 600, 300);
  ReleaseDC(nullptr, screen);
  HGDIOBJ canvas_before = SelectObject(dc, canvas);
  const RECT all{0, 0, 600, 300};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HFONT font = CreateFontW(-((18 * dpi + 36) / 72), 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 0,
                           L"MS Sans Serif");
  HGDIOBJ font_before = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 0, 0, text, static_cast<int>(wcslen(text)));
  int first = -1, last = -1;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 600; ++x)
      if (Ink(GetPixel(dc, x, y))) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  SelectObject(dc, font_before);
  DeleteObject(font);
  SelectObject(dc, canvas_before);
  DeleteObject(canvas);
  DeleteDC(dc);
  return first < 0 ? 0 : last - first + 1;
}

// The length's line is as high on the screen as its font makes it at the scale: at the start and
// after the next length, which the display takes in the same size.
TEST_F(ScaleTest, TheLengthsLineIsAsHighAsItsFontAtTheScale) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
  const struct {
    int diameter;
    const char* shown;
    const wchar_t* digits;
  } lengths[] = {{200, "58 black", L"58"}, {153, "100 red", L"100"}};
  for (const auto& length : lengths) {
    SCOPED_TRACE(length.shown);
    if (calc.Diameter() != length.diameter) {
      ASSERT_TRUE(act::KeyDiameter(calc, length.diameter));
    }
    EXPECT_TRUE(WaitUntil(calc.main, [&] { return Shown() == length.shown; })) << Shown();
    const int wanted = InkOfDisplayFont(length.digits, dpi);
    int seen = 0;
    EXPECT_TRUE(WaitUntil(calc.main,
                          [&] {
                            seen = FirstLineInk(Picture(ClientScreenRect(calc.display)));
                            return seen == wanted;
                          }))
        << seen << " pixels high, not " << wanted;
  }
}

// The frame of the chosen entry and the light copy of its text below and right of it: 1 pixel at
// 96 dpi, scaled like every length and never less than 1 (Wine draws the bar at the scale).
TEST_F(ScaleTest, TheChosenMenuEntrysFrameAndEmbossingScale) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
  constexpr COLORREF frame = RGB(16, 52, 90);  // the embossing colour is RGB(246, 249, 253)
  const int line = std::max(1, S(1));
  // F10 lights the first entry as chosen.
  bool entered = false;
  for (int tries = 0; tries < 3 && !entered; ++tries) {
    LeaveMenu(calc.main);
    input::Key(VK_F10);
    entered = WaitFor(
        calc.main, "the menu bar entered by F10", [&] { return InMenuMode(calc.main); },
        [&] { return Situation(calc.main); });
  }
  ASSERT_TRUE(entered);
  // The bar lies between the title bar and the client area.
  const RECT window = ScreenRect(calc.main), client = ClientScreenRect(calc.main);
  RECT bounds{};
  bool drawn = WaitUntil(
      calc.main,
      [&] {
        const Picture bar({client.left, window.top, client.right, client.top});
        RECT found{bar.width(), bar.height(), -1, -1};
        for (int y = 0; y < bar.height(); ++y)
          for (int x = 0; x < bar.width(); ++x)
            if (bar.AtOffset(x, y) == frame) {
              found.left = std::min<LONG>(found.left, x), found.top = std::min<LONG>(found.top, y);
              found.right = std::max<LONG>(found.right, x + 1);
              found.bottom = std::max<LONG>(found.bottom, y + 1);
            }
        bounds = found;
        return found.right > found.left;
      },
      3000);
  const Picture bar({client.left, window.top, client.right, client.top});
  EXPECT_TRUE(bar.Save(Paths().pictures + L"\\menu-" + std::to_wstring(dpi) + L".png"));
  LeaveMenu(calc.main);
  ASSERT_TRUE(drawn) << "no chosen entry in its frame";
  // Rows of the frame down the middle, columns in from the right.
  const int middle = (bounds.left + bounds.right) / 2, centre = (bounds.top + bounds.bottom) / 2;
  int rows = 0, columns = 0;
  while (rows < 10 && bar.AtOffset(middle, bounds.top + rows) == frame) ++rows;
  while (columns < 10 && bar.AtOffset(bounds.right - 1 - columns, centre) == frame) ++columns;
  EXPECT_EQ(rows, line);
  EXPECT_EQ(columns, line);
  // The light copy lies below and right of the text by the offset: of the shifts, it is the one
  // after which the most nearly white pixels have the text's dark ones above and left of them
  // (the small text of low scales is smoothed, so no pixel need be quite black or white).
  const auto dark = [&](int x, int y) {
    const COLORREF c = bar.AtOffset(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 400;
  };
  const auto whitish = [&](int x, int y) {
    const COLORREF c = bar.AtOffset(x, y);
    return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) >= 236;
  };
  int best = 0, best_count = 0;
  for (int shift = 1; shift <= 5; ++shift) {
    int count = 0;
    for (int y = bounds.top + line + shift; y < bounds.bottom - line; ++y)
      for (int x = bounds.left + line + shift; x < bounds.right - line; ++x)
        count += whitish(x, y) && dark(x - shift, y - shift);
    if (count > best_count) best = shift, best_count = count;
  }
  EXPECT_GT(best_count, 5) << "no light copy of the text seen";
  EXPECT_EQ(best, line) << "the light copy's offset";
}

// The height of a text: the rows that hold ink, pixels well darker than the ground (the top
// left pixel). Smoothed edges count where they are more ink than ground, on the screen and in
// the drawing below alike.
int InkRows(int width, int height, const std::function<COLORREF(int, int)>& at) {
  const auto light = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  const int ground = light(at(0, 0));
  int top = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (light(at(x, y)) * 4 < ground * 3) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

int SeenInkRows(const RECT& screen_area) {
  const Picture picture(screen_area);
  return InkRows(picture.width(), picture.height(),
                 [&](int x, int y) { return picture.AtOffset(x, y); });
}

// The same text drawn by this process, black on white, in the face and size the calculator asks
// for, at `dpi`: the height the system gives that text at that scale.
int DrawnInkRows(const std::wstring& text, int points, bool bold, int dpi) {
  constexpr int width = 600, height = 200;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  HFONT font = CreateFontW(-((points * dpi + 36) / 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0,
                           0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, L"MS Sans Serif");
  HGDIOBJ old_font = SelectObject(memory, font);
  const RECT area{0, 0, width, height};
  FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, RGB(0, 0, 0));
  TextOutW(memory, 10, 10, text.c_str(), static_cast<int>(text.size()));
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  const int rows = InkRows(width, height, [&](int x, int y) {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  });
  SelectObject(memory, old_font);
  DeleteObject(font);
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return rows;
}

// Every text is drawn in a font of its size at the screen's scale: the length's digits, a
// caption and a menu entry stand as high on the screen as the same text drawn here at this
// scale, and at a scale above 96 dpi higher than at 96 dpi. Fonts made at 96 dpi at every scale
// would still fit everywhere, only small.
TEST_F(ScaleTest, TheTextsStandAsHighAsTheirSizesAtThisScale) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
  const RECT client = ClientScreenRect(calc.main);
  const HWND caption = Label(calc.main, L"Диаметр коллектора");
  ASSERT_NE(caption, nullptr);
  const std::vector<RECT> entries = MenuEntries(calc.main);
  ASSERT_EQ(entries.size(), 2u) << "entries seen in the menu bar";
  const struct {
    const char* name;
    RECT seen;  // where the text stands on the screen
    std::wstring text;
    int points;
    bool bold;
  } texts[] = {
      // The seen first line of the length display is not bold (see the result group).
      {"length digits", ClientScreenRect(calc.display), calc.ShownLength(), 18, false},
      {"diameter caption", ClientScreenRect(caption), L"Диаметр коллектора", 8, true},
      {"menu entry",
       {entries[0].left - 2, client.top - GetSystemMetrics(SM_CYMENU), entries[0].right + 2,
        client.top},
       L"О программе",
       4,
       true},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.name);
    const int seen = SeenInkRows(t.seen);
    const int here = DrawnInkRows(t.text, t.points, t.bold, dpi);
    const int at_96 = DrawnInkRows(t.text, t.points, t.bold, 96);
    SCOPED_TRACE(std::to_string(at_96) + " rows drawn at 96 dpi");
    EXPECT_NEAR(seen, here, 1) << "rows of ink seen, and drawn at this scale";
    if (dpi > 96) {
      EXPECT_GT(here, at_96 + 1) << "this scale's text cannot be told from 96 dpi's";
      EXPECT_GT(seen, at_96 + 1) << "the text stands as high as at 96 dpi";
    }
  }
}

}  // namespace
}  // namespace e2e
