// What the network offers its tests only: the program itself calls none of these.
#pragma once

#include "network/link.h"

namespace test_seams {

// The network's message box goes to `box` (null: nowhere) in place of the one connected;
// returns the one it replaces.
TBoxHook ReplaceMessageBox(TBoxHook box);

}  // namespace test_seams
