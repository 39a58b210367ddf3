// THIGroupBox on a real form: the parent window of its elements, which it clips, and the
// inside it paints.
#include "elements/group_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "elements/label.h"
#include "platform/control.h"
#include "tests/win/element_fixture.h"

namespace {

class GroupBox : public win_test::ElementsOnWhiteForm {
 protected:
  THIGroupBox& Box(const TWinSettings& settings, THIGroupBox::TSettings own) {
    return Row<THIGroupBox>(form.get(), settings, std::move(own));
  }
  THILabel& Label(platform::TControl* parent, const TWinSettings& settings,
                  THILabel::TSettings own) {
    return Row<THILabel>(parent, settings, std::move(own));
  }
};

TEST_F(GroupBox, TheGroupBoxIsTheParentWindowOfItsElementsAndClipsThem) {
  auto& box = Box(defaults.At(5, 10, 375, 77).Edge(1), {.caption = "Исходные данные"});
  HWND group = box.control()->handle();
  EXPECT_EQ(win_test::WindowText(group), L"Исходные данные");
  EXPECT_EQ(box.control()->width(), 375);
  EXPECT_EQ(box.control()->height(), 77);
  EXPECT_NE(box.control()->style() & WS_BORDER, 0u);

  auto& inside = Label(box.control(), defaults.At(15, 20, 0, 0), {.caption = "видно"});
  auto& below = Label(box.control(), defaults.At(255, 900, 0, 0), {.caption = "не видно"});
  EXPECT_EQ(GetParent(inside.control()->handle()), group);
  UpdateWindow(form->handle());

  // How much of its own client area a window can paint on the screen (a label's DC is its
  // parent's, so the clip box is cut down to the label).
  auto painted_area = [](HWND window) {
    HDC dc = GetDC(window);
    RECT clip{}, client{}, shown{};
    GetClipBox(dc, &clip);
    ReleaseDC(window, dc);
    GetClientRect(window, &client);
    IntersectRect(&shown, &clip, &client);
    return (shown.right - shown.left) * (shown.bottom - shown.top);
  };
  EXPECT_TRUE(IsWindowVisible(below.control()->handle()));
  EXPECT_EQ(painted_area(below.control()->handle()), 0);
  EXPECT_GT(painted_area(inside.control()->handle()), 0);
  EXPECT_EQ(box.control()->height(), 77);  // the group box does not grow to hold it
}

TEST_F(GroupBox, TheInsideOfTheGroupBoxTakesItsBackColour) {
  for (std::uint32_t colour : {0xFFFFFFu, 0xC0DCC0u}) {
    SCOPED_TRACE(colour);
    auto& box = Box(defaults.At(5, 10, 200, 80).Back(colour), {.caption = "рамка"});
    HWND group = box.control()->handle();
    HDC screen = GetDC(group);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 80);
    HGDIOBJ before = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 200, 80, BLACKNESS);
    SendMessageW(group, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(GetPixel(memory, 100, 40), colour);
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(group, screen);
  }
}

}  // namespace
