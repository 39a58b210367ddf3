/*
 * Draws a form's menu entries itself and turns choices into notices. SetEntries gives every item
 * its index as item data and first_command plus that index as its command, so measuring, drawing
 * and choosing all find their way back to texts_. HandleNotification turns a draw request into a
 * TMenuEntryState and passes it with look_ to DrawMenuEntry, which keeps nothing between calls.
 * Pictures are scaled ahead of drawing, one per entry, so SetPictures comes after SetEntries and
 * after the look that sets their size.
 */
#include "platform/menu.h"

#include <algorithm>

#include "platform/colour.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {
namespace {

// Shift 0 gives red, 8 green and 16 blue, the byte order of a COLORREF.
std::uint32_t Part(std::uint32_t rgb, int shift) {
  return (rgb >> shift) & 0xFF;
}

// A vertical gradient, one row at a time: the first row is `top`, the last one `bottom`.
void FillGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  const int rows = r.bottom - r.top;
  for (int y = 0; y < rows; ++y) {
    auto mix = [&](int shift) {
      const int a = static_cast<int>(Part(top, shift)), b = static_cast<int>(Part(bottom, shift));
      // Multiplying before dividing keeps the steps even: from 0 to 100 over 5 rows gives 0, 25,
      // 50, 75, 100. A single row takes the top colour, as rows - 1 would divide by zero.
      return rows <= 1 ? a : a + (b - a) * y / (rows - 1);
    };
    HBRUSH brush = CreateSolidBrush(RGB(mix(0), mix(8), mix(16)));
    const RECT row{r.left, r.top + y, r.right, r.top + y + 1};
    FillRect(dc, &row, brush);
    DeleteObject(brush);
  }
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

using TTransparentBlt = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

// TransparentBlt, its library loaded when the first picture is drawn: only drop-down entries
// carry pictures, so a run that never opens a menu never loads it.
TTransparentBlt TransparentCopy() {
  // Looked up once; a failure is kept as null too, and DrawPicture then draws nothing.
  static const TTransparentBlt copy = [] {
    HMODULE library = LoadSystemLibrary(L"msimg32.dll");
    FARPROC found = library != nullptr ? GetProcAddress(library, "TransparentBlt") : nullptr;
    return reinterpret_cast<TTransparentBlt>(reinterpret_cast<void*>(found));
  }();
  return copy;
}

// The picture with magenta as its transparent colour.
void DrawPicture(HDC dc, int x, int y, TBitmapHandle picture, int size) {
  const TTransparentBlt copy = TransparentCopy();
  if (copy == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ before = SelectObject(source, picture);
  copy(dc, x, y, size, size, source, 0, 0, size, size, RGB(255, 0, 255));
  // The bitmap is selected out before its context goes, so that it can be selected again at the
  // next drawing.
  SelectObject(source, before);
  DeleteDC(source);
}

// A copy of `picture` scaled to size x size with half-tone stretching; null gives a blank one
// (all transparent magenta).
TBitmapHandle ScaledPicture(TBitmapHandle picture, int size) {
  HDC screen = GetDC(nullptr);
  // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
  // compatible with it would have no colours.
  HBITMAP scaled = CreateCompatibleBitmap(screen, size, size);
  HDC target = CreateCompatibleDC(screen);
  HGDIOBJ target_before = SelectObject(target, scaled);
  const RECT all{0, 0, size, size};
  FillSolid(target, all, RGB(255, 0, 255));
  BITMAP info{};
  if (picture != nullptr && GetObjectW(picture, sizeof info, &info) != 0) {
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ source_before = SelectObject(source, picture);
    SetStretchBltMode(target, HALFTONE);
    // Windows asks for the brush origin to be set again after choosing HALFTONE, or the brush
    // pattern may be misaligned.
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, 0, 0, size, size, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(source, source_before);
    DeleteDC(source);
  }
  SelectObject(target, target_before);
  DeleteDC(target);
  ReleaseDC(nullptr, screen);
  // The caller owns the bitmap; TMenuBar deletes it in ClearPictures.
  return scaled;
}

}  // namespace

std::uint32_t DarkenedBy150(std::uint32_t rgb) {
  // The part becomes an int before the subtraction, which would wrap if unsigned. Parts 200, 100
  // and 160 give 50, 0 and 10.
  auto part = [&](int shift) { return std::max<int>(0, static_cast<int>(Part(rgb, shift)) - 150); };
  return RGB(part(0), part(8), part(16));
}

std::uint32_t LightenedBy90(std::uint32_t rgb) {
  auto part = [&](int shift) {
    const int c = static_cast<int>(Part(rgb, shift));
    // A part of 55 gives 55 + 200 * 90 / 100 = 235; 0 gives 229, and 255 stays.
    return c + (255 - c) * 90 / 100;
  };
  return RGB(part(0), part(8), part(16));
}

// Paints from back to front: background, picture, then text over both. The context's font and
// background mode are put back at the end.
void DrawMenuEntry(HDC dc, const TRect& area, const TMenuLook& look, std::wstring_view text,
                   const TMenuEntryState& state, TBitmapHandle picture) {
  RECT r{area.left, area.top, area.right, area.bottom};
  const COLORREF highlight = ResolveColor(look.highlight_colour);
  const COLORREF selection = ResolveColor(look.selection_colour);
  const bool lit = state.chosen || state.hot;

  // The background: at rest the button face; chosen, the highlight running down to the
  // selection colour; hot, the same gradient the other way up.
  if (!lit) {
    FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  } else {
    RECT inner = r;
    if (look.framed_highlight) {
      // The frame is a length like any other: 1 pixel at 96 dpi, a ring a pixel wide each.
      HBRUSH frame = CreateSolidBrush(DarkenedBy150(highlight));
      for (int ring = LineWidthAt(1, look.dpi); ring > 0; --ring) {
        FrameRect(dc, &inner, frame);
        // Shrinking by a pixel puts the next ring inside this one and keeps the gradient off the
        // frame.
        InflateRect(&inner, -1, -1);
      }
      DeleteObject(frame);
    }
    if (state.chosen)
      FillGradient(dc, inner, highlight, selection);
    else
      FillGradient(dc, inner, selection, highlight);
  }

  // The same scaling as in SetPictures, since DrawPicture copies pixel for pixel. In an entry 24
  // high, a picture of 16 starts (24 - 16) / 2 = 4 below the top.
  const int picture_size = ScaledBy(look.picture_size, look.dpi);
  if (state.drop_down && picture != nullptr)
    DrawPicture(dc, r.left + ScaledBy(2, look.dpi), r.top + (r.bottom - r.top - picture_size) / 2,
                picture, picture_size);

  HFONT bold = nullptr;
  HGDIOBJ font_before = nullptr;
  if (look.font != nullptr) font_before = SelectObject(dc, look.font);
  if (state.is_default) {
    LOGFONTW lf{};
    // The bold font is built from whichever font is now in the context, so it keeps that face and
    // size.
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    bold = CreateFontIndirectW(&lf);
    HGDIOBJ replaced = SelectObject(dc, bold);
    // Keeps the font found on entry; the look's font, if selected above, must not replace it here.
    if (font_before == nullptr) font_before = replaced;
  }

  const std::size_t tab = text.find(L'\t');
  const std::wstring before_tab(text.substr(0, tab));
  // Without a tab the test is needed: npos + 1 wraps to 0 and the whole text would be drawn twice.
  // "Open\tCtrl+O" gives a centred "Open" and "Ctrl+O" at the right.
  const std::wstring after_tab(tab == std::wstring_view::npos ? L"" : text.substr(tab + 1));
  const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS;
  const UINT right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
  auto draw = [&](const RECT& place, COLORREF colour) {
    SetTextColor(dc, colour);
    RECT copy = place;
    DrawTextW(dc, before_tab.c_str(), static_cast<int>(before_tab.size()), &copy, centred);
    if (!after_tab.empty()) {
      copy = place;
      DrawTextW(dc, after_tab.c_str(), static_cast<int>(after_tab.size()), &copy, right);
    }
  };
  // Without this the text would paint a solid box over the gradient.
  const int mode_before = SetBkMode(dc, TRANSPARENT);
  COLORREF colour = ResolveColor(look.text_colour);
  if (state.disabled)
    colour = RGB(128, 128, 128);
  else if (lit)
    colour = ResolveColor(look.selected_text_colour);
  // The embossing is a pale copy drawn first, slightly down and to the right, so that the real
  // text covers all but its edge.
  if (lit && !state.is_default && look.embossed_text && highlight != selection) {
    RECT shifted = r;
    const int offset = LineWidthAt(1, look.dpi);
    OffsetRect(&shifted, offset, offset);
    draw(shifted, LightenedBy90(highlight));
  }
  draw(r, colour);
  SetBkMode(dc, mode_before);

  // The bold font must leave the context before it is deleted.
  if (font_before != nullptr) SelectObject(dc, font_before);
  if (bold != nullptr) DeleteObject(bold);
}

// The form's window must exist already, and the form must outlive the bar, whose destructor still
// uses it.
TMenuBar::TMenuBar(TForm& form) : form_(form), menu_(CreateMenu()) {
  look_.dpi = form_.dpi();
  SetMenu(form_.handle(), menu_);
  form_.SetMenuBar(this);
}

TMenuBar::~TMenuBar() {
  if (form_.menu_bar() == this) form_.SetMenuBar(nullptr);
  // A menu still on its window goes with it; one whose window is gone went with the window.
  if (form_.handle() != nullptr && GetMenu(form_.handle()) == menu_) {
    // Once taken off, the menu no longer goes with the window, so it is destroyed here.
    SetMenu(form_.handle(), nullptr);
    DestroyMenu(menu_);
  }
  ClearPictures();
  if (font_ != nullptr) GiveBackFont(font_);
}

void TMenuBar::SetEntries(const std::vector<std::string>& texts) {
  while (GetMenuItemCount(menu_) > 0) DeleteMenu(menu_, 0, MF_BYPOSITION);
  texts_.clear();
  for (const std::string& text : texts) {
    // Taken before the text is added: the third entry gets index 2 and command 102.
    const std::size_t index = texts_.size();
    texts_.push_back(ToWide(text));
    // Owner-drawn: the item's data is its index, the text is ours.
    AppendMenuW(menu_, MF_OWNERDRAW, first_command + index,
                reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(index)));
  }
  form_.RedrawMenuBar();
}

void TMenuBar::SetFont(const TFont& font) {
  font_given_ = font;
  HFONT before = font_;
  font_ = TakeFont(font, look_.dpi);
  if (before != nullptr) GiveBackFont(before);
  // Font and text colour of the look come from here alone; SetLook leaves both, and the scale, as
  // they are.
  look_.font = font_;
  look_.text_colour = font.color();
  // The bar measures its entries again only when they are set again.
  std::vector<std::string> texts;
  // Copied out first, because SetEntries clears texts_ while it still reads its argument.
  for (const std::wstring& t : texts_) texts.push_back(ToCp1251(t));
  SetEntries(texts);
}

void TMenuBar::SetLook(const TMenuLook& look) {
  look_.highlight_colour = look.highlight_colour;
  look_.selection_colour = look.selection_colour;
  look_.selected_text_colour = look.selected_text_colour;
  look_.framed_highlight = look.framed_highlight;
  look_.embossed_text = look.embossed_text;
  look_.picture_size = look.picture_size;
  form_.RedrawMenuBar();
}

void TMenuBar::ScaleChanged() {
  // The new scale goes in first, as both calls below read it. SetFont also sets the entries again,
  // which has them measured anew.
  look_.dpi = form_.dpi();
  if (!pictures_.empty()) SetPictures(given_pictures_);  // a vector given itself stays
  SetFont(font_given_);
}

void TMenuBar::ClearPictures() {
  for (TBitmapHandle p : pictures_) DeleteObject(p);
  pictures_.clear();
}

// The number of entries decides: with three entries and one picture, two get blanks; pictures
// beyond the last entry are ignored.
void TMenuBar::SetPictures(const std::vector<TBitmapHandle>& pictures) {
  ClearPictures();
  given_pictures_ = pictures;
  const int size = ScaledBy(look_.picture_size, look_.dpi);
  for (std::size_t i = 0; i < texts_.size(); ++i)
    pictures_.push_back(ScaledPicture(i < pictures.size() ? pictures[i] : nullptr, size));
}

bool TMenuBar::HandleNotification(TMessage& m) {
  switch (m.id) {
    // An entry is as large as its text in the menu font. Windows expects TRUE.
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.lparam);
      if (item->itemData >= texts_.size()) return false;
      const std::wstring& text = texts_[item->itemData];
      // The part after a tab adds nothing to the width; without a tab, find gives npos and the
      // whole text is measured.
      const std::wstring shown = text.substr(0, text.find(L'\t'));
      HDC dc = GetDC(form_.handle());
      HGDIOBJ before =
          SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
      SIZE size{};
      GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
      SelectObject(dc, before);
      ReleaseDC(form_.handle(), dc);
      item->itemWidth = static_cast<UINT>(size.cx);
      item->itemHeight = static_cast<UINT>(size.cy);
      m.result = TRUE;
      return true;
    }
    // Windows expects TRUE.
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.lparam);
      if (item->itemData >= texts_.size()) return false;
      TMenuEntryState state;
      state.chosen = (item->itemState & ODS_SELECTED) != 0;
      state.hot = !state.chosen && (item->itemState & ODS_HOTLIGHT) != 0;
      state.disabled = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
      state.is_default = (item->itemState & ODS_DEFAULT) != 0;
      // For a menu item, hwndItem holds the menu it belongs to, so any menu but the bar's own
      // counts as a drop-down.
      state.drop_down = reinterpret_cast<HMENU>(item->hwndItem) != menu_;
      const RECT& r = item->rcItem;
      DrawMenuEntry(item->hDC, {r.left, r.top, r.right, r.bottom}, look_, texts_[item->itemData],
                    state, picture(item->itemData));
      m.result = TRUE;
      return true;
    }
    // A choice of one of our entries. Windows expects 0.
    case WM_COMMAND: {
      const unsigned command = LOWORD(m.wparam);
      // The lower bound is tested first, as the unsigned subtraction would wrap. With five
      // entries, 100 to 104 pass as indexes 0 to 4, and 105 is left to others.
      if (command < first_command || command - first_command >= texts_.size()) return false;
      if (choice_notice_ != nullptr)
        choice_notice_(choice_target_, static_cast<int>(command - first_command));
      m.result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
