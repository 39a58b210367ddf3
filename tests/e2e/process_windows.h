// The top-level windows of another process, as a program that watches it from outside finds
// them: the end-to-end tests and the start-up benchmark both look for windows this way.
#pragma once

#include <windows.h>

#include <vector>

namespace process_windows {

namespace detail {
struct TSearch {
  DWORD process;
  std::vector<HWND> found;
};
inline BOOL CALLBACK CollectOwn(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->process) search->found.push_back(window);
  return TRUE;
}
}  // namespace detail

// In the system's Z order, the topmost first; hidden ones and the system's own for the process
// (an input method's window, say) included.
inline std::vector<HWND> TopLevelWindows(DWORD process) {
  detail::TSearch search{process, {}};
  EnumWindows(&detail::CollectOwn, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace process_windows
