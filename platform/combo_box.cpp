#include "platform/combo_box.h"

#include "platform/colour.h"
#include "platform/control.h"
#include "platform/font.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {
namespace {
std::uint32_t StyleBits(const TComboBoxArgs& args) {
  std::uint32_t style = WS_CHILD | WS_TABSTOP | WS_VSCROLL;
  switch (args.style) {
    case 0:
      style |= CBS_DROPDOWN | CBS_AUTOHSCROLL;
      break;
    case 1:
      style |= CBS_SIMPLE | CBS_AUTOHSCROLL;
      break;
    default:
      style |= CBS_DROPDOWNLIST;
      break;
  }
  if (args.sorted) style |= CBS_SORT;
  if (args.owner_drawn) style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  return style;
}
}  // namespace

// The creation height is the height of the dropped list; the system sizes the field itself.
TComboBox::TComboBox(TControl* parent, const TComboBoxArgs& args, const TMaking* making)
    : TControl(parent, 145, 150) {
  CreateHandle(L"COMBOBOX", StyleBits(args), 0, nullptr, {}, making);
  FitField();
}

// At 96 dpi the system's height is the design's. At another scale, it is taken once from the
// font at 96 dpi as the system sizes the box to it.
void TComboBox::FitField() {
  if (closed_at_96_ == 0) {
    if (dpi() == 96) {
      closed_at_96_ = height();
      return;
    }
    HFONT at_96 = TakeFont(font(), 96);
    const auto own = static_cast<WPARAM>(SendMessageW(handle(), WM_GETFONT, 0, 0));
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(at_96), FALSE);
    closed_at_96_ = height();
    SendMessageW(handle(), WM_SETFONT, own, FALSE);
    GiveBackFont(at_96);
  }
  const int wanted = Scaled(design_top() + closed_at_96_) - Scaled(design_top());
  if (height() == wanted) return;
  // The field's height leaves out the box's edges, which the system adds; a system that keeps
  // a little more than it is given is given that much less.
  int asked =
      static_cast<int>(SendMessageW(handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) +
      wanted - height();
  for (int tries = 0; tries < 2 && height() != wanted; ++tries) {
    SendMessageW(handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
    asked += wanted - height();
  }
}

void TComboBox::SetPickedNotice(TPickedNotice notice, void* target) {
  picked_notice_ = notice;
  picked_target_ = target;
}

void TComboBox::AddItem(std::string_view cp1251) {
  const std::wstring text = ToWide(cp1251);
  SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int TComboBox::count() const {
  return static_cast<int>(SendMessageW(handle(), CB_GETCOUNT, 0, 0));
}

std::string TComboBox::ItemText(int index) const {
  const LRESULT length = SendMessageW(handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
  return ToCp1251(text);
}

int TComboBox::selected_index() const {
  const LRESULT index = SendMessageW(handle(), CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void TComboBox::Select(int index) {
  if (index < 0 || index >= count()) index = -1;
  SendMessageW(handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  told_ = selected_index();
}

bool TComboBox::HasSelectedText() const {
  if ((style() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) return false;  // no field to type into
  DWORD start = 0, end = 0;
  SendMessageW(handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return start != end;
}

bool TComboBox::HandleMessage(TMessage& m) {
  // Of the system keys Windows' box takes only Alt+Up and Alt+Down, which open and close its
  // list; the others go to the system's handling, which closes the window on Alt+F4 and enters
  // the menu bar on F10 or Alt. Wine's box answers them all itself and drops the others, as a
  // plain Win32 drop-down list does under the same Wine; here they go on as on Windows.
  if (m.id == WM_SYSKEYDOWN) {
    if (m.wparam == VK_UP || m.wparam == VK_DOWN) {
      alt_taken_ = true;
      return false;
    }
    if (m.wparam == VK_MENU && (m.lparam & 0x40000000) == 0) alt_taken_ = false;  // a new press
    m.result = DefWindowProcW(handle(), m.id, m.wparam, m.lparam);
    return true;
  }
  // An Alt whose press saw Alt+Up or Alt+Down taken enters nothing when it is let go: Wine's
  // default handling would enter the menu bar for it when the arrow is let go last, and Return,
  // meant for the list, would choose the bar's first entry. Windows expects 0.
  if ((m.id == WM_SYSKEYUP || m.id == WM_KEYUP) && m.wparam == VK_MENU && alt_taken_) {
    alt_taken_ = false;
    m.result = 0;
    return true;
  }
  // The field's edit and the dropped list ask the combo box for their colours; they are the
  // combo box's own, and it answers them.
  if (m.id == WM_CTLCOLOREDIT || m.id == WM_CTLCOLORLISTBOX) return AnswerColours(m);
  return false;
}

// CBN_SELCHANGE comes only from the user's choice (mouse or keyboard), never from CB_SETCURSEL.
// Wine sends the list's closing notices (CBN_SELENDOK, CBN_CLOSEUP) before it, and now and then,
// for a choice made with the arrow keys in the dropped list, only those. Whichever comes first
// tells a selection that differs from the one told last; a choice is told once.
// Windows expects 0 for a handled WM_COMMAND and TRUE for a handled WM_DRAWITEM.
bool TComboBox::HandleNotification(TMessage& m) {
  const unsigned code = m.id == WM_COMMAND ? HIWORD(m.wparam) : 0;
  if (code == CBN_SELCHANGE || code == CBN_SELENDOK || code == CBN_CLOSEUP) {
    if (selected_index() != told_) {
      told_ = selected_index();
      if (picked_notice_ != nullptr) picked_notice_(picked_target_, told_);
    }
    if (code != CBN_SELCHANGE) return false;
    m.result = 0;
    return true;
  }
  if (m.id == WM_DRAWITEM) {
    DrawEntry(reinterpret_cast<const DRAWITEMSTRUCT*>(m.lparam));
    m.result = TRUE;
    return true;
  }
  return false;
}

void TComboBox::DrawEntry(const void* draw_item) {
  const auto& item = *static_cast<const DRAWITEMSTRUCT*>(draw_item);
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  SetDCBrushColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : back_rgb());
  FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  if (static_cast<int>(item.itemID) < 0) return;
  const std::wstring text = ToWide(ItemText(static_cast<int>(item.itemID)));
  HGDIOBJ before =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ResolveColor(font().color()));
  RECT r = item.rcItem;
  r.left += Scaled(2);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, before);
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &item.rcItem);
}

}  // namespace platform
