// Where a window keeps its position and outer size between runs. A text containing ".ini\"
// names a file in the program's folder (up to and including ".ini") and its section (the rest);
// any other text names the key "Software\<text>" under HKEY_CURRENT_USER. Missing files, keys
// and values leave the current figures.
#pragma once

#include <string_view>

namespace platform {

struct TPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
void SavePlacement(std::string_view store, const TPlacement& placement);
TPlacement LoadPlacement(std::string_view store, TPlacement current);

}  // namespace platform
