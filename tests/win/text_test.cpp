// Texts at the Win32 boundary: cp1251 and UTF-16 both ways, and what cp1251 cannot hold.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlatformText, Cp1251AndUtf16RoundTrip) {
  struct Case {
    std::string cp1251;
    std::wstring utf16;
  } cases[] = {
      {"Велматор V1.0", L"Велматор V1.0"},
      {"Ёё№", L"Ёё№"},
      {"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp1251);
    EXPECT_EQ(platform::ToWide(c.cp1251), c.utf16);
    EXPECT_EQ(platform::ToCp1251(c.utf16), c.cp1251);
  }
  // A character without a cp1251 form is '?' and is told; no look-alike stands in for it.
  const struct {
    std::wstring utf16;
    std::string cp1251;
    bool exact;
  } lossy[] = {
      {L"a\u4E2Db", "a?b", false},
      {L"\uFF11\uFF12\uFF13", "???", false},  // full-width digits are no digits
      {L"\u00E9t\u00E9", "?t?", false},       // no accent dropped
      {L"\u00B2", "?", false},                // a superscript two is no two
      {L"?", "?", true},                      // a question mark of its own is exact
      {L"\u00A0\u20AC", "\xA0\x88", true},    // held by cp1251, not ASCII
  };
  for (const auto& c : lossy) {
    SCOPED_TRACE(platform::ToCp1251(c.utf16));
    bool exact = !c.exact;
    EXPECT_EQ(platform::ToCp1251(c.utf16, &exact), c.cp1251);
    EXPECT_EQ(exact, c.exact);
  }
}

}  // namespace
