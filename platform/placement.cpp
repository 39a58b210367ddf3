/*
 * Saves a window's placement and reads it back, in an INI file or in the registry, as the store's
 * text decides. Both directions test for the same marker and build the file, section or key
 * through the same helpers, so loading looks where saving wrote. An empty store turns both off.
 * Failures are not reported: a save is dropped, and a load keeps the figures it was given.
 */
#include "platform/placement.h"

#include "network/number_texts.h"
#include "platform/internal.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr std::string_view ini_marker = ".ini\\";

// The program's folder with its final backslash.
std::wstring ProgramFolder() {
  std::wstring folder = ProgramPath();
  // With no separator, npos + 1 wraps to 0 and the folder is empty.
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder;
}

struct TIniPlace {
  std::wstring file;
  std::wstring section;
};
// The caller must have found the marker first. In "calc.ini\Main" it is at 4: the first 8
// characters name the file, and the section starts at 9. The folder is put in front because the
// profile functions look for a bare file name in the Windows folder.
TIniPlace IniPlace(std::string_view store) {
  const std::size_t at = store.find(ini_marker);
  return {ProgramFolder() + ToWide(store.substr(0, at + 4)),
          ToWide(store.substr(at + ini_marker.size()))};
}

std::wstring RegistryKey(std::string_view store) {
  return L"Software\\" + ToWide(store);
}

}  // namespace

void SavePlacement(std::string_view store, const TPlacement& p) {
  if (store.empty()) return;
  if (store.find(ini_marker) != std::string_view::npos) {
    const TIniPlace place = IniPlace(store);
    const std::pair<const wchar_t*, int> values[] = {
        {L"Left", p.left}, {L"Top", p.top}, {L"Width", p.width}, {L"Height", p.height}};
    for (const auto& [name, value] : values)
      WritePrivateProfileStringW(place.section.c_str(), name, ToWide(IntToText(value)).c_str(),
                                 place.file.c_str());
    return;
  }
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, RegistryKey(store).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  const std::pair<const wchar_t*, int> values[] = {
      {L"Left", p.left}, {L"Top", p.top}, {L"Height", p.height}, {L"Width", p.width}};
  for (const auto& [name, value] : values) {
    // A negative coordinate survives the unsigned value: -8 is stored as 0xFFFFFFF8 and loading
    // casts it back.
    const DWORD data = static_cast<DWORD>(value);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  }
  RegCloseKey(key);
}

TPlacement LoadPlacement(std::string_view store, TPlacement current) {
  if (store.empty()) return current;
  if (store.find(ini_marker) != std::string_view::npos) {
    const TIniPlace place = IniPlace(store);
    auto read = [&](const wchar_t* name, int& value) {
      value = static_cast<int>(
          GetPrivateProfileIntW(place.section.c_str(), name, value, place.file.c_str()));
    };
    read(L"Left", current.left);
    read(L"Top", current.top);
    read(L"Width", current.width);
    read(L"Height", current.height);
    return current;
  }
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, RegistryKey(store).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return current;
  // A value of another type, or longer than four bytes, leaves the figure as it was.
  auto read = [&](const wchar_t* name, int& value) {
    DWORD data = 0, type = 0, size = sizeof data;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD)
      value = static_cast<int>(data);
  };
  read(L"Left", current.left);
  read(L"Top", current.top);
  read(L"Height", current.height);
  read(L"Width", current.width);
  RegCloseKey(key);
  return current;
}

}  // namespace platform
