// clang-format off
#include "platform/win32.h"
#include <richedit.h>
// clang-format on

#include <string>

namespace platform {
namespace {

// The control's class, from the library loaded once for the whole run: version 2 where the
// system has it, the older class otherwise.
struct TRichEditClass {
  const wchar_t* name;
  bool version_2;
};
const TRichEditClass& RichEditClass() {
  static const TRichEditClass found = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (LoadLibraryW(L"riched20.dll") != nullptr && GetClassInfoExW(nullptr, RICHEDIT_CLASSW, &wc))
      return TRichEditClass{RICHEDIT_CLASSW, true};
    LoadLibraryW(L"riched32.dll");
    return TRichEditClass{L"RichEdit", false};
  }();
  return found;
}

std::uint32_t RichEditStyle(const TRichEditArgs& a) {
  // Without a vertical scroll bar the text does not scroll itself to follow the caret: a display
  // shows its first lines, as they stand after each change.
  std::uint32_t style = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE;
  if ((a.scroll_bars & 1) != 0) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  if ((a.scroll_bars & 2) != 0) style |= WS_VSCROLL | ES_AUTOVSCROLL;
  if (a.read_only) style |= ES_READONLY;
  return style;
}

// The older control knows only the first part of the record.
CHARFORMAT2W Format(bool version_2) {
  CHARFORMAT2W f{};
  f.cbSize = version_2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
  return f;
}

DWORD Effects(std::uint8_t style) {
  return ((style & 1) != 0 ? CFE_BOLD : 0) | ((style & 2) != 0 ? CFE_ITALIC : 0) |
         ((style & 4) != 0 ? CFE_UNDERLINE : 0);
}

}  // namespace

TRichEdit::TRichEdit(TControl* parent, const TRichEditArgs& arguments)
    : TControl(parent, 185, 89), version_2_(RichEditClass().version_2) {
  CreateHandle(RichEditClass().name, RichEditStyle(arguments), 0, nullptr);
}

void TRichEdit::ApplyOwnLook() {
  ApplyBackground();
  ApplyFont();
}

// The control keeps its background through text changes: it is set when it differs.
void TRichEdit::ApplyBackground() {
  if (back_rgb() != applied_back_) {
    SendMessageW(handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(back_rgb()));
    applied_back_ = back_rgb();
  }
}

void TRichEdit::ApplyFont() {
  look_held_ = false;
  const TFont& own = font();
  CHARFORMAT2W f = Format(version_2_);
  f.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
             CFM_STRIKEOUT;
  // Twips from the character height in pixels.
  f.yHeight = MulDiv(own.height() < 0 ? -own.height() : own.height(), 1440, ScreenDpi());
  f.bCharSet = own.charset();
  own.name().copy(f.szFaceName, LF_FACESIZE - 1);
  f.crTextColor = ResolveColor(own.color());
  f.dwEffects = (own.weight() >= FW_BOLD ? CFE_BOLD : 0) | Effects(own.style() & 6) |
                ((own.style() & 8) != 0 ? CFE_STRIKEOUT : 0);
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&f));
}

void TRichEdit::ApplyHeldClear() {
  clear_held_ = false;
  SetCaption("");
}

void TRichEdit::ApplyHeldLook() {
  if (look_held_) ApplyFont();
}

bool TRichEdit::HandleMessage(TMessage& m) {
  // Whatever reaches the control, a paint or a reading from outside included, finds it cleared.
  if (clear_held_ && m.id != WM_SETTEXT) ApplyHeldClear();
  switch (m.id) {
    case EM_GETCHARFORMAT:
    case EM_SETCHARFORMAT:
    case EM_REPLACESEL:
    case EM_STREAMIN:
    case EM_STREAMOUT:
    case WM_SETFOCUS:
    case WM_CHAR:
    case WM_PASTE:
      ApplyHeldLook();
      break;
    default:
      break;
  }
  return false;
}

void TRichEdit::PutCaretAtStart() {
  SendMessageW(handle(), EM_SETSEL, 0, 0);
}

void TRichEdit::PutCaretAtEnd() {
  SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(-1), -1);
}

// With no text selected, the format goes to the insertion point.
void TRichEdit::SetCaretFormat(std::uint32_t colour_value, std::uint8_t style) {
  CHARFORMAT2W f = Format(version_2_);
  f.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  f.crTextColor = ResolveColor(colour_value);
  f.dwEffects = Effects(style);
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
}

void TRichEdit::InsertAtCaret(std::string_view cp1251) {
  const std::wstring text = ToWide(cp1251);
  SendMessageW(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// An empty text takes the font once something can show it: clearing and then setting a text
// applies the font once.
// A clear is carried out when anything next reaches the control; a text set before that replaces
// the text anyway, so clearing and then setting a text changes the control once.
void TRichEdit::SetPlainText(std::string_view cp1251) {
  ApplyBackground();
  if (cp1251.empty()) {
    clear_held_ = GetWindowTextLengthW(handle()) != 0;
    look_held_ = true;
    return;
  }
  clear_held_ = false;
  SetCaption(cp1251);
  ApplyFont();
}

// Version 2 keeps a bare "\r" at each line end and may hand it out so; every line end is given
// out as "\r\n".
std::string TRichEdit::plain_text() const {
  if (clear_held_) return {};
  const std::string kept = caption();
  std::string text;
  text.reserve(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] == '\n' && (i == 0 || kept[i - 1] != '\r')) text.push_back('\r');
    text.push_back(kept[i]);
    if (kept[i] == '\r' && (i + 1 == kept.size() || kept[i + 1] != '\n')) text.push_back('\n');
  }
  return text;
}

bool TRichEdit::empty() const {
  return clear_held_ || GetWindowTextLengthW(handle()) == 0;
}

}  // namespace platform
