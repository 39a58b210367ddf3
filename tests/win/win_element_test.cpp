// THIWin's common settings applied by `initialise` to a real control.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "elements/win.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/form.h"
#include "tests/win/win_support.h"

namespace {

// A visual element over a system control, as the simple kinds are.
class TTestKind : public THIWin {
 public:
  TTestKind(platform::TControl* parent, const wchar_t* class_name, std::uint32_t style,
            std::uint32_t ex_style)
      : THIWin(parent), class_name_(class_name), style_(style), ex_style_(ex_style) {}
  // The control has to exist before InitialiseCommon can apply the settings to it, so the order of
  // these two calls matters. Fields such as `width`, `font` or `tab_order` take effect through
  // this call, which is why Make fills them in beforehand.
  void initialise() override {
    // 121 x 21 is the size the kind brings with it; the width 0 case below expects the 121 to
    // survive.
    SetControl(std::make_unique<platform::TSystemControl>(parent_control(), class_name_, style_,
                                                          ex_style_, 121, 21));
    InitialiseCommon();
  }
  HWND window() const { return control()->handle(); }

 private:
  // Just the pointer is stored, so the name must outlive the element; the tests pass string
  // literals.
  const wchar_t* class_name_;
  std::uint32_t style_;
  std::uint32_t ex_style_;
};

class WinElement : public testing::Test {
 protected:
  // The state is reset before the form is made, because the reset also destroys the application
  // window. The form's 300 x 200 client area is what the align 5 case expects to see filled.
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    parent = std::make_unique<platform::TForm>(nullptr);
    parent->SetPosition(0, 0);
    parent->SetClientSize(300, 200);
    // This font differs from the Arial 8 that Make gives an element in face, height, style and
    // colour, so the parent font case can tell which of the two reached the control.
    platform::TFont font;
    font.SetName("Courier New");
    font.SetHeight(-20);
    font.SetStyle(2);
    font.SetColor(0x8000);
    parent->SetFont(font);
  }
  // Elements go first, while the form that their controls were created on still exists; the
  // program state is reset once no window of the test is left.
  void TearDown() override {
    elements.clear();
    parent.reset();
    win_test::ResetProgramState();
  }
  // An edit (a tab stop by its kind, with a client edge) with the settings the containers give.
  TTestKind& Edit(const std::function<void(TTestKind&)>& settings = {}) {
    return Make(L"EDIT", WS_TABSTOP, WS_EX_CLIENTEDGE, settings);
  }
  TTestKind& Make(const wchar_t* class_name, std::uint32_t style, std::uint32_t ex_style,
                  const std::function<void(TTestKind&)>& settings) {
    // The vector holds pointers, so the reference returned here stays valid when later calls make
    // the vector grow. It ends when `elements` is cleared.
    elements.push_back(std::make_unique<TTestKind>(parent.get(), class_name, style, ex_style));
    TTestKind& e = *elements.back();
    e.left = 10;
    e.top = 20;
    // The position and font are defaults that a test's settings may override, so they are written
    // before `settings` runs.
    SetFontRec(e.font, "Arial", 8, 0, 0, 1);
    // An empty function is skipped, since calling one would throw; Edit() without arguments relies
    // on this.
    if (settings) settings(e);
    e.initialise();
    return e;
  }

  // Declared before `elements`, so member destruction too would take the elements before their
  // form.
  std::unique_ptr<platform::TForm> parent;
  std::vector<std::unique_ptr<TTestKind>> elements;
};

// Runs a table of cases: each builds a fresh edit with its settings and then checks the finished
// control. The edits stay on the same form until TearDown, so a check must look at its own control
// and not at the form's children as a whole.
TEST_F(WinElement, CommonSettingsReachTheControl) {
  const int dpi = platform::ScreenDpi();
  struct Case {
    const char* what;
    std::function<void(TTestKind&)> settings;
    std::function<void(TTestKind&)> check;
  } cases[] = {
      {"position and size", [](TTestKind& e) { e.width = 80, e.height = 30; },
       [](TTestKind& e) {
         // 10 and 20 come from Make, as this case sets the size alone.
         EXPECT_EQ(e.control()->left(), 10);
         EXPECT_EQ(e.control()->top(), 20);
         EXPECT_EQ(e.control()->width(), 80);
         EXPECT_EQ(e.control()->height(), 30);
       }},
      {"width 0 keeps the kind's width", [](TTestKind& e) { e.width = 0, e.height = 120; },
       [](TTestKind& e) {
         // Zero means "not given" for the width by itself: the height of 120 is still applied.
         EXPECT_EQ(e.control()->width(), 121);
         EXPECT_EQ(e.control()->height(), 120);
       }},
      {"edge 0: client edge, no border", [](TTestKind& e) { e.edge = 0; },
       [](TTestKind& e) {
         EXPECT_EQ(e.control()->style() & WS_BORDER, 0u);
         EXPECT_NE(e.control()->ex_style() & WS_EX_CLIENTEDGE, 0u);
       }},
      {"edge 1: thin border, no client edge", [](TTestKind& e) { e.edge = 1; },
       [](TTestKind& e) {
         // Edit creates its control with a client edge and no border, so both bits have to change
         // here.
         EXPECT_NE(e.control()->style() & WS_BORDER, 0u);
         EXPECT_EQ(e.control()->ex_style() & WS_EX_CLIENTEDGE, 0u);
       }},
      {"edge 2 leaves the kind's own", [](TTestKind& e) { e.edge = 2; },
       [](TTestKind& e) {
         // The edit's own look is a client edge without a border, so the expected bits are the
         // same as for edge 0.
         EXPECT_EQ(e.control()->style() & WS_BORDER, 0u);
         EXPECT_NE(e.control()->ex_style() & WS_EX_CLIENTEDGE, 0u);
       }},
      {"align 5 fills the parent whatever the size says",
       [](TTestKind& e) { e.align = 5, e.width = 50, e.height = 40; },
       [](TTestKind& e) {
         // The alignment overrides the 10, 20 position from Make as well as the 50 x 40 size.
         EXPECT_EQ(e.control()->left(), 0);
         EXPECT_EQ(e.control()->top(), 0);
         EXPECT_EQ(e.control()->width(), 300);
         EXPECT_EQ(e.control()->height(), 200);
       }},
      {"font size 8 at the screen's dpi", [](TTestKind& e) { e.font.font_size = 8; },
       [dpi](TTestKind& e) {
         // Points become pixels at 1/72 inch each, and adding 36, half of 72, rounds to the
         // nearest. At 96 dpi, 8 * 96 + 36 = 804, and 804 / 72 gives 11. The minus sign makes
         // Windows read the value as character height, not cell height.
         EXPECT_EQ(win_test::FontOf(e.window()).lfHeight, -((8 * dpi + 36) / 72));
         if (dpi == 96) {
           EXPECT_EQ(win_test::FontOf(e.window()).lfHeight, -11);
         }
         EXPECT_EQ(std::wstring(win_test::FontOf(e.window()).lfFaceName), L"Arial");
       }},
      {"font style 5: bold underlined", [](TTestKind& e) { e.font.font_style = 5; },
       [](TTestKind& e) {
         // The style is a set of bits: 5 is 1 (bold) plus 4 (underline), and the other two must
         // stay off.
         const LOGFONTW lf = win_test::FontOf(e.window());
         EXPECT_EQ(lf.lfWeight, 700);
         EXPECT_TRUE(lf.lfUnderline);
         EXPECT_FALSE(lf.lfItalic);
         EXPECT_FALSE(lf.lfStrikeOut);
       }},
      {"font style 10: italic struck out", [](TTestKind& e) { e.font.font_style = 10; },
       [](TTestKind& e) {
         // 10 is 2 (italic) plus 8 (strike-out), so together with style 5 the two cases cover the
         // four bits both on and off.
         const LOGFONTW lf = win_test::FontOf(e.window());
         EXPECT_LT(lf.lfWeight, 700);
         EXPECT_TRUE(lf.lfItalic);
         EXPECT_TRUE(lf.lfStrikeOut);
         EXPECT_FALSE(lf.lfUnderline);
       }},
      {"parent font 1 ignores the own font, colour included",
       [](TTestKind& e) {
         e.parent_font = 1;
         SetFontRec(e.font, "Arial", 30, 1, 0xFF, 204);
       },
       [this](TTestKind& e) {
         const LOGFONTW lf = win_test::FontOf(e.window());
         EXPECT_EQ(std::wstring(lf.lfFaceName), L"Courier New");
         EXPECT_EQ(lf.lfHeight, -20);
         EXPECT_TRUE(lf.lfItalic);
         // LOGFONTW carries no colour, so the colour is covered by comparing the platform fonts.
         EXPECT_EQ(e.control()->font(), parent->font());
       }},
      {"a 40-character face name reaches the platform cut to 31",
       [](TTestKind& e) { e.font.font_name = std::string(40, 'q'); },
       [](TTestKind& e) {
         // lfFaceName has room for 32 characters including the terminating zero, which leaves 31
         // for the name.
         EXPECT_EQ(std::wstring(win_test::FontOf(e.window()).lfFaceName), std::wstring(31, L'q'));
       }},
      {"Russian charset", [](TTestKind& e) { e.font.charset = 204; },
       [](TTestKind& e) { EXPECT_EQ(win_test::FontOf(e.window()).lfCharSet, 204); }},
      {"enabled 0", [](TTestKind& e) { e.enabled = 0; },
       [](TTestKind& e) { EXPECT_FALSE(IsWindowEnabled(e.window())); }},
      {"visible 0 stays hidden", [](TTestKind& e) { e.visible = 0; },
       [](TTestKind& e) { EXPECT_EQ(e.control()->style() & WS_VISIBLE, 0u); }},
      {"visible 1 shows", [](TTestKind& e) { e.visible = 1; },
       [](TTestKind& e) { EXPECT_NE(e.control()->style() & WS_VISIBLE, 0u); }},
      {"flat adds style bit 0x8000", [](TTestKind& e) { e.flat = 1; },
       [](TTestKind& e) { EXPECT_NE(e.control()->style() & 0x8000, 0u); }},
      {"tab order 0: an edit is still a tab stop", [](TTestKind& e) { e.tab_order = 0; },
       [](TTestKind& e) { EXPECT_NE(e.control()->style() & WS_TABSTOP, 0u); }},
      {"tab order -1: no tab stop, no focus", [](TTestKind& e) { e.tab_order = -1; },
       [](TTestKind& e) {
         // The edit was created with WS_TABSTOP, so -1 has to take the bit away, not merely leave
         // it unset.
         EXPECT_EQ(e.control()->style() & WS_TABSTOP, 0u);
         EXPECT_FALSE(e.control()->Focus());
       }},
      {"back colour", [](TTestKind& e) { e.visible = 1, e.back_colour = 0xF0FBFF; },
       [](TTestKind& e) { EXPECT_EQ(win_test::PaintedBackground(e.window()), 0xF0FBFFu); }},
      {"a system back colour is resolved",
       [](TTestKind& e) { e.visible = 1, e.back_colour = clBtnFace; },
       [](TTestKind& e) {
         // The setting is a system colour constant and not an RGB value, so the painted pixel is
         // compared with what Windows reports for the button face.
         EXPECT_EQ(win_test::PaintedBackground(e.window()), GetSysColor(COLOR_BTNFACE));
       }},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, which would otherwise point at a line shared by the
    // whole table.
    SCOPED_TRACE(c.what);
    c.check(Edit(c.settings));
  }
}

TEST_F(WinElement, TabOrderOneMakesAStaticTheSecondTabStop) {
  TTestKind& edit = Edit();
  // The static is created with style 0, so the tab stop bit checked below can come from nowhere
  // but `tab_order`.
  TTestKind& label = Make(L"STATIC", 0, 0, [](TTestKind& e) { e.tab_order = 1; });
  EXPECT_NE(label.control()->style() & WS_TABSTOP, 0u);
  parent->ShowAndActivate();
  const std::vector<platform::TControl*> stops = parent->TabStops();
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0], edit.control());
  EXPECT_EQ(stops[1], label.control());
}

TEST_F(WinElement, TheLaterInitialisedOfTwoOverlappingSiblingsIsOnTop) {
  // Created in one order, initialised in the other: the Z order follows initialisation.
  auto first = std::make_unique<TTestKind>(parent.get(), L"STATIC", 0, 0);
  auto second = std::make_unique<TTestKind>(parent.get(), L"STATIC", 0, 0);
  // `second` gets its control first and `first` gets it last, so `first` is expected on top
  // although it was constructed earlier.
  for (TTestKind* e : {second.get(), first.get()}) {
    e->left = 10, e->top = 10, e->width = 100, e->height = 50;
    e->initialise();
  }
  parent->ShowAndActivate();
  // GW_CHILD returns the child at the top of the Z order.
  EXPECT_EQ(GetWindow(parent->handle(), GW_CHILD), first->window());
  // The controls both cover 10..110 by 10..60, so this point lies in the two of them and the upper
  // one is found.
  POINT inside{50, 30};
  EXPECT_EQ(ChildWindowFromPoint(parent->handle(), inside), first->window());
}

TEST_F(WinElement, KeysGoToTheParentElementFirstWhichMayClearThem) {
  class TParentKind : public TTestKind {
   public:
    using TTestKind::TTestKind;
    // The key comes by reference: writing 0 swallows it, so the inner element's own event does not
    // fire.
    void KeyDown(int& key) override {
      seen += "parent:" + std::to_string(key) + ";";
      if (key == 'X') key = 0;
    }
    std::string seen;
  };
  TParentKind outer(parent.get(), L"STATIC", 0, 0);
  outer.width = 200, outer.height = 100;
  outer.initialise();
  win_test::TRecorder recorder;
  auto make_inner = [&](std::uint8_t keys_to_parent) {
    // The inner edit sits on the outer element's control, so `outer` must have been initialised by
    // now.
    auto inner = std::make_unique<TTestKind>(outer.control(), L"EDIT", WS_TABSTOP, 0);
    inner->keys_to_parent = keys_to_parent;
    inner->initialise();
    inner->key_down = recorder.Input("inner:" + std::to_string(keys_to_parent));
    return inner;
  };
  auto to_parent = make_inner(1);
  auto alone = make_inner(0);
  // SetUp left dispatch off, and the recorder hears events only while it is on.
  SetDispatch(true);
  for (HWND w : {to_parent->window(), alone->window()})
    for (WPARAM key : {WPARAM{'A'}, WPARAM{'X'}}) SendMessageW(w, WM_KEYDOWN, key, 0);
  // 'A' is 65 and 'X' is 88. The parent sees both keys of `to_parent` and clears X, so `inner:1`
  // appears once. `alone` does not ask the parent, so it reports both keys itself and adds nothing
  // to `seen`.
  EXPECT_EQ(outer.seen, "parent:65;parent:88;");
  EXPECT_EQ(recorder.trace, "inner:1;inner:0;inner:0;");
}

TEST_F(WinElement, MousePointerCaptureAndHints) {
  TTestKind& e = Edit([](TTestKind& k) {
    k.cursor = 45;
    k.capture_mouse = 1;
    k.hint = "подсказка";
    k.hint_number = 7;
    k.hint_extra = "extra";
  });
  parent->ShowAndActivate();
  HWND w = e.window();

  // HTCLIENT says the pointer is over the client area, where the element's own cursor applies; 45
  // must give the system hand.
  SendMessageW(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));

  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), w);
  SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), nullptr);

  // A hint manager, when one is attached, hears of the control, its hint and the pointer.
  class TManager : public THintManager {
   public:
    // The calls append to one string, so their order is checked along with their arguments.
    void Register(platform::TControl&) override { trace += "register;"; }
    void SetHint(platform::TControl&, const std::string& hint) override {
      trace += "hint " + hint + ";";
    }
    void SetHintNumber(platform::TControl&, std::int32_t n, const std::string& extra) override {
      trace += "number " + std::to_string(n) + " " + extra + ";";
    }
    void PointerMoved(platform::TControl&, int x, int y) override {
      trace += "move " + std::to_string(x) + "," + std::to_string(y) + ";";
    }
    void PointerEntered(platform::TControl&) override { trace += "enter;"; }
    void PointerLeft(platform::TControl&) override { trace += "leave;"; }
    std::string trace;
  } manager;
  e.AttachHintManager(&manager);
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(6, 4));
  SendMessageW(w, WM_MOUSELEAVE, 0, 0);
  // The pointer's entry is reported once, before the first move; the second move adds no further
  // `enter`.
  EXPECT_EQ(manager.trace, "register;hint подсказка;number 7 extra;enter;move 3,4;move 6,4;leave;");
  // The manager is a local object while the element lives until TearDown, so it is detached before
  // it goes out of scope.
  e.AttachHintManager(nullptr);
  manager.trace.clear();
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(manager.trace, "");
}

TEST_F(WinElement, AnElementWhoseControlTheSystemDestroyedLeavesItAlone) {
  TTestKind& e = Edit();
  // Destroying the form's window makes Windows destroy its child windows too, behind the element's
  // back. The control object remains, but its handle must have become null.
  DestroyWindow(parent->handle());
  EXPECT_TRUE(e.control_destroyed());
  EXPECT_EQ(e.control()->handle(), nullptr);
  elements.clear();  // no second destruction
}

// The control goes from the screen with its element: where it stood, the parent's background is
// seen again at once, with nothing drawn anew but what the system marks for drawing.
TEST_F(WinElement, DestroyingTheElementHidesAndDestroysItsControl) {
  parent->SetBackColor(0xFFFFFF);
  TTestKind& e = Edit([](TTestKind& k) { k.visible = 1, k.back_colour = 0x0000FF; });
  // The handle is copied now because `e` refers to nothing once `elements` is cleared.
  const HWND window = e.window();
  RECT r{};
  GetWindowRect(window, &r);
  // The rectangle comes in screen coordinates; as two points it is mapped to the form's client
  // area, where the pixels are read.
  MapWindowPoints(nullptr, parent->handle(), reinterpret_cast<POINT*>(&r), 2);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  // An assertion that stops the test, because finding white afterwards proves nothing unless the
  // control's red (0x0000FF, red in the low byte) was there before.
  ASSERT_EQ(win_test::PaintedAt(parent->handle(), x, y), 0x0000FFu) << "the control is not seen";
  elements.clear();
  win_test::DrainMessages();
  EXPECT_FALSE(IsWindow(window));
  // The pixel is read directly: PaintedAt would redraw the whole form first and so hide a remnant
  // of the control.
  HDC dc = GetDC(parent->handle());
  EXPECT_EQ(GetPixel(dc, x, y), 0xFFFFFFu) << "the control is still seen where it stood";
  ReleaseDC(parent->handle(), dc);
}

}  // namespace
