/*
 * Drives a program from outside with real keys and mouse events, and judges it by its window
 * messages, thread state and screen pixels. ProgramRun starts and ends the process,
 * Calculator::Find turns its main window into control handles, and the functions in act combine
 * input with waits for the effect. ReportRunOut prints a wait that ran out and keeps its text for
 * LastRunOut. Input goes to whatever has the focus or lies under the pointer, so the runs need the
 * desktop to themselves. The last pointer place, the box last picked by keys and the tries are
 * shared without a lock, so calls belong on one thread.
 */
#include "e2e_support.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "process_windows.h"

namespace e2e {

// The object is built on the first call, so its use does not depend on the order in which files
// set up their globals. Callers get a reference and can fill in the paths through it.
Setup& Paths() {
  static Setup setup;
  return setup;
}

namespace {
// Empty until the first wait runs out; after that it holds the latest report and no earlier ones.
std::string& LastReport() {
  static std::string report;
  return report;
}

// A window as a report names it: its class, and its caption when it has one.
std::string Named(HWND window) {
  if (window == nullptr) return "none";
  const std::wstring caption = Caption(window);
  return Narrow(ClassOf(window)) + (caption.empty() ? "" : " \"" + Narrow(caption) + "\"");
}

// A place of the tests' code as a report names it: "file.cpp:123".
std::string Place(const std::source_location& where) {
  const std::string file = where.file_name();
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
  // kept.
  return file.substr(file.find_last_of("/\\") + 1) + ":" + std::to_string(where.line());
}

// Reports a message that the program did not answer within the bound; a window that is gone
// answers nothing, and says so by failing whatever read it.
void ReportNoAnswer(HWND window, UINT message, const std::source_location& where) {
  // A window that has been destroyed also makes the send fail, and that is not a matter of time,
  // so it leaves LastRunOut as it was.
  if (IsWindow(window))
    ReportRunOut(where, answer_ms,
                 "an answer to message " + std::to_string(message) + " from " + Named(window),
                 "no answer");
}
}  // namespace

void ReportRunOut(const std::source_location& where, DWORD waited, const std::string& what,
                  const std::string& seen) {
  LastReport() =
      Place(where) + ": waited " + std::to_string(waited) + " ms for " + what + "; saw " + seen;
  std::printf("[ RAN OUT  ] %s\n", LastReport().c_str());
  // Flushed at once, so the line is out even when the test process ends abruptly afterwards.
  std::fflush(stdout);
}

const std::string& LastRunOut() {
  return LastReport();
}

// Prints without touching the kept report, so LastRunOut still tells of the last wait that ran out
// and not of a repeated action.
void ReportTryAgain(const std::source_location& where, const std::string& why) {
  std::printf("[ AGAIN    ] %s: %s\n", Place(where).c_str(), why.c_str());
  std::fflush(stdout);
}

// A Unix path as Wine sees it (drive Z: is the root), or the path itself.
std::wstring WindowsPath(const std::string& utf8) {
  // The length of -1 makes the count include the terminating null. The string is made one shorter,
  // and the second call's null lands on the string's own terminator.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring path(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, path.data(), n);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  // The test looks at the original text because the slashes in `path` are already turned.
  // "/tmp/log" becomes "Z:\tmp\log", while "a/b" becomes "a\b" with no drive.
  return !utf8.empty() && utf8[0] == '/' ? L"Z:" + path : path;
}

// `since` is the clipboard's sequence number read before the action that copies; read afterwards,
// the wait would run out though the copy was made. The texts in parentheses stand for a failure,
// so a test that compares the result shows which step went wrong.
std::wstring CopiedText(DWORD since) {
  const auto here = std::source_location::current();
  for (DWORD start = GetTickCount(); GetClipboardSequenceNumber() == since;) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32.
    if (GetTickCount() - start > bound_ms) {
      ReportRunOut(here, GetTickCount() - start, "a copy to the clipboard",
                   "its sequence number still " + std::to_string(since));
      return L"(nothing copied)";
    }
    Sleep(10);
  }
  // One process at a time can have the clipboard open, and the one that has just copied may still
  // hold it, so opening is tried again until the bound.
  for (DWORD start = GetTickCount(); !OpenClipboard(nullptr);) {
    if (GetTickCount() - start > bound_ms) {
      ReportRunOut(here, GetTickCount() - start, "the clipboard to open",
                   "it held by " + Named(GetOpenClipboardWindow()));
      return L"(not open)";
    }
    Sleep(10);
  }
  std::wstring text = L"(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied while the memory is locked. The handle belongs to the clipboard and is
    // not freed here.
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::vector<std::string> OpenedAddresses() {
  std::vector<std::string> lines;
  // The log is read from its start on each call. A log that does not exist yet simply yields no
  // lines.
  std::ifstream log(std::filesystem::path(Paths().opened_log));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// Waits for `count` addresses, then lets the probe add an address of its own and waits for that as
// a mark in the log. What the program had logged before the mark is in the result, so a test can
// also notice more addresses than it asked for. The probe's own addresses are taken out of the
// result.
std::vector<std::string> OpenedAfter(std::size_t count) {
  constexpr char fence_site[] = "https://fence.example/";
  const auto addresses = [&] {
    std::vector<std::string> lines = OpenedAddresses();
    // Counted before the erase, which removes the very lines that are counted.
    const std::size_t fences =
        static_cast<std::size_t>(std::count(lines.begin(), lines.end(), fence_site));
    lines.erase(std::remove(lines.begin(), lines.end(), fence_site), lines.end());
    return std::pair{lines, fences};
  };
  const auto wait = [&](const std::string& what, auto done) {
    // Running out is reported but does not stop the function: it goes on and returns the addresses
    // found so far.
    for (const DWORD start = GetTickCount(); !done(); Sleep(50))
      if (GetTickCount() - start > bound_ms) {
        ReportRunOut(std::source_location::current(), GetTickCount() - start, what,
                     std::to_string(addresses().first.size()) + " addresses and " +
                         std::to_string(addresses().second) + " of the probe's");
        return;
      }
  };
  wait(std::to_string(count) + " addresses in the stand-in browser's log",
       [&] { return addresses().first.size() >= count; });
  // Taken before the probe starts, because the log may hold marks of earlier calls. With one old
  // mark, the wait below asks for a second.
  const std::size_t fences = addresses().second;
  ProgramRun fence(Paths().probe, std::wstring(L"open ") + L"https://fence.example/");
  EXPECT_EQ(fence.WaitExit(), 0u);
  wait("the probe's last address in the log", [&] { return addresses().second > fences; });
  EXPECT_GT(addresses().second, fences) << "the probe's last address never came";
  return addresses().first;
}

std::string Narrow(const std::wstring& s) {
  // An empty string gives a count of 1 for the null alone, and so an empty result; a failed
  // conversion gives 0 and is kept from going below zero.
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Caption(HWND window) {
  // For a window of another process the system hands out the caption it keeps, without sending a
  // message, so this returns even while that program hangs. The contents of an edit control are
  // not to be had this way; Text asks the control itself.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), text.size())));
  return text;
}

std::wstring Text(HWND window) {
  DWORD_PTR length = 0;
  // The length and the text are two messages, and the text may change between them. The buffer's
  // size travels with the second one and limits the copy, and the string is then cut to what was
  // copied. If the second message times out, the count is still 0 and the result is empty.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, answer_ms, &length)) {
    ReportNoAnswer(window, WM_GETTEXTLENGTH, std::source_location::current());
    return L"";
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_NORMAL, answer_ms, &copied);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::wstring ClassOf(HWND window) {
  // Zeroed, so a window that is gone gives an empty name.
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

RECT ScreenRect(HWND window) {
  // A failed call leaves the zero rectangle, which callers see as an empty area at the screen's
  // origin.
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT ClientScreenRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  // The rectangle is passed as two points, its corners, and both are moved from client to screen
  // coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

namespace {
// What the system tells of the thread of `window`: its focus, active window and modes.
GUITHREADINFO ThreadInfo(HWND window) {
  GUITHREADINFO info{};
  // The call is refused without the size. On failure the rest stays zero, so a window that is gone
  // reads as no focus, no active window and no menu mode.
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}
}  // namespace

HWND Focus(HWND window) {
  // GetFocus tells of the calling thread's own focus, so the focus in the program has to come from
  // its thread's information.
  return ThreadInfo(window).hwndFocus;
}

HWND Active(HWND window) {
  return ThreadInfo(window).hwndActive;
}

bool InMenuMode(HWND window) {
  return (ThreadInfo(window).flags & GUI_INMENUMODE) != 0;
}

std::map<std::string, Tries>& TriesTaken() {
  static std::map<std::string, Tries> taken;
  return taken;
}

// `tries` counts the first try too, so it is at least 1. A success on the third try adds 1 to the
// actions, 1 to the retried and 2 to the extra tries, and nothing to the failed.
void RecordTries(const std::string& kind, int tries, bool taken) {
  Tries& t = TriesTaken()[kind];
  ++t.actions;
  t.retried += tries > 1;
  t.failed += !taken;
  t.extra += tries - 1;
}

std::string TriesReport() {
  std::string report;
  // The map is ordered by its keys, so the lines come out sorted by kind whatever the order of the
  // actions.
  for (const auto& [kind, t] : TriesTaken())
    report += kind + ": " + std::to_string(t.actions) + " actions, " + std::to_string(t.retried) +
              " retried (" + std::to_string(t.extra) + " more tries), " + std::to_string(t.failed) +
              " failed\n";
  return report;
}

void LeaveMenu(HWND window) {
  // Escape may close just one level of an open menu, so up to three are sent. The mode is looked
  // at before each, since an Escape outside a menu would go to the window itself.
  const auto menu_left = [&] { return !InMenuMode(window); };
  for (int escapes = 0; escapes < 3 && !menu_left(); ++escapes) {
    input::Key(VK_ESCAPE);
    WaitFor(window, "the menu left after Escape", menu_left, [&] { return Situation(window); });
  }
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

POINT Centre(const RECT& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Finds a part of the title bar, given as a hit-test code such as HTCLOSE, by asking the window
// what lies at each point of the caption's middle row, from the right edge leftwards. This needs
// no knowledge of the buttons' sizes.
POINT CaptionPoint(HWND window, int part) {
  const RECT r = ScreenRect(window);
  const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  for (int x = r.right - 1; x > r.left; --x) {
    DWORD_PTR hit = 0;
    if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_NORMAL, answer_ms,
                             &hit)) {
      ReportNoAnswer(window, WM_NCHITTEST, std::source_location::current());
      break;
    }
    // The first hit from the right is the part's right edge, so the point is moved three pixels
    // inwards: a hit at 500 gives 497.
    if (static_cast<int>(hit) == part) return {x - 3, y};
  }
  // Stands for a part that was not met or a window that did not answer; it has to be checked
  // before it is clicked.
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
  // The enumeration goes down into children of children too, and it is over when the call returns,
  // so a pointer to the local vector is enough.
  EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

ProgramRun::ProgramRun(const std::wstring& exe, const std::wstring& arguments,
                       const wchar_t* raise) {
  // The path is quoted because it may hold spaces. The line is a string of its own, since
  // CreateProcessW may write into the buffer it is given.
  std::wstring line = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  // The pointer rests in the screen's far corner, away from where the windows appear. A window
  // that appears under the pointer is sent a move to where the pointer was; taken after a click
  // given at once, that move would make the click land where the pointer had rested.
  input::MoveTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  // The child gets a copy of this environment when it starts, so the variable is set just before
  // and removed just after, which keeps it out of later runs. A null `raise` removes it, and the
  // child starts without it.
  SetEnvironmentVariableW(L"VELMATOR_RAISE", raise);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_ = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_) != 0;
  SetEnvironmentVariableW(L"VELMATOR_RAISE", nullptr);
}

ProgramRun::~ProgramRun() {
  // A process that did not start has left no handles to wait on or to close.
  if (!started_) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    // Termination is only begun by this call, so a wait follows; otherwise the next run could
    // still meet the old process's windows.
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, timeout_ms);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool ProgramRun::running() const {
  return started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

std::vector<HWND> ProgramRun::Windows() const {
  return process_windows::TopLevelWindows(process_.dwProcessId);
}

HWND ProgramRun::WaitBox(DWORD wait_ms) const {
  // #32770 is the system's class for dialogs, so a dialog other than a message box matches as
  // well.
  return WaitWindow([](HWND w) { return ClassOf(w) == L"#32770"; }, wait_ms, "a message box");
}

HWND ProgramRun::WaitMainWindow() const {
  return WaitWindow(
      [](HWND w) {
        // The caption alone is not enough: a window that carries it but is not over 100 pixels
        // both ways is passed over.
        const RECT r = ScreenRect(w);
        return Caption(w) == main_caption && r.right - r.left > 100 && r.bottom - r.top > 100;
      },
      timeout_ms, "the main window, shown with its caption and size");
}

std::vector<HWND> ProgramRun::Boxes() const {
  std::vector<HWND> boxes;
  for (HWND w : Windows())
    if (IsWindowVisible(w) && ClassOf(w) == L"#32770") boxes.push_back(w);
  return boxes;
}

std::string ProgramRun::WindowsSeen() const {
  // With this starting value, a failed query reads as a running process and not as one that ended
  // with 0.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  std::string seen = !started_              ? "the process not started"
                     : code == STILL_ACTIVE ? "the process running"
                                            : "the process ended with " + std::to_string(code);
  const std::vector<HWND> windows = Windows();
  seen += ", " + std::to_string(windows.size()) + " top-level windows";
  for (HWND w : windows) {
    const RECT r = ScreenRect(w);
    seen += "; " + Named(w) + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
            std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
            (IsWindowVisible(w) ? "" : " hidden");
  }
  return seen;
}

int ProgramRun::WindowCount() const {
  int count = 0;
  // Counts each top-level window, hidden ones included, plus its controls at every depth, so
  // windows left behind show as growth between two counts.
  for (HWND w : Windows()) count += 1 + static_cast<int>(Descendants(w).size());
  return count;
}

namespace {

// Wine answers GetGuiResources with 0. It keeps each process's GDI objects in a handle table
// that the process's PEB points to (GdiSharedHandleTable, at 0x94 in a 32-bit PEB): 65536
// entries of 24 bytes, an entry in use when its kind byte (at 14) is not 0. A DC's entry points
// (at 16) to the DC's attributes in the process, whose second word is nonzero while the DC is
// disabled: a window DC that Wine keeps in its cache of window DCs, not in use. Those are counted
// apart as "cached DC" (measured in a plain Win32 program under the same Wine: after GetDC and
// ReleaseDC the window's DC is disabled; a DC held from GetDC or BeginPaint, a memory DC and a
// DC made with CreateDC are not).
std::map<std::string, int> WineGdiObjects(HANDLE process) {
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  // Looked up by name at run time, and a null result makes the function return an empty map. The
  // step through void* lets one function pointer type be turned into another without a compiler
  // warning.
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  // Laid out as the system's basic process information: six pointer-sized fields, of which the
  // second is the address of the PEB.
  struct {
    void* reserved;
    void* peb;
    void* more[4];
  } basic{};
  ULONG got = 0;
  if (query == nullptr || query(process, 0, &basic, sizeof basic, &got) != 0) return {};
  DWORD table = 0;
  SIZE_T read = 0;
  // Four bytes are read because the pointer in a 32-bit process is that wide, whatever the width
  // of this one.
  if (!ReadProcessMemory(process, static_cast<const BYTE*>(basic.peb) + 0x94, &table, 4, &read) ||
      table == 0)
    return {};
  constexpr std::size_t entries = 0x10000, entry_size = 24;
  std::vector<BYTE> bytes(entries * entry_size);
  // The whole table, 1,572,864 bytes, is copied in one read. Reading entry by entry would take
  // 65536 calls, with the program changing the table between them.
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(table)),
                         bytes.data(), bytes.size(), &read))
    return {};
  std::map<std::string, int> kinds;
  for (std::size_t i = 0; i < entries; ++i) {
    const BYTE kind = bytes[i * entry_size + 14];
    if (kind == 0) continue;
    static constexpr struct {
      BYTE kind;
      const char* name;
    } names[] = {{0x01, "DC"},   {0x04, "region"}, {0x08, "palette"}, {0x09, "bitmap"},
                 {0x0a, "font"}, {0x10, "brush"},  {0x30, "pen"},     {0x50, "extended pen"}};
    // A kind that is not in the list below keeps its number as its name, so it is still counted.
    std::string name = "kind " + std::to_string(kind);
    for (const auto& known : names)
      if (known.kind == kind) name = known.name;
    DWORD attributes = 0;
    // The address is stored with its low byte first and is put together from the high byte down:
    // the bytes 78 56 34 12 give 0x12345678.
    for (int b = 3; b >= 0; --b) attributes = attributes << 8 | bytes[i * entry_size + 16 + b];
    LONG disabled = 0;
    // If the attributes cannot be read, the entry stays a plain "DC" and is not counted as cached.
    if (kind == 0x01 && attributes != 0 &&
        ReadProcessMemory(process, reinterpret_cast<const void*>(std::uintptr_t{attributes} + 4),
                          &disabled, sizeof disabled, &read) &&
        disabled != 0)
      name = "cached DC";
    ++kinds[name];
  }
  return kinds;
}

}  // namespace

std::map<std::string, int> ProgramRun::GdiObjects() const {
  // A count of 0 is taken as no answer and leads to the table. The result then has one key per
  // kind in place of the single "all", so two results compare well only when they came the same
  // way.
  const int counted = static_cast<int>(GetGuiResources(process_.hProcess, GR_GDIOBJECTS));
  if (counted > 0) return {{"all", counted}};
  return WineGdiObjects(process_.hProcess);
}

int ProgramRun::UserObjects() const {
  return static_cast<int>(GetGuiResources(process_.hProcess, GR_USEROBJECTS));
}

// On a timeout the result is STILL_ACTIVE, which is 259, so a test that expects 0 fails, and the
// report lists the windows that may have kept the process alive.
DWORD ProgramRun::WaitExit(DWORD wait_ms, std::source_location where) const {
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process_.hProcess, wait_ms) == WAIT_OBJECT_0)
    GetExitCodeProcess(process_.hProcess, &code);
  else
    ReportRunOut(where, wait_ms, "the process to end", WindowsSeen());
  return code;
}

bool Settle(HWND window, std::source_location where) {
  // A sent message is handled ahead of posted ones, so a single answer does not show that the
  // queue is empty. Four round trips give the program several turns at its messages, which is a
  // help and no proof; a definite effect has to be waited for by its own condition.
  for (int i = 0; i < 4; ++i)
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, answer_ms, nullptr)) {
      if (!IsWindow(window)) return true;  // nothing left to settle
      ReportNoAnswer(window, WM_NULL, where);
      return false;
    }
  return true;
}

namespace input {
namespace {

// These keys share their scan codes with the numeric keypad and are told apart by the extended
// flag. Without it they would arrive as keypad keys, which matters for the Shift+End that
// EnterFlow sends.
bool Extended(WORD key) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

void SendKey(WORD key, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = key;
  // The scan code is filled in as well, for receivers that look at it and not at the virtual key.
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  SendInput(1, &in, sizeof in);
}

void SendMouse(DWORD flags, LONG x = 0, LONG y = 0, int wheel = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = x;
  in.mi.dy = y;
  // A negative turn goes through the unsigned field with its bits unchanged, and the receiver
  // reads it as signed again.
  in.mi.mouseData = static_cast<DWORD>(wheel);
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

}  // namespace

void KeyDown(WORD key) {
  SendKey(key, false);
}
void KeyUp(WORD key) {
  SendKey(key, true);
}
void Key(WORD key) {
  KeyDown(key);
  KeyUp(key);
}
// The modifier goes down first and up last. If it were not released, it would change the keys and
// clicks that follow.
void Chord(WORD modifier, WORD key) {
  KeyDown(modifier);
  Key(key);
  KeyUp(modifier);
}

void Type(wchar_t c) {
  // The low byte is the virtual key and the high byte the modifiers, with bit 1 for Shift. On a US
  // layout '%' gives the key of 5 with Shift. Only the Shift bit is used, so the text has to
  // consist of characters reached with or without Shift on the current layout.
  const SHORT scan = VkKeyScanW(c);
  const WORD key = LOBYTE(scan);
  if (HIBYTE(scan) & 1)
    Chord(VK_SHIFT, key);
  else
    Key(key);
}

void Type(const std::wstring& text) {
  for (wchar_t c : text) Type(c);
}

namespace {
POINT moved_to{};  // where the last move put the pointer
}  // namespace

void MoveTo(POINT screen) {
  // Kept for LeftDown and LeftUp, which take no place of their own and act where the last move
  // went.
  moved_to = screen;
  // Absolute positions count the primary screen from 0 to 65536 in each direction.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // The added 32768 is half a pixel in this scale, so rounding down on the way back gives the same
  // pixel. On a screen 1920 wide, 100 becomes 3430, and 3430 * 1920 / 65536 is 100.49, so 100.
  // Coordinates have to stay below 32768 for the product to fit in a LONG.
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (screen.x * 65536 + 32768) / width,
            (screen.y * 65536 + 32768) / height);
  // The hand is there before it presses: on a busy machine Wine may take a press that follows at
  // once at the pointer's old place (a click meant for an entry of a dropped list closed the
  // list from outside it). So the move is waited for, as the system reports the pointer.
  for (const DWORD start = GetTickCount();; Sleep(1)) {
    POINT at{};
    if (GetCursorPos(&at) && at.x == screen.x && at.y == screen.y) break;
    // After the report the caller goes on as if the pointer had arrived, so the effect of a click
    // still has to be checked.
    if (GetTickCount() - start > bound_ms) {
      ReportRunOut(std::source_location::current(), GetTickCount() - start,
                   "the pointer at " + std::to_string(screen.x) + "," + std::to_string(screen.y),
                   "it at " + std::to_string(at.x) + "," + std::to_string(at.y));
      break;
    }
  }
}

// The press and the release carry the place of the last move, as a click's do (see Click).
void LeftDown() {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
            (moved_to.x * 65536 + 32768) / width, (moved_to.y * 65536 + 32768) / height);
}
// For a drag, call LeftDown, MoveTo and then LeftUp: the release carries the place of that MoveTo
// and not that of the press.
void LeftUp() {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
            (moved_to.x * 65536 + 32768) / width, (moved_to.y * 65536 + 32768) / height);
}

void Click(POINT screen) {
  MoveTo(screen);
  // The press and the release carry their place, as a mouse's do: a late report of an earlier
  // move (Wine hears of its own pointer moves back from the X server) cannot put them elsewhere.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const LONG x = (screen.x * 65536 + 32768) / width, y = (screen.y * 65536 + 32768) / height;
  SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
}

// The system joins two clicks into a double click when they come close together in time and place.
// The second move finds the pointer already there, so it adds hardly any delay.
void DoubleClick(POINT screen) {
  Click(screen);
  Click(screen);
}

// One event for each notch, as a wheel gives them.
void Wheel(int notches) {
  // The sign gives the direction and the size the number of events: -3 sends three events of -120,
  // and 0 sends none.
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
    SendMouse(MOUSEEVENTF_WHEEL, 0, 0, notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA);
}

}  // namespace input

Picture::Picture(const RECT& screen_area)
    : area_(screen_area),
      width_(screen_area.right - screen_area.left),
      height_(screen_area.bottom - screen_area.top) {
  // An empty or inverted area makes a picture of size 0. Loops over it do nothing, and AtOffset
  // answers CLR_INVALID.
  if (width_ <= 0 || height_ <= 0) {
    width_ = height_ = 0;
    return;
  }
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // A DIB section lets the pixels be read straight from memory. At 32 bits a pixel the rows need
  // no padding, so width times height values lie in one unbroken run.
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height_, screen, area_.left, area_.top, SRCCOPY);
  // GDI may hold drawing calls back in a batch, so they are flushed before the bits are read
  // directly.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  pixels_.assign(first, first + static_cast<std::size_t>(width_) * height_);
  // A bitmap cannot be deleted properly while it is selected into a DC, so the old one is put back
  // first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

COLORREF Picture::AtOffset(int dx, int dy) const {
  if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return CLR_INVALID;
  // The bitmap holds red in the high byte and blue in the low one, and a COLORREF the other way
  // round. 0x00FF8000 is taken apart into red 255, green 128 and blue 0.
  const std::uint32_t p = pixels_[static_cast<std::size_t>(dy) * width_ + dx];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF Picture::At(int x, int y) const {
  // At takes screen coordinates and AtOffset those of the picture: with the area's left edge at
  // 200, x = 205 is column 5.
  return AtOffset(x - area_.left, y - area_.top);
}

namespace {

std::uint32_t Crc(const std::string& bytes) {
  static std::uint32_t table[256];
  // Entry 1 is nonzero once the table is built, so a zero there means it has yet to be filled.
  // Entry 0 could not serve, as it is zero in the finished table too.
  if (table[1] == 0)
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Big32(std::string& out, std::uint32_t v) {
  // PNG wants the high byte first: 0x00000102 is written as 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  // The length counts the data alone, while the checksum covers the type and the data.
  Big32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  Big32(png, Crc(body));
}

}  // namespace

// An RGB PNG whose image data is stored, not compressed: a zlib stream of stored blocks.
bool Picture::Save(const std::wstring& path) const {
  // Rows of one filter byte and three bytes a pixel: a picture 2 wide and 1 high gives 7 bytes.
  std::string raw;
  for (int y = 0; y < height_; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width_; ++x) {
      const COLORREF c = AtOffset(x, y);
      raw += static_cast<char>(GetRValue(c));
      raw += static_cast<char>(GetGValue(c));
      raw += static_cast<char>(GetBValue(c));
    }
  }
  std::string zlib = "\x78\x01";
  // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465. The
  // test for 0 lets an empty picture still write one block, since the stream must have a last one.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    // The first byte marks the last block. The length follows with its low byte first, and then
    // its complement, by which a decoder checks it.
    zlib += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    zlib += static_cast<char>(n & 0xFF);
    zlib += static_cast<char>(n >> 8);
    zlib += static_cast<char>(~n & 0xFF);
    zlib += static_cast<char>((~n >> 8) & 0xFF);
    zlib.append(raw, at, n);
  }
  // The Adler-32 sum that ends a zlib stream. It is taken over the raw rows and not over the block
  // headers, and b adds up the running values of a, so the order of the bytes counts.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Big32(zlib, b << 16 | a);
  std::string header;
  Big32(header, static_cast<std::uint32_t>(width_));
  Big32(header, static_cast<std::uint32_t>(height_));
  // The length is given because the text contains zeros; read as a C string it would end after two
  // bytes.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no lace
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", "");
  // Binary mode keeps the newline bytes in the signature and the data from being turned into
  // pairs. The result is false when the file could not be opened or the write failed.
  std::ofstream file(std::filesystem::path(path), std::ios::binary);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

const char* Name(Colour colour) {
  switch (colour) {
    case Colour::black:
      return "black";
    case Colour::red:
      return "red";
    default:
      return "none";
  }
}

Colour TextColour(const Picture& picture) {
  // Counts clearly red and clearly dark pixels and leaves out the shades between them. At least
  // ten are needed, so a few stray pixels do not count as text, and red is asked first: 12 red and
  // 300 dark pixels give red.
  int red = 0, dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const COLORREF c = picture.AtOffset(x, y);
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      if (r > 170 && g < 100 && b < 100) ++red;
      if (r < 80 && g < 80 && b < 80) ++dark;
    }
  if (red >= 10) return Colour::red;
  return dark >= 10 ? Colour::black : Colour::none;
}

namespace {

bool Kind(HWND window, const wchar_t* kind) {
  std::wstring name = ClassOf(window);
  for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
  const std::wstring k = kind;
  // The size is compared first, since the start position would wrap round for a name shorter than
  // the kind.
  return name.size() >= k.size() && name.compare(name.size() - k.size(), k.size(), k) == 0;
}

}  // namespace

bool Calculator::Find(HWND main_window) {
  *this = Calculator{};
  main = main_window;
  std::vector<HWND> combos, sliders;
  // Where several controls fit one description, the last in the enumeration is kept.
  for (HWND c : Descendants(main)) {
    const std::wstring caption = Caption(c);
    if (Kind(c, L"button") && caption == L"Исходные данные") input_group = c;
    if (Kind(c, L"button") && caption == L"Расчетные данные") result_group = c;
    if (Kind(c, L"button") && caption == L"Ардонис") web = c;
    if (Kind(c, L".edit") || ClassOf(c) == L"Edit") flow = c;
    if (Kind(c, L"combobox")) combos.push_back(c);
    if (Kind(c, L"trackbar32")) sliders.push_back(c);
    // The digits are told from the other labels by a caption made of digits alone, so this works
    // whatever number the program starts with.
    if (Kind(c, L"static") && !caption.empty() &&
        caption.find_first_not_of(L"0123456789") == std::wstring::npos)
      digits = c;
    if (ClassOf(c).find(L"RichEdit") != std::wstring::npos) display = c;
  }
  auto by_top = [](HWND a, HWND b) { return ScreenRect(a).top < ScreenRect(b).top; };
  std::sort(combos.begin(), combos.end(), by_top);
  std::sort(sliders.begin(), sliders.end(), by_top);
  // `pressure_values` is not among the names checked below, but it is set together with the
  // category box, so the two are found or missing together.
  if (combos.size() == 2) category = combos[0], pressure_values = combos[1];
  if (sliders.size() == 2) diameter = sliders[0], length = sliders[1];
  const std::pair<HWND, const char*> wanted[] = {
      {input_group, "input group"}, {result_group, "result group"}, {flow, "flow edit"},
      {category, "category box"},   {diameter, "diameter slider"},  {length, "length slider"},
      {digits, "diameter digits"},  {display, "length display"},    {web, "web button"}};
  for (const auto& [window, name] : wanted)
    if (window == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
  if (!missing.empty()) return false;
  // The window appears before it is painted: wait for the length on the screen.
  if (!WaitFor(
          main, "the length painted in the display", [&] { return LengthColour() != Colour::none; },
          [&] { return "no text in the display, which holds \"" + Narrow(Text(display)) + "\""; }))
    missing = "the painting";
  // The display can be painted while the program still has start-up messages to handle, so it gets
  // a few more turns before input is sent.
  Settle(main);
  return missing.empty();
}

namespace {

// A program that does not answer within the bound is reported and gives 0, the same as a real
// answer of 0, so the report is what tells the two apart. A destroyed window also gives 0, without
// a report.
LRESULT Ask(HWND window, UINT message, WPARAM w = 0, LPARAM l = 0) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, message, w, l, SMTO_NORMAL, answer_ms, &answer))
    ReportNoAnswer(window, message, std::source_location::current());
  return static_cast<LRESULT>(answer);
}

}  // namespace

std::pair<int, int> Calculator::FlowSelection() const {
  // With no addresses passed, the control returns both ends in one value: the start in the low
  // word and the end in the high word. 0x00050002 is a selection from 2 to 5. Ends beyond 65535 do
  // not fit.
  const auto both = static_cast<DWORD>(Ask(flow, EM_GETSEL));
  return {LOWORD(both), HIWORD(both)};
}

int Calculator::CategoryIndex() const {
  return static_cast<int>(Ask(category, CB_GETCURSEL));
}

std::vector<std::wstring> Calculator::CategoryEntries() const {
  std::vector<std::wstring> entries;
  const int count = static_cast<int>(Ask(category, CB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    // The control writes a terminating null as well, hence one more character. It is a system
    // message, so the text is carried over from the other process into this buffer.
    std::wstring entry(static_cast<std::size_t>(Ask(category, CB_GETLBTEXTLEN, i)) + 1, L'\0');
    entry.resize(static_cast<std::size_t>(
        Ask(category, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
    entries.push_back(entry);
  }
  return entries;
}

int Calculator::Diameter() const {
  // The position comes back as the answer itself, so no memory has to be shared with the program.
  return static_cast<int>(Ask(diameter, TBM_GETPOS));
}
int Calculator::LengthPosition() const {
  return static_cast<int>(Ask(length, TBM_GETPOS));
}

std::wstring Calculator::ShownLength() const {
  const std::wstring text = Text(display);
  // When there is no line break the search gives npos, and the whole text is taken.
  return text.substr(0, text.find_first_of(L"\r\n"));
}

Colour Calculator::LengthColour() const {
  // Judged from the screen and not from the control, so a window that covers the display would
  // change the answer.
  return TextColour(Picture(ClientScreenRect(display)));
}

// Finds the thumb by its look: counts in each column the pixels that differ from the background,
// takes the widest run of tall columns as the thumb, and returns its middle in screen coordinates.
// The slider has to be visible and painted.
POINT SliderThumb(HWND slider) {
  const RECT area = ClientScreenRect(slider);
  const Picture picture(area);
  // The pixel just inside the corner stands for the background, so neither the thumb nor the track
  // may reach it.
  const COLORREF background = picture.AtOffset(1, 1);
  std::vector<int> differing(static_cast<std::size_t>(picture.width()));
  int most = 0;
  for (int x = 0; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height(); ++y) differing[x] += picture.AtOffset(x, y) != background;
    most = std::max(most, differing[x]);
  }
  // The thumb is the widest run of columns with nearly the most differing pixels.
  int best_start = 0, best_length = 0;
  for (int x = 0; x < picture.width();) {
    // Three quarters of the tallest column, written without fractions: with a tallest of 20, a
    // column of 15 belongs to a thumb (60 against 60) and one of 14 does not.
    if (differing[x] * 4 < most * 3) {
      ++x;
      continue;
    }
    int end = x;
    while (end < picture.width() && differing[end] * 4 >= most * 3) ++end;
    // Of two runs equally wide the left one stays, as the comparison is strict.
    if (end - x > best_length) best_start = x, best_length = end - x;
    x = end;
  }
  // Rows: the middle of the thumb's column.
  int top = -1, bottom = -1;
  // A run that starts at 40 and is 11 wide gives column 45.
  const int column = best_start + best_length / 2;
  for (int y = 0; y < picture.height(); ++y)
    if (picture.AtOffset(column, y) != background) {
      if (top < 0) top = y;
      bottom = y;
    }
  return {area.left + column, area.top + (top + bottom) / 2};
}

POINT Calculator::DiameterThumb() const {
  return SliderThumb(diameter);
}
POINT Calculator::LengthThumb() const {
  return SliderThumb(length);
}

namespace act {

namespace {

// The flow edit as a report tells it: its text, its selection, and the thread's focus.
std::string FlowSeen(const Calculator& c) {
  const auto [start, end] = c.FlowSelection();
  return "the flow edit \"" + Narrow(c.FlowText()) + "\" selected " + std::to_string(start) + "-" +
         std::to_string(end) + "; " + Situation(c.main);
}

// A combo box as a report tells it: its list shut or open and where, and its selection.
std::string BoxSeen(HWND main, HWND box) {
  const HWND list = DroppedListOf(main);
  std::string seen = "the list shut";
  if (list != nullptr) {
    const RECT r = ClientScreenRect(list);
    seen = "the list open at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
  }
  return seen + ", selection " + std::to_string(static_cast<int>(Ask(box, CB_GETCURSEL))) + "; " +
         Situation(main);
}

}  // namespace

bool ClickFlowEnd(const Calculator& c) {
  // Clicks four pixels inside the right edge, beyond the end of a short text, where the click puts
  // the caret after the last character.
  const RECT r = ClientScreenRect(c.flow);
  if (!ClickUntil(c.main, {r.right - 4, (r.top + r.bottom) / 2},
                  [&] { return Focus(c.main) == c.flow; }))
    return false;
  // A text wider than the field may leave the caret short of its end.
  input::Key(VK_END);
  return WaitFor(
      c.main, "the flow edit focused with the caret at its end",
      [&] {
        // Equal ends mean a caret with nothing selected, so text typed next is added and replaces
        // nothing.
        const auto [start, end] = c.FlowSelection();
        return Focus(c.main) == c.flow && start == end &&
               end == static_cast<int>(c.FlowText().size());
      },
      [&] { return FlowSeen(c); });
}

bool EnterFlow(const Calculator& c, const std::wstring& digits) {
  if (!ClickFlowEnd(c)) return false;
  if (!c.FlowText().empty()) {
    // Home and Shift+End select the whole text, from its start to its end, and Delete removes it.
    // The wait that follows keeps the first new digit from being mixed with the old text.
    input::Key(VK_HOME);
    input::Chord(VK_SHIFT, VK_END);
    input::Key(VK_DELETE);
    if (!WaitFor(
            c.main, "the flow edit cleared", [&] { return c.FlowText().empty(); },
            [&] { return FlowSeen(c); }))
      return false;
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Waits for the field after each character, so a lost or refused key is reported where it
    // happened: "123" is waited for as "1", "12" and "123". This holds for a field that shows the
    // text as it was typed.
    input::Type(digits[i]);
    const std::wstring typed = digits.substr(0, i + 1);
    if (!WaitFor(
            c.main, "the flow edit showing \"" + Narrow(typed) + "\"",
            [&] { return c.FlowText() == typed; }, [&] { return FlowSeen(c); }))
      return false;
  }
  return true;
}

HWND DroppedList(const Calculator& c) {
  return DroppedListOf(c.main);
}

HWND DroppedListOf(HWND main) {
  // An open list is a top-level window of the class ComboLBox and not a child of the main window,
  // so it is looked for among the windows of the whole process.
  DWORD process = 0;
  GetWindowThreadProcessId(main, &process);
  for (HWND w : process_windows::TopLevelWindows(process))
    if (IsWindowVisible(w) && ClassOf(w) == L"ComboLBox") return w;
  return nullptr;
}

namespace {

HWND last_pick_by_keys = nullptr;  // the box of the last pick, when it was by keys

// Clicks on the middle of the box until its list opens, each click waited for up to the bound.
// Wine's box that has the focus already after a pick with the keyboard may take the first click
// as the end of that pick, so a second click is given as a person would give it; a plain Win32
// combo box under the same Wine does the same. There, the first click is given again once the
// program has handled it (its queue settled twice over) without opening the list.
int OpenList(HWND main, HWND box, const std::function<HWND()>& dropped, bool after_keys) {
  const auto open = [&] { return dropped() != nullptr; };
  for (int clicks = 1; clicks <= 3; ++clicks) {
    input::Click(Centre(ScreenRect(box)));
    if (after_keys && clicks == 1) {
      // The second call is skipped when the first fails, so a program that hangs costs one bound
      // and not two.
      const bool handled = Settle(main) && Settle(main);
      if (open()) return clicks;
      if (!handled) return 0;  // the program did not answer: reported
      ReportTryAgain(std::source_location::current(),
                     "the first click on the box after a pick by keys handled without its list");
      continue;
    }
    if (WaitFor(main, "the list open after click " + std::to_string(clicks) + " on the box", open,
                [&] { return BoxSeen(main, box); }))
      return clicks;
  }
  return 0;
}

}  // namespace

int OpenListByMouse(HWND main, HWND box, const std::function<HWND()>& dropped) {
  // The first click gets the special treatment just when this box has the focus and the last pick
  // was by keys in this same box.
  return OpenList(main, box, dropped, Focus(main) == box && last_pick_by_keys == box);
}

bool PickEntry(HWND main, HWND box, int index, bool keys, const std::string& kind) {
  const auto dropped = [&] { return DroppedListOf(main); };
  const auto picked = [&] {
    // Both are needed: the arrow keys can change the selection while the list is still open, and a
    // list can shut without the wanted entry.
    return dropped() == nullptr && static_cast<int>(Ask(box, CB_GETCURSEL)) == index;
  };
  const auto seen = [&] { return BoxSeen(main, box); };
  const std::string wanted = "entry " + std::to_string(index) + " picked and the list shut";
  // Read before input is sent, since the click itself gives the box the focus.
  const bool focused = Focus(main) == box;
  if (keys) {
    // A click gives the box the focus and opens its list; in a box that has the focus already,
    // Alt+Down opens it. Neither is given twice.
    if (!focused)
      input::Click(Centre(ScreenRect(box)));
    else
      input::Chord(VK_MENU, VK_DOWN);
    bool taken = WaitFor(
        main, focused ? "the list open after Alt+Down" : "the list open after a click on the box",
        [&] { return dropped() != nullptr; }, seen);
    if (taken) {
      // With nothing selected the index is -1, so reaching entry 1 takes two Down keys; from entry
      // 3 it takes two Up keys. One of the two loops runs at most.
      int at = static_cast<int>(Ask(box, CB_GETCURSEL));
      for (; at < index; ++at) input::Key(VK_DOWN);
      for (; at > index; --at) input::Key(VK_UP);
      input::Key(VK_RETURN);
      taken = WaitFor(main, wanted + " after the arrow keys and Enter", picked, seen);
    }
    RecordTries(kind + " by keys", 1, taken);
    // Set even when the pick failed, because the keys were sent to the box all the same.
    last_pick_by_keys = box;
    return taken;
  }
  const std::string mouse_kind =
      kind + (!focused                   ? " by mouse, box not focused"
              : last_pick_by_keys == box ? " by mouse, box focused after a pick by keys"
                                         : " by mouse, box focused");
  // Has to be worked out before the next line clears the variable it reads.
  const bool after_keys = focused && last_pick_by_keys == box;
  last_pick_by_keys = nullptr;
  const int clicks = OpenList(main, box, dropped, after_keys);
  if (clicks == 0) {
    RecordTries(mouse_kind, 3, false);
    std::fprintf(stderr, "%s: the list did not open after 3 clicks\n", mouse_kind.c_str());
    return false;
  }
  const HWND list = dropped();
  const RECT r = ClientScreenRect(list);
  // The row's height is asked of the list, so the click fits whatever font the box uses.
  const int height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
  // The middle of the row: entry 2 at a height of 16 lies 40 pixels below the list's top. This
  // counts from entry 0 in the first row, so it needs a list that has not scrolled and a wanted
  // entry that is visible.
  const POINT at{r.left + 10, r.top + index * height + height / 2};
  input::Click(at);
  // What a failed pick saw, so that a rare failure can be told from a fault of the program.
  const bool taken = WaitFor(main, wanted + " after a click on it", picked, [&] {
    return "the list was at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + " after " +
           std::to_string(clicks) + " clicks to open, entries " + std::to_string(height) +
           " px high, clicked at " + std::to_string(at.x) + "," + std::to_string(at.y) + "; " +
           seen();
  });
  RecordTries(mouse_kind, clicks, taken);
  if (!taken) std::fprintf(stderr, "%s: entry %d not taken\n", mouse_kind.c_str(), index);
  return taken;
}

bool PickCategory(const Calculator& c, int index) {
  return PickEntry(c.main, c.category, index, false, "category pick");
}

bool PickCategoryByKeys(const Calculator& c, int index) {
  return PickEntry(c.main, c.category, index, true, "category pick");
}

bool FocusDiameter(const Calculator& c) {
  // A click on the thumb itself never moves it.
  const int before = c.Diameter();
  const POINT thumb = c.DiameterThumb();
  // The result is not needed, as the wait that follows asks for the focus again and reports the
  // slider's place too.
  ClickUntil(c.main, thumb, [&] { return Focus(c.main) == c.diameter; });
  return WaitFor(
      c.main, "the diameter slider focused, still at " + std::to_string(before),
      [&] { return Focus(c.main) == c.diameter && c.Diameter() == before; },
      [&] {
        const POINT now = c.DiameterThumb();
        return "the slider at " + std::to_string(c.Diameter()) + ", its thumb clicked at " +
               std::to_string(thumb.x) + "," + std::to_string(thumb.y) + " and now seen at " +
               std::to_string(now.x) + "," + std::to_string(now.y) + "; " + Situation(c.main);
      });
}

bool KeyDiameter(const Calculator& c, int diameter) {
  if (!FocusDiameter(c)) return false;
  if (diameter == 800) {
    input::Key(VK_END);
  } else {
    // Home leads to 10, a Page Down adds 30 and a Right adds 1. For 125, three pages reach 100 and
    // 25 Rights do the rest. The count relies on these steps, and the wait below shows when the
    // slider moved otherwise.
    input::Key(VK_HOME);
    for (int at = 10; at + 30 <= diameter; at += 30) input::Key(VK_NEXT);
    for (int i = 0; i < (diameter - 10) % 30; ++i) input::Key(VK_RIGHT);
  }
  return WaitFor(
      c.main, "the diameter slider and its digits at " + std::to_string(diameter),
      [&] { return c.Diameter() == diameter && c.Digits() == std::to_wstring(diameter); },
      [&] {
        return "the slider at " + std::to_string(c.Diameter()) + ", the digits \"" +
               Narrow(c.Digits()) + "\"; " + Situation(c.main);
      });
}

}  // namespace act

long double Length(long long flow, int pressure, int diameter) {
  const long double pi = 3.14159265358979323846264338327950288L;
  // The diameter is scaled by a thousandth before it is squared for the circle's area. Flow 120,
  // pressure 10 and diameter 500 give 10 over an area of about 0.196, so about 50.9.
  const long double d = diameter * 0.001L;
  // Dividing by 1.2L first makes the whole calculation long double, so no integer division drops a
  // fraction.
  return (flow / 1.2L / pressure) / ((pi * (d * d)) / 4);
}

std::string ExpectedShown(long long flow, int pressure, int diameter) {
  const int shown = ShownLength(Length(flow, pressure, diameter));
  // Red goes with the shown number and not with the exact length: 99.6 rounds to 100 and is
  // expected in red too.
  return std::to_string(shown) + (shown == 100 ? " red" : " black");
}

int ShownLength(long double length) {
  // The limit comes before the conversion, so a huge length cannot overflow the int.
  if (length >= 100) return 100;
  // 2.5 gives 2 and 3.5 gives 4. A length of 0.3 rounds to 0 and is raised to 1 by the next line.
  const int whole = static_cast<int>(std::nearbyint(length));  // the default rounding: ties to even
  return whole < 1 ? 1 : whole;
}

std::vector<RECT> MenuEntries(HWND main) {
  const RECT client = ClientScreenRect(main);
  // The menu bar lies outside the client area, so its strip is taken as one menu height directly
  // above it; this fits a menu on a single line.
  const RECT bar{client.left, client.top - GetSystemMetrics(SM_CYMENU), client.right, client.top};
  const Picture picture(bar);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // Wider than a space between two words of an entry, narrower than the room between entries.
  const int widest_gap = MulDiv(6, dpi, 96);
  std::vector<RECT> entries;
  // More than the widest gap, so the first text column starts a new entry and does not try to
  // extend one that is not there.
  int gap = 1000;
  for (int x = 0; x < picture.width(); ++x) {
    bool text = false;
    for (int y = 0; y < picture.height(); ++y) {
      const COLORREF c = picture.AtOffset(x, y);
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      // The small bold text is drawn grey by its smoothing: a dark grey, not the caption's blue.
      text |= r < 170 && g < 170 && b < 170 && std::abs(r - b) < 40 && std::abs(g - b) < 40;
    }
    if (!text) {
      ++gap;
      continue;
    }
    // A gap of exactly the widest size still joins two columns. The entry grows one column at a
    // time, and its right edge lies just past the last text column.
    if (gap > widest_gap)
      entries.push_back({bar.left + x, bar.top, bar.left + x + 1, bar.bottom});
    else
      entries.back().right = bar.left + x + 1;
    gap = 0;
  }
  return entries;
}

namespace input {

// Moves first, which also records the place, so a later LeftUp without a MoveTo between them
// releases at this same point.
void LeftDownAt(POINT screen) {
  MoveTo(screen);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
            (screen.x * 65536 + 32768) / width, (screen.y * 65536 + 32768) / height);
}

// The move goes out while the button is still down, so the program sees a drag to this point
// before the release.
void LeftUpAt(POINT screen) {
  MoveTo(screen);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
            (screen.x * 65536 + 32768) / width, (screen.y * 65536 + 32768) / height);
}

}  // namespace input

}  // namespace e2e
