#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "find_windows.h"
#include "input.h"
#include "process_windows.h"

namespace e2e {

Setup& Paths() {
  static Setup setup;
  return setup;
}

// A Unix path as Wine sees it (drive Z: is the root), or the path itself.
std::wstring WindowsPath(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring path(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, path.data(), n);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return !utf8.empty() && utf8[0] == '/' ? L"Z:" + path : path;
}

std::wstring CopiedText(DWORD since) {
  for (DWORD start = GetTickCount(); GetClipboardSequenceNumber() == since;) {
    if (GetTickCount() - start > 5000) return L"(nothing copied)";
    Sleep(10);
  }
  for (DWORD start = GetTickCount(); !OpenClipboard(nullptr);) {
    if (GetTickCount() - start > 5000) return L"(not open)";
    Sleep(10);
  }
  std::wstring text = L"(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::vector<std::string> OpenedAddresses() {
  std::vector<std::string> lines;
  std::ifstream log(std::filesystem::path(Paths().opened_log));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> OpenedAfter(std::size_t count) {
  constexpr char fence_site[] = "https://fence.example/";
  const auto addresses = [&] {
    std::vector<std::string> lines = OpenedAddresses();
    const std::size_t fences =
        static_cast<std::size_t>(std::count(lines.begin(), lines.end(), fence_site));
    lines.erase(std::remove(lines.begin(), lines.end(), fence_site), lines.end());
    return std::pair{lines, fences};
  };
  for (DWORD waited = 0; addresses().first.size() < count && waited < timeout_ms; waited += 50)
    Sleep(50);
  const std::size_t fences = addresses().second;
  ProgramRun fence(Paths().probe, std::wstring(L"open ") + L"https://fence.example/");
  EXPECT_EQ(fence.WaitExit(), 0u);
  for (DWORD waited = 0; addresses().second == fences && waited < timeout_ms; waited += 50)
    Sleep(50);
  EXPECT_GT(addresses().second, fences) << "the probe's last address never came";
  return addresses().first;
}

ProgramRun::ProgramRun(const std::wstring& exe, const std::wstring& arguments,
                       const wchar_t* raise) {
  std::wstring line = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  // The pointer rests in the screen's far corner, away from where the windows appear. A window
  // that appears under the pointer is sent a move to where the pointer was; taken after a click
  // given at once, that move would make the click land where the pointer had rested.
  input::MoveTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  SetEnvironmentVariableW(L"VELMATOR_RAISE", raise);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_ = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_) != 0;
  SetEnvironmentVariableW(L"VELMATOR_RAISE", nullptr);
}

ProgramRun::~ProgramRun() {
  if (!started_) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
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
  return WaitWindow([](HWND w) { return ClassOf(w) == L"#32770"; }, wait_ms);
}

HWND ProgramRun::WaitMainWindow() const {
  return WaitWindow([](HWND w) {
    const RECT r = ScreenRect(w);
    return Caption(w) == main_caption && r.right - r.left > 100 && r.bottom - r.top > 100;
  });
}

std::vector<HWND> ProgramRun::Boxes() const {
  std::vector<HWND> boxes;
  for (HWND w : Windows())
    if (IsWindowVisible(w) && ClassOf(w) == L"#32770") boxes.push_back(w);
  return boxes;
}

int ProgramRun::WindowCount() const {
  int count = 0;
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
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  struct {
    void* reserved;
    void* peb;
    void* more[4];
  } basic{};
  ULONG got = 0;
  if (query == nullptr || query(process, 0, &basic, sizeof basic, &got) != 0) return {};
  DWORD table = 0;
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, static_cast<const BYTE*>(basic.peb) + 0x94, &table, 4, &read) ||
      table == 0)
    return {};
  constexpr std::size_t entries = 0x10000, entry_size = 24;
  std::vector<BYTE> bytes(entries * entry_size);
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
    std::string name = "kind " + std::to_string(kind);
    for (const auto& known : names)
      if (known.kind == kind) name = known.name;
    DWORD attributes = 0;
    for (int b = 3; b >= 0; --b) attributes = attributes << 8 | bytes[i * entry_size + 16 + b];
    LONG disabled = 0;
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
  const int counted = static_cast<int>(GetGuiResources(process_.hProcess, GR_GDIOBJECTS));
  if (counted > 0) return {{"all", counted}};
  return WineGdiObjects(process_.hProcess);
}

int ProgramRun::UserObjects() const {
  return static_cast<int>(GetGuiResources(process_.hProcess, GR_USEROBJECTS));
}

DWORD ProgramRun::WaitExit(DWORD wait_ms) const {
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process_.hProcess, wait_ms) == WAIT_OBJECT_0)
    GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

void Settle(HWND window) {
  for (int i = 0; i < 4; ++i)
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, answer_ms, nullptr);
}

}  // namespace e2e
