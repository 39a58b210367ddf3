// The web button: its drawing in each state, its clicks, and the shell's "open" that each click
// sends (recorded; no browser starts).
#include "elements/button.h"

#include <gtest/gtest.h>

#include "calculator/main_form.h"
#include "calculator/result_group.h"
#include "platform/button.h"
#include "platform/display.h"
#include "tests/portable/doubles.h"
#include "tests/win/drawing_support.h"
#include "tests/win/main_container_fixture.h"
#include "tests/win/shell_recording.h"
#include "tests/win/win_support.h"

// clang-format off
#include <commctrl.h>  // after the Windows headers
// clang-format on

#include <memory>
#include <string>
#include <vector>

namespace {

using win_test::opens;
using win_test::TCanvas;
using win_test::TShellRecording;

// The caption and face are found by exact colour, so these must equal the look's values set in
// ButtonDrawing::SetUp.
constexpr COLORREF cream = RGB(255, 251, 240);
constexpr COLORREF navy = RGB(0, 0, 128);
constexpr COLORREF light_blue = RGB(166, 202, 240);

// Calls DrawOwnerButton directly on a canvas with a look filled in by hand, so these tests need
// neither the main window nor a button control.
class ButtonDrawing : public testing::Test {
 protected:
  void SetUp() override {
    // A COLORREF keeps blue in the high byte and red in the low one: 0xF0FBFF is red 255, green
    // 251, blue 240, the cream above. In the same way 0xF0CAA6 is light_blue and 0x800000 is navy.
    look.back_colour = 0xF0FBFF;
    look.outline_colour = 0xF0CAA6;
    look.text_colour = 0x800000;
    // Smoothing is off so that the letters keep the plain text colour; blended edge pixels would
    // escape the counts and bounds taken by exact colour.
    look.font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0,
                            NONANTIALIASED_QUALITY, 0, L"Arial");
    look.caption = L"Ардонис";
  }
  void TearDown() override { DeleteObject(look.font); }
  platform::TButtonLook look;
};

TEST_F(ButtonDrawing, EachStateHasItsEdgeAndCaption) {
  // The edge colours follow the user's Windows settings, so they are read at run time. Raised and
  // sunken differ only in which of the two lies at the top left.
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  struct Case {
    const char* name;
    platform::TButtonState state;
    COLORREF top_left, bottom_right;  // the edge's corners
    COLORREF caption;
  } cases[] = {
      {"rest", platform::TButtonState::rest, light_blue, light_blue, navy},
      {"focused", platform::TButtonState::focused, light_blue, light_blue, navy},
      {"hot", platform::TButtonState::hot, light, shadow, navy},          // raised
      {"pressed", platform::TButtonState::pressed, shadow, light, navy},  // sunken
      {"disabled", platform::TButtonState::disabled, light_blue, light_blue, shadow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new canvas for each state, so that no pixel of the previous drawing can satisfy a check.
    TCanvas canvas(370, 25);
    platform::DrawOwnerButton(canvas.dc(), canvas.area(), look, c.state);
    canvas.SaveAs(std::string("button ") + c.name);
    EXPECT_EQ(canvas.Pixel(0, 0), c.top_left);
    EXPECT_EQ(canvas.Pixel(369, 24), c.bottom_right);
    // Inside the left edge at mid height and far from the centred caption, so this pixel shows the
    // bare face.
    EXPECT_EQ(canvas.Pixel(5, 12), cream);
    EXPECT_GT(canvas.Count(c.caption), 20);
    // The caption is centred.
    const RECT text = canvas.Bounds(c.caption == shadow ? shadow : navy);
    // The bounds are taken in the caption's own colour. When disabled that is the shadow colour,
    // which the edge does not use in that state, so the edge cannot widen them. The middle of 370
    // pixels is 185; the tolerance of 4 also covers the one pixel shift of the pressed state.
    const int middle = (text.left + text.right) / 2;
    EXPECT_NEAR(middle, 185, 4);
    if (c.state == platform::TButtonState::disabled) {
      EXPECT_GT(canvas.Count(GetSysColor(COLOR_WINDOW)), 20) << "the engraved copy";
      EXPECT_EQ(canvas.Count(navy), 0);
    }
  }
}

TEST_F(ButtonDrawing, TheCaptionMovesOnePixelDownAndRightWhileHeld) {
  TCanvas rest(370, 25), held(370, 25);
  platform::DrawOwnerButton(rest.dc(), rest.area(), look, platform::TButtonState::rest);
  platform::DrawOwnerButton(held.dc(), held.area(), look, platform::TButtonState::pressed);
  const RECT a = rest.Bounds(navy), b = held.Bounds(navy);
  EXPECT_EQ(b.left - a.left, 1);
  EXPECT_EQ(b.top - a.top, 1);
  // The right side moves by the same pixel as the left, so the caption is shifted and not widened.
  EXPECT_EQ(b.right - a.right, 1);
}

TEST_F(ButtonDrawing, NoOutlineLeavesTheFaceAtTheEdge) {
  look.no_outline = true;
  TCanvas canvas(100, 25);
  platform::DrawOwnerButton(canvas.dc(), canvas.area(), look, platform::TButtonState::rest);
  EXPECT_EQ(canvas.Pixel(0, 0), cream);
  EXPECT_EQ(canvas.Pixel(99, 24), cream);
}

// The main container's web button on the real main window.
class WebButton : public win_test::MainContainerTest {
 protected:
  // The forms are started only after the base has set up the container; draining the queue then
  // lets messages posted during the start be handled before a test acts.
  void SetUp() override {
    MainContainerTest::SetUp();
    StartMainForms();
    win_test::DrainMessages();
  }
  HWND Button() const { return main->web_button->control()->handle(); }
  // A press and release of the left button inside the button.
  void Click() {
    // The position is in the button's client area, x 20 and y 10 of 370 by 25. SendMessageW
    // returns only after the message is handled, so a test can check the effect straight after
    // Click.
    SendMessageW(Button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    SendMessageW(Button(), WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  }

  TShellRecording recording;  // made before the container, undone after it
};

TEST_F(WebButton, IsBuiltAsSet) {
  HWND button = Button();
  EXPECT_EQ(win_test::WindowText(button), L"Ардонис");
  EXPECT_TRUE(IsWindowVisible(button));
  RECT r{};
  GetWindowRect(button, &r);
  // GetWindowRect answers in screen coordinates. The rectangle is converted as two points to the
  // form's client area, so the expected place does not depend on where the window stands.
  MapWindowPoints(nullptr, main->main_window.form().handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 92);
  EXPECT_EQ(r.right - r.left, 370);
  EXPECT_EQ(r.bottom - r.top, 25);
  const LOGFONTW font = win_test::FontOf(button);
  EXPECT_STREQ(font.lfFaceName, L"Palatino Linotype");
  // 10 points: 13 pixels at 96 dpi.
  EXPECT_EQ(font.lfHeight,
            platform::ScreenDpi() == 96 ? -13 : win_test::PixelHeight(10, platform::ScreenDpi()));
  EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
  EXPECT_NE(GetWindowLongW(button, GWL_STYLE) & 0x8000, 0);  // flat
}

TEST_F(WebButton, EachClickSendsOneOpenOfTheMakersSite) {
  Click();
  EXPECT_EQ(opens, "open https://ardonis.example/ 1;");
  Click();
  SendMessageW(Button(), BM_CLICK, 0, 0);  // the keyboard's click (space) comes this way
  // The record grows until it is cleared: one click before, one by mouse and one by BM_CLICK make
  // three entries.
  EXPECT_EQ(opens,
            "open https://ardonis.example/ 1;open https://ardonis.example/ 1;"
            "open https://ardonis.example/ 1;");
  // A press released outside the button is no click.
  opens.clear();
  SendMessageW(Button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  // The y of 200 lies below the 25 pixel high button. The record was cleared before the press, so
  // an empty one proves that this pair sent nothing.
  SendMessageW(Button(), WM_LBUTTONUP, 0, MAKELPARAM(20, 200));
  EXPECT_EQ(opens, "");
}

// What the result shows: the length display's lines and the length slider's position.
std::wstring ShownResult(const TClassMainForm_145E0FC& main) {
  // The cast is unchecked: it holds only while the result group's host contains this class.
  const auto* results =
      static_cast<TClassChildGroupBox_14987AC*>(main.result_group_host->inner->inner_container);
  const HWND slider = results->length_slider->control()->handle();
  return win_test::WindowText(results->length_display->control()->handle()) + L" at " +
         std::to_wstring(SendMessageW(slider, TBM_GETPOS, 0, 0));
}

TEST_F(WebButton, AClickLeavesTheCalculationAlone) {
  test_doubles::TRecorder recorder;
  // Connected after SetUp has started the forms, so the first calculation is not in the trace and
  // any entry comes from the clicks.
  main->calculation_hub->outputs[2] = recorder.Input("calc");  // hears every recalculation
  EXPECT_EQ(ShownResult(*main), L"58\r\n58 at 58");
  Click();
  Click();
  // Handles what the clicks may have posted, so that a delayed recalculation would also be seen
  // before the checks.
  win_test::DrainMessages();
  EXPECT_EQ(opens, "open https://ardonis.example/ 1;open https://ardonis.example/ 1;");
  EXPECT_EQ(recorder.trace, "");
  EXPECT_EQ(ShownResult(*main), L"58\r\n58 at 58");
}

TEST_F(WebButton, ClickSendsACopyOfData) {
  struct TSink : TElement {
    void In(TData& v, std::uint16_t) {
      // The value is noted before it is overwritten; the other order would record 99 each time.
      trace += AsText(v) + ";";
      SetInteger(v, 99);  // a handler that changes its value changes no setting
    }
    std::string trace;
  } sink;
  // Replaces the button's link, so these clicks reach the sink instead of the receiver linked
  // before.
  main->web_button->click = Link<&TSink::In>(sink);
  SetInteger(main->web_button->settings.data, 7);
  Click();
  Click();
  // Two clicks are needed: if the handler got the setting itself, the first would leave 99 in it
  // and the trace would read "7;99;".
  EXPECT_EQ(sink.trace, "7;7;");
}

// Here the first argument of state() gives pressed and the second focused, while hot comes from
// the mouse messages the button has seen. Pressed wins over hot, and disabled wins over both
// arguments.
TEST_F(WebButton, TheWindowDrawsTheButtonInItsState) {
  platform::TOwnerButton& button = main->web_button->button();
  EXPECT_EQ(button.state(false, false), platform::TButtonState::rest);
  SendMessageW(Button(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
  EXPECT_EQ(button.state(false, false), platform::TButtonState::hot);
  EXPECT_EQ(button.state(true, false), platform::TButtonState::pressed);
  // Ends the hot state first, so that the next check sees the focus alone.
  SendMessageW(Button(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(button.state(false, true), platform::TButtonState::focused);

  // The parent hands the drawing message to the button, which draws itself held.
  TCanvas canvas(370, 25);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.itemAction = ODA_SELECT;
  item.itemState = ODS_SELECTED;
  item.hwndItem = Button();
  // The canvas's device context takes the place of the window's, so the drawing lands where its
  // pixels can be read.
  item.hDC = canvas.dc();
  item.rcItem = {0, 0, 370, 25};
  // Windows sends WM_DRAWITEM to an owner-drawn control's parent, so the test does too; TRUE means
  // that the message was processed.
  EXPECT_EQ(SendMessageW(main->main_window.form().handle(), WM_DRAWITEM, 0,
                         reinterpret_cast<LPARAM>(&item)),
            TRUE);
  canvas.SaveAs("web button held");
  // The shadow colour at the top left is the sunken edge, so ODS_SELECTED was taken as pressed.
  EXPECT_EQ(canvas.Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(canvas.Pixel(5, 12), cream);
  EXPECT_GT(canvas.Count(navy), 20);

  // Disabling comes last because it would hide the other states checked above.
  button.SetEnabled(false);
  EXPECT_EQ(button.state(true, true), platform::TButtonState::disabled);
}

}  // namespace
