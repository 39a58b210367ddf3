// The program's resources: icons, texts and pictures.
#pragma once

#include <string>
#include <string_view>

#include "platform/handles.h"

namespace platform {

// The icon resource of the program with this name, or null when there is none.
TIconHandle LoadIconResource(std::string_view name);

// The text resource of type `type` with this name (matched without regard to case), taken up to
// its terminating NUL; empty when there is none.
std::string LoadTextResource(std::string_view name, int type);
// The bitmap resource with this name as a 32-bit picture, or null when there is none. The
// caller deletes it with DeleteBitmap.
TBitmapHandle LoadBitmapResource(std::string_view name);
void DeleteBitmap(TBitmapHandle bitmap);

}  // namespace platform
