/*
 * Widens the text and caption for a modal system box; the network's box goes the same way, owned
 * by the main window.
 */
#include "platform/message_box.h"

#include "platform/application.h"
#include "platform/internal.h"
#include "platform/text.h"

namespace platform {

int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags,
                   TWindowHandle owner) {
  const std::wstring wide_text = ToWide(text);
  const std::wstring wide_caption = ToWide(caption);
  // The wide strings outlive the box, as this call returns only after it closes.
  return MessageBoxW(owner, wide_text.c_str(), caption.empty() ? nullptr : wide_caption.c_str(),
                     flags);
}

void ShowNetworkBox(const std::string& text, const std::string& caption) {
  ShowMessageBox(text, caption, box_ok, MainWindow());
}

}  // namespace platform
