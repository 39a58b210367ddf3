#include "elements/menu.h"

#include <utility>

#include "platform/form.h"
#include "platform/resources.h"

TXPMenu::TXPMenu(THIMainForm& window) : bar_(window.form()) {
  bar_.SetChoiceNotice(&TXPMenu::ChoiceThunk, this);
}

TXPMenu::~TXPMenu() {
  for (TBitmapHandle p : pictures_) platform::DeleteBitmap(p);
}

void TXPMenu::SetItems(const std::string& items) {
  entries_.clear();
  std::size_t start = 0;
  while (start <= items.size()) {
    std::size_t end = items.find("\r\n", start);
    if (end == std::string::npos) end = items.size();
    if (end > start) entries_.push_back(items.substr(start, end - start));
    start = end + 2;
  }
  bar_.SetEntries(entries_);
}

void TXPMenu::SetFont(const TFontRec& font) {
  ApplyFontRec(font_, font);
  bar_.SetFont(font_);
}

void TXPMenu::SetHighlightColour(std::uint32_t colour) {
  look_.highlight_colour = colour;
  bar_.SetLook(look_);
}
void TXPMenu::SetSelectionColour(std::uint32_t colour) {
  look_.selection_colour = colour;
  bar_.SetLook(look_);
}
void TXPMenu::SetSelectedTextColour(std::uint32_t colour) {
  look_.selected_text_colour = colour;
  bar_.SetLook(look_);
}
void TXPMenu::SetFramedHighlight(std::uint8_t framed) {
  look_.framed_highlight = framed == 1;
  bar_.SetLook(look_);
}
void TXPMenu::SetEmbossedText(std::uint8_t embossed) {
  look_.embossed_text = embossed == 1;
  bar_.SetLook(look_);
}
void TXPMenu::SetPictureSize(std::int32_t size) {
  look_.picture_size = size;
  bar_.SetLook(look_);
}

void TXPMenu::SetPictures(std::vector<TBitmapHandle> pictures) {
  for (TBitmapHandle p : pictures_) platform::DeleteBitmap(p);
  pictures_ = std::move(pictures);
  bar_.SetPictures(pictures_);
}

void TXPMenu::ChoiceThunk(void* self, int index) {
  static_cast<TXPMenu*>(self)->Chosen(index);
}

void ThiMenuEx::Chosen(int index) {
  FireText(item_caption, entries().at(static_cast<std::size_t>(index)));
  FireInteger(item_chosen, index);
}
