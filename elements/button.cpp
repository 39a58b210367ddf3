/*
 * Makes an owner-drawn button from the element's settings and turns the platform's click notice
 * into the `click` event.
 */
#include "elements/button.h"

#include <memory>

#include "platform/button.h"

void THIBitBtn::initialise() {
  const platform::TMaking making = Making();
  auto button =
      std::make_unique<platform::TOwnerButton>(parent_control(), settings.caption, &making);
  // Taken before the move below, which leaves `button` empty; the base then owns the control.
  button_ = button.get();
  SetControl(std::move(button));
  button_->SetLook(settings.outline_colour, settings.no_outline == 1, settings.picture);
  button_->SetClickNotice(&THIBitBtn::ClickThunk, this);
  InitialiseCommon();
}

void THIBitBtn::ClickThunk(void* self) {
  auto* element = static_cast<THIBitBtn*>(self);
  FireCopy(element->click, element->settings.data);
}
