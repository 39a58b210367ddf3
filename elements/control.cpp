#include "elements/control.h"

#include <utility>

#include "platform/control.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/form.h"

void SetFontRec(TFontRec& font, std::string name, std::uint8_t size, std::uint8_t style,
                std::uint32_t colour, std::uint8_t charset) {
  font.font_name = std::move(name);
  font.font_size = size;
  font.font_style = style;
  font.font_colour = colour;
  font.charset = charset;
}

void ApplyFontRec(platform::TFont& font, const TFontRec& rec) {
  font.SetColor(rec.font_colour);
  font.SetStyle(rec.font_style);
  font.SetName(rec.font_name);
  font.SetSize(rec.font_size);
  font.SetCharset(rec.charset);
}

TWinSettings::TWinSettings(const TWinSettings&) = default;
TWinSettings& TWinSettings::operator=(const TWinSettings&) = default;
TWinSettings::~TWinSettings() = default;

THIWin::THIWin(platform::TControl* parent_control) : parent_control_(parent_control) {
  if (parent_control != nullptr) back_colour = parent_control->back_rgb();
}

THIWin::~THIWin() = default;

void THIWin::SetControl(std::unique_ptr<platform::TControl> control) {
  control_ = std::move(control);
}

// The common settings that a window can be made with, so that the common part finds them done.
platform::TMaking THIWin::Making(std::uint8_t border_style) const {
  platform::TMaking m;
  m.design[0] = left, m.design[1] = top, m.design[2] = width, m.design[3] = height;
  constexpr std::uint32_t border = 0x00800000, client_edge_bit = 0x200, visible_bit = 0x10000000,
                          disabled = 0x08000000, tab_stop = 0x00010000, flat_bit = 0x8000;
  // In the order the settings reach a made window: the border style first, then the common
  // part, of which only the thin border touches the border style's bits.
  platform::AddBorderStyle(border_style, m);
  if (edge == client_edge)
    m.style_remove |= border, m.style_add &= ~border, m.ex_add |= client_edge_bit;
  if (edge == thin_border) m.style_add |= border, m.ex_remove |= client_edge_bit;
  if (flat == 1) m.style_add |= flat_bit;
  if (tab_order > 0) m.style_add |= tab_stop;
  if (tab_order < 0) m.style_remove |= tab_stop;
  if (enabled == 0) m.style_add |= disabled;
  // A child shows from the start; a window of its own is shown by its start handler or `show`.
  if (parent_control_ != nullptr && visible != 0) m.style_add |= visible_bit;
  if (parent_font == 1 && parent_control_ != nullptr) {
    m.font = parent_control_->font();
  } else {
    m.font.SetSize(8);
    ApplyFontRec(m.font, font);
  }
  return m;
}

void THIWin::InitialiseCommon(bool sized_by_kind) {
  platform::TControl& c = *control_;
  c.tag = this;  // the control's handlers find the element through its tag
  c.SetBackColor(back_colour);
  // Place and size in one move: each move is a round trip to the window server.
  c.SetDesignBounds(left, top, sized_by_kind ? 0 : width, sized_by_kind ? 0 : height);
  c.SetEdge(edge);
  c.SetTransparent(transparent != 0);
  c.SetEnabled(enabled != 0);
  c.SetCursorNumber(cursor);
  if (flat == 1) c.MakeFlat();
  if (parent_font == 1 && parent_control_ != nullptr)
    c.SetFont(parent_control_->font());
  else {
    platform::TFont f = c.font();
    ApplyFontRec(f, font);
    c.SetFont(f);
  }
  c.SetTabOrder(tab_order);
  // The mouse, key, size and show handlers and the destroyed notice are all the element's
  // as the control's observer, so observing the control installs them.
  c.SetCaptureMouse(capture_mouse == 1);
  c.SetObserver(this);
  // Docking comes after place and size, so a docked control ignores the docked dimensions.
  c.SetAlign(align);
  // Siblings lie in the Z order of their initialisation: a later one covers an earlier one.
  c.PlaceOnTop();
  c.SetVisible(visible != 0);
}

void THIWin::AttachHintManager(THintManager* manager) {
  hint_manager_ = manager;
  if (manager == nullptr || !control_) return;
  manager->Register(*control_);
  manager->SetHint(*control_, hint);
  manager->SetHintNumber(*control_, hint_number, hint_extra);
}

THIWin* THIWin::ParentElement() const {
  return parent_control_ == nullptr ? nullptr : static_cast<THIWin*>(parent_control_->tag);
}

void THIWin::RouteKey(void (THIWin::*handler)(int&), int& key) {
  THIWin* parent = keys_to_parent == 1 ? ParentElement() : nullptr;
  if (parent != nullptr) (parent->*handler)(key);
  if (key != 0) (this->*handler)(key);
}
void THIWin::OnKeyDown(int& key) {
  RouteKey(&THIWin::KeyDown, key);
}
void THIWin::OnKeyUp(int& key) {
  RouteKey(&THIWin::KeyUp, key);
}
void THIWin::OnCharacter(int& key) {
  RouteKey(&THIWin::Character, key);
}

void THIWin::KeyDown(int& key) {
  FireInteger(key_down, key);
}
void THIWin::KeyUp(int& key) {
  FireInteger(key_up, key);
}
void THIWin::Character(int& key) {
  FireInteger(character, key);
}

void THIWin::OnMouseDown(int button, int, int) {
  FireInteger(mouse_down, button);
}
void THIWin::OnMouseUp(int button, int, int) {
  FireInteger(mouse_up, button);
}
void THIWin::OnDoubleClick(int button) {
  FireInteger(double_click, button);
}
void THIWin::OnMouseMove(int x, int y) {
  if (hint_manager_ != nullptr) hint_manager_->PointerMoved(*control_, x, y);
  FireInteger(mouse_move, x);
}
void THIWin::OnPointerEntered() {
  if (hint_manager_ != nullptr) hint_manager_->PointerEntered(*control_);
}
void THIWin::OnPointerLeft() {
  if (hint_manager_ != nullptr) hint_manager_->PointerLeft(*control_);
}
void THIWin::OnWheel(int delta) {
  FireInteger(mouse_wheel, delta);
}
void THIWin::OnFocusGained() {
  FireNull(focus_gained);
}
void THIWin::OnFocusLost() {
  FireNull(focus_lost);
}
void THIWin::OnMoved() {
  FireNull(moved);
}
void THIWin::OnSized() {
  FireNull(resized);
}
void THIWin::OnShown() {
  FireNull(shown);
}
void THIWin::OnDestroyed() {
  control_destroyed_ = true;
}
