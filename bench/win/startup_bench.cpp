// Start-up under Wine: the time from process start to the main window painted, its first
// result in it. Programs race in one run, each round in a new shuffled order, so that a machine
// that slows down or speeds up during the run weighs on all of them alike.
//   velmator-startup-bench PROGRAM.EXE... [ROUNDS]   the race; ratios of the first to the others
//   velmator-startup-bench --once PROGRAM.EXE        one start; the program alone gets the value
//                                                    of VELMATOR_CHILD_WINEDEBUG as WINEDEBUG
//   velmator-startup-bench --tree PROGRAM.EXE        its windows once painted, to compare UIs
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

#include "bench/win/timing.h"
#include "tests/e2e/process_windows.h"

namespace {

struct TSearch {
  DWORD process;
  HWND found;
};

// A visible top-level window of the process of real size (not the application window).
BOOL CALLBACK FindMain(HWND window, LPARAM param) {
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

// Whether the window and every visible window inside it have nothing left to paint.
bool Painted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child) && !Painted(child)) return false;
  return true;
}

struct TStarted {
  double seconds = -1;  // negative when the window never showed painted
  HWND window = nullptr;
  PROCESS_INFORMATION process{};
};

// Starts the program and waits until its main window is shown and painted: the last update
// region gone, and then a message answered, so the paint that took it has ended too.
TStarted Start(const std::wstring& exe, const wchar_t* environment = nullptr) {
  std::wstring line = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  TStarted s;
  const double start = bench::Now();
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE,
                      environment != nullptr ? CREATE_UNICODE_ENVIRONMENT : 0,
                      const_cast<wchar_t*>(environment), nullptr, &startup, &s.process))
    return s;
  TSearch search{s.process.dwProcessId, nullptr};
  while (bench::Now() - start < 60) {
    if (search.found == nullptr) EnumWindows(&FindMain, reinterpret_cast<LPARAM>(&search));
    DWORD_PTR answer = 0;
    if (search.found != nullptr && Painted(search.found) &&
        SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer) != 0) {
      s.seconds = bench::Now() - start;
      s.window = search.found;
      break;
    }
    // Every look is a request to the wineserver, which the program being timed needs as well.
    Sleep(1);
  }
  return s;
}

void Stop(TStarted& s) {
  if (s.process.hProcess == nullptr) return;
  if (s.window != nullptr) PostMessageW(s.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(s.process.hProcess, 10000) != WAIT_OBJECT_0)
    TerminateProcess(s.process.hProcess, 1);
  CloseHandle(s.process.hThread);
  CloseHandle(s.process.hProcess);
}

double TimeToPainted(const std::wstring& exe) {
  TStarted s = Start(exe);
  Stop(s);
  return s.seconds;
}

std::wstring Wide(const char* s) {
  std::wstring w;
  for (; *s; ++s) w += static_cast<wchar_t>(*s == '/' ? '\\' : *s);
  return w[0] == L'\\' ? L"Z:" + w : w;
}

// "velmator-same-ui.exe" -> "same-ui"
std::string ShortName(const char* path) {
  std::string name = path;
  name = name.substr(name.find_last_of("/\\") + 1);
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  if (name.starts_with("velmator-")) name = name.substr(9);
  return name;
}

void PrintUtf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// One line per window, children indented under their parent in Z order (top first): class
// (in capitals, a superclass's prefix "Velmator." dropped), style, extended style, place in the
// parent's client area and size, and the start of its text.
void PrintWindow(HWND window, int depth) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  std::wstring class_name = name;
  if (class_name.starts_with(L"Velmator.")) class_name = class_name.substr(9);
  for (wchar_t& c : class_name) c = static_cast<wchar_t>(towupper(c));  // "Edit" is "EDIT"
  RECT r{};
  GetWindowRect(window, &r);
  if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0)
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  wchar_t text[41] = {};
  GetWindowTextW(window, text, 41);
  std::printf("%*s", depth * 2, "");
  PrintUtf8(class_name);
  std::printf(" style %08lX ex %08lX at %ld,%ld size %ldx%ld \"",
              static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), r.left, r.top,
              r.right - r.left, r.bottom - r.top);
  PrintUtf8(text);
  std::printf("\"\n");
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    PrintWindow(child, depth + 1);
}

int Tree(const std::wstring& exe) {
  TStarted s = Start(exe);
  if (s.seconds < 0) {
    std::fprintf(stderr, "the main window never showed painted\n");
    Stop(s);
    return 1;
  }
  // Windows of the system's own (an input method's, say) have no class of ours and are left out.
  for (HWND window : process_windows::TopLevelWindows(s.process.dwProcessId)) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    if (std::wstring(name).starts_with(L"IME") || std::wstring(name).starts_with(L"MSCTFIME"))
      continue;
    PrintWindow(window, 0);
  }
  Stop(s);
  return 0;
}

// The environment of this process with WINEDEBUG replaced: Wine reads it at the child's start.
std::wstring ChildEnvironment(const char* winedebug) {
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  for (const wchar_t* p = own; *p != L'\0'; p += wcslen(p) + 1) {
    const std::wstring entry = p;
    if (_wcsnicmp(entry.c_str(), L"WINEDEBUG=", 10) == 0) continue;
    block += entry;
    block += L'\0';
  }
  FreeEnvironmentStringsW(own);
  block += L"WINEDEBUG=" + Wide(winedebug);
  block += L'\0';
  return block;
}

int Once(const std::wstring& exe) {
  const char* winedebug = std::getenv("VELMATOR_CHILD_WINEDEBUG");
  const std::wstring environment = ChildEnvironment(winedebug != nullptr ? winedebug : "-all");
  TStarted s = Start(exe, environment.c_str());
  Stop(s);
  if (s.seconds < 0) {
    std::fprintf(stderr, "the main window never showed painted\n");
    return 1;
  }
  std::printf("start-up: %.1f ms\n", s.seconds * 1e3);
  return 0;
}

int Race(const std::vector<const char*>& programs, int rounds) {
  std::vector<std::wstring> paths;
  for (const char* p : programs) paths.push_back(Wide(p));
  const std::size_t n = paths.size();
  // The first start of each warms the prefix's caches for all of them.
  for (const std::wstring& p : paths) TimeToPainted(p);
  std::vector<std::vector<double>> times(n);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  const unsigned seed = GetTickCount();
  std::mt19937 shuffle(seed);
  for (int r = 0; r < rounds; ++r) {
    std::shuffle(order.begin(), order.end(), shuffle);
    for (std::size_t i : order) {
      const double t = TimeToPainted(paths[i]);
      if (t < 0) {
        std::fprintf(stderr, "%s: the main window never showed painted\n", programs[i]);
        return 1;
      }
      times[i].push_back(t);
    }
  }
  std::printf("start-up to the main window painted, medians of %d shuffled rounds (seed %u):\n",
              rounds, seed);
  for (std::size_t i = 0; i < n; ++i) {
    std::printf("  %-14s %7.1f ms", ShortName(programs[i]).c_str(), bench::Median(times[i]) * 1e3);
    if (i > 0)
      std::printf("   %s / %s = %.2f", ShortName(programs[0]).c_str(),
                  ShortName(programs[i]).c_str(),
                  bench::Median(times[0]) / bench::Median(times[i]));
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--once") return Once(Wide(argv[2]));
  if (argc == 3 && std::string(argv[1]) == "--tree") return Tree(Wide(argv[2]));
  std::vector<const char*> programs;
  int rounds = 11;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]).ends_with(".exe"))
      programs.push_back(argv[i]);
    else
      rounds = std::atoi(argv[i]);
  }
  if (programs.size() < 2 || rounds < 1) {
    std::fprintf(stderr,
                 "usage: velmator-startup-bench PROGRAM.EXE PROGRAM.EXE... [ROUNDS]\n"
                 "       velmator-startup-bench --once PROGRAM.EXE\n"
                 "       velmator-startup-bench --tree PROGRAM.EXE\n");
    return 2;
  }
  return Race(programs, rounds);
}
