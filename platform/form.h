// A top-level window: owned by its parent control's window, or by the application window when
// it has no parent. Starts hidden. A close request goes through the hooks; unhandled, the main
// form ends the message loop and any other form hides. Active again, a form gives the focus
// back to the control that had it when the form was left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/display.h"

namespace platform {

// The style bits of border style 0..7 (see TForm::SetBorderStyle) given to a window's making.
void AddBorderStyle(std::uint8_t border_style, TMaking& making);

class TForm : public TControl {
 public:
  explicit TForm(TControl* parent, const TMaking* making = nullptr);
  ~TForm() override;
  TForm* AsForm() override { return this; }

  // 0..7 as the border style table has it; above 7 nothing changes.
  void SetBorderStyle(std::uint8_t border_style);
  // Large icon of the window; null takes the parent window's icon, or the application's. A
  // hidden window is given it when it first shows, and answers for it until then.
  void SetIcon(TIconHandle icon);
  TIconHandle icon() const { return icon_; }
  // 255: an ordinary window; other values: layered with that constant alpha, where the system
  // offers layered windows.
  void SetOpacity(std::uint8_t opacity);

  // Tab and Shift+Tab move the focus among the tab stops of this form.
  void EnableTabNavigation() { tab_navigation_ = true; }
  bool tab_navigation() const { return tab_navigation_; }
  // Ctrl+C in this form, when the focused control has no selected text, copies the text that
  // `summary` gives (cp1251) to the clipboard as Unicode text. Null: Ctrl+C is the controls'.
  using TCopySummary = std::string (*)(void* target);
  void SetCopySummary(TCopySummary summary, void* target) {
    copy_summary_ = summary;
    copy_target_ = target;
  }
  // Copies the summary when there is one; false when Ctrl+C is left to the focused control
  // (null when the focus is not in one of ours).
  bool CopySummary(const TControl* focused);

  // Moves the focus to the next (or previous) tab stop after the focused control.
  void MoveFocus(bool backwards);
  // The tab stops of the form in sequence order, for Tab to walk.
  std::vector<TControl*> TabStops() const;

  // Sends a close request; `from_parent` marks one that a parent form passes on.
  void Close(bool from_parent = false);
  bool close_from_parent() const { return close_from_parent_; }
  // The forms owned by this one, in creation order.
  std::vector<TForm*> OwnedForms() const;

  // Shown, the form gives the focus to its first tab stop that takes it (see ShowAndActivate);
  // otherwise it keeps the focus itself.
  void PassFocusOnWhenShown() { passes_focus_on_ = true; }
  // Shows and activates the window (restored when it is minimised) and brings it to the
  // foreground. Unless a control of the window has the focus back, the form takes the focus, or
  // passes it on to its first tab stop when it is made to.
  void ShowAndActivate();
  // Shows the window minimised without activating it, or maximised.
  void ShowMinimisedInactive();
  void ShowMaximised();
  // Starts moving the window with the mouse, as a press on its title bar does.
  void BeginDrag();

  // A picture drawn at the client area's top left corner in place of the erased background;
  // null: none, the background colour is painted. The caller keeps the bitmap alive.
  void SetBackgroundPicture(TBitmapHandle picture);

  // The menu bar that the form hands its menu's measuring, drawing and command messages to. A
  // bar given to the form takes its room from the design's outer size at 96 dpi; at another
  // scale the frame grows by the bar there, so that the client area stays the design's scaled.
  void SetMenuBar(TMenuBar* menu_bar);
  TMenuBar* menu_bar() const { return menu_bar_; }
  // The bar's entries or look changed: it is laid out and drawn again, as a change held back
  // (see HoldChanges).
  void RedrawMenuBar() { HoldChanges(); }

 protected:
  bool HandleMessage(TMessage& message) override;
  void WriteHeldChanges() override;
  bool NeedsHeldChanges(const TMessage&) const override { return false; }

 private:
  // One function per concern of HandleMessage; each says what Windows expects of it.
  bool MenuMessage(TMessage& message);
  void AboutToShow();
  void CloseUnkept();
  bool Minimise();
  bool PaintBackground(TMessage& message);
  void Deactivated();
  bool Activated(bool minimised);

  // The window at a new scale (see TakeScale in form.cpp), and its outer size there.
  void TakeScale(int dpi, const ::tagRECT* suggested);
  TSize SizeAtScale(int width, int height, int from, int to) const;

  TMenuBar* menu_bar_ = nullptr;
  void GiveIcon();
  TIconHandle Picture() const;
  TIconHandle icon_ = nullptr;
  bool icon_due_ = false;        // set while hidden, not yet given to the window
  bool icon_given_ = false;      // the window has its icons, made at its scale
  HICON__* made_icons_[2] = {};  // the large and small icons made for the window, or null
  TBitmapHandle background_picture_ = nullptr;
  TWindowHandle focused_ = nullptr;  // the control that had the focus when the form was left
  TCopySummary copy_summary_ = nullptr;
  void* copy_target_ = nullptr;
  bool tab_navigation_ = false;
  bool passes_focus_on_ = false;
  bool close_from_parent_ = false;
};

}  // namespace platform
