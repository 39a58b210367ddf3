// Owner-drawn menu bar of a form: one entry per text, every entry drawn by DrawMenuEntry. The
// form hands it its menu's measuring, drawing and command messages; a choice reaches the owner
// as a notice with the entry's index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/font.h"

namespace platform {

struct TMenuLook {
  std::uint32_t highlight_colour = 0;  // colour values, resolved when drawn
  std::uint32_t selection_colour = 0;
  std::uint32_t selected_text_colour = 0;
  std::uint32_t text_colour = 0x80000008;
  bool framed_highlight = false;
  bool embossed_text = false;
  HFONT__* font = nullptr;  // null: the device context's font
  int picture_size = 16;    // at 96 dots per inch, as the picture's offset from the entry's edge
  int dpi = 96;             // the scale the entry is drawn at
};
struct TMenuEntryState {
  bool chosen = false;  // pressed or opened
  bool hot = false;     // under the pointer
  bool disabled = false;
  bool is_default = false;
  bool drop_down = false;  // an entry of a drop-down list, which shows its picture
};
// `highlight colour` lowered by 150 in each part, not below 0: the highlight's frame.
std::uint32_t DarkenedBy150(std::uint32_t rgb);
// Each part c becomes c + (255 - c) * 90 div 100: the embossing colour.
std::uint32_t LightenedBy90(std::uint32_t rgb);
// An entry's one drawing routine, for the window and for tests.
void DrawMenuEntry(HDC__* dc, const TRect& area, const TMenuLook& look, std::wstring_view text,
                   const TMenuEntryState& state, TBitmapHandle picture = nullptr);

class TMenuBar {
 public:
  using TChoiceNotice = void (*)(void* target, int index);
  // The first command number; entry i sends first_command + i.
  static constexpr unsigned first_command = 100;

  explicit TMenuBar(TForm& form);
  TMenuBar(const TMenuBar&) = delete;
  TMenuBar& operator=(const TMenuBar&) = delete;
  ~TMenuBar();

  // One entry per text (cp1251), in order; the entries there were go.
  void SetEntries(const std::vector<std::string>& texts);
  std::size_t entry_count() const { return texts_.size(); }
  // The entry texts' font.
  void SetFont(const TFont& font);
  void SetLook(const TMenuLook& look);
  const TMenuLook& look() const { return look_; }
  // Picture i goes to entry i, scaled to the picture size (half-tone); an entry without one
  // gets a blank picture. The bitmaps are copied at the form's scale; the caller keeps the
  // given ones alive, as the bar copies them again when the form's scale changes.
  void SetPictures(const std::vector<TBitmapHandle>& pictures);
  TBitmapHandle picture(std::size_t index) const {
    return index < pictures_.size() ? pictures_[index] : nullptr;
  }
  void SetChoiceNotice(TChoiceNotice notice, void* target) {
    choice_notice_ = notice, choice_target_ = target;
  }
  HMENU__* handle() const { return menu_; }

  // Measuring and drawing of an entry (ODT_MENU) and a command from the menu; true when handled.
  bool HandleNotification(TMessage& message);
  // The form has taken another scale: the font, the pictures and the entries' sizes follow it.
  void ScaleChanged();

 private:
  void ClearPictures();

  TForm& form_;
  HMENU__* menu_ = nullptr;
  std::vector<std::wstring> texts_;
  std::vector<TBitmapHandle> pictures_;
  std::vector<TBitmapHandle> given_pictures_;  // not owned
  TMenuLook look_;
  TFont font_given_;
  HFONT__* font_ = nullptr;
  TChoiceNotice choice_notice_ = nullptr;
  void* choice_target_ = nullptr;
};

}  // namespace platform
