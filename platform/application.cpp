#include "platform/application.h"

#include "platform/control.h"
#include "platform/form.h"
#include "platform/internal.h"
#include "platform/message.h"

namespace platform {
namespace {
TApplication* the_application = nullptr;
}

TApplication* Application() {
  return the_application;
}

bool EnsureApplication() {
  if (the_application != nullptr) return false;
  new TApplication();
  return true;
}

void PostActivation(TWindowHandle window) {
  PostMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
}

// Hidden, of zero height; it only gives the program its task-bar entry and owns the forms.
TApplication::TApplication() : TControl(nullptr, 0, 0) {
  the_application = this;
  CreateHandle(nullptr, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0,
               nullptr);
}

TApplication::~TApplication() {
  if (the_application == this) the_application = nullptr;
}

void TApplication::SetIcon(TIconHandle icon) {
  icon_ = icon;
  SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

void TApplication::SetToolWindow(bool tool_window) {
  if (tool_window)
    ChangeExStyle(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  else
    ChangeExStyle(WS_EX_TOOLWINDOW, 0);
}

TControl* TApplication::current_control() const {
  return current_window_ != nullptr && IsWindow(current_window_) ? FromHandle(current_window_)
                                                                 : nullptr;
}

bool TApplication::HandleMessage(TMessage& m) {
  switch (m.id) {
    // Closing the task-bar entry closes the main form as the user would. Windows expects 0.
    case WM_CLOSE:
      if (main_form_ != nullptr && main_form_->handle() != nullptr) main_form_->Close();
      m.result = 0;
      return true;
    // Activated itself (a click on its task-bar entry), it hands the activation on to the form
    // that was active last, or the main form, or a box either of them shows; it has nothing
    // to type into of its own.
    case WM_SETFOCUS: {
      TControl* form = current_control();
      if (form == nullptr || !form->visible()) form = main_form_;
      if (form == nullptr || form->handle() == nullptr) return false;
      HWND target = GetLastActivePopup(form->handle());
      if (!IsWindowVisible(target) || !IsWindowEnabled(target)) return false;
      // Activation, not focus: the form gives the focus to its control itself.
      SetActiveWindow(target);
      return true;
    }
    // The forms go with their task-bar entry when it is minimised and come back with it.
    case WM_SIZE:
      if (m.wparam == SIZE_MINIMIZED)
        HideOwnedForms();
      else if (m.wparam == SIZE_RESTORED || m.wparam == SIZE_MAXIMIZED)
        ShowHiddenForms();
      return false;
    default:
      return false;
  }
}

namespace {
struct TOwnedWalk {
  HWND owner;
  std::vector<HWND>* found;
};
// Every visible window the application window owns, also through a form (the help windows
// are owned by the main form, which only hides).
BOOL CALLBACK CollectVisibleOwned(HWND window, LPARAM data) {
  auto* walk = reinterpret_cast<TOwnedWalk*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  for (HWND owner = GetWindow(window, GW_OWNER); owner != nullptr;
       owner = GetWindow(owner, GW_OWNER))
    if (owner == walk->owner) {
      walk->found->push_back(window);
      break;
    }
  return TRUE;
}
}  // namespace

void TApplication::HideOwnedForms() {
  TOwnedWalk walk{handle(), &hidden_while_minimised_};
  EnumWindows(&CollectVisibleOwned, reinterpret_cast<LPARAM>(&walk));
  for (HWND window : hidden_while_minimised_) ShowWindow(window, SW_HIDE);
}

void TApplication::ShowHiddenForms() {
  const std::vector<HWND> hidden = std::move(hidden_while_minimised_);
  hidden_while_minimised_.clear();
  for (HWND window : hidden)
    if (IsWindow(window)) ShowWindow(window, SW_SHOWNA);
  if (main_form_ != nullptr && main_form_->visible()) SetActiveWindow(main_form_->handle());
}

bool HasApplicationWindow() {
  return the_application != nullptr;
}

void SetApplicationVisible(bool visible) {
  if (the_application == nullptr) return;
  ShowWindow(the_application->handle(), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void DestroyApplicationWindow() {
  delete the_application;
}

TWindowHandle MainWindow() {
  if (the_application == nullptr || the_application->main_form() == nullptr) return nullptr;
  return the_application->main_form()->handle();
}

}  // namespace platform
