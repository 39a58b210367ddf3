/*
 * Looks at another process's windows through Win32 calls and words what was seen for the test
 * output. Questions put by message go through SendMessageTimeoutW with answer_ms as their limit,
 * while captions, rectangles and thread state come from the system without the program's help.
 * ReportNoAnswer words an unanswered message, and ReportRunOut prints it and keeps it in one
 * static string that LastRunOut hands back. Focus, Active, InMenuMode and Situation rest on one
 * shared query of the window's thread.
 */
#include "find_windows.h"

#include <cstdio>
#include <source_location>
namespace e2e {

std::string Narrow(const std::wstring& s) {
  // A length of -1 makes the count include the terminating NUL, hence n - 1: "58" gives n = 3 and
  // a string of 2. A failed call gives 0 and so an empty string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Caption(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), text.size())));
  return text;
}

std::wstring Text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, answer_ms, &length)) {
    ReportNoAnswer(window, WM_GETTEXTLENGTH, std::source_location::current());
    return L"";
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  // The buffer has the length answered a moment ago, so a text that has grown since is cut to it.
  // If this second wait runs out, copied stays 0 and the result is empty.
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_NORMAL, answer_ms, &copied);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT ClientScreenRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  // A RECT is laid out as two POINTs, so both corners are mapped in one call.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

namespace {
// What the system tells of the thread of `window`: its focus, active window and modes.
GUITHREADINFO ThreadInfo(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}
}  // namespace

HWND Focus(HWND window) {
  return ThreadInfo(window).hwndFocus;
}

HWND Active(HWND window) {
  return ThreadInfo(window).hwndActive;
}

bool InMenuMode(HWND window) {
  return (ThreadInfo(window).flags & GUI_INMENUMODE) != 0;
}

bool MenuListShown() {
  // The search covers the whole desktop, not one program's windows.
  const HWND list = FindWindowW(L"#32768", nullptr);
  return list != nullptr && IsWindowVisible(list);
}

POINT Centre(const RECT& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT CaptionPoint(HWND window, int part) {
  const RECT r = ScreenRect(window);
  const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  for (int x = r.right - 1; x > r.left; --x) {
    DWORD_PTR hit = 0;
    if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_NORMAL, answer_ms,
                             &hit)) {
      ReportNoAnswer(window, WM_NCHITTEST, std::source_location::current());
      // One unanswered probe ends the scan; going on could cost answer_ms for each pixel left.
      break;
    }
    // The scan comes from the right, so the first hit is the part's right edge; 3 pixels further
    // left lies inside it: a hit at 500 gives 497.
    if (static_cast<int>(hit) == part) return {x - 3, y};
  }
  return {-1, -1};
}

namespace {

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
  return TRUE;
}

}  // namespace

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  // The enumeration also goes into children of children; `window` itself is not in the result.
  EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

LRESULT Ask(HWND window, UINT message, WPARAM w, LPARAM l) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, message, w, l, SMTO_NORMAL, answer_ms, &answer))
    ReportNoAnswer(window, message, std::source_location::current());
  return static_cast<LRESULT>(answer);
}

namespace {
std::string& LastReport() {
  static std::string report;
  return report;
}

// A place of the tests' code as a report names it: "file.cpp:123".
std::string Place(const std::source_location& where) {
  const std::string file = where.file_name();
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
  // name.
  return file.substr(file.find_last_of("/\\") + 1) + ":" + std::to_string(where.line());
}
}  // namespace

std::string Named(HWND window) {
  if (window == nullptr) return "none";
  // Caption and not Text: this runs while reporting a silent program, and Text would wait on it
  // again and could call back into ReportNoAnswer.
  const std::wstring caption = Caption(window);
  return Narrow(ClassOf(window)) + (caption.empty() ? "" : " \"" + Narrow(caption) + "\"");
}

void ReportNoAnswer(HWND window, UINT message, const std::source_location& where) {
  if (IsWindow(window))
    ReportRunOut(where, answer_ms,
                 "an answer to message " + std::to_string(message) + " from " + Named(window),
                 "no answer");
}

void ReportRunOut(const std::source_location& where, DWORD waited, const std::string& what,
                  const std::string& seen) {
  LastReport() =
      Place(where) + ": waited " + std::to_string(waited) + " ms for " + what + "; saw " + seen;
  std::printf("[ RAN OUT  ] %s\n", LastReport().c_str());
  // Flushed so that the line is out even if the test process ends abruptly afterwards.
  std::fflush(stdout);
}

const std::string& LastRunOut() {
  return LastReport();
}

// Only prints; the report kept for LastRunOut stays as it was.
void ReportTryAgain(const std::source_location& where, const std::string& why) {
  std::printf("[ AGAIN    ] %s: %s\n", Place(where).c_str(), why.c_str());
  std::fflush(stdout);
}

std::string Situation(HWND window) {
  const GUITHREADINFO info = ThreadInfo(window);
  POINT pointer{};
  GetCursorPos(&pointer);
  return "focus " + Named(info.hwndFocus) + ", active " + Named(info.hwndActive) + ", foreground " +
         Named(GetForegroundWindow()) + ", capture " + Named(info.hwndCapture) +
         ((info.flags & GUI_INMENUMODE) != 0 ? ", in a menu" : "") +
         ((info.flags & GUI_INMOVESIZE) != 0 ? ", moving or sizing" : "") + ", pointer at " +
         std::to_string(pointer.x) + "," + std::to_string(pointer.y) + " over " +
         Named(WindowFromPoint(pointer));
}

}  // namespace e2e
