// The display scale on real windows: lengths given at 96 dpi at another scale, and a form that
// comes to a screen of another scale with its controls, fonts, fitted labels and menu pictures.
#include <gtest/gtest.h>

#include <memory>

#include "platform/control.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menu.h"
#include "tests/win/win_support.h"

namespace {

TEST(PlatformScale, ALengthAt96DpiIsScaledAndRounded) {
  const struct {
    int length, dpi, scaled;
  } cases[] = {
      {400, 96, 400}, {310, 120, 388},  // 387.5 rounds up
      {5, 120, 6},    {7, 120, 9},     {1, 144, 2}, {327, 144, 491}, {16, 192, 32}, {0, 192, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " at " << c.dpi);
    EXPECT_EQ(platform::ScaledBy(c.length, c.dpi), c.scaled);
  }
}

RECT InParent(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A form with two edits that meet, a label fitted to its text, a docked pane and a menu bar
// with a picture, brought to a screen of another scale as the system does it.
class ScaleChangeTest : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<platform::TForm>(nullptr);
    ASSERT_EQ(form->dpi(), 96) << "the tests' prefix runs at 96 dpi";
    platform::TFont font;
    font.SetSize(10);
    left_edit = std::make_unique<platform::TSystemControl>(form.get(), L"EDIT", 0, 0, 121, 21);
    left_edit->SetDesignBounds(10, 20, 100, 30);
    left_edit->SetFont(font);
    right_edit = std::make_unique<platform::TSystemControl>(form.get(), L"EDIT", 0, 0, 121, 21);
    right_edit->SetDesignBounds(110, 20, 45, 30);  // meets the left one at 96 dpi
    label =
        std::make_unique<platform::TLabel>(form.get(), platform::TLabelArgs{"Длина коллектора"});
    label->SetDesignBounds(15, 80, 0, 0);
    label->SetFont(font);
    label->FitToText();
    menu = std::make_unique<platform::TMenuBar>(*form);
    menu->SetEntries({"О программе"});
    picture = CreateBitmap(32, 32, 1, 32, nullptr);
    menu->SetPictures({picture});
  }
  void TearDown() override {
    menu.reset();
    DeleteObject(picture);
    win_test::ResetProgramState();
  }
  // What the system sends a window moved to a screen of `dpi`.
  void MoveToScreenOf(int dpi, RECT suggested) {
    SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  }
  static int Width(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.right - r.left;
  }
  static int PictureSize(TBitmapHandle picture) {
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    return info.bmWidth;
  }
  static LONG FontHeight(HWND window) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfHeight;
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<platform::TSystemControl> left_edit, right_edit;
  std::unique_ptr<platform::TLabel> label;
  std::unique_ptr<platform::TMenuBar> menu;
  HBITMAP picture = nullptr;
};

TEST_F(ScaleChangeTest, TheFormTakesTheSuggestedRectangleAndItsControlsTheNewScale) {
  const int label_width_96 = Width(label->handle());
  const RECT at_96 = InParent(left_edit->handle());
  const struct {
    int dpi;
    RECT suggested;
  } moves[] = {{144, {30, 40, 630, 490}}, {192, {50, 60, 850, 660}}, {96, {20, 30, 420, 330}}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.dpi);
    MoveToScreenOf(move.dpi, move.suggested);
    RECT shown{};
    GetWindowRect(form->handle(), &shown);
    EXPECT_TRUE(EqualRect(&shown, &move.suggested));
    const auto S = [&](int length) { return MulDiv(length, move.dpi, 96); };
    const RECT left = InParent(left_edit->handle()), right = InParent(right_edit->handle());
    EXPECT_EQ(left.left, S(10));
    EXPECT_EQ(left.top, S(20));
    EXPECT_EQ(left.right, S(110));
    EXPECT_EQ(left.bottom, S(50));
    EXPECT_EQ(right.left, left.right) << "controls that meet at 96 dpi meet at every scale";
    EXPECT_EQ(right.right, S(155));
    EXPECT_EQ(left_edit->dpi(), move.dpi);
    EXPECT_EQ(FontHeight(left_edit->handle()), platform::CharacterHeightAt(10, move.dpi));
    EXPECT_EQ(FontHeight(label->handle()), platform::CharacterHeightAt(10, move.dpi));
    // Fitted again in the font of the new scale: wider as the scale grows.
    EXPECT_EQ(InParent(label->handle()).left, S(15));
    if (move.dpi > 96) {
      EXPECT_GT(Width(label->handle()), label_width_96 * (move.dpi - 12) / 96);
    }
    EXPECT_EQ(PictureSize(menu->picture(0)), S(16));
    EXPECT_EQ(menu->look().dpi, move.dpi);
  }
  // Back at 96 dpi everything is as it was made.
  EXPECT_EQ(Width(label->handle()), label_width_96);
  const RECT back = InParent(left_edit->handle());
  EXPECT_TRUE(EqualRect(&back, &at_96));
}

}  // namespace
