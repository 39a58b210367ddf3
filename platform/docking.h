// Docking: a child docked to a side of its parent (its align, see TControl::SetAlign) takes the
// whole of that side of the parent's client area not yet taken, in the order the children were
// made; the one docked to the client takes what is left.
#pragma once

#include "platform/control.h"

namespace platform {

// Lays out the docked children of `parent`: after its size changes, a child's align changes, or
// the scale changes.
void DockChildren(TControl& parent);

}  // namespace platform
