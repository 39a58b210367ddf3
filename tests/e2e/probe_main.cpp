// velmator-e2e-probe.exe: a bare program of the tests that asks Wine what the calculator would
// get, without being the calculator.
//   acp        ends with the ANSI code page that Wine gives programs in this session
//   open URL   hands URL to the shell's "open" verb, as the web button does, and ends with 0
//   combo      shows a window with a menu bar and a plain Win32 drop-down list combo box of the
//              category box's size, place and entries beside an edit, for comparing how the
//              system's box takes clicks and the window's keys; ends with 0 when it is closed
//   menu       shows a window with a plain owner-drawn menu bar of two entries, each painted in
//              the colour of the state the system draws it in; ends with 0 when it is closed
//   dcs [hold] shows a window with three child windows, each of which has taken a DC with GetDC
//              and given it back with ReleaseDC; with "hold" it then holds a DC of the window
//              from GetDC and a memory DC, unreleased; ends with 0 when it is closed
//   clipboard MS TEXT
//              puts TEXT on the clipboard and holds it open for MS milliseconds, as another
//              program may between its calls, with a window of its own; ends with 0 when it has
//              let go, 1 when the clipboard could not be had
//   (none)     does nothing and ends with 0
#include <windows.h>
// The shell after the system headers it builds on.
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

LRESULT CALLBACK PlainWindow(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, w, l);
}

int PlainComboBox() {
  WNDCLASSW type{};
  type.lpfnWndProc = &PlainWindow;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = L"PlainComboBoxWindow";
  RegisterClassW(&type);
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 100, L"Entry");
  HWND main =
      CreateWindowExW(0, type.lpszClassName, L"Plain combo box", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 400, 200, nullptr, bar, type.hInstance, nullptr);
  HWND combo = CreateWindowExW(0, L"COMBOBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                               20, 50, 120, 150, main, nullptr, type.hInstance, nullptr);
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"1100", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 225, 50,
                  120, 20, main, nullptr, type.hInstance, nullptr);
  for (const wchar_t* entry : {L"Низкое", L"Среднее, Высокое"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  ShowWindow(main, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

// A menu bar of two owner-drawn entries, each painted in one colour by the state the system
// gives it: red when hot (ODS_HOTLIGHT), blue when chosen (ODS_SELECTED), green at rest.
LRESULT CALLBACK OwnerDrawnMenuWindow(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    item->itemWidth = 60;
    item->itemHeight = 16;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    COLORREF colour = RGB(0, 160, 0);
    if ((item->itemState & ODS_HOTLIGHT) != 0) colour = RGB(255, 0, 0);
    if ((item->itemState & ODS_SELECTED) != 0) colour = RGB(0, 0, 255);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
    return TRUE;
  }
  return PlainWindow(window, message, w, l);
}

int PlainOwnerDrawnMenu() {
  WNDCLASSW type{};
  type.lpfnWndProc = &OwnerDrawnMenuWindow;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = L"PlainOwnerDrawnMenuWindow";
  RegisterClassW(&type);
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_OWNERDRAW, 100, reinterpret_cast<LPCWSTR>(0));
  AppendMenuW(bar, MF_OWNERDRAW, 101, reinterpret_cast<LPCWSTR>(1));
  HWND main = CreateWindowExW(0, type.lpszClassName, L"Plain owner-drawn menu", WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 400, 200, nullptr, bar, type.hInstance,
                              nullptr);
  ShowWindow(main, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int PlainDcs(bool hold) {
  WNDCLASSW type{};
  type.lpfnWndProc = &PlainWindow;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = L"PlainDcsWindow";
  RegisterClassW(&type);
  HWND main =
      CreateWindowExW(0, type.lpszClassName, L"Plain DCs", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 300, 200, nullptr, nullptr, type.hInstance, nullptr);
  for (int i = 0; i < 3; ++i) {
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10 + 40 * i, 100, 30,
                                 main, nullptr, type.hInstance, nullptr);
    ReleaseDC(child, GetDC(child));
  }
  if (hold) {
    GetDC(main);
    CreateCompatibleDC(nullptr);
  }
  ShowWindow(main, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int HoldClipboard(DWORD hold_ms, const char* text) {
  HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!OpenClipboard(owner)) return 1;
  EmptyClipboard();
  const std::size_t bytes = std::strlen(text) + 1;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text, bytes);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  Sleep(hold_ms);
  CloseClipboard();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "combo") == 0) return PlainComboBox();
  if (argc >= 2 && std::strcmp(argv[1], "menu") == 0) return PlainOwnerDrawnMenu();
  if (argc >= 2 && std::strcmp(argv[1], "dcs") == 0)
    return PlainDcs(argc >= 3 && std::strcmp(argv[2], "hold") == 0);
  if (argc >= 4 && std::strcmp(argv[1], "clipboard") == 0)
    return HoldClipboard(static_cast<DWORD>(std::atoi(argv[2])), argv[3]);
  if (argc >= 2 && std::strcmp(argv[1], "acp") == 0) return static_cast<int>(GetACP());
  if (argc >= 3 && std::strcmp(argv[1], "open") == 0) {
    ShellExecuteA(nullptr, "open", argv[2], nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
  }
  return 0;
}
