/*
 * Finds the calculator's controls by window class, caption and vertical order, and reads what they
 * hold or show. Find fills the handles and has to succeed before the readers are used, since they
 * send messages to those handles or photograph their places on the screen. Positions, selections
 * and list texts come from messages, while the length's colour, the slider thumbs and the menu
 * entries come from pixels. The pixel readings need the window painted, which is why Find ends by
 * waiting for the length to appear.
 */
#include "calculator_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace e2e {

namespace {

// Compares the end of the lowercased class name, so a prefixed class such as "TButton" counts as a
// "button". `kind` itself is not folded and must be given in lower case.
bool Kind(HWND window, const wchar_t* kind) {
  std::wstring name = ClassOf(window);
  for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
  const std::wstring k = kind;
  return name.size() >= k.size() && name.compare(name.size() - k.size(), k.size(), k) == 0;
}

}  // namespace

bool Calculator::Find(HWND main_window) {
  *this = Calculator{};
  main = main_window;
  std::vector<HWND> combos, sliders;
  for (HWND c : Descendants(main)) {
    const std::wstring caption = Caption(c);
    if (Kind(c, L"button") && caption == L"Исходные данные") input_group = c;
    if (Kind(c, L"button") && caption == L"Расчетные данные") result_group = c;
    if (Kind(c, L"button") && caption == L"Ардонис") web = c;
    // A bare "edit" ending would also take a class named "RichEdit", so a dot before it or the
    // exact name is asked for.
    if (Kind(c, L".edit") || ClassOf(c) == L"Edit") flow = c;
    if (Kind(c, L"combobox")) combos.push_back(c);
    if (Kind(c, L"trackbar32")) sliders.push_back(c);
    // The search for a non-digit also finds nothing in an empty caption, hence the separate test
    // for one.
    if (Kind(c, L"static") && !caption.empty() &&
        caption.find_first_not_of(L"0123456789") == std::wstring::npos)
      digits = c;
    if (ClassOf(c).find(L"RichEdit") != std::wstring::npos) display = c;
  }
  auto by_top = [](HWND a, HWND b) { return ScreenRect(a).top < ScreenRect(b).top; };
  std::sort(combos.begin(), combos.end(), by_top);
  std::sort(sliders.begin(), sliders.end(), by_top);
  // With a count other than two the handles stay null, and the category box is then named in
  // `missing`.
  if (combos.size() == 2) category = combos[0], pressure_values = combos[1];
  if (sliders.size() == 2) diameter = sliders[0], length = sliders[1];
  const std::pair<HWND, const char*> wanted[] = {
      {input_group, "input group"}, {result_group, "result group"}, {flow, "flow edit"},
      {category, "category box"},   {diameter, "diameter slider"},  {length, "length slider"},
      {digits, "diameter digits"},  {display, "length display"},    {web, "web button"}};
  for (const auto& [window, name] : wanted)
    if (window == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
  if (!missing.empty()) return false;
  // The window appears before it is painted: wait for the length on the screen.
  if (!WaitFor(
          main, "the length painted in the display", [&] { return LengthColour() != Colour::none; },
          [&] { return "no text in the display, which holds \"" + Narrow(Text(display)) + "\""; }))
    missing = "the painting";
  Settle(main);
  return missing.empty();
}

std::pair<int, int> Calculator::FlowSelection() const {
  const auto both = static_cast<DWORD>(Ask(flow, EM_GETSEL));
  return {LOWORD(both), HIWORD(both)};
}

int Calculator::CategoryIndex() const {
  return static_cast<int>(Ask(category, CB_GETCURSEL));
}

std::vector<std::wstring> Calculator::CategoryEntries() const {
  std::vector<std::wstring> entries;
  const int count = static_cast<int>(Ask(category, CB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    // Room for the terminating null that the control writes; its answer leaves the null out, so
    // the resize cuts it off.
    std::wstring entry(static_cast<std::size_t>(Ask(category, CB_GETLBTEXTLEN, i)) + 1, L'\0');
    entry.resize(static_cast<std::size_t>(
        Ask(category, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
    entries.push_back(entry);
  }
  return entries;
}

int Calculator::Diameter() const {
  return static_cast<int>(Ask(diameter, TBM_GETPOS));
}
int Calculator::LengthPosition() const {
  return static_cast<int>(Ask(length, TBM_GETPOS));
}

std::wstring Calculator::ShownLength() const {
  const std::wstring text = Text(display);
  return text.substr(0, text.find_first_of(L"\r\n"));
}

Colour Calculator::LengthColour() const {
  return TextColour(Picture(ClientScreenRect(display)));
}

POINT Calculator::DiameterThumb() const {
  return SliderThumb(diameter);
}
POINT Calculator::LengthThumb() const {
  return SliderThumb(length);
}

std::vector<RECT> MenuEntries(HWND main) {
  const RECT client = ClientScreenRect(main);
  const RECT bar{client.left, client.top - GetSystemMetrics(SM_CYMENU), client.right, client.top};
  const Picture picture(bar);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // Wider than a space between two words of an entry, narrower than the room between entries.
  const int widest_gap = MulDiv(6, dpi, 96);
  std::vector<RECT> entries;
  // Starts beyond the widest gap, so the first text column opens an entry and back() is not called
  // on an empty list.
  int gap = 1000;
  for (int x = 0; x < picture.width(); ++x) {
    bool text = false;
    for (int y = 0; y < picture.height(); ++y) {
      const COLORREF c = picture.AtOffset(x, y);
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      // The small bold text is drawn grey by its smoothing: a dark grey, not the caption's blue.
      text |= r < 170 && g < 170 && b < 170 && std::abs(r - b) < 40 && std::abs(g - b) < 40;
    }
    if (!text) {
      ++gap;
      continue;
    }
    // With a widest gap of 6, text in columns 10 and 17 has six blank columns between and stays
    // one entry; columns 10 and 18 make two.
    if (gap > widest_gap)
      entries.push_back({bar.left + x, bar.top, bar.left + x + 1, bar.bottom});
    else
      entries.back().right = bar.left + x + 1;
    gap = 0;
  }
  return entries;
}

}  // namespace e2e
