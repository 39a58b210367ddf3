#include "calculator/help_forms.h"

#include "calculator/rows.h"
#include "platform/resources.h"

namespace {

// The settings both windows and both panes have.
TWinSettings WindowDefaults() {
  TWinSettings s;
  s.back_colour = clBtnFace;
  SetFontRec(s.font, "MS Sans Serif", 8, 0, 0, 1);
  s.visible = 0;  // hidden until opened
  s.edge = thin_border;
  return s;
}
TWinSettings PaneDefaults() {
  TWinSettings s;
  s.align = align_client;  // fills the client area and follows it
  s.back_colour = 0xF0FBFF;
  SetFontRec(s.font, "MS Sans Serif", 8, 0, 0x800000, 1);
  s.cursor = hand_cursor;
  s.edge = thin_border;
  return s;
}

}  // namespace

THelpForm::THelpForm(THIMultiElement& element, TParentControl parent, TContainer* owner,
                     const THelpFormRow& row)
    : TContainer(owner),
      window(BuildWindow(parent, row)),
      points(BuildPoints()),
      pane(BuildPane(row)) {
  // The point set answers the host for this container.
  points.inner_container = this;
  points.owner_element = &element;
  // The host's event input 0 opens the window.
  points.entry_links[0] = Link<&THIMainForm::Show>(window);
  // No hint manager for the window or the pane. The window's content is built: Tab moves the
  // focus from control to control, and the window, shown, gives the focus to its pane, so that
  // the keys scroll the text at once.
  window.form().EnableTabNavigation();
  window.form().PassFocusOnWhenShown();
}

THIMainForm& THelpForm::BuildWindow(TParentControl parent, const THelpFormRow& row) {
  // The program has no icon "ASMA": the window shows its parent's icon.
  return Initialised(Create<THIMainForm>(ControlOf(parent)),
                     WindowDefaults().At(35, 105, row.width, row.height),
                     {.caption = "Помощь", .border_style = 2, .icon = "ASMA"});
}

THIEditMulti& THelpForm::BuildPoints() {
  THIEditMulti& p = Create<THIEditMulti>();
  p.entry_links.resize(1);
  return p;
}

THIMemo& THelpForm::BuildPane(const THelpFormRow& row) {
  return Initialised(
      Create<THIMemo>(&window.form()), PaneDefaults().At(0, 0, row.pane_width, row.pane_height),
      {.memo_text = platform::LoadTextResource(row.text_resource, text_resource_type),
       .scroll_bars = 2,
       .editable = 0});
}
