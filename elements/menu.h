// TXPMenu: a window's owner-drawn menu, built from one text of lines; ThiMenuEx on it: the
// element that reports the chosen entry (the main window's menu bar).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elements/control.h"
#include "elements/form.h"
#include "network/link.h"
#include "platform/font.h"
#include "platform/menu.h"

class TXPMenu : public TElement {
 public:
  // Builds an empty menu bar on the window's form.
  explicit TXPMenu(THIMainForm& window);
  ~TXPMenu() override;

  // The settings, applied at once, in this order: `items` builds the entries (one per line,
  // CR LF between lines, empty lines dropped) with the font of that moment; `font` replaces
  // their font; then the colours; `pictures` last, because it needs the entries.
  void SetItems(const std::string& items);
  void SetFont(const TFontRec& font);
  void SetHighlightColour(std::uint32_t colour);
  void SetSelectionColour(std::uint32_t colour);
  void SetSelectedTextColour(std::uint32_t colour);
  void SetFramedHighlight(std::uint8_t framed);
  void SetEmbossedText(std::uint8_t embossed);
  void SetPictureSize(std::int32_t size);
  // Given to the entries in order from the first; the element keeps and frees the pictures.
  void SetPictures(std::vector<TBitmapHandle> pictures);

  // Settings of the drop-down lists' entries (this menu bar has none); kept as given.
  std::uint32_t picture_column_colour_from = 0;
  std::uint32_t picture_column_colour_to = 0;
  std::uint32_t entry_back_colour = 0;
  std::uint32_t side_strip_colour = 0;
  std::uint32_t check_colour = 0;
  std::uint32_t check_box_colour = 0;
  std::uint8_t picture_column_shown = 1;
  std::uint8_t separator_after_column = 1;
  std::uint8_t pictures_by_number = 0;
  std::uint8_t last_entry_right = 0;
  std::int32_t first_picture_number = 0;

  platform::TMenuBar& bar() { return bar_; }
  const std::vector<std::string>& entries() const { return entries_; }

 protected:
  // The user chose entry `index`.
  virtual void Chosen(int index) = 0;

 private:
  static void ChoiceThunk(void* self, int index);

  platform::TMenuBar bar_;
  platform::TFont font_;
  platform::TMenuLook look_;
  std::vector<std::string> entries_;
  std::vector<TBitmapHandle> pictures_;
};

class ThiMenuEx : public TXPMenu {
 public:
  using TXPMenu::TXPMenu;

  TLinkRec item_caption;  // String: the chosen entry's text
  TLinkRec item_chosen;   // Integer: its index over all entries, from 0

 protected:
  // The text first, then the index.
  void Chosen(int index) override;
};
