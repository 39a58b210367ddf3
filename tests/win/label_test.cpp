// THILabel on a real form: the size of its text in its font, and what `set caption` shows.

#include "elements/label.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/control.h"
#include "tests/win/element_fixture.h"

namespace {

class LabelTest : public win_test::ElementsOnWhiteForm {
 protected:
  THILabel& Label(platform::TControl* parent, const TWinSettings& settings,
                  THILabel::TSettings own) {
    return Row<THILabel>(parent, settings, std::move(own));
  }
  // The size of `text` in the label's font, as the system measures it: the figure to compare
  // with where the tests know no figures of the fonts.
  static SIZE TextSize(HWND label, const wchar_t* text) {
    HDC dc = GetDC(label);
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT r{};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, before);
    ReleaseDC(label, dc);
    return {r.right, r.bottom};
  }
};

TEST_F(LabelTest, AnAutoSizedLabelTakesTheSizeOfItsTextInItsFont) {
  struct Case {
    const char* what;
    TWinSettings settings;
    THILabel::TSettings own;
    const wchar_t* text;  // null: the label keeps the size it was given
    SIZE known;           // the text's size in Wine's fonts at 96 dpi
  } cases[] = {
      {"bold caption",
       defaults.At(220, 20, 134, 17).Font(8, 1).Edge(1),
       {.caption = "Расход газа, нм3/час"},
       L"Расход газа, нм3/час",
       {112, 12}},
      {"bigger font, no border",
       defaults.At(15, 20, 10, 10).Font(14, 0),
       {.caption = "Давление газа"},
       L"Давление газа",
       {132, 21}},
      {"an ampersand is no mnemonic",
       defaults.At(0, 0, 0, 0),
       {.caption = "a&b"},
       L"a&b",
       {19, 12}},
      {"auto size off keeps the size given",
       defaults.At(15, 20, 81, 17).Font(8, 1),
       {.caption = "Давление газа", .auto_size = false},
       nullptr,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& label = Label(form.get(), c.settings, c.own);
    platform::TControl& control = *label.control();
    EXPECT_EQ(control.left(), c.settings.left);
    if (c.text == nullptr) {
      EXPECT_EQ(control.width(), c.settings.width);
      EXPECT_EQ(control.height(), c.settings.height);
      continue;
    }
    const SIZE size = win_test::KnownFontFigures() ? c.known : TextSize(control.handle(), c.text);
    EXPECT_EQ(control.client_width(), size.cx);
    EXPECT_EQ(control.client_height(), size.cy);
    EXPECT_EQ(win_test::FontOf(control.handle()).lfWeight,
              (c.settings.font.font_style & 1) != 0 ? 700 : 0);
  }
}

TEST_F(LabelTest, SetCaptionShowsTheValueAsTextAndResizesAnAutoSizedLabel) {
  auto& label = Label(form.get(), defaults.At(10, 10, 0, 0).Font(8, 1), {.caption = "0"});
  auto& fixed = Label(form.get(), defaults.At(10, 40, 30, 17),
                      {.caption = "0", .auto_size = false, .alignment = 1});
  EXPECT_NE(fixed.control()->style() & SS_RIGHT, 0u);
  struct Case {
    TData value;
    const wchar_t* text;
    int known_width;  // in the bold 8-point font, in Wine's fonts at 96 dpi
  } cases[] = {
      {[] {
         TData v;
         SetInteger(v, 150);
         return v;
       }(),
       L"150", 18},
      {[] {
         TData v;
         SetText(v, "Длина, м");
         return v;
       }(),
       L"Длина, м", 49},
      {[] {
         TData v;
         SetReal(v, 2.5);
         return v;
       }(),
       L"2.5", 15},
      {TData{}, L"", 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.value.kind));
    label.SetCaption(c.value, 0);
    fixed.SetCaption(c.value, 0);
    EXPECT_EQ(win_test::WindowText(label.control()->handle()), c.text);
    EXPECT_EQ(win_test::WindowText(fixed.control()->handle()), c.text);
    EXPECT_EQ(label.control()->client_width(),
              win_test::KnownFontFigures() ? c.known_width
                                           : TextSize(label.control()->handle(), c.text).cx);
    EXPECT_EQ(fixed.control()->width(), 30);
  }
}

}  // namespace
