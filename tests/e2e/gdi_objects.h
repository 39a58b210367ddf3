// A process's GDI objects by kind as Wine keeps them, where GetGuiResources counts none: the
// end-to-end tests count the program's, the Windows tests their own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// Wine answers GetGuiResources with 0. It keeps each process's GDI objects in a handle table
// that the process's PEB points to (GdiSharedHandleTable, at 0x94 in a 32-bit PEB): 65536
// entries of 24 bytes, an entry in use when its kind byte (at 14) is not 0. A DC's entry points
// (at 16) to the DC's attributes in the process, whose second word is nonzero while the DC is
// disabled: a window DC that Wine keeps in its cache of window DCs, not in use. Those are counted
// apart as "cached DC" (measured in a plain Win32 program under the same Wine: after GetDC and
// ReleaseDC the window's DC is disabled; a DC held from GetDC or BeginPaint, a memory DC and a
// DC made with CreateDC are not).
inline std::map<std::string, int> WineGdiObjects(HANDLE process) {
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

}  // namespace e2e
