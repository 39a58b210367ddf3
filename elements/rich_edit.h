// THIRichEdit: a rich text control that lines are added to in a colour and style of their own.
#pragma once

#include <cstdint>
#include <string>

#include "elements/control.h"
#include "network/link.h"
#include "platform/control.h"
#include "platform/rich_edit.h"

class THIRichEdit : public THIWin {
 public:
  struct TSettings {
    std::string text;
    bool add_at_top = false;
    bool line_break_on_add = true;
    std::uint8_t scroll_bars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
    bool editable = true;
    bool word_events = false;  // kept; this program reports no words
  };

  explicit THIRichEdit(platform::TControl* parent_control) : THIWin(parent_control) {}

  TSettings settings;

  // Event input `add`: at the start (add at top) or the end, `add text` in the colour
  // `add colour` with the style bits of `add style` (1 bold, 2 italic, 4 underline), followed by
  // a line break unless the text was empty.
  void Add(TData& value, std::uint16_t);
  // Event input `clear`.
  void Clear(TData& value, std::uint16_t);
  // Event input `set text`: the whole text, in the control's own font.
  void SetText(TData& value, std::uint16_t);
  // Data output `text`: the whole text as plain text, line ends "\r\n".
  void Text(TData& value, std::uint16_t);

  // Data inputs of `add`.
  TLinkRec add_text, add_colour, add_style;

  void initialise() override;

 private:
  platform::TRichEdit* rich_edit_ = nullptr;
};
