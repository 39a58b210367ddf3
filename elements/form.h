// THIMainForm: the window element, a form with its caption, border, icon, start handler and
// close sequence. The first one created makes the application window.
#pragma once

#include <cstdint>
#include <string>

#include "elements/control.h"
#include "network/link.h"
#include "platform/control.h"
#include "platform/form.h"

class THIMainForm : public THIWin {
 public:
  // Makes the application window (hidden, empty caption) when none exists yet, then the form,
  // hidden, owned by `parent_control`'s window or by the application window; appends the start
  // handler to the start list.
  explicit THIMainForm(platform::TControl* parent_control);
  ~THIMainForm() override;

  // The form, made at the element's settings by `initialise`; not to be asked for before.
  platform::TForm& form() const;
  // True for the window element that made the application window (the main window).
  bool made_application() const { return made_application_; }

  // Settings that reach the form at once.
  void SetCaption(const std::string& caption);
  // 0..7, see platform::TForm::SetBorderStyle; above 7 nothing changes.
  void SetBorderStyle(std::uint8_t border_style);
  // Null takes the parent window's icon (or the application's).
  void SetIcon(TIconHandle icon);
  // 1 on the main window: the program has no task-bar button.
  void SetTaskBarHidden(std::uint8_t hidden);

  // Tab and Shift+Tab move the focus among the window's tab stops.
  void EnableTabNavigation() { form().EnableTabNavigation(); }
  // Ctrl+C in the window, when the focused control has no selected text, copies the text that
  // `summary` gives (see platform::TForm::SetCopySummary).
  void SetCopySummary(platform::TForm::TCopySummary summary, void* target) {
    form().SetCopySummary(summary, target);
  }
  // The application window shows or hides as this window's `visible` setting says: start-up
  // sets it from the main window before the start list runs.
  void ShowApplicationAsSet() const;

  // Settings read by `initialise`, at the first showing and at closing.
  std::uint8_t window_state = 0;  // at the first showing: 1 minimised, 2 maximised
  std::uint8_t opacity = 255;
  std::uint8_t drag_by_client_area = 0;
  std::uint8_t client_size = 0;  // 1: width and height give the client area
  std::string position_store;    // empty: position and size are not stored
  // Drawn at the client area's top left corner instead of the background; null: none. Not
  // owned: whoever loads the picture keeps it while the window exists.
  TBitmapHandle background_picture = nullptr;

  // `show`: a true value shows the window, a false one hides it.
  void Show(TData& value, std::uint16_t);

  TLinkRec on_start, on_close, activated, deactivated;
  TLinkRec close_query;  // data input: nonzero keeps the window open

  void initialise() override;

 protected:
  // With `drag by client area` a press starts a move of the window.
  void OnMouseDown(int button, int x, int y) override;
  // The window state and the stored position at the first showing.
  void OnShown() override;
  // The window's own changes: the main window takes the application window along, activation
  // fires its points, a close request runs the close sequence.
  void OnMoved() override;
  void OnSized() override;
  void OnActivated(bool active) override;
  bool OnCloseRequest() override;
  void OnEndSession() override;

 private:
  void Start();
  // The close sequence; true when the window stays (refused, or not the main window).
  bool HandleClose();
  void SavePosition();
  void Reactivate();

  // Makes the form at its place and size, in its style (see platform::TMaking), with what was set
  // before it existed.
  void MakeForm(const platform::TMaking& making);

  platform::TForm* form_ = nullptr;
  // Set before the form exists: they reach it when it is made.
  std::string caption_;
  std::uint8_t border_style_ = 255;  // 255: none set
  TIconHandle icon_ = nullptr;
  bool icon_set_ = false;
  TWindowHandle remembered_ = nullptr;  // the window to activate again
  bool made_application_;
  bool store_position_ = false;
  bool shown_before_ = false;
};
