// The position store: an ini file beside the program holds decimal texts that read back.
#include "platform/placement.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"

namespace {

TEST(PlatformPlacement, AnIniStoreHoldsDecimalTextsThatReadBack) {
  const std::wstring folder = [] {
    wchar_t path[MAX_PATH] = {};
    // Both arguments are evaluated before the string is built, so the buffer is already filled
    // when the returned length is applied.
    const std::wstring program(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return program.substr(0, program.find_last_of(L"\\/") + 1);
  }();
  // The full path matters: the profile functions look for a bare file name in the Windows
  // directory.
  const std::wstring file = folder + L"placement-test.ini";
  // The last value is the smallest int, written as a subtraction because 2147483648 itself does
  // not fit an int.
  const platform::TPlacement saved{-8, 0, 1234, -2147483647 - 1};
  // The key splits at the backslash into the file name and the section read below.
  platform::SavePlacement("placement-test.ini\\Form", saved);
  const wchar_t* names[] = {L"Left", L"Top", L"Width", L"Height"};
  const wchar_t* texts[] = {L"-8", L"0", L"1234", L"-2147483648"};
  for (int i = 0; i < 4; ++i) {
    wchar_t text[32] = {};
    GetPrivateProfileStringW(L"Form", names[i], L"", text, 32, file.c_str());
    EXPECT_EQ(std::wstring(text), texts[i]);
  }
  const platform::TPlacement read = platform::LoadPlacement("placement-test.ini\\Form", {});
  EXPECT_EQ(read.left, -8);
  EXPECT_EQ(read.width, 1234);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());  // flushes the file
  DeleteFileW(file.c_str());
}

}  // namespace
