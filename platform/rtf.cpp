// clang-format off
#include "platform/rtf.h"
#include "platform/internal.h"
#include <richedit.h>
// clang-format on

#include "network/number_texts.h"

namespace platform {
namespace {

// A control word with its number, as in "\fs36".
void AppendWord(std::string& rtf, const char* word, int n) {
  rtf += word;
  rtf += IntToText(n);
}

// Text in RTF: a line end ("\r\n", "\r" or "\n") as a paragraph, the marks RTF reserves
// escaped, anything beyond ASCII as its UTF-16 unit.
void AppendRtfText(std::string& rtf, std::wstring_view text) {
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
      AppendWord(rtf, "\\u", static_cast<std::int16_t>(c));
      rtf += "?";
    }
  }
}

}  // namespace

std::string WriteRtf(const TRtfText& t) {
  std::string rtf;
  AppendWord(rtf, "{\\rtf1\\ansi\\uc1\\deff0{\\fonttbl{\\f0\\fcharset", t.charset);
  rtf += " ";
  for (wchar_t c : t.face) rtf += static_cast<char>(c);
  rtf += ";}}{\\colortbl;";
  for (const TRtfFormat* f : {&t.text_format, &t.added_format}) {
    AppendWord(rtf, "\\red", GetRValue(f->colour));
    AppendWord(rtf, "\\green", GetGValue(f->colour));
    AppendWord(rtf, "\\blue", GetBValue(f->colour));
    rtf += ";";
  }
  rtf += "}\\pard";
  // The added piece first, unless it goes at the end; the text's own format is colour 1.
  for (bool own_piece : {t.added_at_end, !t.added_at_end}) {
    // Each piece from the plain format on: the font, its size, its colour, its effects.
    const std::uint32_t effects = own_piece ? t.text_format.effects : t.added_format.effects;
    AppendWord(rtf, "\\plain\\f0\\fs", t.half_points);
    rtf += own_piece ? "\\cf1" : "\\cf2";
    if ((effects & CFE_BOLD) != 0) rtf += "\\b";
    if ((effects & CFE_ITALIC) != 0) rtf += "\\i";
    if ((effects & CFE_UNDERLINE) != 0) rtf += "\\ul";
    if ((effects & CFE_STRIKEOUT) != 0) rtf += "\\strike";
    rtf += " ";
    AppendRtfText(rtf, own_piece ? t.text : t.added);
  }
  // The text's own last line end is kept: the control takes the stream's last one as its end.
  const std::wstring_view last =
      t.text.empty() || (t.added_at_end && !t.added.empty()) ? t.added : t.text;
  if (!last.empty() && (last.back() == L'\r' || last.back() == L'\n')) rtf += "\\par ";
  rtf += "}";
  return rtf;
}

}  // namespace platform
