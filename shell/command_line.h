// The command line as the program reads it: arguments split at blanks, double quotes grouping.
// Pure text handling, so it is checked on every build.
#pragma once

#include <cstddef>
#include <string_view>

namespace shell {

// The argument at `position` of a UTF-16 command line (0 is the program path), or an empty view
// when there are fewer arguments. Blanks are all characters up to code 32; a double quote
// groups everything up to the next one; a pair of quotes enclosing the whole argument is dropped.
inline std::u16string_view Argument(std::u16string_view line, std::size_t position) {
  std::size_t i = 0;
  for (std::size_t n = 0;; ++n) {
    while (i < line.size() && line[i] <= u' ') ++i;
    if (i == line.size()) return {};
    const std::size_t start = i;
    bool quoted = false;
    while (i < line.size() && (quoted || line[i] > u' ')) {
      if (line[i] == u'"') quoted = !quoted;
      ++i;
    }
    if (n == position) {
      std::u16string_view arg = line.substr(start, i - start);
      if (arg.size() >= 2 && arg.front() == u'"' && arg.back() == u'"')
        arg = arg.substr(1, arg.size() - 2);
      return arg;
    }
  }
}

// True when the first argument after the program path is exactly "/ih" (case counts).
inline bool IsInfoRequest(std::u16string_view line) {
  return Argument(line, 1) == u"/ih";
}

}  // namespace shell
