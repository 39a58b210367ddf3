#include "platform/form.h"

#include <string>

#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/internal.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr std::uint32_t form_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                     WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

struct TBorderBits {
  std::uint32_t style;
  std::uint32_t ex_style;
};
// The caption, frame and box bits a border style replaces (0x00C70000 and 0x181); all others,
// the system menu among them, stay.
constexpr std::uint32_t border_style_bits =
    WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr std::uint32_t border_ex_style_bits =
    WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;
static_assert(border_style_bits == 0x00C70000 && border_ex_style_bits == 0x181);
// Border styles 0..7: the style bits and extended style bits they add.
constexpr TBorderBits border_bits[8] = {
    {0, 0},
    {WS_CAPTION | WS_MINIMIZEBOX, 0},
    {WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
    {WS_CAPTION, WS_EX_WINDOWEDGE},
    {WS_CAPTION, WS_EX_TOOLWINDOW},
    {WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW},
    {0, WS_EX_DLGMODALFRAME},
    {WS_THICKFRAME, 0},
};

HWND OwnerFor(TControl* parent) {
  if (parent != nullptr && parent->handle() != nullptr)
    return GetAncestor(parent->handle(), GA_ROOT);
  return Application() != nullptr ? Application()->handle() : nullptr;
}

// The controls under `control` that take part in Tab, in sequence order; owned forms are
// windows of their own and are not entered.
// Whether the window lies wholly outside its parent's client area, where nobody can see it.
bool ClippedAway(HWND window) {
  RECT own{}, parent{}, common{};
  GetWindowRect(window, &own);
  GetClientRect(GetParent(window), &parent);
  MapWindowPoints(GetParent(window), nullptr, reinterpret_cast<POINT*>(&parent), 2);
  return IntersectRect(&common, &own, &parent) == FALSE;
}

// A control that cannot be seen takes no focus from Tab: the keys would go where nobody sees.
void CollectTabStops(const TControl* control, std::vector<TControl*>& stops) {
  for (TControl* c : control->tab_sequence()) {
    if (c->handle() == nullptr || (c->style() & WS_CHILD) == 0) continue;
    if (!IsWindowVisible(c->handle()) || !IsWindowEnabled(c->handle())) continue;
    if (ClippedAway(c->handle())) continue;
    if (c->tab_order() >= 0 && (c->style() & WS_TABSTOP) != 0) stops.push_back(c);
    CollectTabStops(c, stops);
  }
}

}  // namespace

TForm::TForm(TControl* parent, const TMaking* making) : TControl(parent, 320, 240) {
  CreateHandle(nullptr, form_style, WS_EX_CONTROLPARENT, OwnerFor(parent), {}, making);
}

void AddBorderStyle(std::uint8_t border_style, TMaking& making) {
  if (border_style > 7) return;
  making.style_remove |= 0x00C70000;
  making.style_add = (making.style_add & ~0x00C70000u) | border_bits[border_style].style;
  making.ex_remove |= 0x181;
  making.ex_add = (making.ex_add & ~0x181u) | border_bits[border_style].ex_style;
}

void TForm::SetMenuBar(TMenuBar* menu_bar) {
  menu_bar_ = menu_bar;
  if (menu_bar != nullptr) PlaceAtDesign(width(), height());
}

void TForm::SetBorderStyle(std::uint8_t border_style) {
  if (border_style > 7) return;
  ChangeStyles(border_style_bits, border_bits[border_style].style, border_ex_style_bits,
               border_bits[border_style].ex_style);
}

TForm::~TForm() {
  // The window lets go of the icons made for it before they go.
  if (handle() != nullptr && icon_given_) {
    SendMessageW(handle(), WM_SETICON, ICON_BIG, 0);
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, 0);
  }
  for (HICON made : made_icons_)
    if (made != nullptr) DestroyIcon(made);
}

void TForm::SetIcon(TIconHandle icon) {
  icon_ = icon;
  icon_due_ = !IsWindowVisible(handle());
  if (!icon_due_) GiveIcon();
}

// The picture a form shows: its own, or its owner's, or the application's.
TIconHandle TForm::Picture() const {
  if (icon_ != nullptr) return icon_;
  HWND owner = GetWindow(handle(), GW_OWNER);
  TControl* owner_control = owner != nullptr ? FromHandle(owner) : nullptr;
  TIconHandle shown = nullptr;
  if (owner_control != nullptr && owner_control->AsForm() != nullptr)
    shown = owner_control->AsForm()->Picture();
  else if (owner != nullptr)
    shown = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
  if (shown == nullptr && Application() != nullptr) shown = Application()->icon();
  return shown;
}

namespace {
// A copy of `picture` at size x size, its colours and its mask each drawn by the system's own
// stretch of the picture, as the caption draws a picture of another size. (Copied from its
// resource at another size, under Wine a picture of one image of 24 bits comes out in false
// colours.)
HICON StretchedIcon(HICON picture, int size) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  const HGDIOBJ was = SelectObject(dc, mask);
  DrawIconEx(dc, 0, 0, picture, size, size, 0, nullptr, DI_MASK);
  SelectObject(dc, colour);
  DrawIconEx(dc, 0, 0, picture, size, size, 0, nullptr, DI_IMAGE);
  SelectObject(dc, was);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return icon;
}

// The picture at the size the system gives an icon at `dpi`: the picture itself where it has
// that size, else a copy at that size, kept in `made` for the caller.
HICON IconOfSize(HICON picture, bool small, int dpi, HICON& made) {
  const int size = IconSizeAt(small, dpi);
  // Loaded by name, a picture has the size of the system's large icon.
  if (!small && size == GetSystemMetrics(SM_CXICON)) return picture;
  made = StretchedIcon(picture, size);
  return made != nullptr ? made : picture;
}
}  // namespace

// The large and small icons at the sizes of the window's scale; those made for it before go.
void TForm::GiveIcon() {
  icon_due_ = false;
  icon_given_ = true;
  const HICON picture = Picture();
  HICON made[2] = {};
  for (int small = 0; small < 2; ++small) {
    const HICON icon =
        picture != nullptr ? IconOfSize(picture, small != 0, dpi(), made[small]) : nullptr;
    SendMessageW(handle(), WM_SETICON, small != 0 ? ICON_SMALL : ICON_BIG,
                 reinterpret_cast<LPARAM>(icon));
  }
  for (int i = 0; i < 2; ++i) {
    if (made_icons_[i] != nullptr) DestroyIcon(made_icons_[i]);
    made_icons_[i] = made[i];
  }
}

void TForm::SetOpacity(std::uint8_t opacity) {
  using TSetLayered = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
  static const auto set_layered = reinterpret_cast<TSetLayered>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetLayeredWindowAttributes")));
  if (set_layered == nullptr) return;
  if (opacity == 255) {
    ChangeExStyle(WS_EX_LAYERED, 0);
    return;
  }
  ChangeExStyle(0, WS_EX_LAYERED);
  set_layered(handle(), 0, opacity, LWA_ALPHA);
}

std::vector<TControl*> TForm::TabStops() const {
  std::vector<TControl*> stops;
  CollectTabStops(this, stops);
  return stops;
}

void TForm::MoveFocus(bool backwards) {
  const std::vector<TControl*> stops = TabStops();
  if (stops.empty()) return;
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t current = -1;
  for (HWND w = GetFocus(); w != nullptr && current < 0; w = GetParent(w))
    for (std::ptrdiff_t i = 0; i < count; ++i)
      if (stops[static_cast<std::size_t>(i)]->handle() == w) current = i;
  const std::ptrdiff_t step = backwards ? -1 : 1;
  std::ptrdiff_t next = current < 0 ? (backwards ? count - 1 : 0) : current + step;
  for (std::ptrdiff_t tried = 0; tried < count; ++tried, next += step) {
    TControl* candidate = stops[static_cast<std::size_t>((next % count + count) % count)];
    if (candidate->Focus()) return;
  }
}

void TForm::Close(bool from_parent) {
  const bool before = close_from_parent_;
  close_from_parent_ = from_parent;
  SendMessageW(handle(), WM_CLOSE, 0, 0);
  close_from_parent_ = before;
}

std::vector<TForm*> TForm::OwnedForms() const {
  std::vector<TForm*> forms;
  for (TControl* c : children())
    if (TForm* form = c->AsForm()) forms.push_back(form);
  return forms;
}

void TForm::ShowAndActivate() {
  // A minimised window comes back to its size: showing it as an icon would show nothing.
  ShowWindow(handle(), IsIconic(handle()) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(handle());
  // A control of the form that activation gave the focus back to keeps it.
  const HWND focus = GetFocus();
  if (focus != nullptr && IsChild(handle(), focus)) return;
  // Which windows pass the focus on: a help window gives it to its pane, which is all there is
  // of it, so that the page and arrow keys scroll the text at once. The main window takes it
  // itself, as a window shown does: a control of it gets the focus when the user clicks it or
  // presses Tab, so no key goes where the user did not send it (Space on the web button, which
  // shows no focus mark, would open the site).
  if (passes_focus_on_)
    for (TControl* stop : TabStops())
      if (stop->Focus()) return;
  if (focus != handle()) SetFocus(handle());
}

void TForm::ShowMinimisedInactive() {
  ShowWindow(handle(), SW_SHOWMINNOACTIVE);
}

void TForm::ShowMaximised() {
  ShowWindow(handle(), SW_SHOWMAXIMIZED);
}

void TForm::BeginDrag() {
  ReleaseCapture();
  SendMessageW(handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

// Laying the frame out again is the costly part: each change of the bar holds it, and no message
// to the hidden form needs it before the form shows.
void TForm::WriteHeldChanges() {
  DrawMenuBar(handle());
}

void TForm::SetBackgroundPicture(TBitmapHandle picture) {
  background_picture_ = picture;
  InvalidateRect(handle(), nullptr, TRUE);
}

bool TForm::HandleMessage(TMessage& m) {
  switch (m.id) {
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      return MenuMessage(m);
    // Before a move to a screen of another scale Windows asks for the size there (a record: the
    // message stands in record_messages): the one the window takes there, so that the rectangle
    // WM_DPICHANGED brings holds it. A maximised or minimised window leaves it to the system.
    // Windows expects TRUE with the size given, FALSE for its own guess.
    case WM_GETDPISCALEDSIZE: {
      if (IsZoomed(handle()) || IsIconic(handle())) return false;
      const TSize there = SizeAtScale(width(), height(), dpi(), LOWORD(m.wparam));
      auto& size = *reinterpret_cast<SIZE*>(m.lparam);
      size.cx = there.width, size.cy = there.height;
      m.result = TRUE;
      return true;
    }
    // Moved to a screen of another scale: the window takes the place the system suggests (a
    // record, in record_messages) and everything on it the new scale. Sent from another thread
    // the record is not read (the guard clears it): the scale is then the window's own, and its
    // place stays. Windows expects 0.
    case WM_DPICHANGED:
      if (m.lparam == 0)
        TakeScale(WindowDpi(handle()), nullptr);
      else
        TakeScale(LOWORD(m.wparam), reinterpret_cast<const RECT*>(m.lparam));
      m.result = 0;
      return true;
    // The icon not given yet is answered for as if it were.
    case WM_GETICON:
      if (!icon_due_ || m.wparam != ICON_BIG) return false;
      m.result = reinterpret_cast<std::intptr_t>(Picture());
      return true;
    case WM_COMMAND:
      return MenuMessage(m);
    case WM_SHOWWINDOW:
      if (m.wparam != 0) AboutToShow();
      return false;
    // The window is never destroyed here. Windows expects 0.
    case WM_CLOSE:
      CloseUnkept();
      m.result = 0;
      return true;
    case WM_SYSCOMMAND:
      return (m.wparam & 0xFFF0) == SC_MINIMIZE && Minimise();
    case WM_ERASEBKGND:
    case WM_PAINT:
      return PaintBackground(m);
    // Windows expects 0.
    case WM_ACTIVATE:
      if (LOWORD(m.wparam) == WA_INACTIVE) {
        Deactivated();
        return false;
      }
      m.result = 0;
      return Activated(HIWORD(m.wparam) != 0);
    default:
      return false;
  }
}

// The menu's own messages (measuring and drawing its entries, a command without a sender) go
// to the menu bar, as a control's notifications go back to it. Windows expects TRUE for a
// measured or drawn entry, 0 for a command.
bool TForm::MenuMessage(TMessage& m) {
  if (menu_bar_ == nullptr) return false;
  switch (m.id) {
    case WM_MEASUREITEM:
      return reinterpret_cast<MEASUREITEMSTRUCT*>(m.lparam)->CtlType == ODT_MENU &&
             menu_bar_->HandleNotification(m);
    case WM_DRAWITEM:
      return reinterpret_cast<DRAWITEMSTRUCT*>(m.lparam)->CtlType == ODT_MENU &&
             menu_bar_->HandleNotification(m);
    default:
      return m.lparam == 0 && HIWORD(m.wparam) == 0 && menu_bar_->HandleNotification(m);
  }
}

// About to show: the form (its menu bar) and the controls on it catch up with the settings made
// while it was hidden, the scale of its screen, changed meanwhile, among them.
void TForm::AboutToShow() {
  const int now = WindowDpi(handle());
  if (now != dpi()) TakeScale(now, nullptr);
  if (icon_due_) GiveIcon();
  THeldChanges::CarryOutOn(*this);
}

// A window the user sizes keeps its size, scaled; another one takes the size it would be made at
// (what its design gives at `to`; before Windows 10 1703 nobody asks, and the system's suggestion
// is the old size scaled).
TSize TForm::SizeAtScale(int width, int height, int from, int to) const {
  const bool menu = GetMenu(handle()) != nullptr;
  if ((style() & WS_THICKFRAME) == 0) {
    const RECT made = DesignRect(0, 0, style(), ex_style(), menu, to);
    if (made.right != 0 && made.bottom != 0) return {made.right, made.bottom};
  }
  return RescaledOuterSize(width, height, style(), ex_style(), menu, from, to);
}

// The window at `dpi`: in the rectangle the system suggests (a maximised or minimised window
// keeps that state, its restored place sized for the new scale), or without one where it stands;
// a sized window keeps its size, scaled, any other takes its size at the new scale.
void TForm::TakeScale(int dpi, const RECT* suggested) {
  const int before = this->dpi();
  if (suggested == nullptr && dpi == before) return;
  RECT now{};
  GetWindowRect(handle(), &now);
  const bool kept_state = IsZoomed(handle()) || IsIconic(handle());
  RECT r = suggested != nullptr ? *suggested : now;
  if (!kept_state && (suggested == nullptr || (style() & WS_THICKFRAME) == 0)) {
    const TSize size = SizeAtScale(now.right - now.left, now.bottom - now.top, before, dpi);
    r.right = r.left + size.width, r.bottom = r.top + size.height;
  }
  if (!EqualRect(&r, &now))
    SetWindowPos(handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (kept_state && dpi != before) {
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    GetWindowPlacement(handle(), &place);
    RECT& normal = place.rcNormalPosition;
    const TSize size =
        SizeAtScale(normal.right - normal.left, normal.bottom - normal.top, before, dpi);
    normal.right = normal.left + size.width, normal.bottom = normal.top + size.height;
    // The state as it is: shown again as it stands, or left hidden.
    place.showCmd = !IsWindowVisible(handle()) ? SW_HIDE
                    : IsIconic(handle())       ? SW_SHOWMINNOACTIVE
                                               : SW_SHOWMAXIMIZED;
    SetWindowPlacement(handle(), &place);
  }
  ChangeDpi(dpi);
  if (menu_bar_ != nullptr) menu_bar_->ScaleChanged();
  if (icon_given_) GiveIcon();
}

// Unkept by the observer, a close ends the program for the main form and hides any other.
void TForm::CloseUnkept() {
  TApplication* application = Application();
  if (application != nullptr && application->main_form() == this)
    EndProgram(0);
  else
    ShowWindow(handle(), SW_HIDE);
}

// The application window minimises for the main form: the task-bar entry is its own.
bool TForm::Minimise() {
  TApplication* application = Application();
  if (application == nullptr || application->main_form() != this || !application->visible())
    return false;
  ShowWindow(application->handle(), SW_MINIMIZE);
  return true;
}

// With a picture the background is not erased, the picture is drawn at the client area's top
// left corner instead. Windows expects nonzero when erasing is done, 0 from a paint.
bool TForm::PaintBackground(TMessage& m) {
  if (background_picture_ == nullptr) return false;
  if (m.id == WM_ERASEBKGND) {
    m.result = 1;
    return true;
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle(), &paint);
  BITMAP picture{};
  GetObjectW(background_picture_, sizeof picture, &picture);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ before = SelectObject(source, background_picture_);
  BitBlt(dc, 0, 0, picture.bmWidth, picture.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, before);
  DeleteDC(source);
  EndPaint(handle(), &paint);
  m.result = 0;
  return true;
}

// A form left with the focus on one of its controls gives it back to that control when it is
// active again (the system's own handling would focus the form itself).
void TForm::Deactivated() {
  const HWND focus = GetFocus();
  focused_ = focus != nullptr && IsChild(handle(), focus) ? focus : nullptr;
}

// The application records the active form as its current control. True when the system's own
// handling is skipped.
bool TForm::Activated(bool minimised) {
  // A hidden form cannot be the active one: an activation notice posted to it (a window shown
  // again while it was the current one, then hidden) must not take the focus into it.
  if (!IsWindowVisible(handle())) return true;
  if (Application() != nullptr) Application()->SetCurrentControl(handle());
  if (minimised || focused_ == nullptr || !IsChild(handle(), focused_) ||
      !IsWindowVisible(focused_) || !IsWindowEnabled(focused_))
    return false;
  SetFocus(focused_);
  return true;
}

bool TForm::CopySummary(const TControl* focused) {
  if (copy_summary_ == nullptr || (focused != nullptr && focused->HasSelectedText())) return false;
  // Nothing copied (the clipboard stayed busy): the user hears it.
  if (!CopyToClipboard(copy_summary_(copy_target_), handle())) BeepNotCopied();
  return true;
}

}  // namespace platform
