// clang-format off
#include "platform/colour.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/rich_edit.h"
#include "platform/internal.h"
#include "platform/rtf.h"
#include "platform/text.h"
#include <richedit.h>
// clang-format on

#include <algorithm>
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
    if (LoadSystemLibrary(L"riched20.dll") != nullptr &&
        GetClassInfoExW(nullptr, RICHEDIT_CLASSW, &wc))
      return TRichEditClass{RICHEDIT_CLASSW, true};
    LoadSystemLibrary(L"riched32.dll");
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

struct TRtfSource {
  const std::string& text;
  std::size_t given;
};

DWORD CALLBACK GiveRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* given) {
  auto* source = reinterpret_cast<TRtfSource*>(cookie);
  const std::size_t n =
      std::min(static_cast<std::size_t>(size), source->text.size() - source->given);
  std::copy_n(source->text.data() + source->given, n, buffer);
  source->given += n;
  *given = static_cast<LONG>(n);
  return 0;
}

}  // namespace

TRichEdit::TRichEdit(TControl* parent, const TRichEditArgs& arguments, const TMaking* making)
    : TControl(parent, 185, 89),
      version_2_(RichEditClass().version_2),
      display_(arguments.read_only && arguments.scroll_bars == 0) {
  CreateHandle(RichEditClass().name, RichEditStyle(arguments), 0, nullptr, {}, making);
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

TRichEdit::TFormat TRichEdit::OwnFormat() const {
  const TFont& own = font();
  return {ResolveColor(own.color()), (own.weight() >= FW_BOLD ? CFE_BOLD : 0u) |
                                         Effects(own.style() & 6) |
                                         ((own.style() & 8) != 0 ? CFE_STRIKEOUT : 0u)};
}

void TRichEdit::ApplyFont() {
  look_held_ = false;
  EndHolding();
  const TFont& own = font();
  const TFormat format = OwnFormat();
  CHARFORMAT2W f = Format(version_2_);
  f.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
             CFM_STRIKEOUT;
  f.yHeight = twips_;
  f.bCharSet = own.charset();
  own.name().copy(f.szFaceName, LF_FACESIZE - 1);
  f.crTextColor = format.colour;
  f.dwEffects = format.effects;
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&f));
}

// The one size of the text: what the control makes of the font it is given (a font made at the
// window's scale; the control counts twips at a scale of its own). The text it shows is given
// that size, in its own format, at once: after a scale change too.
void TRichEdit::TakeFont(TMessage& m) {
  const bool known = shown_known_ && !holds_changes();
  m.result = DefaultHandling(m);
  CHARFORMAT2W f = Format(version_2_);
  SendMessageW(handle(), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&f));
  twips_ = f.yHeight;
  if (known && !(shown_.text.empty() && shown_.added.empty())) {
    StreamIn(shown_);
    shown_known_ = true;
    return;
  }
  shown_known_ = false;
  f.dwMask = CFM_SIZE;
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&f));
}

void TRichEdit::ApplyHeldLook() {
  if (look_held_) ApplyFont();
}

bool TRichEdit::HandleMessage(TMessage& m) {
  switch (m.id) {
    case WM_SETFONT:
      TakeFont(m);
      return true;
    // Whatever may change the text or its look, from here or from outside; those that insert,
    // format or read formats find the font there first.
    case EM_SETCHARFORMAT:
    case EM_REPLACESEL:
    case EM_STREAMIN:
    case WM_CHAR:
    case WM_PASTE:
      ApplyHeldLook();
      [[fallthrough]];
    case WM_SETTEXT:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REDO:
    case EM_SETTEXTEX:
    case EM_SETPARAFORMAT:
    case EM_SETREADONLY:
      shown_known_ = false;
      break;
    case EM_GETCHARFORMAT:
    case EM_STREAMOUT:
    case WM_SETFOCUS:
      ApplyHeldLook();
      break;
    default:
      break;
  }
  return display_ && KeepFirstLine(m);
}

// A display shows its first line, the one that matters, at its own size and in its own colours,
// whatever the user or another program does to it: the wheel neither scrolls nor zooms it
// (Ctrl+wheel); after the control's own handling of a key, a click, a drag or the scrolling of a
// drag, the caret goes back to the start with nothing selected (a selection would show the text
// in the selection's colours) and the first line comes back into view; and a scroll from
// anywhere else (a program's EM_SCROLL, EM_LINESCROLL, EM_SETSCROLLPOS, ...) is undone before
// the control paints, since a scroll always leaves it a part to paint.
bool TRichEdit::KeepFirstLine(TMessage& m) {
  if (m.id == WM_MOUSEWHEEL || m.id == WM_MOUSEHWHEEL) {
    m.result = 0;  // Windows expects 0 from a window that took the wheel
    return true;
  }
  if (m.id == WM_PAINT) {
    ShowFirstLine();
    return false;
  }
  const bool input = (m.id >= WM_KEYFIRST && m.id <= WM_KEYLAST) ||
                     (m.id >= WM_MOUSEFIRST && m.id <= WM_MOUSELAST) || m.id == WM_TIMER ||
                     m.id == WM_CAPTURECHANGED || m.id == WM_HSCROLL || m.id == WM_VSCROLL;
  if (!input) return false;
  m.result = DefaultHandling(m);
  DWORD start = 0, end = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  if (start != 0 || end != 0) SendMessageW(handle(), EM_SETSEL, 0, 0);
  ShowFirstLine();
  return true;
}

// The first line back in view, from wherever the text was scrolled to.
void TRichEdit::ShowFirstLine() {
  if (version_2_) {
    POINT at{};
    SendMessageW(handle(), EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&at));
    if (at.x != 0 || at.y != 0) {
      POINT top{};
      SendMessageW(handle(), EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&top));
    }
  } else if (const auto line = SendMessageW(handle(), EM_GETFIRSTVISIBLELINE, 0, 0); line > 0) {
    SendMessageW(handle(), EM_LINESCROLL, 0, -line);
  }
}

bool TRichEdit::HasSelectedText() const {
  return EditHasSelection(handle());
}

// Held, the first piece added joins the held text; anything after it goes to the control.
void TRichEdit::Add(std::string_view cp1251, bool at_start, std::uint32_t colour_value,
                    std::uint8_t style) {
  if (holds_changes() && held_.added.empty()) {
    held_.added = ToWide(cp1251);
    held_.added_format = {ResolveColor(colour_value),
                          Effects(style) | (OwnFormat().effects & CFE_STRIKEOUT)};
    held_.added_at_end = !at_start;
    return;
  }
  const std::wstring text = ToWide(cp1251);
  EndHolding();
  // With no text selected, the format goes to the insertion point.
  const WPARAM at = at_start ? 0 : static_cast<WPARAM>(-1);
  SendMessageW(handle(), EM_SETSEL, at, static_cast<LPARAM>(at));
  CHARFORMAT2W f = Format(version_2_);
  f.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  f.crTextColor = ResolveColor(colour_value);
  f.dwEffects = Effects(style);
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
  SendMessageW(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The whole text, in the control's own font. The control gets it, and whatever follows it in
// the same answer, as one change (see HoldChanges): an RTF text, which names the face and gives
// the size in half points. A face beyond plain ASCII, or a size between half points, is set
// step by step instead.
void TRichEdit::SetPlainText(std::string_view cp1251) {
  ApplyBackground();
  bool one_change = twips_ % 10 == 0;
  for (wchar_t c : font().name())
    one_change &= c >= 0x20 && c < 0x7F && c != L'\\' && c != L'{' && c != L'}' && c != L';';
  if (!one_change) {
    EndHolding();
    SetCaption(cp1251);
    // Cleared, the control takes the font with what comes next.
    look_held_ = cp1251.empty();
    if (!look_held_) ApplyFont();
    return;
  }
  // The format of an added piece that is gone goes too: the text alone compares as itself.
  held_.text = ToWide(cp1251);
  held_.added.clear();
  held_.added_format = {};
  held_.added_at_end = false;
  HoldChanges();
}

// The held text goes to the control as one change, unless a read-only control already shows
// it. Cleared, the control holds no text and takes the font with what comes next.
void TRichEdit::WriteHeldChanges() {
  const bool same = shown_known_ && held_ == shown_ && (style() & ES_READONLY) != 0;
  std::swap(shown_, held_);
  if (same) return;
  look_held_ = shown_.text.empty() && shown_.added.empty();
  if (!look_held_)
    StreamIn(shown_);
  else if (GetWindowTextLengthW(handle()) != 0)
    SetWindowTextW(handle(), L"");
  // Known from here on: the change just made told the control's handling otherwise.
  shown_known_ = true;
}

// An RTF text in the control's own face and size: the control takes it in one change.
void TRichEdit::StreamIn(const THeld& held) {
  const TFont& own = font();
  const TFormat text_format = OwnFormat();
  const std::string rtf = WriteRtf({own.name(),
                                    own.charset(),
                                    twips_ / 10,
                                    held.text,
                                    {text_format.colour, text_format.effects},
                                    held.added,
                                    {held.added_format.colour, held.added_format.effects},
                                    held.added_at_end});
  TRtfSource source{rtf, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &GiveRtf};
  SendMessageW(handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

// Version 2 keeps a bare "\r" at each line end and may hand it out so; every line end is given
// out as "\r\n".
std::string TRichEdit::plain_text() const {
  const std::string kept = !holds_changes()     ? WindowText(handle())
                           : held_.added_at_end ? ToCp1251(held_.text) + ToCp1251(held_.added)
                                                : ToCp1251(held_.added) + ToCp1251(held_.text);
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
  return holds_changes() ? held_.text.empty() && held_.added.empty()
                         : GetWindowTextLengthW(handle()) == 0;
}

}  // namespace platform
