/*
 * Paints a push button entirely in its own code and reports its clicks. Pointer messages keep hot_
 * current and invalidate the window; the WM_DRAWITEM that follows gathers colours, font, caption
 * and picture into a fresh TButtonLook, lets state() choose one state and passes both to
 * DrawOwnerButton. That routine reads nothing from the control, so it can paint on any device
 * context.
 */
#include "platform/button.h"

#include "platform/colour.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {

void DrawOwnerButton(HDC dc, const TRect& area, const TButtonLook& look, TButtonState state) {
  RECT r{area.left, area.top, area.right, area.bottom};
  const bool pressed = state == TButtonState::pressed;

  // 1. The face. 2. Held: sunken; under the pointer: raised; otherwise the outline.
  HBRUSH face = CreateSolidBrush(ResolveColor(look.back_colour));
  FillRect(dc, &r, face);
  DeleteObject(face);
  if (pressed) {
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  } else if (state == TButtonState::hot) {
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  } else if (!look.no_outline) {
    // Disabled and focused buttons get this outline too, exactly as one at rest.
    HBRUSH outline = CreateSolidBrush(ResolveColor(look.outline_colour));
    FrameRect(dc, &r, outline);
    DeleteObject(outline);
  }

  // 3. The text's place: two pixels further up and left unless held, so that the caption moves
  // one pixel down and right while the button is held; then beside the picture.
  BITMAP picture{};
  // A handle that GetObjectW cannot read counts as no picture.
  const bool has_picture =
      look.picture != nullptr && GetObjectW(look.picture, sizeof picture, &picture) != 0;
  const int two = ScaledBy(2, look.dpi), three = ScaledBy(3, look.dpi);
  RECT text = r;
  // At 96 dpi the area starts 1 pixel in (-2 + 3), or 3 when held, while its right edge stays put;
  // centring halves that difference into a one-pixel move.
  if (!pressed) text.left -= two, text.top -= two;
  text.left += (has_picture ? picture.bmWidth : 0) + three;
  text.right -= three;
  if (has_picture) {
    // The picture is placed from the left edge, not centred across the area, so it takes the
    // one-pixel step directly.
    const int shift = pressed ? 0 : ScaledBy(1, look.dpi);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(source, look.picture);
    BitBlt(dc, r.left + three - shift, r.top + (r.bottom - r.top - picture.bmHeight) / 2 - shift,
           picture.bmWidth, picture.bmHeight, source, 0, 0, SRCCOPY);
    // The caller's bitmap has to leave the memory context before that is deleted; it is not freed
    // here.
    SelectObject(source, before);
    DeleteDC(source);
  }

  // 4. The caption, centred on one line; a disabled one engraved in the system's colours.
  HGDIOBJ font_before = look.font != nullptr ? SelectObject(dc, look.font) : nullptr;
  const int mode_before = SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  auto draw = [&](RECT place, COLORREF colour) {
    SetTextColor(dc, colour);
    DrawTextW(dc, look.caption.c_str(), static_cast<int>(look.caption.size()), &place, format);
  };
  if (state == TButtonState::disabled) {
    // The light copy goes first, one pixel down and right, so that the shadow-coloured text lies
    // over it.
    RECT shifted = text;
    OffsetRect(&shifted, 1, 1);
    draw(shifted, GetSysColor(COLOR_WINDOW));
    draw(text, GetSysColor(COLOR_BTNSHADOW));
  } else {
    draw(text, ResolveColor(look.text_colour));
  }
  SetBkMode(dc, mode_before);
  if (font_before != nullptr) SelectObject(dc, font_before);
}

TOwnerButton::TOwnerButton(TControl* parent, std::string_view caption_cp1251, const TMaking* making)
    : TControl(parent, 75, 25) {
  CreateHandle(L"BUTTON", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, nullptr,
               ToWide(caption_cp1251), making);
}

// Only the picture's handle is kept and it is never deleted here, so the bitmap must stay valid as
// long as the button may draw it.
void TOwnerButton::SetLook(std::uint32_t outline_colour, bool no_outline, TBitmapHandle picture) {
  outline_colour_ = outline_colour;
  no_outline_ = no_outline;
  picture_ = picture;
  InvalidateRect(handle(), nullptr, TRUE);
}

// The first match wins: a disabled button ignores the pointer, and a focused one under the pointer
// is hot.
TButtonState TOwnerButton::state(bool pressed, bool focused) const {
  if (!enabled()) return TButtonState::disabled;
  if (pressed) return TButtonState::pressed;
  if (hot_) return TButtonState::hot;
  return focused ? TButtonState::focused : TButtonState::rest;
}

bool TOwnerButton::HandleMessage(TMessage& m) {
  switch (m.id) {
    // The pointer over the button draws it raised, until it leaves.
    case WM_MOUSEMOVE:
      // Moves arrive in a stream; only the first one after entering asks for the leave message and
      // repaints.
      if (!hot_) {
        hot_ = true;
        TrackPointerLeave();
        InvalidateRect(handle(), nullptr, FALSE);
      }
      return false;
    case WM_MOUSELEAVE:
      hot_ = false;
      InvalidateRect(handle(), nullptr, FALSE);
      return false;
    default:
      return false;
  }
}

bool TOwnerButton::HandleNotification(TMessage& m) {
  switch (m.id) {
    // The whole button in its state. Windows expects TRUE.
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.lparam);
      TButtonLook look;
      look.back_colour = back_rgb();
      look.outline_colour = outline_colour_;
      look.text_colour = font().color();
      look.no_outline = no_outline_;
      look.picture = picture_;
      look.dpi = dpi();
      look.font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
      const std::string text = caption();
      look.caption = ToWide(text);
      const RECT& r = item->rcItem;
      DrawOwnerButton(
          item->hDC, {r.left, r.top, r.right, r.bottom}, look,
          state((item->itemState & ODS_SELECTED) != 0, (item->itemState & ODS_FOCUS) != 0));
      m.result = TRUE;
      return true;
    }
    case WM_COMMAND:
      // Other notification codes stay unhandled; a click counts as handled even when no notice is
      // set.
      if (HIWORD(m.wparam) != BN_CLICKED) return false;
      if (click_notice_ != nullptr) click_notice_(click_target_);
      return true;
    default:
      return false;
  }
}

}  // namespace platform
