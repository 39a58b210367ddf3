#include "platform/group_box.h"

#include "platform/control.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {

TGroupBox::TGroupBox(TControl* parent, const TGroupBoxArgs& args, const TMaking* making)
    : TControl(parent, 185, 105) {
  // Children are clipped to the client area anyway; the frame is not painted over them.
  CreateHandle(L"BUTTON", WS_CHILD | BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, nullptr,
               ToWide(args.caption), making);
}

bool TGroupBox::HandleMessage(TMessage& m) {
  // The system's group box paints only its frame and caption; the inside takes the background
  // colour here. Windows expects nonzero when the background is erased.
  if (m.id != WM_ERASEBKGND) return false;
  HDC dc = reinterpret_cast<HDC>(m.wparam);
  RECT r;
  GetClientRect(handle(), &r);
  if (!transparent()) {
    SetDCBrushColor(dc, back_rgb());
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  m.result = 1;
  return true;
}

}  // namespace platform
