#include "platform/control.h"
#include "platform/label.h"
#include "platform/win32.h"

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
}  // namespace

TLabel::TLabel(TControl* parent, const TLabelArgs& args) : TControl(parent, 65, 17) {
  // The text shows as written: "&" is no mnemonic.
  CreateHandle(L"STATIC", WS_CHILD | SS_NOPREFIX | SS_NOTIFY | AlignmentStyle(args.alignment), 0,
               nullptr, ToWide(args.caption));
}

void TLabel::ScaleChanged() {
  if (fitted_) FitToText();
}

void TLabel::FitToText() {
  fitted_ = true;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
  HDC dc = MeasuringContext();
  const auto font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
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
  // The font goes out again: it is shared, kept for the run.
  SelectObject(dc, before);
  SetClientSize(r.right - r.left, r.bottom - r.top);
}

}  // namespace platform
