#include "platform/held_changes.h"

#include <algorithm>
#include <vector>

#include "platform/control.h"

namespace platform {
namespace {

// The changes held, in the order they were first held.
std::vector<THeldChanges*>& Holding() {
  static std::vector<THeldChanges*> held;
  return held;
}

// Carrying out may make, destroy or hold again: each search starts again.
template <typename TDue>
void CarryOutWhile(TDue due) {
  for (;;) {
    const auto& held = Holding();
    const auto found = std::find_if(held.begin(), held.end(), due);
    if (found == held.end()) return;
    (*found)->control().EndHolding();
  }
}

}  // namespace

void THeldChanges::Hold(int depth, bool for_showing) {
  if (holds()) return;
  until_ = for_showing ? until_shown : depth;
  Holding().push_back(this);
}

bool THeldChanges::Release() {
  if (!holds()) return false;
  until_ = none;
  std::erase(Holding(), this);
  return true;
}

void THeldChanges::CarryOutAfterAnswer(int depth) {
  CarryOutWhile([depth](const THeldChanges* h) { return h->until_ > depth || h->until_ == 0; });
}

void THeldChanges::CarryOutOn(const TForm& form) {
  CarryOutWhile([&form](THeldChanges* h) { return h->control().ParentForm() == &form; });
}

bool THeldChanges::AnyHeld() {
  return !Holding().empty();
}

}  // namespace platform
