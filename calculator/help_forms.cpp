#include "calculator/help_forms.h"
#include "platform/control.h"
#include "platform/resources.h"

namespace {

platform::TControl* ParentOf(TParentControl parent) {
  return static_cast<platform::TControl*>(parent);
}

// The settings both windows and both panes have.
TWinSettings WindowDefaults() {
  TWinSettings s;
  s.left = 35, s.top = 105;
  s.back_colour = clBtnFace;
  SetFontRec(s.font, "MS Sans Serif", 8, 0, 0, 1);
  s.visible = 0;  // hidden until opened
  s.edge = 1;
  return s;
}
TWinSettings PaneDefaults() {
  TWinSettings s;
  s.align = 5;  // fills the client area and follows it
  s.back_colour = 0xF0FBFF;
  SetFontRec(s.font, "MS Sans Serif", 8, 0, 0x800000, 1);
  s.cursor = 45;
  s.edge = 1;
  return s;
}

}  // namespace

THelpForm::THelpForm(THIMultiElement& element, TParentControl parent, TContainer* owner,
                     const THelpFormRow& row)
    : TContainer(owner),
      window(BuildWindow(parent, row)),  // 1
      points(BuildPoints()),             // 2
      pane(BuildPane(row)) {             // 3
  points.inner_container = this;         // 4
  points.owner_element = &element;
  points.entry_links[0] = Link<&THIMainForm::Show>(window);  // 5
  // 6: no hint manager for the window or the pane.
  window.form().EnableTabNavigation();  // 7
}

THIMainForm& THelpForm::BuildWindow(TParentControl parent, const THelpFormRow& row) {
  THIMainForm& w = Create<THIMainForm>(ParentOf(parent));
  w.Apply(WindowDefaults().At(35, 105, row.width, row.height));
  w.opacity = 255;
  w.SetCaption("Помощь");
  w.SetBorderStyle(2);
  w.window_state = 0;
  // The program has no "ASMA": none, so the window shows its parent's icon.
  w.SetIcon(platform::LoadIconResource("ASMA"));
  w.SetTaskBarHidden(0);
  w.drag_by_client_area = 0;
  w.keys_to_parent = 1;
  w.position_store = "";
  w.capture_mouse = 0;
  w.client_size = 0;
  w.initialise();
  return w;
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
