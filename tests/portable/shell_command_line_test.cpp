#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"

namespace {

std::string Narrow(std::u16string_view s) {
  return std::string(s.begin(), s.end());
}

TEST(CommandLine, InfoRequestIsTheExactFirstArgument) {
  const struct {
    const char16_t* line;
    bool info;
  } cases[] = {
      {u"velmator.exe /ih", true},
      {u"C:\\V\\velmator.exe /ih extra words", true},  // further arguments are ignored
      {u"\"C:\\Program Files\\V\\velmator.exe\" /ih", true},
      {u"velmator.exe \"/ih\"", true},      // enclosing quotes are removed
      {u"velmator.exe\t\t/ih\r\n", true},   // tabs and line ends are blanks too
      {u"velmator.exe \x01/ih\x1f", true},  // so is every control character
      {u"velmator.exe /IH", false},         // case counts
      {u"velmator.exe /Ih", false},
      {u"velmator.exe x /ih", false},  // only the first argument counts
      {u"velmator.exe", false},
      {u"", false},
      {u"velmator.exe \"\"", false},
      {u"velmator.exe /ihx", false},
      {u"velmator.exe /i", false},
      {u"velmator.exe \"/ih x\"", false},       // the quotes group the blank into the argument
      {u"velmator.exe \"/i\"h", false},         // these quotes do not enclose the whole argument
      {u"\"C:\\a b\\velmator.exe /ih", false},  // an open quote swallows the rest of the line
      {u"velmator.exe\xa0/ih", false},          // a no-break space is not a blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.line));
    EXPECT_EQ(shell::IsInfoRequest(c.line), c.info);
  }
}

TEST(CommandLine, ArgumentsSplitAtBlanksAndGroupInQuotes) {
  const std::u16string line = u"  \"C:\\a b\\v.exe\"  one\t\"two three\" fo\"u r\"  \"\" six ";
  const char* const expected[] = {"C:\\a b\\v.exe", "one", "two three", "fo\"u r\"", "", "six"};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Narrow(shell::Argument(line, i)), expected[i]);
  }
  EXPECT_TRUE(shell::Argument(line, std::size(expected)).empty());
}

}  // namespace
