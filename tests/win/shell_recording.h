// The shell's "open" recorded instead of made: no browser starts.
#pragma once

#include <string>

#include "platform/shell_open.h"
#include "platform/test_seams.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace win_test {

// Every shell call instead of the shell, as "verb file show;" (owner, parameters and folder
// are checked to be empty).
inline std::string opens;
inline HINSTANCE __stdcall RecordOpen(HWND owner, const wchar_t* verb, const wchar_t* file,
                                      const wchar_t* parameters, const wchar_t* folder, int show) {
  const bool plain = owner == nullptr && parameters == nullptr && folder == nullptr;
  opens += (plain ? "" : "(not plain) ") + platform::ToCp1251(verb) + " " +
           platform::ToCp1251(file) + " " + std::to_string(show) + ";";
  return reinterpret_cast<HINSTANCE>(42);
}

// The shell's calls recorded instead of made, while the object lives.
struct TShellRecording {
  TShellRecording() : saved(test_seams::ReplaceShellExecute(&RecordOpen)) { opens.clear(); }
  ~TShellRecording() { test_seams::ReplaceShellExecute(saved); }
  platform::TShellExecuteHook saved;
};

}  // namespace win_test
