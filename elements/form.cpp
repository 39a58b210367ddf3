#include "elements/form.h"

#include <cassert>
#include <memory>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/placement.h"
#include "platform/process.h"

namespace {
// The current position and outer size, as the position store keeps them.
platform::TPlacement PlacementOf(const platform::TForm& form) {
  return {form.left(), form.top(), form.width(), form.height()};
}
}  // namespace

THIMainForm::THIMainForm(platform::TControl* parent_control)
    : THIWin(parent_control), made_application_(platform::EnsureApplication()) {
  AddStartHandler<&THIMainForm::Start>(*this);
}

THIMainForm::~THIMainForm() {
  platform::TApplication* application = platform::Application();
  if (form_ != nullptr && application != nullptr && application->main_form() == form_)
    application->SetMainForm(nullptr);
}

platform::TForm& THIMainForm::form() const {
  assert(form_ != nullptr);  // made by `initialise`
  return *form_;
}

void THIMainForm::ShowApplicationAsSet() const {
  platform::SetApplicationVisible(visible == 1);
}

void THIMainForm::MakeForm(const platform::TMaking& making) {
  auto form = std::make_unique<platform::TForm>(parent_control(), &making);
  form_ = form.get();
  SetControl(std::move(form));
  if (made_application_) platform::Application()->SetMainForm(form_);
  if (!caption_.empty()) form_->SetCaption(caption_);
  if (icon_set_) form_->SetIcon(icon_);
}

void THIMainForm::SetCaption(const std::string& caption) {
  if (form_ != nullptr)
    form_->SetCaption(caption);
  else
    caption_ = caption;
  if (made_application_) platform::Application()->SetCaption(caption);
}

void THIMainForm::SetBorderStyle(std::uint8_t border_style) {
  if (form_ != nullptr)
    form_->SetBorderStyle(border_style);
  else
    border_style_ = border_style;  // above 7: nothing, as for a made form
}

void THIMainForm::SetIcon(TIconHandle icon) {
  if (form_ != nullptr) {
    form_->SetIcon(icon);
  } else {
    icon_ = icon;
    icon_set_ = true;
  }
  if (made_application_) platform::Application()->SetIcon(icon);
}

void THIMainForm::SetTaskBarHidden(std::uint8_t hidden) {
  if (made_application_) platform::Application()->SetToolWindow(hidden == 1);
}

void THIMainForm::initialise() {
  store_position_ = !position_store.empty();
  // The window stays hidden through the common part: the start handler or `show` shows it.
  const std::uint8_t wanted = visible;
  visible = 0;
  // Made once, at its place and size, in its style, with the border set before.
  if (form_ == nullptr) MakeForm(Making(border_style_));
  InitialiseCommon();
  visible = wanted;
  form_->SetOpacity(opacity);
  if (client_size == 1 && width > 0 && height > 0) form_->SetClientSize(width, height);
  form_->SetBackgroundPicture(background_picture);
}

// The start handler: the first calculation runs before the window shows.
void THIMainForm::Start() {
  FireNull(on_start);
  if (visible == 1) form().ShowAndActivate();
}

void THIMainForm::Show(TData& value, std::uint16_t) {
  platform::TApplication* application = platform::Application();
  if (IsTrue(value)) {
    visible = 1;
    platform::TControl* current = application != nullptr ? application->current_control() : nullptr;
    remembered_ = current != nullptr ? current->handle() : nullptr;
    form().ShowAndActivate();
    return;
  }
  visible = 0;
  form().SetVisible(false);
  Reactivate();
}

// The remembered window becomes active again, posted so that it happens after this handling.
void THIMainForm::Reactivate() {
  if (remembered_ != nullptr) platform::PostActivation(remembered_);
  remembered_ = nullptr;
}

void THIMainForm::OnShown() {
  if (!shown_before_) {
    shown_before_ = true;
    if (window_state == 1)
      form_->ShowMinimisedInactive();
    else if (window_state == 2)
      form_->ShowMaximised();
    if (store_position_) {
      const platform::TPlacement p = platform::LoadPlacement(position_store, PlacementOf(*form_));
      form_->SetPosition(p.left, p.top);
      form_->SetWidth(p.width);
      form_->SetHeight(p.height);
    }
    // The application window did not follow the hidden window's moves: it takes its place now,
    // in one move.
    platform::TApplication* application = platform::Application();
    if (made_application_ && application != nullptr)
      application->SetBounds(form_->left(), form_->top(), form_->width(), 0);  // no height
  }
  THIWin::OnShown();
}

void THIMainForm::OnMouseDown(int button, int x, int y) {
  if (drag_by_client_area == 1) form_->BeginDrag();
  THIWin::OnMouseDown(button, x, y);
}

void THIMainForm::OnMoved() {
  platform::TApplication* application = platform::Application();
  // The application window follows the main window once it has shown (see OnShown).
  if (made_application_ && application != nullptr && shown_before_)
    application->SetPosition(form_->left(), form_->top());
  THIWin::OnMoved();
}

void THIMainForm::OnSized() {
  platform::TApplication* application = platform::Application();
  if (made_application_ && application != nullptr && shown_before_)
    application->SetWidth(form_->width());
  THIWin::OnSized();
}

void THIMainForm::OnActivated(bool active) {
  FireNull(active ? activated : deactivated);
}

// A close the sequence keeps skips the platform's own close.
bool THIMainForm::OnCloseRequest() {
  return HandleClose();
}

// The session ends: the windows go and the process ends at once, with the modules'
// finalisation but without the containers' tear-down.
void THIMainForm::OnEndSession() {
  platform::EndSession();
}

bool THIMainForm::HandleClose() {
  if (!form_->close_from_parent() && PullPlainInteger(close_query) != 0) return true;
  for (platform::TForm* child : form_->OwnedForms()) child->Close(true);
  Reactivate();
  if (made_application_) {
    FireNull(on_close);
    SetDispatch(false);
    SavePosition();
    return false;
  }
  visible = 0;
  form_->SetVisible(false);
  SavePosition();
  return true;
}

void THIMainForm::SavePosition() {
  if (!store_position_) return;
  platform::SavePlacement(position_store, PlacementOf(*form_));
}
