#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/error_box.h"
#include "platform/held_changes.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/test_seams.h"

namespace platform {
namespace {

std::map<HWND, TControl*>& WindowMap() {
  static std::map<HWND, TControl*> map;
  return map;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam);

const wchar_t own_class[] = L"VelmatorWindow";

// Every message whose parameters a handler of ours reads as the address of a record. Such a
// message is trusted only when it is sent within this thread: taken from the queue (posted, by
// anyone, whichever loop takes it) it goes on as WM_NULL (QueueWatch), and sent from another
// thread or without its record it reaches nothing but a form's scale change, without the record
// (ForeignRecord, Dispatch). Add a message here whenever a handler starts reading a record from
// one.
constexpr UINT record_messages[] = {
    WM_NOTIFY,       // the header of a control's notification
    WM_DRAWITEM,     // an owner-drawn entry, button or menu entry
    WM_MEASUREITEM,  // the same, measured
    WM_COMPAREITEM,  // the other two of owner-drawn entries
    WM_DELETEITEM,
    WM_DPICHANGED,        // the rectangle suggested at the new scale
    WM_GETDPISCALEDSIZE,  // the size asked for at a new scale
};
constexpr bool CarriesRecord(UINT id) {
  for (UINT record_message : record_messages)
    if (id == record_message) return true;
  return false;
}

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

// A message that carries the address of a record (record_messages) taken from the queue was
// posted, by anyone, with an address that means nothing here. Whichever loop takes it (ours, a
// menu's, a box's, a drag's), it goes on as WM_NULL: a posted message cannot be told from a send of
// this thread inside the window procedure.
LRESULT CALLBACK QueueWatch(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION) {
    auto* message = reinterpret_cast<MSG*>(lparam);
    if (CarriesRecord(message->message)) message->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Our own class, or a superclass of a system class whose procedure is ours, so that every
// window reaches WindowProcedure from WM_NCCREATE on. Returns the class name and the
// procedure the system class had.
}  // namespace

std::pair<std::wstring, WNDPROC> RegisteredClass(const wchar_t* base_class) {
  static std::map<std::wstring, WNDPROC> procedures;
  const std::wstring base = base_class == nullptr ? L"" : base_class;
  const std::wstring name = base.empty() ? own_class : L"Velmator." + base;
  auto found = procedures.find(name);
  if (found != procedures.end()) return {name, found->second};
  // The program's one thread is watched from before its first window of ours.
  static const HHOOK watch =
      SetWindowsHookExW(WH_GETMESSAGE, &QueueWatch, nullptr, GetCurrentThreadId());
  (void)watch;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  WNDPROC procedure = DefWindowProcW;
  if (base.empty()) {
    wc.style = CS_DBLCLKS;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  } else {
    // An unknown class is not registered: the window's creation then fails and says so.
    if (!GetClassInfoExW(nullptr, base_class, &wc)) return {name, DefWindowProcW};
    procedure = wc.lpfnWndProc;
    wc.cbSize = sizeof wc;
  }
  wc.lpfnWndProc = WindowProcedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name.c_str();
  RegisterClassExW(&wc);
  procedures.emplace(name, procedure);
  return {name, procedure};
}

namespace {

// How many messages the window procedure is answering, one inside another.
int answering = 0;
LRESULT CALLBACK WindowProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  if (id == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    if (create->lpCreateParams != nullptr)
      Attach(static_cast<TControl*>(create->lpCreateParams), window);
    if ((create->style & WS_CHILD) == 0) ScaleNonClientArea(window);
  }
  TControl* control = TControl::FromHandle(window);
  if (control == nullptr) return DefWindowProcW(window, id, wparam, lparam);
  TMessage message{id, wparam, lparam, 0};
  struct TAnswer {
    TAnswer() { ++answering; }
    ~TAnswer() { --answering; }
  };
  LRESULT result = 0;
  {
    const TAnswer answer;
    result = Dispatch(control, message);
  }
  if (THeldChanges::AnyHeld()) THeldChanges::CarryOutAfterAnswer(answering);
  return result;
}

}  // namespace

int AnswerDepth() {
  return answering;
}

TControl* TControl::FromHandle(TWindowHandle window) {
  auto found = WindowMap().find(window);
  return found == WindowMap().end() ? nullptr : found->second;
}

void Attach(TControl* control, TWindowHandle window) {
  control->handle_ = window;
  WindowMap()[window] = control;
}

namespace {
// A message that carries a record comes only from our own controls and menus and from the
// system, sent on this thread. Any process can send one too: without its record, or sent from
// another thread (whose address may mean nothing here), it is nobody's. Posted ones never get
// here as such (QueueWatch).
bool ForeignRecord(const TMessage& m) {
  if (!CarriesRecord(m.id)) return false;
  return m.lparam == 0 || InSendMessageEx(nullptr) != ISMEX_NOSEND;
}
}  // namespace

std::intptr_t Dispatch(TControl* control, TMessage& message) {
  // Dropped before any hook or system procedure can read the record. Windows expects 0. A form
  // takes a scale change whoever sends it, without its record (see TForm's WM_DPICHANGED).
  if (ForeignRecord(message)) {
    if (message.id != WM_DPICHANGED || control->AsForm() == nullptr) return 0;
    message.lparam = 0;
  }
  // Behind the error box the program goes no further: a close asked of one of its windows (by
  // another program, say) is not carried out; they go on painting and answering. Windows
  // expects 0.
  if (message.id == WM_CLOSE && ReportingFatalError()) return 0;
  // Whatever reaches a control, a paint or a reading from outside included, finds its held
  // changes carried out; those waiting for a hidden form to show, when the kind needs them.
  if (control->held_changes_.holds() &&
      (!control->held_changes_.waits_for_showing() || control->NeedsHeldChanges(message)))
    control->EndHolding();
  if (message.id == WM_NCDESTROY) {
    const LRESULT result = control->DefaultHandling(message);
    control->Detach();
    return result;
  }
  if (RunMessageHooks(control, message)) return message.result;
  if (control->observer_ != nullptr && TellObserver(*control, message)) return message.result;
  if (control->HandleMessage(message)) return message.result;
  if (control->BaseHandling(message)) return message.result;
  return control->DefaultHandling(message);
}

void ForgetWindow(TWindowHandle window) {
  WindowMap().erase(window);
}

void ForgetMessageHooks(const TControl& control) {
  MessageHooks().erase(&control);
}

}  // namespace platform

void test_seams::AddMessageHook(platform::TControl& control, TMessageHook hook, void* target) {
  std::vector<platform::THook>& hooks = platform::MessageHooks()[&control];
  hooks.insert(hooks.begin(), platform::THook{hook, target});
}

std::span<const unsigned> test_seams::RecordMessages() {
  return platform::record_messages;
}
