// The menu bar: its entries, the choice it reports, the router behind it, and the drawing of an
// entry at rest, under the pointer, chosen and disabled.
#include "elements/menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "calculator/main_form.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/test_seams.h"
#include "tests/e2e/gdi_objects.h"
#include "tests/portable/doubles.h"
#include "tests/win/drawing_support.h"
#include "tests/win/main_container_fixture.h"
#include "tests/win/win_support.h"

namespace {

using test_doubles::TRecorder;
using win_test::TCanvas;

constexpr COLORREF light_blue = RGB(166, 202, 240);
constexpr COLORREF frame = RGB(16, 52, 90);         // light blue darkened by 150
constexpr COLORREF embossing = RGB(246, 249, 253);  // light blue lightened by 90

// The menu bar's look as the main container gives it, with a font large enough for the text
// to be found in the picture.
platform::TMenuLook MainLook(HFONT font) {
  platform::TMenuLook look;
  look.highlight_colour = 0xF0CAA6;
  look.selection_colour = 0xFF000013;  // clInactiveCaptionText
  look.selected_text_colour = 0;
  look.text_colour = 0x800000;
  look.framed_highlight = true;
  look.embossed_text = true;
  look.font = font;
  return look;
}

class MenuDrawing : public testing::Test {
 protected:
  void SetUp() override {
    font = CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                       NONANTIALIASED_QUALITY, 0, L"Arial");
  }
  void TearDown() override { DeleteObject(font); }
  HFONT font = nullptr;
};

TEST_F(MenuDrawing, EachStateHasItsBackgroundAndTextColours) {
  const COLORREF selection = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  ASSERT_NE(selection, light_blue);
  struct Case {
    const char* name;
    platform::TMenuEntryState state;
    COLORREF corner, top, bottom;  // frame pixel, first and last row inside it
    COLORREF text;
    bool embossed;
  } cases[] = {
      {"rest",
       {},
       GetSysColor(COLOR_BTNFACE),
       GetSysColor(COLOR_BTNFACE),
       GetSysColor(COLOR_BTNFACE),
       RGB(0, 0, 128),
       false},
      // Chosen: light blue at the top.
      {"chosen", {.chosen = true}, frame, light_blue, selection, RGB(0, 0, 0), true},
      // Under the pointer: the same gradient the other way up.
      {"hot", {.hot = true}, frame, selection, light_blue, RGB(0, 0, 0), true},
      {"disabled",
       {.disabled = true},
       GetSysColor(COLOR_BTNFACE),
       GetSysColor(COLOR_BTNFACE),
       GetSysColor(COLOR_BTNFACE),
       RGB(128, 128, 128),
       false},
      // A default entry is bold and never embossed.
      {"chosen default",
       {.chosen = true, .is_default = true},
       frame,
       light_blue,
       selection,
       RGB(0, 0, 0),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCanvas canvas(180, 24);
    platform::DrawMenuEntry(canvas.dc(), canvas.area(), MainLook(font), L"О программе\tF1",
                            c.state);
    canvas.SaveAs(std::string("menu entry ") + c.name);
    EXPECT_EQ(canvas.Pixel(0, 0), c.corner);
    EXPECT_EQ(canvas.Pixel(179, 23), c.corner);
    EXPECT_EQ(canvas.Pixel(2, 1), c.top);
    EXPECT_EQ(canvas.Pixel(2, 22), c.bottom);
    EXPECT_GT(canvas.Count(c.text), 20);
    EXPECT_EQ(canvas.Count(embossing) > 20, c.embossed);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 255)), 0) << "the whole entry is painted";
    // The text before the tab is centred, the text after it at the right edge.
    const RECT text = canvas.Bounds(c.text);
    EXPECT_GT(text.left, 20);
    EXPECT_GT(text.right, 160);
  }
}

TEST_F(MenuDrawing, NoEmbossingWhenBothHighlightColoursAreEqual) {
  platform::TMenuLook look = MainLook(font);
  look.selection_colour = 0xF0CAA6;
  TCanvas canvas(120, 24);
  platform::DrawMenuEntry(canvas.dc(), canvas.area(), look, L"Пункт", {.chosen = true});
  EXPECT_EQ(canvas.Count(embossing), 0);
  EXPECT_EQ(canvas.Pixel(5, 12), light_blue);  // a flat highlight
}

// The frame and the embossing offset are lengths like any other: 1 pixel at 96 dpi, scaled and
// rounded, never less than 1.
TEST_F(MenuDrawing, TheFrameAndTheEmbossingOffsetScale) {
  const struct {
    int dpi, line;
  } cases[] = {{96, 1}, {120, 1}, {144, 2}, {168, 2}, {192, 2}, {240, 3}, {60, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi");
    platform::TMenuLook look = MainLook(font);
    look.dpi = c.dpi;
    TCanvas canvas(120, 30);
    platform::DrawMenuEntry(canvas.dc(), canvas.area(), look, L"Пункт", {.chosen = true});
    // Down the middle column from the top: the frame's rows, then the gradient.
    int rows = 0;
    while (rows < 10 && canvas.Pixel(60, rows) == frame) ++rows;
    EXPECT_EQ(rows, c.line) << "frame rows at the top";
    int columns = 0;
    while (columns < 10 && canvas.Pixel(119 - columns, 15) == frame) ++columns;
    EXPECT_EQ(columns, c.line) << "frame columns at the right";
    // The light copy shows below and right of the text by the offset.
    const RECT text = canvas.Bounds(RGB(0, 0, 0)), light = canvas.Bounds(embossing);
    EXPECT_EQ(light.right - text.right, c.line);
    EXPECT_EQ(light.bottom - text.bottom, c.line);
  }
}

TEST(MenuColours, DarkenedAndLightenedParts) {
  EXPECT_EQ(platform::DarkenedBy150(light_blue), frame);
  EXPECT_EQ(platform::DarkenedBy150(RGB(100, 150, 255)), RGB(0, 0, 105));  // never below 0
  EXPECT_EQ(platform::LightenedBy90(light_blue), embossing);
  EXPECT_EQ(platform::LightenedBy90(RGB(0, 255, 10)), RGB(229, 255, 230));
}

// The main container's menu bar on the real main window.
class MenuBar : public win_test::MainContainerTest {
 protected:
  void SetUp() override {
    MainContainerTest::SetUp();
    StartMainForms();
  }
  HWND Window() const { return main->main_window.form().handle(); }
  HMENU Menu() const { return GetMenu(Window()); }
  // The command a click on entry i (or Enter on it) sends.
  void Choose(int i) {
    SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(Menu(), i), 0), 0);
  }
};

TEST_F(MenuBar, HasTwoOwnerDrawnEntriesWithoutPictures) {
  ASSERT_NE(Menu(), nullptr);
  ASSERT_EQ(GetMenuItemCount(Menu()), 2);
  EXPECT_EQ(main->menu->entries(),
            (std::vector<std::string>{"О программе", "Лицензионное соглашение"}));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(Menu(), i, TRUE, &info));
    EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);
    EXPECT_EQ(info.hSubMenu, nullptr);
  }
  // Both entries hold a picture, the first scaled from BITMAP0, but an entry of the bar draws
  // none.
  for (std::size_t i = 0; i < 2; ++i) {
    BITMAP picture{};
    ASSERT_NE(GetObjectW(main->menu->bar().picture(i), sizeof picture, &picture), 0);
    EXPECT_EQ(picture.bmWidth, 16);
    EXPECT_EQ(picture.bmHeight, 16);
  }
}

TEST_F(MenuBar, AnEntryIsMeasuredAsItsTextInTheMenuFont) {
  MEASUREITEMSTRUCT item{};
  item.CtlType = ODT_MENU;
  item.itemID = GetMenuItemID(Menu(), 1);
  item.itemData = 1;
  EXPECT_EQ(SendMessageW(Window(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
  LOGFONTW lf{};
  GetObjectW(main->menu->bar().look().font, sizeof lf, &lf);
  // 4 points: 5 pixels at 96 dpi.
  EXPECT_EQ(lf.lfHeight,
            platform::ScreenDpi() == 96 ? -5 : win_test::PixelHeight(4, platform::ScreenDpi()));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  // "Лицензионное соглашение" in the menu's bold 4-point font, as Wine's fonts measure it.
  if (win_test::KnownFontFigures()) {
    EXPECT_EQ(item.itemWidth, 67u);
    EXPECT_EQ(item.itemHeight, 6u);
  }
}

// The DCs of this process in use, but for the window DCs that Wine keeps cached; -1 where the
// system does not tell: Windows counts GDI objects only in all, and a window DC taken from its
// cache and kept adds none.
int DcsInUse() {
  win_test::DrainMessages();
  if (GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) > 0) return -1;
  return e2e::WineGdiObjects(GetCurrentProcess())["DC"];
}

bool CountMeasuring(void* count, platform::TMessage& m) {
  if (m.id == WM_MEASUREITEM) ++*static_cast<int*>(count);
  return false;
}

// A bar measures its entries in a DC of its window and gives it back: laid out again, at
// another scale or as a second bar, it leaves no DC in use.
TEST_F(MenuBar, LaidOutAgainItLeavesNoDeviceContextInUse) {
  const int in_use = DcsInUse();
  if (in_use < 0) GTEST_SKIP() << "the system does not tell the DCs in use";
  int measured = 0;
  test_seams::AddMessageHook(main->main_window.form(), &CountMeasuring, &measured);
  for (int dpi : {144, 96}) {
    RECT r{};
    GetWindowRect(Window(), &r);
    SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
  }
  EXPECT_EQ(DcsInUse(), in_use) << "after a scale change and back";
  EXPECT_GE(measured, 4) << "the entries were not measured again";
  {
    platform::TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    platform::TMenuBar bar(form);
    int measured_there = 0;
    test_seams::AddMessageHook(form, &CountMeasuring, &measured_there);
    bar.SetEntries({"О программе", "Лицензионное соглашение"});
    form.SetVisible(true);
    EXPECT_EQ(DcsInUse(), in_use) << "with a second bar";
    EXPECT_GE(measured_there, 2) << "the second bar's entries were not measured";
    form.SetVisible(false);
  }
}

TEST_F(MenuBar, AMeasuringOrDrawingMessageWithoutItsRecordReachesNoMenuBar) {
  // Sent within the program, as by a careless caller: answered 0, and nothing is read.
  EXPECT_EQ(SendMessageW(Window(), WM_MEASUREITEM, 0, 0), 0);
  EXPECT_EQ(SendMessageW(Window(), WM_DRAWITEM, 0, 0), 0);
}

// The window hands its drawing message to the menu bar, which draws the entry in the state the
// system gives. Windows gives the entry under the pointer ODS_HOTLIGHT; Wine gives an owner-drawn
// menu bar no hot state at all: a plain Win32 program's owner-drawn bar under the same Wine was
// drawn the same at rest and under the pointer, and only ODS_SELECTED once F10 had entered it
// (PlainWin32.DISABLED_WhatWineGivesADropDownListAndAnOwnerDrawnMenuBar in the end-to-end tests).
// So the hot entry is seen on Windows only, and its way is checked here, by the message.
TEST_F(MenuBar, TheWindowDrawsAnEntryInTheStateTheSystemGives) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF selection = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  const struct {
    const char* what;
    UINT state;
    COLORREF corner, top, bottom;  // frame pixel, first and last row inside it
  } cases[] = {
      {"at rest", 0, face, face, face},
      {"chosen", ODS_SELECTED, frame, light_blue, selection},
      // Under the pointer: the gradient the other way up.
      {"hot", ODS_HOTLIGHT, frame, selection, light_blue},
      {"chosen under the pointer", ODS_SELECTED | ODS_HOTLIGHT, frame, light_blue, selection},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCanvas canvas(120, 20);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemID = GetMenuItemID(Menu(), 0);
    item.itemAction = ODA_SELECT;
    item.itemState = c.state;
    item.hwndItem = reinterpret_cast<HWND>(Menu());
    item.hDC = canvas.dc();
    item.rcItem = {0, 0, 120, 20};
    item.itemData = 0;
    EXPECT_EQ(SendMessageW(Window(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
    canvas.SaveAs(std::string("menu bar entry ") + c.what);
    EXPECT_EQ(canvas.Pixel(0, 0), c.corner);
    EXPECT_EQ(canvas.Pixel(3, 1), c.top);
    EXPECT_EQ(canvas.Pixel(3, 18), c.bottom);
  }
}

TEST_F(MenuBar, AChoiceSendsTheCaptionAndThenTheIndex) {
  TRecorder recorder;
  struct TTexts : TElement {
    void Caption(TData& v, std::uint16_t) { trace += "caption " + AsText(v) + ";"; }
    void Index(TData& v, std::uint16_t) { trace += "chosen " + AsText(v) + ";"; }
    std::string trace;
  } texts;
  main->menu->item_caption = Link<&TTexts::Caption>(texts);
  main->menu->item_chosen = Link<&TTexts::Index>(texts);
  Choose(1);
  Choose(0);
  EXPECT_EQ(texts.trace, "caption Лицензионное соглашение;chosen 1;caption О программе;chosen 0;");
  // A command that is no entry of the bar is not the menu bar's.
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(platform::TMenuBar::first_command + 2, 0), 0);
  EXPECT_EQ(texts.trace, "caption Лицензионное соглашение;chosen 1;caption О программе;chosen 0;");
}

TEST_F(MenuBar, TheRouterOpensTheAboutWindowForZeroAndNothingForTwoOrThree) {
  const std::vector<platform::TForm*> help = main->main_window.form().OwnedForms();
  ASSERT_EQ(help.size(), 2u);
  auto visible = [&] {
    std::string v;
    for (platform::TForm* form : help) v += IsWindowVisible(form->handle()) ? "1" : "0";
    return v;
  };
  for (int index : {2, 3, -1}) {
    SCOPED_TRACE(index);
    FireInteger(Link<&THIIndexToChanel::Do>(*main->entry_router), index);
    EXPECT_EQ(visible(), "00");
  }
  FireInteger(Link<&THIIndexToChanel::Do>(*main->entry_router), 0);
  EXPECT_EQ(visible(), "01");  // licence window first, about window second
}

TEST(MenuItems, OneEntryPerNonEmptyLine) {
  win_test::ResetProgramState();
  THIMainForm window(nullptr);
  window.initialise();
  platform::TForm& form = window.form();
  struct Case {
    const char* items;
    std::vector<std::string> entries;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"\r\na\r\n\r\n\r\nb\r\n", {"a", "b"}},  // empty lines make no entries
      {"", {}},
      {"one", {"one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    ThiMenuEx menu(window);
    menu.SetItems(c.items);
    EXPECT_EQ(menu.entries(), c.entries);
    EXPECT_EQ(GetMenuItemCount(GetMenu(form.handle())), static_cast<int>(c.entries.size()));
  }
  win_test::ResetProgramState();
}

}  // namespace

// Entries set while the form is hidden are laid out when it shows: the client area starts below
// the bar, not under it.
TEST(MenuItems, ABarChangedWhileHiddenIsLaidOutWhenTheFormShows) {
  win_test::ResetProgramState();
  platform::EnsureApplication();
  platform::TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  platform::TMenuBar bar(form);
  bar.SetEntries({"Лицензионное соглашение"});
  form.SetVisible(true);

  RECT entry{};
  ASSERT_TRUE(GetMenuItemRect(form.handle(), bar.handle(), 0, &entry));
  EXPECT_GT(entry.bottom, entry.top);
  POINT client{0, 0};
  ClientToScreen(form.handle(), &client);
  EXPECT_GE(client.y, entry.bottom);
  form.SetVisible(false);
  win_test::ResetProgramState();
}
