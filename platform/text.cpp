/*
 * Converts text between cp1251 and UTF-16, cutting each buffer to the count the system returns, so
 * a failed call, which returns 0, gives an empty text.
 */
#include "platform/text.h"

#include "platform/internal.h"

namespace platform {

std::wstring ToWide(std::string_view cp1251) {
  if (cp1251.empty()) return {};
  const int length = static_cast<int>(cp1251.size());
  // One cp1251 byte makes one UTF-16 unit, so the input's length is room enough.
  std::wstring wide(cp1251.size(), L'\0');
  const int written = MultiByteToWideChar(1251, 0, cp1251.data(), length, wide.data(), length);
  wide.resize(static_cast<std::size_t>(written));
  return wide;
}

// Without WC_NO_BEST_FIT_CHARS the system would give "１２３" as "123" and "é" as "e".
std::string ToCp1251(std::wstring_view utf16, bool* exact) {
  if (exact != nullptr) *exact = true;
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  std::string narrow(utf16.size() * 2, '\0');
  BOOL defaulted = FALSE;
  const int written =
      WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, utf16.data(), length, narrow.data(),
                          static_cast<int>(narrow.size()), "?", &defaulted);
  narrow.resize(static_cast<std::size_t>(written));
  // A '?' already in the text is no replacement: "a?" stays exact.
  if (exact != nullptr) *exact = defaulted == FALSE;
  return narrow;
}

std::string WindowText(HWND window, bool* exact) {
  // One place more for the terminator: "abc" gets 4, the read returns 3 and the resize drops it.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return ToCp1251(text, exact);
}

}  // namespace platform
