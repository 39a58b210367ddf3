// What a control tells the one it belongs to: its input and the changes of its window, each
// window message turned into a typed call. The calls come before the control's own handling,
// so a key handler may change the key the control then receives.
#pragma once

namespace platform {

class TControlObserver {
 public:
  // The button is 0 left, 1 right, 2 middle; x and y are in the control's client area.
  virtual void OnMouseDown(int /*button*/, int /*x*/, int /*y*/) {}
  virtual void OnMouseUp(int /*button*/, int /*x*/, int /*y*/) {}
  virtual void OnDoubleClick(int /*button*/) {}
  virtual void OnMouseMove(int /*x*/, int /*y*/) {}
  // The pointer came over the control (before its first move there) or left it.
  virtual void OnPointerEntered() {}
  virtual void OnPointerLeft() {}
  // Positive when the wheel turns away from the user; 120 a notch.
  virtual void OnWheel(int /*delta*/) {}
  // The virtual key pressed or released, the character typed. The control receives the key as
  // the handler leaves it; 0 is no key.
  virtual void OnKeyDown(int& /*key*/) {}
  virtual void OnKeyUp(int& /*key*/) {}
  virtual void OnCharacter(int& /*key*/) {}
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual void OnMoved() {}
  virtual void OnSized() {}
  // The window is about to become visible.
  virtual void OnShown() {}
  // A form became the active window (true) or stopped being it (false).
  virtual void OnActivated(bool /*active*/) {}
  // A form is asked to close; true keeps it, and the form's own close (the end of the program
  // for the main form, hiding for any other) does not happen.
  virtual bool OnCloseRequest() { return false; }
  // The session ends (the user logs off, the system shuts down).
  virtual void OnEndSession() {}
  // The system has destroyed the control's window; told once, as the window goes.
  virtual void OnDestroyed() {}

 protected:
  ~TControlObserver() = default;
};

}  // namespace platform
