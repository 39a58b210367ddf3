// Helpers of the Windows tests: the network state put back after each test, the message queue
// drained, the clipboard, a white form, and what is painted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/container.h"
#include "network/link.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/test_seams.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace win_test {

// Takes every waiting message, the quit message too; true when a quit message was among them.
inline bool DrainMessages() {
  bool quit = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return quit;
}

// The program-wide state every test starts from and leaves behind: no windows, dispatch off,
// an empty start list, an empty queue.
// Dispatch goes off first, as after the main window's close, so the recorders of a finished test
// hear nothing of the windows going.
inline void ResetProgramState() {
  SetDispatch(false);
  platform::DestroyApplicationWindow();
  test_seams::ForgetEnd();
  DrainMessages();
  ResetStartList();
}

// The clipboard's Unicode text, or "(none)".
inline std::wstring ClipboardText() {
  std::wstring text = L"(none)";
  if (!OpenClipboard(nullptr)) return L"(not open)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

inline void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(platform::CopyToClipboard(platform::ToCp1251(text), nullptr));
}

// Ctrl+C as the keyboard gives it: Ctrl held, then the key's press reaches the focused control.
inline void PressCtrlC(HWND focused) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(focused, WM_KEYDOWN, 'C', 1);
  test_seams::ProcessPendingMessages();
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

// A white form of 400 x 300 pixels of client area at the screen's top left corner, the parent of
// the elements a test builds; `shown` makes it visible, as a running program's window is.
inline std::unique_ptr<platform::TForm> WhiteForm(bool shown = true) {
  platform::EnsureApplication();
  auto form = std::make_unique<platform::TForm>(nullptr);
  form->SetPosition(0, 0);
  form->SetClientSize(400, 300);
  form->SetBackColor(0xFFFFFF);
  form->SetVisible(shown);
  return form;
}

// The elements of one test, made and destroyed the way a container makes and destroys them.
class TElements : public TContainer {
 public:
  TElements() : TContainer(nullptr) {}
  template <class T>
  T& Make(platform::TControl* parent) {
    return Create<T>(parent);
  }
};

inline std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// The colour painted at a point of a window's client area, as it is seen: its top-level window
// shown, the window painted anew, background included, and the pixel read back from it.
inline COLORREF PaintedAt(HWND window, int x, int y) {
  // A window just shown is painted once more: Wine's first reading of its new surface may come
  // before its first painting reached it.
  HWND root = GetAncestor(window, GA_ROOT);
  if (!IsWindowVisible(root)) {
    ShowWindow(root, SW_SHOWNOACTIVATE);
    RedrawWindow(root, nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DrainMessages();
  }
  RedrawWindow(window, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  DrainMessages();
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

// The same at the middle of the client area's bottom row but one, where no single-line text
// reaches.
inline COLORREF PaintedBackground(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return PaintedAt(window, r.right / 2, r.bottom - 2);
}

// The character height, in pixels as a negative font height, of a font of `points` points on a
// screen of `dpi` dots per inch: a point is 1/72 inch, rounded to the nearest pixel.
constexpr int PixelHeight(int points, int dpi) {
  return -((points * dpi + 36) / 72);
}

// Whether text sizes measured here can be compared with the known figures of the tests: under
// Wine, with its fonts standing in for the ones asked for, at 96 dpi. Elsewhere the fonts differ.
inline bool KnownFontFigures() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi == 96 && GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

inline LOGFONTW FontOf(HWND window) {
  LOGFONTW lf{};
  auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  GetObjectW(font, sizeof lf, &lf);
  return lf;
}

}  // namespace win_test
