#include "elements/shell_open.h"

#include "platform/shell_open.h"

// The linked input first, then the setting, then the arriving text (PullText's order).
void THIWinExec::Open(TData& value, std::uint16_t) {
  const std::string target = PullText(value, document_input, document);
  if (!Faulted()) platform::ShellOpen(target, show_mode);
}
