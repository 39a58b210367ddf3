// velmator.exe's start-up written as a plain Win32 program, in one pass: the same windows of the
// same classes, styles, places, fonts, colours, texts and pictures, from the same resources, the
// first result in them before the main window shows. Each window is made once, at its final
// place and size, and each font once; no window is moved or drawn before it shows, and only the
// combo boxes and the text panes are restyled, once, to get back the border they drop. The
// start-up benchmark races velmator.exe against it: what velmator.exe takes beyond this is the
// cost of the way it builds its windows, not of what it shows.
//
// Only start-up and the look at rest are the program's: the calculation does not follow the
// controls, and the menu entries and the web button are drawn at rest or pressed only.
#include <windows.h>
// After the Windows header, which they need.
#include <commctrl.h>
#include <richedit.h>

#include <cmath>
#include <string>

namespace {

constexpr COLORREF white = RGB(255, 255, 255), black = 0, blue = RGB(0, 0, 255),
                   navy = RGB(0, 0, 128), cream = RGB(255, 251, 240),
                   light_blue = RGB(166, 202, 240), grey_green = RGB(192, 220, 192);

// The colours a child is painted in, answered to its WM_CTLCOLOR* message.
struct TColours {
  HWND window;
  COLORREF text;
  HBRUSH back;
};
// The pointer shown over a child that has one of its own.
struct TPointer {
  HWND window;
  LPCWSTR cursor;
};

struct TUi {
  HINSTANCE instance = nullptr;
  HWND main = nullptr;
  HWND help[2] = {};
  HWND panes[2] = {};
  HWND web_button = nullptr;
  HFONT button_font = nullptr;
  HFONT menu_font = nullptr;
  HBRUSH white_brush = nullptr;
  HBRUSH cream_brush = nullptr;
  TColours colours[20] = {};
  int colour_count = 0;
  TPointer pointers[8] = {};
  int pointer_count = 0;
  WNDPROC group_box_procedure = nullptr;
  bool pane_filled[2] = {};
};
TUi ui;

const wchar_t* const menu_entries[] = {L"О программе", L"Лицензионное соглашение"};
const wchar_t* const text_resources[] = {L"STR2", L"STR1"};  // about window, licence window

int dpi = 96;
// The character height of a size in points at the screen's dpi.
int Height(int points) {
  return -((points * dpi + 36) / 72);
}

HFONT Font(const wchar_t* face, int points, bool bold, BYTE charset = DEFAULT_CHARSET) {
  LOGFONTW lf{};
  lf.lfHeight = Height(points);
  lf.lfWeight = bold ? FW_BOLD : 0;
  lf.lfCharSet = charset;
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

void Paint(HWND window, COLORREF text, HBRUSH back) {
  ui.colours[ui.colour_count++] = {window, text, back};
}
void Point(HWND window, LPSTR cursor) {
  ui.pointers[ui.pointer_count++] = {window, reinterpret_cast<LPCWSTR>(cursor)};
}

// WM_CTLCOLOR*: Windows expects the brush that paints the child's background.
bool ChildColours(LPARAM child, WPARAM dc, LRESULT& result) {
  for (int i = 0; i < ui.colour_count; ++i) {
    if (ui.colours[i].window != reinterpret_cast<HWND>(child)) continue;
    SetTextColor(reinterpret_cast<HDC>(dc), ui.colours[i].text);
    LOGBRUSH brush{};
    GetObjectW(ui.colours[i].back, sizeof brush, &brush);
    SetBkColor(reinterpret_cast<HDC>(dc), brush.lbColor);
    result = reinterpret_cast<LRESULT>(ui.colours[i].back);
    return true;
  }
  return false;
}

// WM_SETCURSOR passed up by a child: Windows expects TRUE when the pointer is set.
bool ChildPointer(WPARAM child, LPARAM hit) {
  if (LOWORD(hit) != HTCLIENT) return false;
  for (int i = 0; i < ui.pointer_count; ++i)
    if (ui.pointers[i].window == reinterpret_cast<HWND>(child)) {
      SetCursor(LoadCursorW(nullptr, ui.pointers[i].cursor));
      return true;
    }
  return false;
}

// The menu entries and the web button at rest: text centred on the button face or the cream.
void DrawMenuEntry(const DRAWITEMSTRUCT& item) {
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ before = SelectObject(item.hDC, ui.menu_font);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, black);
  RECT r = item.rcItem;
  DrawTextW(item.hDC, menu_entries[item.itemData], -1, &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
  SelectObject(item.hDC, before);
}

void DrawWebButton(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  FillRect(item.hDC, &r, ui.cream_brush);
  if (pressed) {
    DrawEdge(item.hDC, &r, BDR_SUNKENOUTER, BF_RECT);
  } else {
    HBRUSH outline = CreateSolidBrush(light_blue);
    FrameRect(item.hDC, &r, outline);
    DeleteObject(outline);
    r.left -= 2, r.top -= 2;
  }
  r.left += 3, r.right -= 3;
  HGDIOBJ before = SelectObject(item.hDC, ui.button_font);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, navy);
  DrawTextW(item.hDC, L"Ардонис", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(item.hDC, before);
}

// A help window's text goes to its pane when the window first shows: laid out in a hidden
// window it would only cost start-up time (velmator.exe holds it back the same way).
void FillPane(int which) {
  if (ui.pane_filled[which]) return;
  ui.pane_filled[which] = true;
  HRSRC found = FindResourceW(ui.instance, text_resources[which], MAKEINTRESOURCEW(100));
  if (found == nullptr) return;
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(ui.instance, found)));
  const int size = static_cast<int>(SizeofResource(ui.instance, found));
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  text.resize(
      static_cast<std::size_t>(MultiByteToWideChar(1251, 0, bytes, size, text.data(), size)));
  text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
  SetWindowTextW(ui.panes[which], text.c_str());
}

LRESULT CALLBACK FormProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  switch (id) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (ChildColours(lparam, wparam, result)) return result;
      break;
    case WM_SETCURSOR:
      if (ChildPointer(wparam, lparam)) return TRUE;
      break;
    // Windows expects TRUE for a measured or drawn item.
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item->CtlType != ODT_MENU) break;
      HDC dc = GetDC(window);
      HGDIOBJ before = SelectObject(dc, ui.menu_font);
      SIZE size{};
      GetTextExtentPoint32W(dc, menu_entries[item->itemData],
                            lstrlenW(menu_entries[item->itemData]), &size);
      SelectObject(dc, before);
      ReleaseDC(window, dc);
      item->itemWidth = static_cast<UINT>(size.cx);
      item->itemHeight = static_cast<UINT>(size.cy);
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (item->CtlType == ODT_MENU)
        DrawMenuEntry(*item);
      else if (item->hwndItem == ui.web_button)
        DrawWebButton(*item);
      return TRUE;
    }
    case WM_COMMAND:
      // A menu entry shows its help window.
      if (lparam == 0 && HIWORD(wparam) == 0 && LOWORD(wparam) >= 100 && LOWORD(wparam) < 102) {
        const int which = LOWORD(wparam) - 100;
        ShowWindow(ui.help[which], SW_SHOW);
        SetForegroundWindow(ui.help[which]);
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      for (int which = 0; which < 2; ++which)
        if (window == ui.help[which] && wparam != 0) FillPane(which);
      break;
    // Windows expects nonzero when the background is erased.
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(window, &r);
      FillRect(reinterpret_cast<HDC>(wparam), &r,
               window == ui.main ? ui.white_brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    // A help window hides; the main window ends the program. Windows expects 0.
    case WM_CLOSE:
      if (window != ui.main) {
        ShowWindow(window, SW_HIDE);
        return 0;
      }
      break;
    case WM_DESTROY:
      if (window == ui.main) PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, id, wparam, lparam);
}

// The group boxes hold the controls: they answer their colours and pointers and paint their
// inside white.
LRESULT CALLBACK GroupBoxProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  switch (id) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (ChildColours(lparam, wparam, result)) return result;
      break;
    case WM_SETCURSOR:
      if (ChildPointer(wparam, lparam)) return TRUE;
      break;
    // Windows expects nonzero when the background is erased.
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(window, &r);
      FillRect(reinterpret_cast<HDC>(wparam), &r, ui.white_brush);
      return 1;
    }
    default:
      break;
  }
  return CallWindowProcW(ui.group_box_procedure, window, id, wparam, lparam);
}

HWND Child(HWND parent, const wchar_t* class_name, const wchar_t* text, DWORD style, DWORD ex_style,
           int x, int y, int width, int height, HFONT font) {
  HWND window = CreateWindowExW(ex_style, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                width, height, parent, nullptr, ui.instance, nullptr);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

// A thin border for a combo box or an edit: both drop the style at creation and draw a frame of
// their own instead.
void ThinBorder(HWND window) {
  SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_BORDER);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HDC measuring = nullptr;

// A label of the size of its text in its font, with a thin border.
HWND Label(HWND parent, const wchar_t* text, int x, int y, HFONT font) {
  constexpr DWORD style = WS_BORDER | SS_NOPREFIX | SS_NOTIFY | SS_LEFT;
  HGDIOBJ before = SelectObject(measuring, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(measuring, text, -1, &r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(measuring, before);
  AdjustWindowRectEx(&r, style | WS_CHILD, FALSE, 0);
  return Child(parent, L"STATIC", text, style, 0, x, y, r.right - r.left, r.bottom - r.top, font);
}

HWND GroupBox(HWND parent, const wchar_t* caption, int x, int y, int width, int height,
              HFONT font) {
  HWND box = Child(parent, L"BUTTON", caption, BS_GROUPBOX | WS_CLIPCHILDREN | WS_BORDER,
                   WS_EX_CONTROLPARENT, x, y, width, height, font);
  ui.group_box_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GroupBoxProcedure)));
  Paint(box, black, ui.white_brush);
  return box;
}

HWND ComboBox(HWND parent, const wchar_t* first, const wchar_t* second, int x, int y, int width,
              HFONT font) {
  HWND box = Child(parent, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, x, y,
                   width, 21, font);
  ThinBorder(box);
  SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(first));
  SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(second));
  return box;
}

HWND TrackBar(HWND parent, DWORD style, DWORD ex_style, int x, int y, int width, int height,
              int minimum, int maximum, int position, int ticks, int page, HFONT font) {
  HWND bar =
      Child(parent, TRACKBAR_CLASSW, L"", WS_TABSTOP | WS_CLIPSIBLINGS | TBS_AUTOTICKS | style,
            ex_style, x, y, width, height, font);
  SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(minimum, maximum));
  SendMessageW(bar, TBM_SETTICFREQ, static_cast<WPARAM>(ticks), 0);
  SendMessageW(bar, TBM_SETPAGESIZE, 0, page);
  SendMessageW(bar, TBM_SETPOS, FALSE, position);
  return bar;
}

struct TRtf {
  const char* text;
  LONG given;
};
DWORD CALLBACK GiveRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* given) {
  auto* rtf = reinterpret_cast<TRtf*>(cookie);
  const LONG left = lstrlenA(rtf->text) - rtf->given;
  *given = left < size ? left : size;
  CopyMemory(buffer, rtf->text + rtf->given, static_cast<SIZE_T>(*given));
  rtf->given += *given;
  return 0;
}

// The length for the start values: flow 1100, low pressure, diameter 200 mm; 58 m.
int FirstLength() {
  const double volume = 1100 / 1.2 / 500;
  const double length = volume / (3.14159265358979323846 * (200 * 0.001) * (200 * 0.001) / 4);
  return static_cast<int>(std::nearbyint(length));
}

// Windows puts a new child under its siblings, and velmator.exe lays each control on top of
// those before it: the children of a window are made here from the top one down.

void BuildInputGroup(HWND main, HFONT normal, HFONT bold, HBRUSH grey_green_brush) {
  HWND box = GroupBox(main, L"Исходные данные", 5, 10, 375, 77, normal);
  // Far below the box, which clips it: the lookup from category to pressure value.
  HWND value = ComboBox(box, L"500", L"1000", 255, 900, 70, normal);
  Paint(value, black, GetSysColorBrush(COLOR_WINDOW));
  Point(value, IDC_IBEAM);
  HWND category = ComboBox(box, L"Низкое", L"Среднее, Высокое", 15, 40, 120, normal);
  Paint(category, black, grey_green_brush);
  Point(category, IDC_HAND);
  Paint(Label(box, L"Давление газа", 15, 20, bold), black, ui.white_brush);
  Paint(Label(box, L"Расход газа, нм3/час", 220, 20, bold), black, ui.white_brush);
  HWND edit = Child(box, L"EDIT", L"1100", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE,
                    220, 40, 120, 20, normal);
  Paint(edit, black, grey_green_brush);
}

// The length twice: in its colour on the first line, in the display's own font on the second.
void ShowLength(HWND display, int length) {
  const std::string digits = std::to_string(length > 100 ? 100 : length < 1 ? 1 : length);
  const std::string size = std::to_string(-Height(18) * 1440 / dpi / 10);  // half points
  const std::string rtf =
      std::string("{\\rtf1\\ansi\\uc1\\deff0{\\fonttbl{\\f0\\fcharset1 MS Sans Serif;}}") +
      "{\\colortbl;\\red0\\green0\\blue0;\\red" + (length > 99 ? "255" : "0") +
      "\\green0\\blue0;}\\pard\\plain\\f0\\fs" + size + "\\cf2 " + digits +
      "\\par \\plain\\f0\\fs" + size + "\\cf1\\b " + digits + "}";
  TRtf source{rtf.c_str(), 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &GiveRtf};
  SendMessageW(display, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

void BuildResultGroup(HWND main, HFONT normal, HFONT bold, HFONT big, HFONT big_bold,
                      HBRUSH light_blue_brush) {
  HWND box = GroupBox(main, L"Расчетные данные", 5, 120, 375, 149, normal);
  const int length = FirstLength();
  HWND display =
      Child(box, RICHEDIT_CLASSW, L"", WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_READONLY, 0,
            310, 100, 50, 32, big_bold);
  SendMessageW(display, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(light_blue));
  ShowLength(display, length);
  Paint(Label(box, L"мм", 348, 47, bold), black, ui.white_brush);
  HWND diameter_slider =
      TrackBar(box, TBS_BOTTOM, WS_EX_CLIENTEDGE, 5, 32, 300, 40, 10, 800, 200, 20, 30, normal);
  Paint(diameter_slider, black, ui.white_brush);
  Point(diameter_slider, IDC_HAND);
  Paint(Label(box, L"200", 308, 37, big), blue, ui.white_brush);
  Paint(Label(box, L"м", 360, 110, bold), black, ui.white_brush);
  Paint(Label(box, L"Длина коллектора", 15, 80, bold), black, ui.white_brush);
  // Ticks on both sides leave the thumb what the thickness spares them.
  HWND length_slider = TrackBar(box, WS_DISABLED | WS_BORDER | TBS_BOTH | TBS_FIXEDLENGTH, 0, 10,
                                100, 300, 30, 1, 100, length, 10, 16, normal);
  SendMessageW(length_slider, TBM_SETTHUMBLENGTH, 10, 0);
  Paint(length_slider, black, light_blue_brush);
  Point(length_slider, IDC_HAND);
  Paint(Label(box, L"Диаметр коллектора", 10, 17, bold), black, ui.white_brush);
}

// A hidden help window with its read-only text pane filling it.
void BuildHelpWindow(int which, int width, int height, HFONT normal, HICON icon) {
  HWND window = CreateWindowExW(
      WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE, L"SameUiForm", L"Помощь",
      WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
      35, 105, width, height, ui.main, nullptr, ui.instance, nullptr);
  ui.help[which] = window;
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  RECT client;
  GetClientRect(window, &client);
  HWND pane = Child(window, L"EDIT", L"",
                    WS_VSCROLL | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_NOHIDESEL |
                        ES_AUTOVSCROLL | ES_READONLY,
                    0, 0, 0, client.right, client.bottom, normal);
  ThinBorder(pane);
  ui.panes[which] = pane;
  Paint(pane, navy, ui.cream_brush);
  Point(pane, IDC_HAND);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ui.instance = instance;
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), 0xFF};
  InitCommonControlsEx(&classes);
  LoadLibraryW(L"riched20.dll");

  HDC screen = GetDC(nullptr);
  dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  measuring = CreateCompatibleDC(nullptr);

  HFONT normal = Font(L"MS Sans Serif", 8, false), bold = Font(L"MS Sans Serif", 8, true);
  HFONT big = Font(L"MS Sans Serif", 18, false), big_bold = Font(L"MS Sans Serif", 18, true);
  ui.button_font = Font(L"Palatino Linotype", 10, false, RUSSIAN_CHARSET);
  ui.menu_font = Font(L"MS Sans Serif", 4, true);
  ui.white_brush = CreateSolidBrush(white);
  ui.cream_brush = CreateSolidBrush(cream);
  HBRUSH grey_green_brush = CreateSolidBrush(grey_green);
  HBRUSH light_blue_brush = CreateSolidBrush(light_blue);
  HICON icon = LoadIconW(instance, L"ICON0");
  // Never seen in the menu bar: entry pictures show only in drop-down lists.
  HBITMAP menu_picture = static_cast<HBITMAP>(
      LoadImageW(instance, L"BITMAP0", IMAGE_BITMAP, 16, 16, LR_CREATEDIBSECTION));

  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FormProcedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = L"SameUiForm";
  RegisterClassW(&wc);

  HMENU menu = CreateMenu();
  for (UINT_PTR i = 0; i < 2; ++i)
    AppendMenuW(menu, MF_OWNERDRAW, 100 + i, reinterpret_cast<LPCWSTR>(i));
  ui.main = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE, L"SameUiForm", L"Велматор V1.0",
                            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 20, 105,
                            400, 327, nullptr, menu, instance, nullptr);
  SendMessageW(ui.main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));

  // velmator.exe lays the web button first, then the groups.
  BuildResultGroup(ui.main, normal, bold, big, big_bold, light_blue_brush);
  BuildInputGroup(ui.main, normal, bold, grey_green_brush);
  ui.web_button =
      Child(ui.main, L"BUTTON", L"Ардонис", WS_BORDER | WS_TABSTOP | BS_FLAT | BS_OWNERDRAW, 0, 7,
            92, 370, 25, ui.button_font);
  Paint(ui.web_button, navy, ui.cream_brush);
  Point(ui.web_button, IDC_HAND);
  BuildHelpWindow(1, 502, 382, normal, icon);  // the licence window first, as velmator.exe
  BuildHelpWindow(0, 436, 343, normal, icon);

  ShowWindow(ui.main, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(menu_picture);
  return 0;
}
