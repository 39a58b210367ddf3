/*
 * Builds the main container with its window's start-up properties, and starts the program once
 * that is done. StartMainForms reads the window back through MainContainer, so the container has
 * to be constructed first.
 */
#include "screens/main_form.h"

#include "platform/platform.h"

namespace {
// Not an owner: the constructor sets it, the destructor clears it, and it is null before the first
// container.
TClassMainForm_145E0FC* the_main_container = nullptr;
}

TClassMainForm_145E0FC* MainContainer() {
  return the_main_container;
}

TClassMainForm_145E0FC::TClassMainForm_145E0FC()
    : TContainer(nullptr), main_window(Create<THIMainForm>(nullptr)) {
  // Set before the window's properties, so MainContainer() already gives this object while they
  // are applied.
  the_main_container = this;

  TFontRec font;
  main_window.left = 20;
  main_window.top = 105;
  main_window.width = 400;
  main_window.height = 327;
  main_window.align = 0;
  main_window.back_colour = 0xFFFFFF;
  SetFontRec(font, "MS Sans Serif", 8, 0, 0, 1);
  main_window.font = font;
  main_window.parent_font = 0;
  main_window.visible = 1;
  main_window.enabled = 1;
  main_window.cursor = 0;
  main_window.tab_order = 0;
  main_window.edge = 1;
  main_window.hint = "";
  main_window.hint_number = 0;
  main_window.hint_extra = "";
  main_window.kind_options = 0;
  main_window.opacity = 255;
  main_window.SetCaption("Велматор V1.0");
  main_window.SetBorderStyle(1);
  main_window.window_state = 0;
  main_window.SetIcon(platform::LoadIconResource("ICON0"));
  main_window.SetTaskBarHidden(0);
  main_window.drag_by_client_area = 0;
  main_window.keys_to_parent = 1;
  main_window.position_store = "";
  main_window.capture_mouse = 0;
  main_window.client_size = 0;
  main_window.initialise();

  main_window.form().EnableTabNavigation();
}

TClassMainForm_145E0FC::~TClassMainForm_145E0FC() {
  // If a later container has replaced this one, its pointer stays.
  if (the_main_container == this) the_main_container = nullptr;
}

void StartMainForms() {
  TClassMainForm_145E0FC* main = MainContainer();
  // Without a container only this step is skipped.
  if (main != nullptr) platform::SetApplicationVisible(main->main_window.visible == 1);
  // PrepareProcess left dispatch off; it goes on before the start list runs.
  SetDispatch(true);
  RunStartList();
}
