// Start-up of velmator.exe against a bare Win32 program: the time from process start to its
// main window shown (for velmator.exe that window already holds the first result), alternating
// the two programs in one run under the same Wine.
//   velmator-startup-bench VELMATOR.EXE BARE.EXE [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/win/timing.h"

namespace {

struct TSearch {
  DWORD process;
  HWND found;
};

// A visible top-level window of the process of real size (not the application window).
BOOL CALLBACK Find(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  RECT r{};
  GetWindowRect(window, &r);
  if (owner == search->process && IsWindowVisible(window) && r.bottom - r.top > 100) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Seconds from CreateProcess to the shown window; negative when it never showed.
double TimeToWindow(const std::wstring& exe) {
  std::wstring line = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const double start = bench::Now();
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return -1;
  double shown = -1;
  TSearch search{process.dwProcessId, nullptr};
  while (bench::Now() - start < 30) {
    EnumWindows(&Find, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      shown = bench::Now() - start;
      break;
    }
    Sleep(1);
  }
  if (search.found != nullptr) PostMessageW(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return shown;
}

std::wstring Wide(const char* s) {
  std::wstring w;
  for (; *s; ++s) w += static_cast<wchar_t>(*s == '/' ? '\\' : *s);
  return w[0] == L'\\' ? L"Z:" + w : w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velmator-startup-bench VELMATOR.EXE BARE.EXE [ROUNDS]\n");
    return 2;
  }
  const std::wstring program = Wide(argv[1]), bare = Wide(argv[2]);
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 11;
  TimeToWindow(bare);  // warms the prefix's caches for both
  TimeToWindow(program);
  std::vector<double> a, b;
  for (int r = 0; r < rounds; ++r) {
    a.push_back(TimeToWindow(program));
    b.push_back(TimeToWindow(bare));
  }
  if (*std::min_element(a.begin(), a.end()) < 0 || *std::min_element(b.begin(), b.end()) < 0) {
    std::fprintf(stderr, "a window never showed\n");
    return 1;
  }
  std::printf("start-up: velmator %.1f ms, bare window %.1f ms (medians of %d); ratio %.2f\n",
              bench::Median(a) * 1e3, bench::Median(b) * 1e3, rounds,
              bench::Median(a) / bench::Median(b));
  return 0;
}
