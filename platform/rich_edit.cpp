// clang-format off
#include "platform/win32.h"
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

int Twips(const TFont& font) {
  return MulDiv(font.height() < 0 ? -font.height() : font.height(), 1440, ScreenDpi());
}

std::string Decimal(int n) {
  if (n == 0) return "0";
  std::string digits;
  for (unsigned v = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n); v != 0;
       v /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + v % 10));
  return n < 0 ? "-" + digits : digits;
}

// Text in RTF: a line end ("\r\n", "\r" or "\n") as a paragraph, the marks RTF reserves
// escaped, anything beyond ASCII as its UTF-16 unit.
void AppendRtfText(std::string& rtf, const std::wstring& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\n' && i > 0 && text[i - 1] == L'\r') continue;
    if (c == L'\r' || c == L'\n') {
      rtf += "\\par ";
    } else if (c == L'\t') {
      rtf += "\\tab ";
    } else if (c == L'\\' || c == L'{' || c == L'}') {
      rtf += '\\';
      rtf += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      rtf += static_cast<char>(c);
    } else {
      rtf += "\\u" + Decimal(static_cast<std::int16_t>(c)) + "?";
    }
  }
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

TRichEdit::TRun TRichEdit::OwnFormat() const {
  const TFont& own = font();
  return {{},
          ResolveColor(own.color()),
          (own.weight() >= FW_BOLD ? CFE_BOLD : 0u) | Effects(own.style() & 6) |
              ((own.style() & 8) != 0 ? CFE_STRIKEOUT : 0u)};
}

void TRichEdit::ApplyFont() {
  look_held_ = false;
  if (holding_) {
    // Over the whole text, as the control would have it.
    const TRun own = OwnFormat();
    for (TRun& run : runs_) {
      run.colour = own.colour;
      run.effects = own.effects;
    }
    caret_format_set_ = false;
    return;
  }
  const TFont& own = font();
  const TRun format = OwnFormat();
  CHARFORMAT2W f = Format(version_2_);
  f.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
             CFM_STRIKEOUT;
  f.yHeight = Twips(own);
  f.bCharSet = own.charset();
  own.name().copy(f.szFaceName, LF_FACESIZE - 1);
  f.crTextColor = format.colour;
  f.dwEffects = format.effects;
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&f));
}

void TRichEdit::ApplyHeldLook() {
  if (look_held_) ApplyFont();
}

bool TRichEdit::HandleMessage(TMessage& m) {
  switch (m.id) {
    // Whatever may change the text or its look, from here or from outside.
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REDO:
    case EM_SETTEXTEX:
    case EM_SETPARAFORMAT:
    case EM_SETREADONLY:
      shown_known_ = false;
      break;
    default:
      break;
  }
  switch (m.id) {
    case EM_SETCHARFORMAT:
    case EM_REPLACESEL:
    case EM_STREAMIN:
    case WM_CHAR:
    case WM_PASTE:
      shown_known_ = false;
      ApplyHeldLook();
      break;
    case EM_GETCHARFORMAT:
    case EM_STREAMOUT:
    case WM_SETFOCUS:
      ApplyHeldLook();
      break;
    default:
      break;
  }
  return false;
}

void TRichEdit::PutCaretAtStart() {
  if (holding_) {
    caret_ = 0;
    caret_format_set_ = false;
    return;
  }
  SendMessageW(handle(), EM_SETSEL, 0, 0);
}

void TRichEdit::PutCaretAtEnd() {
  if (holding_) {
    caret_ = HeldLength();
    caret_format_set_ = false;
    return;
  }
  SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(-1), -1);
}

// With no text selected, the format goes to the insertion point; the strike-out stays as it is
// there.
void TRichEdit::SetCaretFormat(std::uint32_t colour_value, std::uint8_t style) {
  if (holding_) {
    const TRun at = caret_format_set_ ? caret_format_ : FormatAt(caret_);
    caret_format_ = {{}, ResolveColor(colour_value), Effects(style) | (at.effects & CFE_STRIKEOUT)};
    caret_format_set_ = true;
    return;
  }
  CHARFORMAT2W f = Format(version_2_);
  f.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  f.crTextColor = ResolveColor(colour_value);
  f.dwEffects = Effects(style);
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
}

void TRichEdit::InsertAtCaret(std::string_view cp1251) {
  const std::wstring text = ToWide(cp1251);
  if (holding_) {
    InsertHeld(text, caret_format_set_ ? caret_format_ : FormatAt(caret_));
    return;
  }
  SendMessageW(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The whole text, in the control's own font. The control gets it, and whatever follows it in
// the same answer, as one change (see HoldChanges).
void TRichEdit::SetPlainText(std::string_view cp1251) {
  ApplyBackground();
  runs_.clear();
  caret_ = 0;
  caret_format_set_ = false;
  holding_ = true;
  if (!cp1251.empty()) InsertHeld(ToWide(cp1251), OwnFormat());
  caret_ = 0;
  HoldChanges();
}

// Text inserted between characters takes the format of the one before it; at the start, of
// the first one; in an empty control, the control's own font.
TRichEdit::TRun TRichEdit::FormatAt(std::size_t at) const {
  std::size_t end = 0;
  for (const TRun& run : runs_) {
    end += run.text.size();
    if (at <= end && !run.text.empty() && (at > 0 || end > 0)) return {{}, run.colour, run.effects};
  }
  return OwnFormat();
}

std::size_t TRichEdit::HeldLength() const {
  std::size_t length = 0;
  for (const TRun& run : runs_) length += run.text.size();
  return length;
}

// Line ends become the "\r" that the control keeps (version 2 makes one of "\r\n", "\r" and
// "\n"; the older control keeps them as they come). The caret goes after the text.
void TRichEdit::InsertHeld(std::wstring text, const TRun& format) {
  if (version_2_) {
    std::wstring kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == L'\n') {
        kept.push_back(L'\r');
      } else {
        kept.push_back(text[i]);
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      }
    }
    text = std::move(kept);
  }
  if (text.empty()) return;
  // The run the caret lies in (or at whose end it lies) is split there.
  std::size_t index = 0, start = 0;
  while (index < runs_.size() && start + runs_[index].text.size() < caret_) {
    start += runs_[index].text.size();
    ++index;
  }
  if (index < runs_.size() && caret_ > start && caret_ < start + runs_[index].text.size()) {
    TRun tail = runs_[index];
    tail.text.erase(0, caret_ - start);
    runs_[index].text.resize(caret_ - start);
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
  }
  if (index < runs_.size() && caret_ > start) ++index;
  const std::size_t length = text.size();
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(index),
               TRun{std::move(text), format.colour, format.effects});
  caret_ += length;
}

// An RTF text of the runs in the control's own face and size: the control takes it in one
// change. The size is given in half points; a size between them is set step by step instead.
void TRichEdit::CarryOutHeldChanges() {
  if (!holding_) return;
  holding_ = false;
  const std::vector<TRun> runs = std::move(runs_);
  runs_.clear();
  const TFont& own = font();
  if (shown_known_ && runs == shown_ && own == shown_font_ && (style() & ES_READONLY) != 0) return;
  if (runs.empty()) {
    // The font goes to the control with what comes next.
    if (GetWindowTextLengthW(handle()) != 0) SetWindowTextW(handle(), L"");
    look_held_ = true;
    Shown(runs);
    return;
  }
  look_held_ = false;
  const int twips = Twips(own);
  const bool plain_face = std::all_of(own.name().begin(), own.name().end(), [](wchar_t c) {
    return c >= 0x20 && c < 0x7F && c != L'\\' && c != L'{' && c != L'}' && c != L';';
  });
  if (twips % 10 != 0 || !plain_face) {
    runs_ = runs;
    CarryOutStepByStep();
    Shown(runs);
    return;
  }
  std::vector<std::uint32_t> colours;
  for (const TRun& run : runs)
    if (std::find(colours.begin(), colours.end(), run.colour) == colours.end())
      colours.push_back(run.colour);
  std::string rtf = "{\\rtf1\\ansi\\uc1\\deff0{\\fonttbl{\\f0\\fcharset" + Decimal(own.charset()) +
                    " " + ToCp1251(own.name()) + ";}}{\\colortbl;";
  for (std::uint32_t c : colours)
    rtf += "\\red" + Decimal(GetRValue(c)) + "\\green" + Decimal(GetGValue(c)) + "\\blue" +
           Decimal(GetBValue(c)) + ";";
  rtf += "}\\pard\\plain\\f0\\fs" + Decimal(twips / 10);
  for (const TRun& run : runs) {
    const auto colour = std::find(colours.begin(), colours.end(), run.colour) - colours.begin();
    rtf += "\\cf" + Decimal(static_cast<int>(colour) + 1);
    rtf += (run.effects & CFE_BOLD) != 0 ? "\\b" : "\\b0";
    rtf += (run.effects & CFE_ITALIC) != 0 ? "\\i" : "\\i0";
    rtf += (run.effects & CFE_UNDERLINE) != 0 ? "\\ul" : "\\ulnone";
    rtf += (run.effects & CFE_STRIKEOUT) != 0 ? "\\strike " : "\\strike0 ";
    AppendRtfText(rtf, run.text);
  }
  // The text's own last line end is kept: the control takes the stream's last one as its end.
  const wchar_t last = runs.back().text.back();
  if (last == L'\r' || last == L'\n') rtf += "\\par ";
  rtf += "}";
  TRtfSource source{rtf, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &GiveRtf};
  SendMessageW(handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  Shown(runs);
}

void TRichEdit::Shown(const std::vector<TRun>& runs) {
  shown_ = runs;
  shown_font_ = font();
  shown_known_ = true;
}

// The same result in the control's own steps: the whole text, the font over it, then each run
// in another format.
void TRichEdit::CarryOutStepByStep() {
  std::wstring text;
  for (const TRun& run : runs_) text += run.text;
  const std::vector<TRun> runs = std::move(runs_);
  runs_.clear();
  SetWindowTextW(handle(), text.c_str());
  ApplyFont();
  const TRun own = OwnFormat();
  std::size_t start = 0;
  for (const TRun& run : runs) {
    const std::size_t end = start + run.text.size();
    if (run.colour != own.colour || run.effects != own.effects) {
      SendMessageW(handle(), EM_SETSEL, start, static_cast<LPARAM>(end));
      CHARFORMAT2W f = Format(version_2_);
      f.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
      f.crTextColor = run.colour;
      f.dwEffects = run.effects;
      SendMessageW(handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    }
    start = end;
  }
  SendMessageW(handle(), EM_SETSEL, 0, 0);
}

// Version 2 keeps a bare "\r" at each line end and may hand it out so; every line end is given
// out as "\r\n".
std::string TRichEdit::plain_text() const {
  std::string kept;
  if (holding_) {
    std::wstring held;
    for (const TRun& run : runs_) held += run.text;
    kept = ToCp1251(held);
  } else {
    kept = caption();
  }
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
  return holding_ ? HeldLength() == 0 : GetWindowTextLengthW(handle()) == 0;
}

}  // namespace platform
