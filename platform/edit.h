// Single-line edit: tells its owner after every change of its text, whatever caused it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/control.h"

namespace platform {

struct TEditArgs {
  std::string text;            // cp1251
  std::uint8_t alignment = 0;  // 0 left, 1 right, 2 centre
  bool password = false;
  bool read_only = false;
};
class TEdit : public TControl {
 public:
  using TChangedNotice = void (*)(void* target);

  TEdit(TControl* parent, const TEditArgs& args, const TMaking* making = nullptr);
  // Told after each change of the text, its own putting back of a text included.
  void SetChangedNotice(TChangedNotice notice, void* target);

  // `exact` is false when a character of the text has no cp1251 form (it reads as '?').
  std::string text(bool* exact = nullptr) const { return caption(exact); }
  void SetText(std::string_view cp1251) { SetCaption(cp1251); }
  // The caret as a count of characters before it.
  int caret() const;
  // Puts the caret there with nothing selected.
  void SetCaret(int position);
  bool HasSelectedText() const override;

 protected:
  bool HandleNotification(TMessage& message) override;

 private:
  TChangedNotice changed_notice_ = nullptr;
  void* changed_target_ = nullptr;
};

}  // namespace platform
