// Texts at the Win32 boundary. Every text inside the program is cp1251; the library calls only
// the wide Win32 functions, so Cyrillic shows on any system code page.
#pragma once

#include <string>
#include <string_view>

#include "platform/handles.h"

namespace platform {

// cp1251 <-> UTF-16. A UTF-16 character that cp1251 cannot hold becomes '?', never a look-alike
// (a full-width digit is no digit); `exact`, when given, tells whether every character had its
// cp1251 form.
std::wstring ToWide(std::string_view cp1251);
std::string ToCp1251(std::wstring_view utf16, bool* exact = nullptr);
// A window's text in cp1251, `exact` as above.
std::string WindowText(TWindowHandle window, bool* exact = nullptr);

}  // namespace platform
