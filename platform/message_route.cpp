// The way one message travels to the control whose window it reached, in the order it goes: the
// guard against records from elsewhere, the end of the held changes, the tests' hooks, the
// observer's typed calls, the kind's own handling, the base's (a notification or a colour request
// handed back to the child that sent it), the system's. The window procedure
// (platform/window_procedure.cpp) hands every message here.
#include <map>
#include <span>
#include <vector>

#include "platform/colour.h"
#include "platform/control.h"
#include "platform/docking.h"
#include "platform/error_box.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/test_seams.h"

namespace platform {
namespace {

// Every message whose parameters a handler of ours reads as the address of a record. Such a
// message is trusted only when it is sent within this thread: taken from the queue (posted, by
// anyone, whichever loop takes it) it goes on as WM_NULL (the queue watch of
// platform/window_procedure.cpp), and sent from another thread or without its record it reaches
// nothing but a form's scale change, without the record (ForeignRecord, Dispatch). Add a message
// here whenever a handler starts reading a record from one.
constexpr UINT record_messages[] = {
    WM_NOTIFY,       // the header of a control's notification
    WM_DRAWITEM,     // an owner-drawn entry, button or menu entry
    WM_MEASUREITEM,  // the same, measured
    WM_COMPAREITEM,  // the other two of owner-drawn entries
    WM_DELETEITEM,
    WM_DPICHANGED,        // the rectangle suggested at the new scale
    WM_GETDPISCALEDSIZE,  // the size asked for at a new scale
};

// A message that carries a record comes only from our own controls and menus and from the
// system, sent on this thread. Any process can send one too: without its record, or sent from
// another thread (whose address may mean nothing here), it is nobody's. Posted ones never get
// here as such (the queue watch).
bool ForeignRecord(const TMessage& m) {
  if (!CarriesRecord(m.id)) return false;
  return m.lparam == 0 || InSendMessageEx(nullptr) != ISMEX_NOSEND;
}

bool RunMessageHooks(const TControl* control, TMessage& message);

}  // namespace

bool CarriesRecord(unsigned id) {
  for (UINT record_message : record_messages)
    if (id == record_message) return true;
  return false;
}

std::intptr_t TControl::Dispatch(TMessage& message) {
  // Dropped before any hook or system procedure can read the record. Windows expects 0. A form
  // takes a scale change whoever sends it, without its record (see TForm's WM_DPICHANGED).
  if (ForeignRecord(message)) {
    if (message.id != WM_DPICHANGED || AsForm() == nullptr) return 0;
    message.lparam = 0;
  }
  // Behind the error box the program goes no further: a close asked of one of its windows (by
  // another program, say) is not carried out; they go on painting and answering. Windows
  // expects 0.
  if (message.id == WM_CLOSE && ReportingFatalError()) return 0;
  // Whatever reaches a control, a paint or a reading from outside included, finds its held
  // changes carried out; those waiting for a hidden form to show, when the kind needs them.
  if (held_changes_.holds() && (!held_changes_.waits_for_showing() || NeedsHeldChanges(message)))
    EndHolding();
  if (message.id == WM_NCDESTROY) {
    const std::intptr_t result = DefaultHandling(message);
    Detach();
    return result;
  }
  if (RunMessageHooks(this, message)) return message.result;
  if (observer_ != nullptr && TellObserver(message)) return message.result;
  if (HandleMessage(message)) return message.result;
  if (BaseHandling(message)) return message.result;
  return DefaultHandling(message);
}

void TControl::Detach() {
  // A window gone takes no held changes.
  held_changes_.Drop();
  ForgetWindow(handle_);
  handle_ = nullptr;
  if (observer_ != nullptr) observer_->OnDestroyed();
}

// The hooks.

namespace {

// The hooks that tests put in front of a control's own handling (test_seams::AddMessageHook),
// the latest first. The program adds none.
struct THook {
  test_seams::TMessageHook hook;
  void* target;
};
std::map<const TControl*, std::vector<THook>>& MessageHooks() {
  static std::map<const TControl*, std::vector<THook>> hooks;
  return hooks;
}

// True when one of the control's hooks stops the message there.
bool RunMessageHooks(const TControl* control, TMessage& message) {
  const auto found = MessageHooks().find(control);
  if (found == MessageHooks().end()) return false;
  // Hooks may add hooks; walk by index over the list as it is now.
  const std::vector<THook>& hooks = found->second;
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    const THook hook = hooks[i];
    if (hook.hook(hook.target, message)) return true;
  }
  return false;
}

}  // namespace

void ForgetMessageHooks(const TControl& control) {
  MessageHooks().erase(&control);
}

// The observer's typed calls.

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

bool TControl::TellObserver(TMessage& m) {
  TControlObserver& o = *observer_;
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
      if (!pointer_inside_) {
        pointer_inside_ = true;
        TrackPointerLeave();
        o.OnPointerEntered();
      }
      o.OnMouseMove(LowSigned(lparam), HighSigned(lparam));
      return false;
    case WM_MOUSELEAVE:
      pointer_inside_ = false;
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

// The base's handling, after the kind's.

namespace {

LPCWSTR CursorFor(int number) {
  switch (number) {
    case 21:
      return reinterpret_cast<LPCWSTR>(IDC_IBEAM);
    case 45:
      return reinterpret_cast<LPCWSTR>(IDC_HAND);
    default:
      return reinterpret_cast<LPCWSTR>(IDC_ARROW);
  }
}

// The control that sent a notification or asks for its colours, if it is one of ours; a window
// that is not ours has none. A menu's WM_COMMAND (lparam 0) has none either and stays the
// window's.
TControl* Sender(const TMessage& m) {
  HWND sender = nullptr;
  switch (m.id) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      sender = reinterpret_cast<HWND>(m.lparam);
      break;
    case WM_NOTIFY:
      sender = reinterpret_cast<NMHDR*>(m.lparam)->hwndFrom;
      break;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.lparam);
      if (item->CtlType != ODT_MENU) sender = item->hwndItem;
      break;
    }
    default:
      break;
  }
  return sender == nullptr ? nullptr : TControl::FromHandle(sender);
}

}  // namespace

bool TControl::BaseHandling(TMessage& m) {
  switch (m.id) {
    // A notification goes back to the control that sent it.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM: {
      TControl* sender = Sender(m);
      return sender != nullptr && sender != this && sender->HandleNotification(m);
    }
    // So does a child's request for its colours: it answers them itself.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      TControl* child = Sender(m);
      return child != nullptr && child->AnswerColours(m);
    }
    // Windows expects nonzero when the background is erased.
    case WM_ERASEBKGND: {
      if (reinterpret_cast<WNDPROC>(base_procedure_) != DefWindowProcW) return false;
      RECT r;
      GetClientRect(handle_, &r);
      if (!transparent_) FillRect(reinterpret_cast<HDC>(m.wparam), &r, back_brush_);
      m.result = 1;
      return true;
    }
    // Windows expects TRUE when the pointer is set.
    case WM_SETCURSOR:
      if (cursor_number_ == 0 || reinterpret_cast<HWND>(m.wparam) != handle_ ||
          LOWORD(m.lparam) != HTCLIENT)
        return false;
      SetCursor(LoadCursorW(nullptr, CursorFor(cursor_number_)));
      m.result = TRUE;
      return true;
    // A control that never takes the focus hands it straight back.
    case WM_SETFOCUS:
      if (tab_order_ >= 0) return false;
      SetFocus(IsWindow(reinterpret_cast<HWND>(m.wparam)) ? reinterpret_cast<HWND>(m.wparam)
                                                          : nullptr);
      return true;
    case WM_SIZE:
      DockChildren(*this);
      return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (capture_mouse_) SetCapture(handle_);
      return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (capture_mouse_ && GetCapture() == handle_) ReleaseCapture();
      return false;
    default:
      return false;
  }
}

// Windows expects the brush that paints the background.
bool TControl::AnswerColours(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.wparam);
  SetTextColor(dc, ResolveColor(font_.color()));
  if (transparent_) {
    SetBkMode(dc, TRANSPARENT);
    m.result = reinterpret_cast<std::intptr_t>(GetStockObject(NULL_BRUSH));
  } else {
    SetBkColor(dc, back_rgb_);
    m.result = reinterpret_cast<std::intptr_t>(back_brush_);
  }
  return true;
}

// The system's.

std::intptr_t TControl::DefaultHandling(TMessage& m) {
  return CallWindowProcW(reinterpret_cast<WNDPROC>(base_procedure_), handle_, m.id, m.wparam,
                         m.lparam);
}

}  // namespace platform

void test_seams::AddMessageHook(platform::TControl& control, TMessageHook hook, void* target) {
  std::vector<platform::THook>& hooks = platform::MessageHooks()[&control];
  hooks.insert(hooks.begin(), platform::THook{hook, target});
}

std::span<const unsigned> test_seams::RecordMessages() {
  return platform::record_messages;
}
