// Multi-line edit: the text pane of a window. Its change notification comes back to it from
// the parent and reaches the owner as a notice.
#pragma once

#include <string>
#include <string_view>

#include "platform/control.h"

namespace platform {

class TMemo : public TControl {
 public:
  struct TOptions {
    bool horizontal_scroll = false;  // a horizontal scroll bar and automatic horizontal scrolling
    bool vertical_scroll = false;    // the same, vertical
    bool read_only = false;
  };
  using TChangeNotice = void (*)(void* target);

  TMemo(TControl* parent, const TOptions& options, const TMaking* making = nullptr);

  // cp1251, CR LF line breaks. The text is held back (see HoldChanges): set while the memo's
  // form is hidden, the control gets it (and lays it out) as the form is about to show.
  void SetText(std::string_view cp1251);
  std::string text() const;
  // Told after each change of the text, by the user or by SetText.
  void SetChangeNotice(TChangeNotice notice, void* target) {
    change_notice_ = notice, change_target_ = target;
  }
  bool HasSelectedText() const override;

 protected:
  bool HandleNotification(TMessage& message) override;
  void WriteHeldChanges() override;
  bool NeedsHeldChanges(const TMessage& message) const override;

 private:
  TChangeNotice change_notice_ = nullptr;
  void* change_target_ = nullptr;
  bool setting_text_ = false;
  std::wstring held_text_;
};

}  // namespace platform
