#include "platform/docking.h"

#include <algorithm>
#include <vector>

#include "platform/internal.h"

namespace platform {

void DockChildren(TControl& parent) {
  if (parent.handle() == nullptr) return;
  RECT free{};
  GetClientRect(parent.handle(), &free);
  auto place = [](TControl* c, int x, int y, int w, int h) {
    SetWindowPos(c->handle(), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  std::vector<TControl*> docked;
  for (TControl* c : parent.children())
    if (c->handle() != nullptr && (c->style() & WS_CHILD) != 0 && c->align() >= 1 &&
        c->align() <= 5)
      docked.push_back(c);
  for (TControl* c : docked) {
    const int w = c->width(), h = c->height();
    switch (c->align()) {
      case 1:
        place(c, free.left, free.top, w, free.bottom - free.top);
        free.left += w;
        break;
      case 2:
        place(c, free.left, free.top, free.right - free.left, h);
        free.top += h;
        break;
      case 3:
        place(c, free.right - w, free.top, w, free.bottom - free.top);
        free.right -= w;
        break;
      case 4:
        place(c, free.left, free.bottom - h, free.right - free.left, h);
        free.bottom -= h;
        break;
      default:
        break;
    }
  }
  for (TControl* c : docked)
    if (c->align() == 5)
      place(c, free.left, free.top, std::max<int>(0, free.right - free.left),
            std::max<int>(0, free.bottom - free.top));
}

}  // namespace platform
