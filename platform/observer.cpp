#include "platform/observer.h"

#include "platform/control.h"
#include "platform/internal.h"
#include "platform/message.h"

namespace platform {
namespace {

// A mouse message's place is signed: left of or above a window that has captured the mouse.
int LowSigned(std::uintptr_t v) {
  return static_cast<short>(LOWORD(v));
}
int HighSigned(std::uintptr_t v) {
  return static_cast<short>(HIWORD(v));
}

// The button of a press, a release or a double click: 0 left, 1 right, 2 middle, as their
// messages lie three apart.
int Button(UINT id, UINT left_id) {
  return static_cast<int>(id - left_id) / 3;
}

// A key handler may change the key: the control's own handling gets it as it is left.
void TellKey(void (TControlObserver::*handler)(int&), TControlObserver& observer, TMessage& m) {
  int key = static_cast<int>(m.wparam);
  (observer.*handler)(key);
  m.wparam = static_cast<std::uintptr_t>(key);
}

}  // namespace

bool TellObserver(TControl& control, TMessage& m) {
  TControlObserver& o = *control.observer_;
  const auto lparam = static_cast<std::uintptr_t>(m.lparam);
  switch (m.id) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      o.OnMouseDown(Button(m.id, WM_LBUTTONDOWN), LowSigned(lparam), HighSigned(lparam));
      return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      o.OnMouseUp(Button(m.id, WM_LBUTTONUP), LowSigned(lparam), HighSigned(lparam));
      return false;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      o.OnDoubleClick(Button(m.id, WM_LBUTTONDBLCLK));
      return false;
    // The first move over the control tells its entering, and asks to hear of its leaving.
    case WM_MOUSEMOVE:
      if (!control.pointer_inside_) {
        control.pointer_inside_ = true;
        control.TrackPointerLeave();
        o.OnPointerEntered();
      }
      o.OnMouseMove(LowSigned(lparam), HighSigned(lparam));
      return false;
    case WM_MOUSELEAVE:
      control.pointer_inside_ = false;
      o.OnPointerLeft();
      return false;
    case WM_MOUSEWHEEL:
      o.OnWheel(HighSigned(m.wparam));
      return false;
    case WM_KEYDOWN:
      TellKey(&TControlObserver::OnKeyDown, o, m);
      return false;
    case WM_KEYUP:
      TellKey(&TControlObserver::OnKeyUp, o, m);
      return false;
    case WM_CHAR:
      TellKey(&TControlObserver::OnCharacter, o, m);
      return false;
    case WM_SETFOCUS:
      o.OnFocusGained();
      return false;
    case WM_KILLFOCUS:
      o.OnFocusLost();
      return false;
    case WM_MOVE:
      o.OnMoved();
      return false;
    case WM_SIZE:
      o.OnSized();
      return false;
    case WM_SHOWWINDOW:
      if (m.wparam != 0) o.OnShown();
      return false;
    case WM_ACTIVATE:
      o.OnActivated(LOWORD(m.wparam) != WA_INACTIVE);
      return false;
    // A close kept open skips the form's own close. Windows expects 0.
    case WM_CLOSE:
      if (!o.OnCloseRequest()) return false;
      m.result = 0;
      return true;
    // wparam false: the session goes on after all.
    case WM_ENDSESSION:
      if (m.wparam != 0) o.OnEndSession();
      return false;
    default:
      return false;
  }
}

}  // namespace platform
