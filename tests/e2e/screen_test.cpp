// The screen reading itself: a length drawn by a window of the tests in one colour after
// another, on the display's background and in its font, read back as the length's colours are.
#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

COLORREF text_colour = 0;

LRESULT CALLBACK LengthWindow(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, w, l);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT r{};
  GetClientRect(window, &r);
  HBRUSH background = CreateSolidBrush(RGB(166, 202, 240));
  FillRect(dc, &r, background);
  DeleteObject(background);
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(18, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT font =
      CreateFontW(height, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
  HGDIOBJ before = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text_colour);
  TextOutW(dc, 2, 0, L"100", 3);
  SelectObject(dc, before);
  DeleteObject(font);
  EndPaint(window, &paint);
  return 0;
}

// Only the length's own red and black are read as red and black: a red or a black a step away
// (the red of a wrong colour value, a dark grey) is another colour.
TEST(ScreenReading, TheLengthsColoursAreReadExactly) {
  WNDCLASSW type{};
  type.lpfnWndProc = &LengthWindow;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"VelmatorTestsLength";
  RegisterClassW(&type);
  HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, type.lpszClassName, L"",
                                WS_POPUP | WS_VISIBLE, 40, 40, 80, 48, nullptr, nullptr,
                                type.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  const struct {
    COLORREF colour;
    Colour read;
  } cases[] = {
      {RGB(255, 0, 0), Colour::red},     {RGB(0, 0, 0), Colour::black},
      {RGB(192, 0, 0), Colour::other},   {RGB(254, 0, 0), Colour::other},
      {RGB(255, 40, 40), Colour::other}, {RGB(64, 64, 64), Colour::other},
      {RGB(1, 0, 0), Colour::other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("(" + std::to_string(GetRValue(c.colour)) + ", " +
                 std::to_string(GetGValue(c.colour)) + ", " + std::to_string(GetBValue(c.colour)) +
                 ")");
    text_colour = c.colour;
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    // Wine hands a window's drawing to the X server a moment later, from its message loop: the
    // picture is read once the strokes show in their own colour.
    bool drawn = false;
    for (const DWORD start = GetTickCount(); !drawn && GetTickCount() - start < bound_ms;) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      const Picture picture(ClientScreenRect(window));
      int strokes = 0;
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) strokes += picture.AtOffset(x, y) == c.colour;
      drawn = strokes >= 10;
      if (drawn)
        EXPECT_EQ(Name(TextColour(picture)), std::string(Name(c.read)));
      else
        Sleep(20);
    }
    EXPECT_TRUE(drawn) << "the text never showed in its own colour";
  }
  DestroyWindow(window);
  UnregisterClassW(type.lpszClassName, type.hInstance);
}

}  // namespace
}  // namespace e2e
