// The message loop.
#pragma once

namespace platform {

// Runs the loop until the quit message, or until the program's end is decided (the main form
// closed) when a modal loop took that message; returns the exit code. Each message is translated
// and dispatched; Tab and Shift+Tab move the focus in forms that asked for it. Throws
// std::runtime_error if the system fails to deliver messages (GetMessage returns -1).
int RunMessageLoop();

}  // namespace platform
