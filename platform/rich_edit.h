// Rich edit: the platform's rich text control, always multi-line, with a thin border.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/control.h"

namespace platform {

struct TRichEditArgs {
  std::uint8_t scroll_bars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
  bool read_only = false;
};
// The version 2 control where the system has it, else the older one. The text is cp1251 both
// ways; its line ends read back as "\r\n" whichever control keeps them. Read-only and without
// scroll bars it is a display: it keeps its first line in view, as it is, whatever the user does.
class TRichEdit : public TControl {
 public:
  TRichEdit(TControl* parent, const TRichEditArgs& arguments, const TMaking* making = nullptr);

  // The background colour and the control's own font (its colour too) over the whole text;
  // after the background colour or the font has changed.
  void ApplyOwnLook();
  // Inserts text at the start or the end, in a colour value and the style bits 1 bold, 2 italic,
  // 4 underline; face, size and strike-out stay as they are there.
  void Add(std::string_view cp1251, bool at_start, std::uint32_t colour_value, std::uint8_t style);
  // The whole text, in the control's own font.
  void SetPlainText(std::string_view cp1251);
  std::string plain_text() const;
  bool empty() const;
  bool HasSelectedText() const override;
  bool version_2() const { return version_2_; }

 protected:
  bool HandleMessage(TMessage& message) override;
  void WriteHeldChanges() override;

 private:
  // The colour and style of a piece of text; face and size are the control's own.
  struct TFormat {
    std::uint32_t colour;
    std::uint32_t effects;  // bold, italic, underline, strike-out
    bool operator==(const TFormat&) const = default;
  };
  // A whole text in the control's own format, and at most one piece added at its start or its
  // end in a format of its own.
  struct THeld {
    std::wstring text;
    std::wstring added;
    TFormat added_format{};
    bool added_at_end = false;
    bool operator==(const THeld&) const = default;
  };
  void ApplyBackground();
  void ApplyFont();
  void TakeFont(TMessage& message);
  // Cleared, the control holds no text the font could show on: the font goes to it before
  // anything is inserted, read or focused, or with the next whole text.
  void ApplyHeldLook();
  TFormat OwnFormat() const;
  void StreamIn(const THeld& held);
  // A display's answer to the user's input, and its look at the view before it paints; false
  // where the handling goes on.
  bool KeepFirstLine(TMessage& message);
  void ShowFirstLine();

  bool version_2_;
  bool display_;
  int twips_ = 0;  // the text's size, as the control made it of its font
  bool look_held_ = false;
  // A whole text set (or cleared) is held here (see HoldChanges), with a piece added after it:
  // the control gets the result as one change.
  THeld held_;
  // What the control shows, as it was last carried out, while nothing else (its font included)
  // has changed it: a read-only control is not given the same again.
  bool shown_known_ = false;
  THeld shown_;
  std::uint32_t applied_back_ = 0xFFFFFFFF;  // no colour value: none applied yet
};

}  // namespace platform
