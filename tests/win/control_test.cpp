// The control slice: THIWin's common settings applied by `initialise` to a real control, and the
// platform's control under it (hooks, observer, destroyed notice, tab sequence, notifications).
#include "elements/control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/message.h"
#include "platform/observer.h"
#include "platform/test_seams.h"
#include "tests/portable/doubles.h"
#include "tests/win/platform_windows.h"
#include "tests/win/win_support.h"

namespace {

// A visual element over a system control, as the simple kinds are.
class TTestKind : public THIWin {
 public:
  // Stores what the window needs but creates none, so control() has nothing to give until
  // initialise has run.
  TTestKind(platform::TControl* parent, const wchar_t* class_name, std::uint32_t style,
            std::uint32_t ex_style)
      : THIWin(parent), class_name_(class_name), style_(style), ex_style_(ex_style) {}
  // The control must exist before InitialiseCommon, which applies the element's fields to it. 121
  // by 21 is the kind's own size, and it remains wherever a setting leaves a dimension at 0.
  void initialise() override {
    SetControl(std::make_unique<platform::TSystemControl>(parent_control(), class_name_, style_,
                                                          ex_style_, 121, 21));
    InitialiseCommon();
  }
  HWND window() const { return control()->handle(); }

 private:
  // Kept as a pointer until initialise reads it, so the name must live that long; the tests pass
  // literals.
  const wchar_t* class_name_;
  std::uint32_t style_;
  std::uint32_t ex_style_;
};

// Gives each test a form with known client size and font and owns the elements made on it. Make
// fills in the common fields, lets the test change them, and then initialises, so a test's
// settings are in place before the control is created.
class WinElement : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    parent = std::make_unique<platform::TForm>(nullptr);
    parent->SetPosition(0, 0);
    // The docked case expects exactly this client area, 300 by 200, at 0,0.
    parent->SetClientSize(300, 200);
    // Differs from the elements' own Arial in face, height, style and colour, so a test can tell
    // whether a control took its parent's font or its own.
    platform::TFont font;
    font.SetName("Courier New");
    font.SetHeight(-20);
    font.SetStyle(2);
    font.SetColor(0x8000);
    parent->SetFont(font);
  }
  void TearDown() override {
    // The elements' controls are children of the form, so they go before it.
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
    // Held by pointer, so the references handed out stay good when the vector grows.
    elements.push_back(std::make_unique<TTestKind>(parent.get(), class_name, style, ex_style));
    TTestKind& e = *elements.back();
    e.left = 10;
    e.top = 20;
    SetFontRec(e.font, "Arial", 8, 0, 0, 1);
    // Runs after the defaults, so a test may override them, and before initialise, which puts the
    // fields into effect.
    if (settings) settings(e);
    e.initialise();
    return e;
  }

  std::unique_ptr<platform::TForm> parent;
  std::vector<std::unique_ptr<TTestKind>> elements;
};

TEST_F(WinElement, CommonSettingsReachTheControl) {
  const int dpi = platform::ScreenDpi();
  // The first function sets fields before the element is initialised; the second looks at the
  // control that came of it.
  struct Case {
    const char* what;
    std::function<void(TTestKind&)> settings;
    std::function<void(TTestKind&)> check;
  } cases[] = {
      {"position and size", [](TTestKind& e) { e.width = 80, e.height = 30; },
       [](TTestKind& e) {
         EXPECT_EQ(e.control()->left(), 10);
         EXPECT_EQ(e.control()->top(), 20);
         EXPECT_EQ(e.control()->width(), 80);
         EXPECT_EQ(e.control()->height(), 30);
       }},
      {"width 0 keeps the kind's width", [](TTestKind& e) { e.width = 0, e.height = 120; },
       [](TTestKind& e) {
         // 121 is the width TTestKind gives its control. The height was set, so 120 replaces the
         // kind's 21: the two dimensions are decided apart.
         EXPECT_EQ(e.control()->width(), 121);
         EXPECT_EQ(e.control()->height(), 120);
       }},
      {"a client edge, no border", [](TTestKind& e) { e.edge = client_edge; },
       [](TTestKind& e) {
         EXPECT_EQ(e.control()->style() & WS_BORDER, 0u);
         EXPECT_NE(e.control()->ex_style() & WS_EX_CLIENTEDGE, 0u);
       }},
      {"a thin border, no client edge", [](TTestKind& e) { e.edge = thin_border; },
       [](TTestKind& e) {
         // Edit creates its control with a client edge, so this setting has to take one border
         // away as well as add the other.
         EXPECT_NE(e.control()->style() & WS_BORDER, 0u);
         EXPECT_EQ(e.control()->ex_style() & WS_EX_CLIENTEDGE, 0u);
       }},
      {"the kind's own border", [](TTestKind& e) { e.edge = kind_border; },
       [](TTestKind& e) {
         // The same result as for the client edge, here because the styles the control was created
         // with are left as they are.
         EXPECT_EQ(e.control()->style() & WS_BORDER, 0u);
         EXPECT_NE(e.control()->ex_style() & WS_EX_CLIENTEDGE, 0u);
       }},
      {"docked at the client area, it fills the parent whatever the size says",
       [](TTestKind& e) { e.align = align_client, e.width = 50, e.height = 40; },
       [](TTestKind& e) {
         // Make's position of 10,20 gives way too, not just the size.
         EXPECT_EQ(e.control()->left(), 0);
         EXPECT_EQ(e.control()->top(), 0);
         EXPECT_EQ(e.control()->width(), 300);
         EXPECT_EQ(e.control()->height(), 200);
       }},
      {"font size 8 at the screen's dpi", [](TTestKind& e) { e.font.font_size = 8; },
       [dpi](TTestKind& e) {
         // Points to pixels, rounded to the nearest by adding half of 72: at 96 dpi (8 * 96 + 36)
         // / 72 is 804 / 72, or 11; at 120 dpi it is 996 / 72, or 13. The minus sign asks for
         // character height, not cell height.
         EXPECT_EQ(win_test::FontOf(e.window()).lfHeight, -((8 * dpi + 36) / 72));
         if (dpi == 96) {
           EXPECT_EQ(win_test::FontOf(e.window()).lfHeight, -11);
         }
         EXPECT_EQ(std::wstring(win_test::FontOf(e.window()).lfFaceName), L"Arial");
       }},
      {"font style 5: bold underlined", [](TTestKind& e) { e.font.font_style = 5; },
       [](TTestKind& e) {
         // 5 is 1 + 4, bold and underlined. The other two attributes are checked as well, so a
         // misplaced bit is noticed.
         const LOGFONTW lf = win_test::FontOf(e.window());
         EXPECT_EQ(lf.lfWeight, 700);
         EXPECT_TRUE(lf.lfUnderline);
         EXPECT_FALSE(lf.lfItalic);
         EXPECT_FALSE(lf.lfStrikeOut);
       }},
      {"font style 10: italic struck out", [](TTestKind& e) { e.font.font_style = 10; },
       [](TTestKind& e) {
         const LOGFONTW lf = win_test::FontOf(e.window());
         // Any weight below bold will do, since the exact regular weight is not what is tested. 10
         // is 2 + 8, italic and struck out.
         EXPECT_LT(lf.lfWeight, 700);
         EXPECT_TRUE(lf.lfItalic);
         EXPECT_TRUE(lf.lfStrikeOut);
         EXPECT_FALSE(lf.lfUnderline);
       }},
      {"parent font 1 ignores the own font, colour included",
       [](TTestKind& e) {
         e.parent_font = 1;
         // Every field differs from the parent's font, so a single one leaking through would show.
         SetFontRec(e.font, "Arial", 30, 1, 0xFF, 204);
       },
       [this](TTestKind& e) {
         const LOGFONTW lf = win_test::FontOf(e.window());
         EXPECT_EQ(std::wstring(lf.lfFaceName), L"Courier New");
         EXPECT_EQ(lf.lfHeight, -20);
         EXPECT_TRUE(lf.lfItalic);
         // Compares the platform's font objects, because the colour is no part of the LOGFONT read
         // from the window.
         EXPECT_EQ(e.control()->font(), parent->font());
       }},
      {"a 40-character face name reaches the platform cut to 31",
       [](TTestKind& e) { e.font.font_name = std::string(40, 'q'); },
       [](TTestKind& e) {
         // The system's face name field has room for 32 characters including the closing zero, so
         // 31 of the 40 remain.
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
         // Edit creates its control with WS_TABSTOP, so the bit must have been taken away, not
         // just never set.
         EXPECT_EQ(e.control()->style() & WS_TABSTOP, 0u);
         EXPECT_FALSE(e.control()->Focus());
       }},
      {"back colour", [](TTestKind& e) { e.visible = 1, e.back_colour = 0xF0FBFF; },
       [](TTestKind& e) { EXPECT_EQ(win_test::PaintedBackground(e.window()), 0xF0FBFFu); }},
      {"a system back colour is resolved",
       [](TTestKind& e) { e.visible = 1, e.back_colour = clBtnFace; },
       [](TTestKind& e) {
         // The expected colour is asked of the system at run time, as it depends on the user's
         // colour scheme.
         EXPECT_EQ(win_test::PaintedBackground(e.window()), GetSysColor(COLOR_BTNFACE));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The controls of earlier cases stay on the form until TearDown, one over another, so a check
    // should look at its own control and not at what the form shows as a whole.
    c.check(Edit(c.settings));
  }
}

TEST_F(WinElement, TabOrderOneMakesAStaticTheSecondTabStop) {
  TTestKind& edit = Edit();
  // A static has no tab stop by its kind; the positive order both gives it one and places it.
  // Orders count from 0, so 1 is the second place.
  TTestKind& label = Make(L"STATIC", 0, 0, [](TTestKind& e) { e.tab_order = 1; });
  EXPECT_NE(label.control()->style() & WS_TABSTOP, 0u);
  parent->ShowAndActivate();
  const std::vector<platform::TControl*> stops = parent->TabStops();
  // Stops the test when the count is wrong, since both places are read next.
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0], edit.control());
  EXPECT_EQ(stops[1], label.control());
}

TEST_F(WinElement, TheLaterInitialisedOfTwoOverlappingSiblingsIsOnTop) {
  // Created in one order, initialised in the other: the Z order follows initialisation.
  auto first = std::make_unique<TTestKind>(parent.get(), L"STATIC", 0, 0);
  auto second = std::make_unique<TTestKind>(parent.get(), L"STATIC", 0, 0);
  // The window comes into being in initialise, so the first element, initialised last, should lie
  // on top.
  for (TTestKind* e : {second.get(), first.get()}) {
    e->left = 10, e->top = 10, e->width = 100, e->height = 50;
    e->initialise();
  }
  parent->ShowAndActivate();
  // GW_CHILD answers the child at the top of the Z order.
  EXPECT_EQ(GetWindow(parent->handle(), GW_CHILD), first->window());
  // Both controls cover 10..110 by 10..60, so the point lies in each and the upper one must
  // answer.
  POINT inside{50, 30};
  EXPECT_EQ(ChildWindowFromPoint(parent->handle(), inside), first->window());
}

TEST_F(WinElement, KeysGoToTheParentElementFirstWhichMayClearThem) {
  class TParentKind : public TTestKind {
   public:
    using TTestKind::TTestKind;
    // The key comes by reference, and setting it to 0 swallows it: 'X' should then never reach the
    // child's own event, while 'A' passes on unchanged.
    void KeyDown(int& key) override {
      seen += "parent:" + std::to_string(key) + ";";
      if (key == 'X') key = 0;
    }
    std::string seen;
  };
  TParentKind outer(parent.get(), L"STATIC", 0, 0);
  outer.width = 200, outer.height = 100;
  outer.initialise();
  // Declared before the children that are linked to it, so it outlives them; the outer element,
  // declared earlier still, outlives its child controls.
  test_doubles::TRecorder recorder;
  auto make_inner = [&](std::uint8_t keys_to_parent) {
    auto inner = std::make_unique<TTestKind>(outer.control(), L"EDIT", WS_TABSTOP, 0);
    inner->keys_to_parent = keys_to_parent;
    inner->initialise();
    inner->key_down = recorder.Input("inner:" + std::to_string(keys_to_parent));
    return inner;
  };
  auto to_parent = make_inner(1);
  auto alone = make_inner(0);
  SetDispatch(true);
  for (HWND w : {to_parent->window(), alone->window()})
    for (WPARAM key : {WPARAM{'A'}, WPARAM{'X'}}) SendMessageW(w, WM_KEYDOWN, key, 0);
  // Two keys and not four: the child with keys_to_parent 0 never asks the parent. The codes are
  // those of 'A' and 'X'.
  EXPECT_EQ(outer.seen, "parent:65;parent:88;");
  // The first child hears 'A' alone, as its 'X' was cleared on the way; the second hears both.
  EXPECT_EQ(recorder.trace, "inner:1;inner:0;inner:0;");
}

TEST_F(WinElement, MousePointerCaptureAndHints) {
  TTestKind& e = Edit([](TTestKind& k) {
    k.cursor = hand_cursor;
    k.capture_mouse = 1;
    k.hint = "подсказка";
    k.hint_number = 7;
    k.hint_extra = "extra";
  });
  parent->ShowAndActivate();
  HWND w = e.window();

  // The system sends this message to have the cursor chosen. The low word of lparam says the
  // pointer is over the client area, where the control's own cursor applies.
  SendMessageW(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));

  // The capture is taken with the press and must be given back with the release, or later mouse
  // input would keep going to this control.
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), w);
  SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), nullptr);

  // A hint manager, when one is attached, hears of the control, its hint and the pointer.
  class TManager : public THintManager {
   public:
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
  // The manager comes after the element was initialised, yet it must still learn the control, the
  // hint and the number, and learn them before the pointer's first entry.
  e.AttachHintManager(&manager);
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  // A second move inside the control is a move and no new entry.
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(6, 4));
  SendMessageW(w, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(manager.trace, "register;hint подсказка;number 7 extra;enter;move 3,4;move 6,4;leave;");
  // The manager is a local object and the element lives on until TearDown, so it must be detached
  // before the test ends.
  e.AttachHintManager(nullptr);
  manager.trace.clear();
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(manager.trace, "");
}

TEST_F(WinElement, AnElementWhoseControlTheSystemDestroyedLeavesItAlone) {
  TTestKind& e = Edit();
  // Destroying the form's window takes the child windows with it, behind the back of the element,
  // which still owns its control object.
  DestroyWindow(parent->handle());
  EXPECT_TRUE(e.control_destroyed());
  EXPECT_EQ(e.control()->handle(), nullptr);
  elements.clear();  // no second destruction
}

// The control goes from the screen with its element: where it stood, the parent's background is
// seen again at once, with nothing drawn anew but what the system marks for drawing.
TEST_F(WinElement, DestroyingTheElementHidesAndDestroysItsControl) {
  parent->SetBackColor(0xFFFFFF);
  // Colours are written blue, green, red, so this is red on the parent's white.
  TTestKind& e = Edit([](TTestKind& k) { k.visible = 1, k.back_colour = 0x0000FF; });
  const HWND window = e.window();
  RECT r{};
  GetWindowRect(window, &r);
  // GetWindowRect answers in screen coordinates. The rectangle is mapped as two points into the
  // form's client area while the control still exists, because the place is needed after it has
  // gone.
  MapWindowPoints(nullptr, parent->handle(), reinterpret_cast<POINT*>(&r), 2);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  // Without this the last check would prove nothing: a control never seen leaves white behind as
  // well.
  ASSERT_EQ(win_test::PaintedAt(parent->handle(), x, y), 0x0000FFu) << "the control is not seen";
  elements.clear();
  // The form's repainting waits in the queue until the messages are handled.
  win_test::DrainMessages();
  EXPECT_FALSE(IsWindow(window));
  // Takes the pixel as it stands in the window, asking nobody to draw.
  HDC dc = GetDC(parent->handle());
  EXPECT_EQ(GetPixel(dc, x, y), 0xFFFFFFu) << "the control is still seen where it stood";
  ReleaseDC(parent->handle(), dc);
}

// The platform's half: hooks, the observer's typed calls, the destroyed notice, the tab sequence,
// a window the system refuses, and the notifications handed back to the control that sent them.

using platform::TControl;
using platform::TForm;
using platform::TSystemControl;
using win_test::PlatformWindows;

// A background's brush goes when another colour replaces it, and the last one with the control.
TEST_F(PlatformWindows, ABackgroundBrushReplacedOrLeftIsDeleted) {
  // Declared outside the block, so the handles can still be examined after the control has gone.
  HGDIOBJ first = nullptr, second = nullptr;
  {
    TSystemControl edit(form.get(), L"EDIT", WS_VISIBLE, 0, 50, 20);
    // The brush the parent answers for the child's background.
    const auto brush = [&] {
      HDC dc = GetDC(edit.handle());
      const auto answer = reinterpret_cast<HGDIOBJ>(
          SendMessageW(form->handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(edit.handle())));
      ReleaseDC(edit.handle(), dc);
      return answer;
    };
    edit.SetBackColor(0x0000FF);
    first = brush();
    edit.SetBackColor(0x00FF00);
    second = brush();
    // If the system had given the new brush the old one's handle value, the next two checks would
    // contradict each other, so the test stops here.
    ASSERT_NE(first, second);
    // GetObjectType answers 0 for a handle that names no object any more.
    EXPECT_EQ(GetObjectType(first), 0u) << "the brush replaced";
    EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
  }
  EXPECT_EQ(GetObjectType(second), 0u) << "the brush of a control gone";
}

// A child's window asks its parent for the child's colours; the parent hands the request back
// and the child answers with its own, whatever the parent's are.
TEST_F(PlatformWindows, AChildAnswersItsOwnColourRequests) {
  // Green and transparent, against the child's opaque red, so an answer given from the form's
  // settings would be recognised.
  form->SetBackColor(0x00FF00);
  form->SetTransparent(true);
  TSystemControl child(form.get(), L"STATIC", WS_VISIBLE, 0, 50, 20);
  child.SetBackColor(0x0000FF);
  platform::TFont font;
  font.SetColor(0xFF0000);
  child.SetFont(font);
  HDC dc = GetDC(child.handle());
  const auto ask = [&](UINT id, HWND asking) {
    return SendMessageW(form->handle(), id, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(asking));
  };
  // The same child is asked with all four requests: the colours belong to the control, not to the
  // message that asks.
  for (const UINT id : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORLISTBOX}) {
    SCOPED_TRACE(id);
    child.SetTransparent(false);
    // The previous round left the DC transparent, so it is set back, or the opaque check below
    // could not tell a request that leaves the mode alone from one that changes it.
    SetBkMode(dc, OPAQUE);
    LOGBRUSH brush{};
    GetObjectW(reinterpret_cast<HBRUSH>(ask(id, child.handle())), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, 0x0000FFu);
    EXPECT_EQ(GetBkColor(dc), 0x0000FFu);
    EXPECT_EQ(GetTextColor(dc), 0xFF0000u);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    child.SetTransparent(true);
    // The stock hollow brush paints nothing, so what lies behind stays visible.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(ask(id, child.handle())), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    // A window that is not ours gets the system's answer, not the (transparent) form's.
    EXPECT_NE(reinterpret_cast<HGDIOBJ>(ask(id, GetDesktopWindow())), GetStockObject(NULL_BRUSH));
  }
  ReleaseDC(child.handle(), dc);
}

TEST_F(PlatformWindows, LaterHooksRunFirstAndMayStopAMessage) {
  // Both hooks get this object through their untyped pointer. The flag lets the same second hook
  // pass the message on in one round and hold it back in the next.
  struct THookLog {
    std::string trace;
    bool stop_in_second = false;
  } log;
  auto first = [](void* target, platform::TMessage& m) {
    if (m.id == WM_USER + 1) static_cast<THookLog*>(target)->trace += "first;";
    return false;
  };
  auto second = [](void* target, platform::TMessage& m) {
    auto* l = static_cast<THookLog*>(target);
    // The form receives other messages too; anything but the test's own goes on untouched.
    if (m.id != WM_USER + 1) return false;
    l->trace += "second;";
    m.result = 42;
    return l->stop_in_second;
  };
  test_seams::AddMessageHook(*form, first, &log);
  test_seams::AddMessageHook(*form, second, &log);
  SendMessageW(form->handle(), WM_USER + 1, 0, 0);
  // Added last, run first; its false lets the message go on to the earlier hook.
  EXPECT_EQ(log.trace, "second;first;");
  log.trace.clear();
  log.stop_in_second = true;
  // True ends the chain, and the result the hook set, 42, becomes the answer to the sender.
  EXPECT_EQ(SendMessageW(form->handle(), WM_USER + 1, 0, 0), 42);
  EXPECT_EQ(log.trace, "second;");
}

// Writes each typed call it hears into a trace; a close request it keeps, a key it changes.
struct TTraceObserver : platform::TControlObserver {
  void OnMouseDown(int b, int x, int y) override { Add("down", b, x, y); }
  void OnMouseUp(int b, int x, int y) override { Add("up", b, x, y); }
  void OnDoubleClick(int b) override { trace += "double " + std::to_string(b) + ";"; }
  // -1 stands for "no button", and Add then leaves the number out.
  void OnMouseMove(int x, int y) override { Add("move", -1, x, y); }
  void OnPointerEntered() override { trace += "enter;"; }
  void OnPointerLeft() override { trace += "leave;"; }
  void OnWheel(int delta) override { trace += "wheel " + std::to_string(delta) + ";"; }
  void OnKeyDown(int& key) override { Key("keydown", key); }
  void OnKeyUp(int& key) override { Key("keyup", key); }
  void OnCharacter(int& key) override { Key("char", key); }
  void OnFocusGained() override { trace += "focus;"; }
  void OnFocusLost() override { trace += "unfocus;"; }
  void OnMoved() override { trace += "moved;"; }
  void OnSized() override { trace += "sized;"; }
  void OnShown() override { trace += "shown;"; }
  void OnActivated(bool active) override { trace += active ? "active;" : "inactive;"; }
  // True refuses the closing, and the form stays open.
  bool OnCloseRequest() override {
    trace += "close;";
    return keep_open;
  }
  void OnEndSession() override { trace += "end session;"; }
  void OnDestroyed() override { trace += "destroyed;"; }

  void Add(const char* what, int button, int x, int y) {
    trace += what;
    if (button >= 0) trace += " " + std::to_string(button);
    trace += " " + std::to_string(x) + "," + std::to_string(y) + ";";
  }
  void Key(const char* what, int& key) {
    // The key is written down as it came and changed afterwards, so the trace shows the original
    // code and the control gets the new one: 'a' becomes 'b', 'x' becomes nothing.
    trace += std::string(what) + " " + std::to_string(key) + ";";
    if (key == 'a') key = 'b';
    if (key == 'x') key = 0;
  }
  std::string trace;
  bool keep_open = false;
};

TEST_F(PlatformWindows, TheObserverHearsEachMessageAsItsTypedCall) {
  TTraceObserver observer;
  form->SetObserver(&observer);
  // The steps share one form and run in this order, and some rest on those before: the move to 8,9
  // enters, the one to 9,9 does not, and after the leaving the next enters again. Buttons count 0
  // left, 1 right, 2 middle; positions are signed.
  const struct {
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
    const char* heard;
  } steps[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), "down 0 3,4;"},
      // Left of and above the window, where a captured mouse may be.
      {WM_RBUTTONUP, 0, MAKELPARAM(-5, -7), "up 1 -5,-7;"},
      {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(1, 2), "down 2 1,2;"},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, 0, "double 0;"},
      {WM_MBUTTONDBLCLK, MK_MBUTTON, 0, "double 2;"},
      {WM_MOUSEMOVE, 0, MAKELPARAM(8, 9), "enter;move 8,9;"},  // entering comes once
      {WM_MOUSEMOVE, 0, MAKELPARAM(9, 9), "move 9,9;"},
      {WM_MOUSELEAVE, 0, 0, "leave;"},
      {WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), "enter;move 1,1;"},  // and again after leaving
      {WM_MOUSEWHEEL, MAKEWPARAM(0, -240), MAKELPARAM(50, 50), "wheel -240;"},
      {WM_KEYDOWN, VK_F5, 0, "keydown 116;"},
      {WM_KEYUP, VK_F5, 0, "keyup 116;"},
      {WM_CHAR, 'q', 0, "char 113;"},
      {WM_SETFOCUS, 0, 0, "focus;"},
      {WM_KILLFOCUS, 0, 0, "unfocus;"},
      {WM_MOVE, 0, MAKELPARAM(10, 10), "moved;"},
      {WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), "sized;"},
      {WM_SHOWWINDOW, TRUE, 0, "shown;"},
      {WM_SHOWWINDOW, FALSE, 0, ""},  // hiding is no showing
      {WM_ACTIVATE, WA_INACTIVE, 0, "inactive;"},
      {WM_ACTIVATE, WA_CLICKACTIVE, 0, "active;"},
      {WM_ENDSESSION, FALSE, 0, ""},  // the session goes on after all
      {WM_ENDSESSION, TRUE, 0, "end session;"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.id);
    observer.trace.clear();
    SendMessageW(form->handle(), step.id, step.wparam, step.lparam);
    EXPECT_EQ(observer.trace, step.heard);
  }

  // A close request the observer keeps leaves the form shown; one it lets go hides it.
  form->ShowAndActivate();
  observer.keep_open = true;
  observer.trace.clear();
  // The observer is asked once, and its answer alone decides whether the form is hidden.
  form->Close();
  EXPECT_EQ(observer.trace, "close;");
  EXPECT_TRUE(IsWindowVisible(form->handle()));
  observer.keep_open = false;
  form->Close();
  EXPECT_FALSE(IsWindowVisible(form->handle()));
}

TEST_F(PlatformWindows, TheControlReceivesTheKeyAsTheObserverLeavesIt) {
  TControl& edit = AddEdit(5);
  TTraceObserver observer;
  edit.SetObserver(&observer);
  for (WPARAM key : {WPARAM{'a'}, WPARAM{'x'}, WPARAM{'c'}})
    SendMessageW(edit.handle(), WM_CHAR, key, 0);
  // The codes as they arrived: the observer's changes concern what goes on to the control, not
  // what it was told.
  EXPECT_EQ(observer.trace, "char 97;char 120;char 99;");
  EXPECT_EQ(win_test::WindowText(edit.handle()), L"bc");  // 'a' changed, 'x' cleared
}

TEST_F(PlatformWindows, TheDestroyedNoticeComesOnceAndTheObjectLeavesTheWindowAlone) {
  TControl& edit = AddEdit(5);
  TTraceObserver observer;
  edit.SetObserver(&observer);
  // Kept aside, because the control forgets its handle when the window goes, and the lookup below
  // needs the old value.
  const HWND window = edit.handle();
  DestroyWindow(form->handle());  // the system takes the children with it
  EXPECT_EQ(observer.trace, "destroyed;");
  EXPECT_EQ(edit.handle(), nullptr);
  // The lookup must forget the window as well, since the system may give the same handle value to
  // another one.
  EXPECT_EQ(TControl::FromHandle(window), nullptr);
  children.clear();  // the object goes without touching a window again
  form.reset();
  // Unchanged: neither destructor gives the notice again.
  EXPECT_EQ(observer.trace, "destroyed;");
}

TEST_F(PlatformWindows, ANoFocusControlRefusesTheFocus) {
  form->ShowAndActivate();
  TControl& a = AddEdit(5);
  TControl& never = AddEdit(30);
  never.SetTabOrder(-1);
  // Shows that the form can give the focus at this moment; otherwise the refusal below might have
  // another cause.
  ASSERT_TRUE(a.Focus());
  EXPECT_FALSE(never.Focus());
  // Goes past the control's own Focus, so the refusal has to come from how it handles the focus
  // message.
  SetFocus(never.handle());  // even when asked directly
  EXPECT_NE(GetFocus(), never.handle());
  EXPECT_EQ(never.style() & WS_TABSTOP, 0u);
}

TEST_F(PlatformWindows, PositiveTabOrderTakesItsPlace) {
  TControl& a = AddEdit(5);
  TControl& b = AddEdit(30);
  TControl& c = AddEdit(55);
  // From a, b, c the last one moves to place 1, counted from 0, and b moves back: a, c, b.
  c.SetTabOrder(1);
  const std::vector<TControl*> expected = {&a, &c, &b};
  EXPECT_EQ(form->tab_sequence(), expected);
}

// A child control that records the notifications handed back to it.
class TNotifiedControl : public TSystemControl {
 public:
  explicit TNotifiedControl(TControl* parent)
      : TSystemControl(parent, L"STATIC", WS_VISIBLE, 0, 50, 20) {}
  std::string trace;

 protected:
  // Whatever is neither WM_COMMAND nor WM_NOTIFY is written as "draw;", so a further kind of
  // notification arriving here would show up under that name.
  bool HandleNotification(platform::TMessage& m) override {
    trace += m.id == WM_COMMAND ? "command;" : m.id == WM_NOTIFY ? "notify;" : "draw;";
    return true;
  }
};

TEST_F(PlatformWindows, NotificationsWithoutTheirRecordOrFromElsewhereReachNothing) {
  std::string seen;  // what reaches the form's hook
  // Returns false throughout, so it watches without stopping anything: what it sees can still be
  // handed on to the child. The wparam and lparam it writes show in which form a message arrived.
  test_seams::AddMessageHook(
      *form,
      [](void* target, platform::TMessage& m) {
        auto& s = *static_cast<std::string*>(target);
        if (m.id == WM_COMMAND) s += "command " + std::to_string(m.wparam) + ";";
        if (m.id == WM_NOTIFY) s += "notify;";
        if (m.id == WM_DRAWITEM) s += "draw;";
        if (m.id == WM_MEASUREITEM) s += "measure;";
        if (m.id == WM_COMPAREITEM) s += "compare;";
        if (m.id == WM_DELETEITEM) s += "delete;";
        if (m.id == WM_DPICHANGED) s += "dpi " + std::to_string(m.lparam) + ";";
        if (m.id == WM_GETDPISCALEDSIZE) s += "size at dpi;";
        return false;
      },
      &seen);
  TNotifiedControl child(form.get());
  HWND window = form->handle();

  // From our own child, on this thread: handed back to it.
  NMHDR header{child.handle(), 0, 0};
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_STATIC;
  item.hwndItem = child.handle();
  // STN_CLICKED is 0 and so is the id, hence "command 0;" in the form's trace.
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(0, STN_CLICKED),
               reinterpret_cast<LPARAM>(child.handle()));
  SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(child.trace, "command;notify;draw;");
  EXPECT_EQ(seen, "command 0;notify;draw;");

  // A menu's command has no sender window: it stays the form's.
  child.trace.clear(), seen.clear();
  // An lparam of 0 means no control sent the command; 7 is the menu entry's id.
  SendMessageW(window, WM_COMMAND, 7, 0);
  EXPECT_EQ(seen, "command 7;");
  EXPECT_EQ(child.trace, "");

  // From a window that is not ours: no control is told.
  seen.clear();
  // The desktop's window is valid but belongs to the system, so no control object answers to it.
  header.hwndFrom = GetDesktopWindow();
  item.hwndItem = GetDesktopWindow();
  SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  SendMessageW(window, WM_COMMAND, 0, reinterpret_cast<LPARAM>(GetDesktopWindow()));
  EXPECT_EQ(child.trace, "");
  EXPECT_EQ(seen, "notify;draw;command 0;");

  // Without their record, sent or posted, to the form and to the child: nothing sees them but
  // the form's scale change sent, which it takes without a record.
  seen.clear();
  // The lparam of these messages is an address or, if missing, 0, and following it unchecked would
  // read invalid memory.
  const UINT carrying_records[] = {WM_NOTIFY,     WM_DRAWITEM,   WM_MEASUREITEM,     WM_COMPAREITEM,
                                   WM_DELETEITEM, WM_DPICHANGED, WM_GETDPISCALEDSIZE};
  for (HWND to : {window, child.handle()}) {
    for (UINT id : carrying_records) {
      SCOPED_TRACE(id);
      // Each is answered with 0, to the form and to the child alike.
      EXPECT_EQ(SendMessageW(to, id, 0, 0), 0);
      PostMessageW(to, id, 0, 0);  // the system may refuse to post these at all
      win_test::DrainMessages();
    }
  }
  // One entry out of all those sent and posted: WM_DPICHANGED sent to the form. The same message
  // posted, or sent to the child, leaves no trace.
  EXPECT_EQ(seen, "dpi 0;");
  EXPECT_EQ(child.trace, "");

  // Posted, even with a record that would be good here, from this thread or another, and taken
  // by our loop or any other: a posted message is nobody's notification.
  seen.clear();
  // The records name our own child again, so it is the way of delivery and not a bad record that
  // must keep the messages out.
  header.hwndFrom = child.handle();
  item.hwndItem = child.handle();
  // The records are locals of the test, and the queue is emptied before they go out of scope.
  // 0x1234 is no valid address, so a handler that read it would fault.
  const auto post_all = [&] {
    for (HWND to : {window, child.handle()}) {
      PostMessageW(to, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
      PostMessageW(to, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
      for (UINT id : {UINT(WM_MEASUREITEM), UINT(WM_COMPAREITEM), UINT(WM_DELETEITEM),
                      UINT(WM_DPICHANGED), UINT(WM_GETDPISCALEDSIZE)})
        PostMessageW(to, id, 0, 0x1234);
    }
  };
  post_all();
  // The first batch is taken by the program's own loop, the second, from another thread, by the
  // plain drain.
  EXPECT_TRUE(test_seams::ProcessPendingMessages());
  std::thread poster(post_all);
  // Posting does not wait for the receiver, so the thread can be joined first, and by then its
  // messages are in the queue.
  poster.join();
  win_test::DrainMessages();
  EXPECT_EQ(seen, "");
  EXPECT_EQ(child.trace, "");

  // Sent from another thread, the record's address means nothing here (as from another
  // process): nothing reads it; the form's scale change comes without it.
  std::atomic<bool> done = false;
  // SendMessage from another thread blocks until this thread handles the message. Joining straight
  // away would leave both waiting for each other, so the loop below serves messages until the
  // sender is done.
  std::thread sender([&] {
    for (UINT id : carrying_records) SendMessageW(window, id, 0, 0x10);
    done = true;
  });
  while (!done) {
    // Wakes when a sent message is waiting. Setting the flag wakes nobody, so the wait ends after
    // 50 ms at the latest and the flag is looked at again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
    win_test::DrainMessages();
  }
  sender.join();
  // The sender passed 0x10, yet the hook, which prints the lparam, saw 0: the address was removed
  // before the hook ran. The other six messages did not reach it at all.
  EXPECT_EQ(seen, "dpi 0;");
}

}  // namespace
