#include "platform/control.h"

#include <algorithm>

#include "network/errors.h"
#include "platform/colour.h"
#include "platform/display.h"
#include "platform/docking.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/held_changes.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {
TControl::TControl(TControl* parent, int default_width, int default_height)
    : default_width_(default_width),
      default_height_(default_height),
      parent_(parent),
      back_rgb_(ResolveColor(0x8000000F)),
      dpi_(parent != nullptr ? parent->dpi_ : ScreenDpi()) {
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    parent_->tab_sequence_.push_back(this);
  }
  back_brush_ = CreateSolidBrush(back_rgb_);
  font_.SetSize(8);
}

TControl::~TControl() {
  // The object's users are going: no hook or notice may reach them while the window goes.
  ForgetMessageHooks(*this);
  held_changes_.Drop();
  observer_ = nullptr;
  if (handle_ != nullptr) {
    ShowWindow(handle_, SW_HIDE);
    DestroyWindow(handle_);
  }
  for (TControl* child : children_) child->parent_ = nullptr;
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    std::erase(parent_->tab_sequence_, this);
  }
  if (back_brush_ != nullptr) DeleteObject(back_brush_);
  if (font_handle_ != nullptr) GiveBackFont(font_handle_);
}

void TControl::CreateHandle(const wchar_t* base_class, std::uint32_t style, std::uint32_t ex_style,
                            TWindowHandle owner, std::wstring_view text, const TMaking* making) {
  const auto [name, procedure] = RegisteredClass(base_class);
  base_procedure_ = reinterpret_cast<void*>(procedure);
  const bool top_level = (style & WS_CHILD) == 0;
  HWND parent_window = owner;
  if (!top_level && parent_ != nullptr) parent_window = parent_->handle();
  const std::wstring caption(text);
  int width = Scaled(default_width_), height = Scaled(default_height_);
  int pixel_width = 0, pixel_height = 0;
  if (making != nullptr) {
    // Made once where it is to stand, as it is to look: nothing is moved or restyled after.
    const TMaking& m = *making;
    style = (style & ~m.style_remove) | m.style_add;
    ex_style = (ex_style & ~m.ex_remove) | m.ex_add;
    designed_ = true;
    std::copy(m.design, m.design + 4, design_);
    pixel_width = m.pixel_width, pixel_height = m.pixel_height;
    font_ = m.font;
  }
  // A top-level window takes the scale of the screen its place lies on, known before its place
  // and size are worked out.
  if (top_level && designed_) {
    const int system = ScreenDpi();
    dpi_ = DpiWhere(ScaledBy(design_[0], system), ScaledBy(design_[1], system),
                    ScaledBy(design_[0] + design_[2], system),
                    ScaledBy(design_[1] + design_[3], system));
  }
  RECT r = DesignRect(width, height, style, ex_style, false, dpi_);
  if (pixel_width != 0) r.right = pixel_width, r.bottom = pixel_height;
  CreateWindowExW(ex_style, name.c_str(), caption.c_str(), style, r.left, r.top, r.right, r.bottom,
                  parent_window, nullptr, GetModuleHandleW(nullptr), this);
  if (handle_ == nullptr)
    RaiseStandardError("std::runtime_error",
                       "The system refused to create a window of the class " + ToCp1251(name));
  // The system may give it another scale than its place promised (a screen of its own, or no
  // scale per screen to ask before): its font is taken at that one, and the element's placing
  // by its design bounds, which follows, gives it its place and size there.
  if (top_level) dpi_ = WindowDpi(handle_);
  SetFont(font_);
}

void TControl::HoldChanges() {
  if (held_changes_.holds()) return;
  const int answering = AnswerDepth();
  const TForm* form = answering == 0 ? ParentForm() : nullptr;
  held_changes_.Hold(answering, form != nullptr && !form->visible());
  // Outside any answer, the next message carries them out: this one, if no other comes first
  // (of a hidden form's control, if the kind says it needs them).
  if (answering == 0 && handle_ != nullptr) PostMessageW(handle_, WM_NULL, 0, 0);
}

void TControl::EndHolding() {
  if (held_changes_.Release()) WriteHeldChanges();
}

TForm* TControl::ParentForm() {
  for (TControl* c = this; c != nullptr; c = c->parent_)
    if (TForm* form = c->AsForm()) return form;
  return nullptr;
}

void TControl::SetCaption(std::string_view cp1251) {
  const std::wstring text = ToWide(cp1251);
  SetWindowTextW(handle_, text.c_str());
}

std::string TControl::caption(bool* exact) const {
  return WindowText(handle_, exact);
}

std::uint32_t TControl::style() const {
  return static_cast<std::uint32_t>(GetWindowLongW(handle_, GWL_STYLE));
}
std::uint32_t TControl::ex_style() const {
  return static_cast<std::uint32_t>(GetWindowLongW(handle_, GWL_EXSTYLE));
}

namespace {
// True when the long changed.
bool ChangeLong(HWND window, int which, std::uint32_t remove, std::uint32_t add) {
  const auto old = static_cast<std::uint32_t>(GetWindowLongW(window, which));
  const std::uint32_t changed = (old & ~remove) | add;
  if (changed == old) return false;
  SetWindowLongW(window, which, static_cast<LONG>(changed));
  return true;
}
void RedrawFrame(HWND window) {
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

void TControl::ChangeStyle(std::uint32_t remove, std::uint32_t add) {
  ChangeStyles(remove, add, 0, 0);
}
void TControl::ChangeExStyle(std::uint32_t remove, std::uint32_t add) {
  ChangeStyles(0, 0, remove, add);
}
void TControl::ChangeStyles(std::uint32_t remove, std::uint32_t add, std::uint32_t ex_remove,
                            std::uint32_t ex_add) {
  const bool style_changed = ChangeLong(handle_, GWL_STYLE, remove, add);
  const bool ex_style_changed = ChangeLong(handle_, GWL_EXSTYLE, ex_remove, ex_add);
  if (style_changed || ex_style_changed) RedrawFrame(handle_);
}

void TControl::SetBackColor(std::uint32_t colour_value) {
  back_rgb_ = ResolveColor(colour_value);
  HBRUSH old = back_brush_;
  back_brush_ = CreateSolidBrush(back_rgb_);
  if (old != nullptr) DeleteObject(old);
  Redraw();
}

// A window nobody sees is drawn whole when it shows: nothing is marked for drawing before.
void TControl::Redraw() {
  if (handle_ != nullptr && IsWindowVisible(handle_)) InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::SetEdge(int edge) {
  if (edge == 0)
    ChangeStyles(WS_BORDER, 0, 0, WS_EX_CLIENTEDGE);
  else if (edge == 1)
    ChangeStyles(0, WS_BORDER, WS_EX_CLIENTEDGE, 0);
}

void TControl::MakeFlat() {
  ChangeStyle(0, BS_FLAT);
}

void TControl::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Redraw();
}

void TControl::SetEnabled(bool enabled) {
  if ((IsWindowEnabled(handle_) != FALSE) == enabled) return;
  EnableWindow(handle_, enabled ? TRUE : FALSE);
}
bool TControl::enabled() const {
  return IsWindowEnabled(handle_) != FALSE;
}

void TControl::SetFont(const TFont& font) {
  // The system font the window has already is kept; a new colour only needs the window drawn.
  const bool kept = handle_ != nullptr && font_handle_ != nullptr && font.name() == font_.name() &&
                    font.HeightAt(dpi_) == font_.height() && font.weight() == font_.weight() &&
                    font.style() == font_.style() && font.charset() == font_.charset();
  const bool recoloured = font.color() != font_.color();
  font_ = font;
  font_.TakeDpi(dpi_);
  if (kept) {
    if (recoloured) Redraw();
    return;
  }
  HFONT before = font_handle_;
  font_handle_ = TakeFont(font_, dpi_);
  if (handle_ != nullptr)
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_handle_), TRUE);
  if (before != nullptr) GiveBackFont(before);
}

void TControl::SetTabOrder(int order) {
  tab_order_ = order;
  if (order > 0) {
    ChangeStyle(0, WS_TABSTOP);
    if (parent_ != nullptr) {
      auto& sequence = parent_->tab_sequence_;
      std::erase(sequence, this);
      const auto place = std::min<std::size_t>(static_cast<std::size_t>(order), sequence.size());
      sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(place), this);
    }
  } else if (order < 0) {
    ChangeStyle(WS_TABSTOP, 0);
  }
}

bool TControl::Focus() {
  if (handle_ == nullptr || tab_order_ < 0 || !IsWindowVisible(handle_) ||
      !IsWindowEnabled(handle_))
    return false;
  SetFocus(handle_);
  return GetFocus() == handle_;
}

void TControl::SetAlign(int align) {
  align_ = align;
  if (parent_ != nullptr) DockChildren(*parent_);
}

void TControl::PlaceOnTop() {
  // A window already first among its siblings is where this puts it.
  if (GetWindow(handle_, GW_HWNDPREV) == nullptr) return;
  SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::SetVisible(bool visible) {
  // A window hidden already, or a child window shown already, is left so.
  const std::uint32_t bits = style();
  if (visible == ((bits & WS_VISIBLE) != 0) && (!visible || (bits & WS_CHILD) != 0)) return;
  if (!visible)
    ShowWindow(handle_, SW_HIDE);
  else
    ShowWindow(handle_, (style() & WS_CHILD) != 0 ? SW_SHOWNA : SW_SHOWNORMAL);
}

bool TControl::visible() const {
  return handle_ != nullptr && (style() & WS_VISIBLE) != 0;
}

void TControl::TrackPointerLeave() {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_, 0};
  TrackMouseEvent(&track);
}

TSystemControl::TSystemControl(TControl* parent, const wchar_t* class_name, std::uint32_t style,
                               std::uint32_t ex_style, int default_width, int default_height,
                               std::wstring_view text, const TMaking* making)
    : TControl(parent, default_width, default_height) {
  CreateHandle(class_name, style | WS_CHILD, ex_style, nullptr, text, making);
}

}  // namespace platform
