// The program's own default terminate handler, in place of the library's verbose one: that one
// writes the exception's demangled name to the standard error, which a GUI program does not
// have, and brings the whole demangler with it. Start-up installs the top-level error handling
// over this one; it runs only before that or after it is removed, and ends the process as the
// library's does.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
