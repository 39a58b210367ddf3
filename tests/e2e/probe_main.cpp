// velmator-e2e-probe.exe: a bare program of the tests that asks Wine what the calculator would
// get, without being the calculator.
//   acp        ends with the ANSI code page that Wine gives programs in this session
//   open URL   hands URL to the shell's "open" verb, as the web button does, and ends with 0
//   (none)     does nothing and ends with 0
#include <windows.h>
// The shell after the system headers it builds on.
#include <shellapi.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "acp") == 0) return static_cast<int>(GetACP());
  if (argc >= 3 && std::strcmp(argv[1], "open") == 0) {
    ShellExecuteA(nullptr, "open", argv[2], nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
  }
  return 0;
}
