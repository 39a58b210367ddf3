// The window procedure every window of ours has, the classes it is registered with, the map
// from window to control, and the watch on the queue for records posted from anywhere. Each
// message goes on to its control's route (platform/message_route.cpp).
#include <map>
#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/held_changes.h"
#include "platform/internal.h"
#include "platform/message.h"

namespace platform {
namespace {

std::map<HWND, TControl*>& WindowMap() {
  static std::map<HWND, TControl*> map;
  return map;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam);

const wchar_t own_class[] = L"VelmatorWindow";

// A message that carries the address of a record (CarriesRecord) taken from the queue was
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
    result = control->Dispatch(message);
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

void ForgetWindow(TWindowHandle window) {
  WindowMap().erase(window);
}

}  // namespace platform
