// THIWin: the base of every visual element, with the common settings, the font record, the
// common points and `initialise`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "network/link.h"
#include "network/multi.h"
#include "platform/control.h"
#include "platform/font.h"
#include "platform/observer.h"

// The font record of every visual element and of the menu bar.
struct TFontRec {
  std::string font_name;  // cp1251; at most 31 characters reach the platform
  std::uint8_t font_size = 0;
  std::uint8_t font_style = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
  std::uint32_t font_colour = 0;
  std::uint8_t charset = 0;  // 1 DEFAULT_CHARSET, 204 RUSSIAN_CHARSET
};

// The one routine the containers fill a font record with.
void SetFontRec(TFontRec& font, std::string name, std::uint8_t size, std::uint8_t style,
                std::uint32_t colour, std::uint8_t charset);
// A control's font as the record gives it: colour, style, name, size in points, charset.
void ApplyFontRec(platform::TFont& font, const TFontRec& rec);

// Colour values used by the elements' settings.
constexpr std::uint32_t clWindow = 0xFF000005;
constexpr std::uint32_t clBtnFace = 0xFF00000F;
constexpr std::uint32_t clInactiveCaptionText = 0xFF000013;

// The values of three common settings. `align`: the side of the parent's client area a control
// docks at, or all that its docked siblings leave; none keeps its place and size.
enum TAlign : std::uint8_t {
  align_none,
  align_left,
  align_top,
  align_right,
  align_bottom,
  align_client
};
// `edge`: a sunken client edge, a thin border, or what the kind has of its own.
enum TEdge : std::uint8_t { client_edge, thin_border, kind_border };
// `cursor`: the pointer over the control; the default is the window's own.
enum TCursor : std::int32_t { default_cursor = 0, ibeam_cursor = 21, hand_cursor = 45 };

// A hint manager, attached to a visual element after `initialise`. This program attaches none.
class THintManager {
 public:
  virtual ~THintManager() = default;
  virtual void Register(platform::TControl& control) = 0;
  virtual void SetHint(platform::TControl& control, const std::string& hint) = 0;
  virtual void SetHintNumber(platform::TControl& control, std::int32_t number,
                             const std::string& extra) = 0;
  virtual void PointerMoved(platform::TControl& control, int x, int y) = 0;
  virtual void PointerEntered(platform::TControl& control) = 0;
  virtual void PointerLeft(platform::TControl& control) = 0;
};

// The common settings of every visual element, listed once: a visual element holds them as its
// base, and a container's table states the values its rows share in one such value, of which
// each row changes only what it gives otherwise. The defaults are the values at creation, except
// `back colour`, which at creation is the parent control's and which every table gives.
struct TWinSettings {
  // Out of line: one copy of each for the whole program, whichever container copies a row.
  TWinSettings() = default;
  TWinSettings(const TWinSettings&);
  TWinSettings& operator=(const TWinSettings&);
  ~TWinSettings();

  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;   // 0: the kind's default
  std::int32_t height = 0;  // 0: the kind's default
  TAlign align = align_none;
  std::uint32_t back_colour = 0;
  TFontRec font;
  std::uint8_t parent_font = 0;
  TEdge edge = kind_border;
  std::uint8_t transparent = 0;
  std::uint8_t enabled = 1;
  TCursor cursor = default_cursor;
  std::uint8_t flat = 0;
  std::int32_t tab_order = 0;
  std::uint8_t visible = 1;
  std::uint8_t capture_mouse = 0;
  std::uint8_t keys_to_parent = 1;
  std::string hint;
  std::int32_t hint_number = 0;
  std::string hint_extra;
  std::int32_t kind_options = 0;

  // A row: a copy of the shared values at the row's place, then its own changes, each made on
  // that copy: `common.At(220, 40, 120, 20).Back(0xC0DCC0).Edge(client_edge)`. The changes take
  // only a value about to be used, so the shared one cannot be changed by mistake; the row lives
  // until the end of the statement that gives it.
  TWinSettings At(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h) const {
    TWinSettings s = *this;
    s.left = l, s.top = t, s.width = w, s.height = h;
    return s;
  }
  TWinSettings&& Back(std::uint32_t colour) && { return Changed(back_colour, colour); }
  // Size and style of the font; its name, colour and charset stay.
  TWinSettings&& Font(std::uint8_t size, std::uint8_t style) && {
    font.font_size = size;
    return Changed(font.font_style, style);
  }
  TWinSettings&& FontColour(std::uint32_t colour) && { return Changed(font.font_colour, colour); }
  TWinSettings&& Edge(TEdge e) && { return Changed(edge, e); }
  TWinSettings&& Enabled(std::uint8_t e) && { return Changed(enabled, e); }
  TWinSettings&& Cursor(TCursor c) && { return Changed(cursor, c); }
  TWinSettings&& Flat(std::uint8_t f) && { return Changed(flat, f); }
  TWinSettings&& Hint(std::string text) && { return Changed(hint, std::move(text)); }

 private:
  template <class T>
  TWinSettings&& Changed(T& setting, T value) {
    setting = std::move(value);
    return std::move(*this);
  }
};

// The control that a sub-network holder's parent stands for: the network keeps it as the opaque
// TParentControl (it knows no windows), and the elements made inside the sub-network lie in it.
inline platform::TControl* ControlOf(TParentControl parent) {
  return static_cast<platform::TControl*>(parent);
}

// The base of every visual element: the common settings (its TWinSettings part, written by the
// container between creation and `initialise`), the common points and handlers, and the common
// part of `initialise`. It observes its control: the control's input reaches the handlers below.
class THIWin : public TElement, public TWinSettings, protected platform::TControlObserver {
 public:
  // `parent_control` is the control this element's control lies in, or null for a window
  // without parent. A kind creates its control here or at the start of its `initialise`.
  explicit THIWin(platform::TControl* parent_control);
  // Hides and destroys the control, unless the system has destroyed it already.
  ~THIWin() override;

  platform::TControl* control() const { return control_.get(); }
  platform::TControl* parent_control() const { return parent_control_; }
  bool control_destroyed() const { return control_destroyed_; }

  // After `initialise`; null leaves the element without hints.
  void AttachHintManager(THintManager* manager);

  // The common event outputs and data inputs.
  TLinkRec key_down, key_up, character, mouse_down, mouse_move, mouse_up, mouse_wheel, focus_gained,
      focus_lost, double_click, resized, shown, moved;
  // Offered to links but read by nothing: no link of this program uses them, and nothing in a
  // resize here would take what they answer.
  TLinkRec width_change, height_change;

  // The key handlers: each key-down, key-up and character of the control reaches them, the
  // parent element's first when `keys to parent` is 1 (RouteKey).
  virtual void KeyDown(int& key);
  virtual void KeyUp(int& key);
  virtual void Character(int& key);
  // Applies the settings to the control, once.
  virtual void initialise() = 0;

 protected:
  void SetControl(std::unique_ptr<platform::TControl> control);
  // What a kind makes its control with, so that it is made at its final place, size, style, font
  // and visibility: the kind hands it to the control's constructor. A window of its own also gets
  // the style bits of `border_style` (0..7; 255: none).
  platform::TMaking Making(std::uint8_t border_style = 255) const;
  // The common part of `initialise`: every common setting reaches the control, docking after
  // place and size; then the control goes on top of its siblings and is shown or kept hidden.
  // `sized_by_kind`: the kind has made the control at its own size, which the common part keeps.
  void InitialiseCommon(bool sized_by_kind = false);

  // The other handlers are the control observer's: each fires its common point (the mouse's
  // also tell the hint manager); a kind replaces those it handles otherwise (the window element
  // the mouse press, the showing and the window's own changes).
  void OnMouseDown(int button, int x, int y) override;
  void OnMouseUp(int button, int x, int y) override;
  void OnDoubleClick(int button) override;
  void OnMouseMove(int x, int y) override;
  void OnPointerEntered() override;
  void OnPointerLeft() override;
  void OnWheel(int delta) override;
  void OnKeyDown(int& key) final;
  void OnKeyUp(int& key) final;
  void OnCharacter(int& key) final;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnMoved() override;
  void OnSized() override;
  void OnShown() override;
  void OnDestroyed() override;

 private:
  // The parent's handler of the same key sees it first; a key it clears is not handled here.
  void RouteKey(void (THIWin::*handler)(int&), int& key);
  THIWin* ParentElement() const;

  platform::TControl* parent_control_;
  std::unique_ptr<platform::TControl> control_;
  THintManager* hint_manager_ = nullptr;
  bool control_destroyed_ = false;
};

// One row of a container's table: the common settings, the kind's own settings (its
// `TSettings`, written as designated initialisers), then `initialise`, in that order.
template <class T>
T& Initialised(T& element, const TWinSettings& common, typename T::TSettings own = {}) {
  static_cast<TWinSettings&>(element) = common;
  element.settings = std::move(own);
  element.initialise();
  return element;
}
