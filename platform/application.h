// The application window: hidden, the owner of the top-level forms and the program's task-bar
// entry. It takes the main form's caption, icon and visibility, its position and its width.
// Activated itself, it passes the activation on to the form that was active last; minimised, it
// hides every form it owns (also through another form) until it is restored.
#pragma once

#include <vector>

#include "platform/control.h"

namespace platform {

class TApplication : public TControl {
 public:
  TApplication();
  ~TApplication() override;

  void SetMainForm(TForm* form) { main_form_ = form; }
  TForm* main_form() const { return main_form_; }
  void SetIcon(TIconHandle icon);
  TIconHandle icon() const { return icon_; }
  // A tool window has no task-bar button.
  void SetToolWindow(bool tool_window);
  // The control that was focused last in an active form of the program, or null.
  TControl* current_control() const;
  void SetCurrentControl(TWindowHandle window) { current_window_ = window; }

 protected:
  bool HandleMessage(TMessage& message) override;

 private:
  void HideOwnedForms();
  void ShowHiddenForms();

  TForm* main_form_ = nullptr;
  TIconHandle icon_ = nullptr;
  TWindowHandle current_window_ = nullptr;
  std::vector<TWindowHandle> hidden_while_minimised_;
};

// The application window, or null while there is none.
TApplication* Application();
// Makes the application window (hidden, empty caption) if there is none; true when this call
// made it.
bool EnsureApplication();
// The window of the main form (the form of the window element that made the application
// window), or null before it exists and after the application window is destroyed.
TWindowHandle MainWindow();
// Whether the application window exists. The first window element creates it (hidden, empty
// caption); the shell only destroys it.
bool HasApplicationWindow();
// Shows or hides the application window (never activating it); start-up sets it from the main
// window's `visible` setting before the start list runs.
void SetApplicationVisible(bool visible);
// Destroys the application window and with it every window and control of the program. Each
// control is told its window is gone, so nothing is destroyed twice. Harmless when none exists.
void DestroyApplicationWindow();

// Posts the window an activation notice (WA_ACTIVE), so that it becomes the active one again
// once the program has answered what it answers now.
void PostActivation(TWindowHandle window);

}  // namespace platform
