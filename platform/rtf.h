// The RTF text the rich edit takes its whole text in, in one change: one face at one size, the
// control's own text and at most one piece added at its start or its end in a format of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A piece's colour (0x00BBGGRR) and effects (the rich edit's bold, italic, underline and
// strike-out bits).
struct TRtfFormat {
  std::uint32_t colour;
  std::uint32_t effects;
};

struct TRtfText {
  std::wstring_view face;  // plain ASCII, none of RTF's marks
  int charset = 0;
  int half_points = 0;
  std::wstring_view text;  // in `text_format`
  TRtfFormat text_format{};
  std::wstring_view added;  // in `added_format`, before the text or after it
  TRtfFormat added_format{};
  bool added_at_end = false;
};

// The text as RTF: each line end ("\r\n", "\r" or "\n") a paragraph, the marks RTF reserves
// escaped, anything beyond ASCII as its UTF-16 unit, and a last line end kept as a paragraph of
// its own (the control takes the stream's last one as its end).
std::string WriteRtf(const TRtfText& text);

}  // namespace platform
