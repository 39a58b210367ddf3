// Message boxes: the "/ih" box, the error box and the network's box.
#pragma once

#include <string>
#include <string_view>

#include "platform/handles.h"

namespace platform {

// Message box flags, the values Windows gives them.
constexpr unsigned box_ok = 0x0;
constexpr unsigned box_icon_error = 0x10;
constexpr unsigned box_icon_information = 0x40;
constexpr unsigned box_task_modal = 0x2000;
// The answer of a box with only an OK button.
constexpr int box_answer_ok = 1;

// Shows a modal message box and waits until it is dismissed; returns the button pressed.
// `owner` may be null (no owner window). An empty caption gives the system's default caption
// ("Error"). Returns 0 when the system cannot show the box.
int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags,
                   TWindowHandle owner = nullptr);

// A box with one OK button, owned by the main window when there is one (null otherwise);
// its signature fits the network's box (SetMessageBox in network/link.h).
void ShowNetworkBox(const std::string& text, const std::string& caption);

}  // namespace platform
