// The text pane (the memo element and its control): its scroll bars, edge, line inputs and change
// notices, and its text in a window that shows later.
#include "elements/memo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "tests/win/drawing_support.h"
#include "tests/win/win_support.h"

namespace {

// The text pane's own settings, on a plain form.
class Memo : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    form = std::make_unique<platform::TForm>(nullptr);
  }
  void TearDown() override {
    panes.clear();
    form.reset();
    win_test::ResetProgramState();
  }
  THIMemo& Pane(THIMemo::TSettings settings, TEdge edge = thin_border) {
    panes.push_back(std::make_unique<THIMemo>(form.get()));
    TWinSettings common;
    common.back_colour = 0xF0FBFF;
    SetFontRec(common.font, "MS Sans Serif", 8, 0, 0x800000, 1);
    return Initialised(*panes.back(), common.At(0, 0, 200, 100).Edge(edge), std::move(settings));
  }
  std::unique_ptr<platform::TForm> form;
  std::vector<std::unique_ptr<THIMemo>> panes;
};

TEST_F(Memo, ScrollBarsAndEditableGiveTheEditsOptions) {
  constexpr DWORD horizontal = WS_HSCROLL | ES_AUTOHSCROLL, vertical = WS_VSCROLL | ES_AUTOVSCROLL;
  struct Case {
    std::uint8_t scroll_bars, editable;
    DWORD present, absent;
  } cases[] = {
      {0, 1, 0, horizontal | vertical | ES_READONLY},
      {1, 1, horizontal, vertical | ES_READONLY},
      {2, 0, vertical | ES_READONLY, horizontal},  // the help windows' panes: lines wrap
      {3, 0, horizontal | vertical | ES_READONLY, 0},
      {4, 1, 0, horizontal | vertical | ES_READONLY},  // any other value: no scrolling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.scroll_bars});
    THIMemo& pane =
        Pane({.memo_text = "a\r\nb", .scroll_bars = c.scroll_bars, .editable = c.editable});
    const auto style = static_cast<DWORD>(GetWindowLongW(pane.control()->handle(), GWL_STYLE));
    const DWORD always = ES_MULTILINE | ES_NOHIDESEL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
    EXPECT_EQ(style & (c.present | always), c.present | always);
    EXPECT_EQ(style & c.absent, 0u);
    EXPECT_EQ(pane.memo().text(), "a\r\nb");
  }
}

TEST_F(Memo, EdgeZeroTakesTheClientEdgeInsteadOfTheBorder) {
  HWND pane =
      Pane({.memo_text = "", .scroll_bars = 2, .editable = 0}, client_edge).control()->handle();
  EXPECT_EQ(GetWindowLongW(pane, GWL_STYLE) & WS_BORDER, 0);
  EXPECT_NE(GetWindowLongW(pane, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(Memo, TheLineInputsChangeTheTextAndEachChangeSendsTheWholeText) {
  THIMemo& pane = Pane({.memo_text = "first", .scroll_bars = 2, .editable = 1});
  struct TSink : TElement {
    void In(TData& v, std::uint16_t) { trace += AsText(v) + "|"; }
    std::string trace;
  } sink;
  pane.on_change = Link<&TSink::In>(sink);
  SetDispatch(true);
  FireText(Link<&THIMemo::Add>(pane), "second");
  FireText(Link<&THIMemo::Replace>(pane), "only");
  FireNull(Link<&THIMemo::Clear>(pane));
  FireText(Link<&THIMemo::Add>(pane), "new");
  SendMessageW(pane.control()->handle(), WM_CHAR, 'z', 0);  // the user types at the start
  SetDispatch(false);
  EXPECT_EQ(sink.trace, "first\r\nsecond|only||new|znew|");
}

// A hidden window's pane gets its text as the window shows: the same text, laid out in lines,
// and no second change notice for it.
TEST_F(Memo, AHiddenWindowsPaneHasItsTextWhenTheWindowShows) {
  THIMemo& pane = Pane({.memo_text = "", .scroll_bars = 2, .editable = 1});
  struct TSink : TElement {
    void In(TData& v, std::uint16_t) { trace += AsText(v) + "|"; }
    std::string trace;
  } sink;
  pane.on_change = Link<&TSink::In>(sink);
  SetDispatch(true);
  FireText(Link<&THIMemo::Replace>(pane), "one two three four five six seven eight");
  EXPECT_EQ(pane.memo().text(), "one two three four five six seven eight");
  form->SetVisible(true);
  HWND window = pane.control()->handle();
  {  // drawn as it shows, before anything asks the control for its text
    win_test::TCanvas canvas(200, 100);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    EXPECT_GT(canvas.Count(RGB(0, 0, 128)), 20) << "the text in the font colour";
  }
  EXPECT_GT(SendMessageW(window, EM_GETLINECOUNT, 0, 0), 1);  // 200 pixels wide: it wraps
  SendMessageW(window, WM_CHAR, 'z', 0);
  SetDispatch(false);
  EXPECT_EQ(sink.trace,
            "one two three four five six seven eight|zone two three four five six "
            "seven eight|");
  wchar_t shown[64] = {};
  GetWindowTextW(window, shown, 64);
  EXPECT_STREQ(shown, L"zone two three four five six seven eight");
  form->SetVisible(false);
}

}  // namespace
