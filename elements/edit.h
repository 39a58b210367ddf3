// THIEdit: a single-line edit; with the decimal-digit filter it sends every accepted text as an
// Integer and puts the last accepted text back in place of any other.
#pragma once

#include <cstdint>
#include <string>

#include "elements/control.h"
#include "platform/control.h"
#include "platform/edit.h"

class THIEdit : public THIWin {
 public:
  enum TInputFilter : std::uint8_t { any_text, digits };
  struct TSettings {
    std::string text = {};
    std::uint8_t alignment = 0;  // 0 left, 1 right, 2 centre
    bool password = false;
    bool read_only = false;
    TInputFilter filter = any_text;
  };

  explicit THIEdit(platform::TControl* parent);
  void initialise() override;

  TSettings settings;
  // After each change of the text: the text as a String, or with `digits` the accepted text's
  // value as an Integer.
  TLinkRec changed;

 private:
  static void ChangedThunk(void* self);
  void TextChanged();

  platform::TEdit* edit_ = nullptr;
  std::string accepted_;  // the last accepted text and the caret it had
  int accepted_caret_ = 0;
  bool putting_back_ = false;
};
