/*
 * Fills in the main window's settings and then initialises it, so that a container can state the
 * window in one statement.
 */
#include "calculator/rows.h"

#include "platform/resources.h"

THIMainForm& Initialised(THIMainForm& window, const TWinSettings& common, const TWindowRow& own) {
  static_cast<TWinSettings&>(window) = common;
  window.opacity = 255;
  window.SetCaption(own.caption);
  window.SetBorderStyle(own.border_style);
  window.window_state = 0;
  window.SetIcon(platform::LoadIconResource(own.icon));
  window.SetTaskBarHidden(0);
  window.drag_by_client_area = 0;
  window.position_store = "";
  window.client_size = 0;
  // Last, so that it finds the settings above in place.
  window.initialise();
  return window;
}
