#include "platform/label.h"

#include "platform/control.h"
#include "platform/font.h"
#include "platform/internal.h"
#include "platform/text.h"

namespace platform {
namespace {
std::uint32_t AlignmentStyle(std::uint8_t alignment) {
  switch (alignment) {
    case 1:
      return SS_RIGHT;
    case 2:
      return SS_CENTER;
    default:
      return SS_LEFT;
  }
}
// Texts are measured in a memory device context like the screen, made once for the run: taking
// a window's own one makes the system work out its visible region each time.
HDC MeasuringContext() {
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}
// The size of a text in a font: one line's height when it is empty.
SIZE TextSize(const std::wstring& text, HFONT font) {
  HDC dc = MeasuringContext();
  HGDIOBJ before = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  if (text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    r.bottom = metrics.tmHeight;
  } else {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  }
  // The font goes out again: its takers may delete it.
  SelectObject(dc, before);
  return {r.right - r.left, r.bottom - r.top};
}

// The text shows as written: "&" is no mnemonic.
std::uint32_t LabelStyle(const TLabelArgs& args) {
  return WS_CHILD | SS_NOPREFIX | SS_NOTIFY | AlignmentStyle(args.alignment);
}
}  // namespace

TLabel::TLabel(TControl* parent, const TLabelArgs& args, const TMaking* making)
    : TControl(parent, 65, 17) {
  CreateHandle(L"STATIC", LabelStyle(args), 0, nullptr, ToWide(args.caption), making);
}

void TLabel::FitMaking(TMaking& making, const TLabelArgs& args, int dpi) {
  HFONT font = TakeFont(making.font, dpi);
  const SIZE size = TextSize(ToWide(args.caption), font);
  GiveBackFont(font);
  RECT r{0, 0, size.cx, size.cy};
  AdjustWindowRectEx(&r, (LabelStyle(args) & ~making.style_remove) | making.style_add, FALSE,
                     making.ex_add & ~making.ex_remove);
  making.pixel_width = r.right - r.left;
  making.pixel_height = r.bottom - r.top;
}

void TLabel::ScaleChanged() {
  if (fitted_) FitToText();
}

void TLabel::FitToText() {
  fitted_ = true;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
  const SIZE size =
      TextSize(text, reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0)));
  SetClientSize(size.cx, size.cy);
}

}  // namespace platform
