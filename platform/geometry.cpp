// A control's place and size (platform/control.h): as the window has them, set in one move, and
// the design bounds at 96 dots per inch scaled to the window's dots per inch.
#include "platform/control.h"
#include "platform/display.h"
#include "platform/docking.h"
#include "platform/internal.h"

namespace platform {

namespace {
RECT WindowRectInParent(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
  if (parent != nullptr) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

int TControl::left() const {
  return WindowRectInParent(handle_).left;
}
int TControl::top() const {
  return WindowRectInParent(handle_).top;
}
// The size needs no mapping into the parent.
int TControl::width() const {
  RECT r{};
  GetWindowRect(handle_, &r);
  return r.right - r.left;
}
int TControl::height() const {
  RECT r{};
  GetWindowRect(handle_, &r);
  return r.bottom - r.top;
}
int TControl::client_width() const {
  RECT r{};
  GetClientRect(handle_, &r);
  return r.right;
}
int TControl::client_height() const {
  RECT r{};
  GetClientRect(handle_, &r);
  return r.bottom;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const RECT r = WindowRectInParent(handle_);
  if (r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height)
    return;
  SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
void TControl::SetPosition(int left, int top) {
  SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TControl::SetWidth(int width) {
  SetWindowPos(handle_, nullptr, 0, 0, width, height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TControl::SetHeight(int height) {
  SetWindowPos(handle_, nullptr, 0, 0, width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TControl::SetClientSize(int width, int height) {
  // A label fitted to each new text mostly keeps its size: that is told from the client area
  // alone.
  RECT client{};
  GetClientRect(handle_, &client);
  if (client.right == width && client.bottom == height) return;
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, style(), FALSE, ex_style());
  if (r.right - r.left == this->width() && r.bottom - r.top == this->height()) return;
  SetWindowPos(handle_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TControl::Scaled(int length) const {
  return ScaledBy(length, dpi_);
}

// The edges are scaled, not the sizes: controls that meet at 96 dpi meet at every scale.
void TControl::SetDesignBounds(int left, int top, int width, int height) {
  designed_ = true;
  design_[0] = left, design_[1] = top, design_[2] = width, design_[3] = height;
  PlaceAtDesign(this->width(), this->height());
}

// A top-level window's size is its client area's at 96 dpi, scaled, in the frame of its scale.
RECT TControl::DesignRect(int current_width, int current_height, std::uint32_t style,
                          std::uint32_t ex_style, bool menu, int dpi) const {
  if (!designed_) return {0, 0, current_width, current_height};
  const int l = ScaledBy(design_[0], dpi), t = ScaledBy(design_[1], dpi);
  RECT r{l, t, current_width, current_height};
  if (design_[2] != 0) r.right = ScaledBy(design_[0] + design_[2], dpi) - l;
  if (design_[3] != 0) r.bottom = ScaledBy(design_[1] + design_[3], dpi) - t;
  if ((style & WS_CHILD) == 0 && design_[2] != 0 && design_[3] != 0) {
    const TSize outer = OuterSizeAt(design_[2], design_[3], style, ex_style, menu, dpi);
    r.right = outer.width, r.bottom = outer.height;
  }
  return r;
}

void TControl::PlaceAtDesign(int current_width, int current_height) {
  if (!designed_) return;
  const bool menu = (style() & WS_CHILD) == 0 && GetMenu(handle_) != nullptr;
  const RECT r = DesignRect(current_width, current_height, style(), ex_style(), menu, dpi_);
  SetBounds(r.left, r.top, r.right, r.bottom);
}

void TControl::ChangeDpi(int dpi) {
  const int before = dpi_;
  if (dpi == before) return;
  dpi_ = dpi;
  if ((style() & WS_CHILD) != 0 && designed_)
    PlaceAtDesign(MulDiv(width(), dpi, before), MulDiv(height(), dpi, before));
  SetFont(font_);
  ScaleChanged();
  for (TControl* child : children_)
    if (child->AsForm() == nullptr) child->ChangeDpi(dpi);
  DockChildren(*this);
}

}  // namespace platform
