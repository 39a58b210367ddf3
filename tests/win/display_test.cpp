// The display scale on real windows: lengths given at 96 dpi at another scale, a form that comes
// to a screen of another scale with its controls, fonts, fitted labels and menu pictures, and
// the whole program made on and moved to screens of other scales, on each version of Windows.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "calculator/help_forms.h"
#include "calculator/input_group.h"
#include "calculator/main_form.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menu.h"
#include "platform/test_seams.h"
#include "tests/win/win_support.h"

namespace {

TEST(PlatformScale, ALengthAt96DpiIsScaledAndRounded) {
  const struct {
    int length, dpi, scaled;
  } cases[] = {
      {400, 96, 400}, {310, 120, 388},  // 387.5 rounds up
      {5, 120, 6},    {7, 120, 9},     {1, 144, 2}, {327, 144, 491}, {16, 192, 32}, {0, 192, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " at " << c.dpi);
    EXPECT_EQ(platform::ScaledBy(c.length, c.dpi), c.scaled);
  }
}

// Where a window has a dpi of its own (Windows 10 1607 on, Wine too), the lookup of a screen's
// is not needed, and its library is not loaded for it.
TEST(PlatformScale, AScreensDpiIsLookedUpOnlyWhereAWindowHasNoneOfItsOwn) {
  const platform::TDpiSystem& system = test_seams::SystemDpi();
  ASSERT_NE(system.window_dpi, nullptr) << "Wine 8 has GetDpiForWindow";
  EXPECT_EQ(system.monitor_dpi, nullptr);
}

RECT InParent(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A form with two edits that meet, a label fitted to its text, a docked pane and a menu bar
// with a picture, brought to a screen of another scale as the system does it.
class ScaleChangeTest : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<platform::TForm>(nullptr);
    ASSERT_EQ(form->dpi(), 96) << "the tests' prefix runs at 96 dpi";
    platform::TFont font;
    font.SetSize(10);
    left_edit = std::make_unique<platform::TSystemControl>(form.get(), L"EDIT", 0, 0, 121, 21);
    left_edit->SetDesignBounds(10, 20, 100, 30);
    left_edit->SetFont(font);
    right_edit = std::make_unique<platform::TSystemControl>(form.get(), L"EDIT", 0, 0, 121, 21);
    right_edit->SetDesignBounds(110, 20, 45, 30);  // meets the left one at 96 dpi
    label =
        std::make_unique<platform::TLabel>(form.get(), platform::TLabelArgs{"Длина коллектора"});
    label->SetDesignBounds(15, 80, 0, 0);
    label->SetFont(font);
    label->FitToText();
    menu = std::make_unique<platform::TMenuBar>(*form);
    menu->SetEntries({"О программе"});
    picture = CreateBitmap(32, 32, 1, 32, nullptr);
    menu->SetPictures({picture});
  }
  void TearDown() override {
    menu.reset();
    DeleteObject(picture);
    win_test::ResetProgramState();
  }
  // What the system sends a window moved to a screen of `dpi`.
  void MoveToScreenOf(int dpi, RECT suggested) {
    SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  }
  static int Width(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.right - r.left;
  }
  static int PictureSize(TBitmapHandle picture) {
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    return info.bmWidth;
  }
  static LONG FontHeight(HWND window) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfHeight;
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<platform::TSystemControl> left_edit, right_edit;
  std::unique_ptr<platform::TLabel> label;
  std::unique_ptr<platform::TMenuBar> menu;
  HBITMAP picture = nullptr;
};

TEST_F(ScaleChangeTest, TheFormTakesTheSuggestedRectangleAndItsControlsTheNewScale) {
  const int label_width_96 = Width(label->handle());
  const RECT at_96 = InParent(left_edit->handle());
  const struct {
    int dpi;
    RECT suggested;
  } moves[] = {{144, {30, 40, 630, 490}}, {192, {50, 60, 850, 660}}, {96, {20, 30, 420, 330}}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.dpi);
    MoveToScreenOf(move.dpi, move.suggested);
    RECT shown{};
    GetWindowRect(form->handle(), &shown);
    EXPECT_TRUE(EqualRect(&shown, &move.suggested));
    const auto S = [&](int length) { return MulDiv(length, move.dpi, 96); };
    const RECT left = InParent(left_edit->handle()), right = InParent(right_edit->handle());
    EXPECT_EQ(left.left, S(10));
    EXPECT_EQ(left.top, S(20));
    EXPECT_EQ(left.right, S(110));
    EXPECT_EQ(left.bottom, S(50));
    EXPECT_EQ(right.left, left.right) << "controls that meet at 96 dpi meet at every scale";
    EXPECT_EQ(right.right, S(155));
    EXPECT_EQ(left_edit->dpi(), move.dpi);
    EXPECT_EQ(FontHeight(left_edit->handle()), platform::CharacterHeightAt(10, move.dpi));
    EXPECT_EQ(FontHeight(label->handle()), platform::CharacterHeightAt(10, move.dpi));
    // Fitted again in the font of the new scale: wider as the scale grows.
    EXPECT_EQ(InParent(label->handle()).left, S(15));
    if (move.dpi > 96) {
      EXPECT_GT(Width(label->handle()), label_width_96 * (move.dpi - 12) / 96);
    }
    EXPECT_EQ(PictureSize(menu->picture(0)), S(16));
    EXPECT_EQ(menu->look().dpi, move.dpi);
  }
  // Back at 96 dpi everything is as it was made.
  EXPECT_EQ(Width(label->handle()), label_width_96);
  const RECT back = InParent(left_edit->handle());
  EXPECT_TRUE(EqualRect(&back, &at_96));
}

}  // namespace

// The whole program at a scale that Wine never gives a window: the system's dpi functions stand
// in through the window layer's seam, so that a window's screen, the system's scale and the
// functions a version of Windows lacks are the test's.
namespace {

struct TScreens {
  UINT window = 96;   // what GetDpiForWindow answers
  UINT monitor = 96;  // what GetDpiForMonitor answers, for any screen
};
TScreens screens;
UINT WINAPI StandInWindowDpi(HWND) {
  return screens.window;
}
// The effective dpi is the one a screen is drawn at; the angular or the raw one is its size.
HRESULT WINAPI StandInMonitorDpi(HMONITOR, int kind, UINT* x, UINT* y) {
  EXPECT_EQ(kind, 0) << "a screen's effective dpi (MDT_EFFECTIVE_DPI)";
  *x = *y = kind == 0 ? screens.monitor : 72;
  return S_OK;
}
// Where and how large each top-level window was asked to be made.
std::vector<std::pair<HWND, RECT>> made;
LRESULT CALLBACK RecordMaking(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW& c = *reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
    if ((c.style & WS_CHILD) == 0)
      made.push_back({reinterpret_cast<HWND>(wparam), {c.x, c.y, c.x + c.cx, c.y + c.cy}});
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
// The messages a window procedure of this thread is answering now, the innermost last.
std::vector<std::pair<HWND, UINT>> answering;
LRESULT CALLBACK EnterAnswer(int code, WPARAM wparam, LPARAM lparam) {
  const auto& m = *reinterpret_cast<CWPSTRUCT*>(lparam);
  if (code == HC_ACTION) answering.push_back({m.hwnd, m.message});
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
LRESULT CALLBACK LeaveAnswer(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && !answering.empty()) answering.pop_back();
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
// Each window whose frame was asked to be scaled, with the message its procedure was answering.
std::vector<std::pair<HWND, UINT>> scaled_frames;
BOOL WINAPI RecordFrameScaling(HWND window) {
  UINT at = 0;
  for (auto it = answering.rbegin(); it != answering.rend() && at == 0; ++it)
    if (it->first == window) at = it->second;
  scaled_frames.push_back({window, at});
  return TRUE;
}
// Windows hands out awareness contexts of its own, which only its comparison tells to be one of
// the pseudo handles -1 to -5 (-2 the system's dpi, -3 per-monitor version 1, -4 version 2).
int thread_awareness = -4;
void* WINAPI StandInAwareness() {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(0x10 - thread_awareness));
}
BOOL WINAPI StandInSameAwareness(void* a, void* b) {
  const auto pseudo = [](void* context) {
    const auto value = reinterpret_cast<std::intptr_t>(context);
    return value > 0x10 ? 0x10 - value : value;
  };
  return pseudo(a) == pseudo(b);
}
// The frame, title bar and menu bar of a system signed in at 144 dpi: those of 96 dpi scaled, so
// that what the program takes as the frame of 96 dpi is known.
BOOL WINAPI FrameOfASystemAt144(RECT* r, DWORD style, BOOL menu, DWORD ex_style) {
  AdjustWindowRectExForDpi(r, style, menu, ex_style, 96);
  *r = {MulDiv(r->left, 144, 96), MulDiv(r->top, 144, 96), MulDiv(r->right, 144, 96),
        MulDiv(r->bottom, 144, 96)};
  return TRUE;
}

// The system's functions with the given ones standing in, for as long as it lives.
class TStandIn {
 public:
  TStandIn() : system_(test_seams::SystemDpi()) {}
  ~TStandIn() { test_seams::SetDpiSystem(nullptr); }
  platform::TDpiSystem& system() { return system_; }
  void Use() { test_seams::SetDpiSystem(&system_); }

 private:
  platform::TDpiSystem system_;
};

// One window of ours as it stands: its place in its parent (on the screen for a top-level one),
// its font's height and what its frame is made of.
struct TShot {
  HWND window;
  std::wstring kind;
  bool top_level;
  RECT place;
  LONG font_height;
  DWORD style, ex_style;
  bool menu;
  int align;
};

BOOL CALLBACK Collect(HWND window, LPARAM into) {
  if (platform::TControl::FromHandle(window) != nullptr)
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
  return TRUE;
}

// Every window of ours but the application's, each top-level one followed by those inside it.
std::vector<TShot> ShotOfProgram() {
  std::vector<HWND> tops;
  EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&tops));
  std::vector<TShot> shots;
  auto add = [&](HWND w) {
    wchar_t kind[64] = {};
    GetClassNameW(w, kind, 64);
    const bool top = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) == 0;
    RECT r{};
    GetWindowRect(w, &r);
    if (!top) MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    shots.push_back({w, kind, top, r, win_test::FontOf(w).lfHeight,
                     static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongW(w, GWL_EXSTYLE)),
                     top && GetMenu(w) != nullptr, platform::TControl::FromHandle(w)->align()});
  };
  for (HWND top : tops) {
    if (top == platform::Application()->handle()) continue;
    add(top);
    std::vector<HWND> inside;
    EnumChildWindows(top, &Collect, reinterpret_cast<LPARAM>(&inside));
    for (HWND w : inside) add(w);
  }
  return shots;
}

std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " +
         std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
}

// The frame, title bar and menu bar around a client area, as the system gives them at `dpi`.
SIZE FrameAt(const TShot& s, int dpi) {
  RECT r{};
  AdjustWindowRectExForDpi(&r, s.style, s.menu, s.ex_style, static_cast<UINT>(dpi));
  return {r.right - r.left, r.bottom - r.top};
}

// The font height of 96 dpi at `dpi`: a size in points taken at the other scale.
LONG FontHeightAt(LONG height_96, int dpi) {
  for (int points = 1; points < 100; ++points)
    if (platform::CharacterHeightAt(points, 96) == height_96)
      return platform::CharacterHeightAt(points, dpi);
  return height_96;
}

// What every window of `now` must be at `dpi`, given the same windows at 96 dpi: its place and
// its edges scaled (the size of a caption fitted to its text and of a docked pane aside), its
// font of the same size in points, a top-level window's client area that of 96 dpi scaled in the
// frame that `frame` gives (at `dpi`, or at the system's own scale where a version lacks the
// lookup for a dpi). Top-level windows listed in `left_at_96` stand as they did.
using TFrame = std::function<SIZE(const TShot&)>;
void ExpectScaled(const std::vector<TShot>& at_96, const std::vector<TShot>& now, int dpi,
                  const TFrame& frame_there, const std::vector<HWND>& left_at_96 = {}) {
  ASSERT_EQ(now.size(), at_96.size());
  const auto S = [dpi](int length) { return MulDiv(length, dpi, 96); };
  int scale = dpi;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const TShot &was = at_96[i], &is = now[i];
    if (was.top_level)
      scale =
          std::find(left_at_96.begin(), left_at_96.end(), is.window) == left_at_96.end() ? dpi : 96;
    SCOPED_TRACE(platform::ToCp1251(is.kind) + " " + std::to_string(i) + " at " +
                 std::to_string(scale));
    ASSERT_EQ(is.kind, was.kind);
    if (scale == 96) {
      EXPECT_EQ(Show(is.place), Show(was.place));
      EXPECT_EQ(is.font_height, was.font_height);
      continue;
    }
    RECT wanted{S(was.place.left), S(was.place.top), S(was.place.right), S(was.place.bottom)};
    if (was.top_level) {
      const SIZE frame_96 = FrameAt(was, 96), frame = frame_there(was);
      wanted.right = wanted.left + S(was.place.right - was.place.left - frame_96.cx) + frame.cx;
      wanted.bottom = wanted.top + S(was.place.bottom - was.place.top - frame_96.cy) + frame.cy;
    }
    const bool fitted = is.kind == L"Velmator.STATIC" || is.align != 0;
    if (fitted) {
      wanted.right = wanted.left + is.place.right - is.place.left;
      wanted.bottom = wanted.top + is.place.bottom - is.place.top;
    }
    EXPECT_EQ(Show(is.place), Show(wanted));
    EXPECT_EQ(is.font_height, FontHeightAt(was.font_height, dpi));
  }
}

// The menu bar's font and the category box's dropped entries, which follow the font.
void ExpectMenuAndEntriesAt(TClassMainForm_145E0FC& main, int dpi) {
  platform::TMenuBar& bar = main.menu->bar();
  EXPECT_EQ(bar.look().dpi, dpi);
  LOGFONTW lf{};
  GetObjectW(bar.look().font, sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, platform::CharacterHeightAt(4, dpi)) << "the menu's font";
  auto& input =
      *static_cast<TClassChildGroupBox_145E334*>(main.input_group_host->inner->inner_container);
  HWND box = input.category_box->control()->handle();
  // A box of the system's own in the same font: its entries are as high.
  HWND plain = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100,
                               GetParent(box), nullptr, nullptr, nullptr);
  SendMessageW(plain, WM_SETFONT, SendMessageW(box, WM_GETFONT, 0, 0), FALSE);
  EXPECT_EQ(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0), SendMessageW(plain, CB_GETITEMHEIGHT, 0, 0))
      << "the dropped entries follow the font";
  DestroyWindow(plain);
}

// The main window's among them: the one with the menu bar.
const TShot& MainOf(const std::vector<TShot>& shots) {
  return *std::find_if(shots.begin(), shots.end(), [](const TShot& s) { return s.menu; });
}

class ProgramScale : public testing::Test {
 protected:
  void TearDown() override {
    Close();
    test_seams::SetDpiSystem(nullptr);
  }
  void Build() {
    win_test::ResetProgramState();
    main = std::make_unique<TClassMainForm_145E0FC>();
  }
  void Close() {
    SetDispatch(false);
    platform::DestroyApplicationWindow();
    main.reset();
    win_test::ResetProgramState();
  }
  // The program as it is made at 96 dpi on the system's own functions.
  std::vector<TShot> At96() {
    test_seams::SetDpiSystem(nullptr);
    Build();
    std::vector<TShot> shot = ShotOfProgram();
    Close();
    return shot;
  }
  HWND MainHandle() const { return main->main_window.form().handle(); }

  std::unique_ptr<TClassMainForm_145E0FC> main;
};

// A window made on a screen whose scale is not the system's (the scale changed without signing
// out, or a second screen) is made at that scale, frame and all, on each version of Windows as
// far as it has the lookups.
TEST_F(ProgramScale, EachWindowIsMadeAtTheScaleOfItsScreen) {
  const std::vector<TShot> at_96 = At96();
  ASSERT_GT(at_96.size(), 20u);
  const struct {
    const char* system;
    bool window_lookup, monitor_lookup, frame_lookup;
    TScreens screens;
    int system_dpi;
    int made_at;
    bool made_once;  // made where and as large as it stays (the menu bar's room aside)
  } cases[] = {
      // Without shcore, which 10 does not need, a window's screen is known once it is made.
      {"10 1607 on, a screen of 144", true, false, true, {144, 0}, 96, 144, false},
      {"10 1607 on, a screen of 240", true, false, true, {240, 0}, 96, 240, false},
      {"10 1607 on, a screen of 120 under a system of 192",
       true,
       false,
       true,
       {120, 0},
       192,
       120,
       false},
      {"10 1607 on, a screen of the system's scale", true, false, true, {96, 0}, 96, 96, true},
      {"8.1 and 10 before 1607, a screen of 192", false, true, false, {0, 192}, 96, 192, true},
      // The frame of 96 dpi is taken as the system's own frame would be at 96.
      {"8.1 signed in at 144, a screen of 144", false, true, false, {0, 144}, 144, 144, true},
      {"7, a screen of 144 it cannot tell", false, false, false, {144, 144}, 96, 96, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    TStandIn stand_in;
    platform::TDpiSystem& system = stand_in.system();
    if (!c.window_lookup)
      system.window_dpi = nullptr;
    else
      system.window_dpi = &StandInWindowDpi;
    if (!c.monitor_lookup)
      system.monitor_dpi = nullptr;
    else
      system.monitor_dpi = &StandInMonitorDpi;
    if (!c.frame_lookup) system.adjust_for_dpi = nullptr;
    if (c.system_dpi == 144) system.adjust = &FrameOfASystemAt144;
    system.system_dpi = c.system_dpi;
    screens = c.screens;
    stand_in.Use();
    made.clear();
    HHOOK watch = SetWindowsHookExW(WH_CBT, &RecordMaking, nullptr, GetCurrentThreadId());
    Build();
    UnhookWindowsHookEx(watch);
    EXPECT_EQ(main->main_window.form().dpi(), c.made_at);
    for (const auto& [window, asked] : made) {
      RECT is{};
      GetWindowRect(window, &is);
      if (!c.made_once || window == platform::Application()->handle() ||
          platform::TControl::FromHandle(window) == nullptr)
        continue;
      SCOPED_TRACE(platform::ToCp1251(win_test::WindowText(window)));
      EXPECT_EQ(Show(asked).substr(0, Show(asked).find(')')),
                Show(is).substr(0, Show(is).find(')')))
          << "made where it stays";
      if (GetMenu(window) == nullptr) {
        EXPECT_EQ(Show(asked), Show(is)) << "made as large as it stays";
      }
    }
    ExpectScaled(at_96, ShotOfProgram(), c.made_at, [&](const TShot& s) {
      if (c.frame_lookup) return FrameAt(s, c.made_at);
      RECT r{};
      system.adjust(&r, s.style, s.menu, s.ex_style);
      return SIZE{r.right - r.left, r.bottom - r.top};
    });
    ExpectMenuAndEntriesAt(*main, c.made_at);
    // Wine draws its own frame: the client area tells only where the stand-in frame is its own.
    if (!c.frame_lookup && c.system_dpi == 96) {
      // The system draws the frame at its own scale: the client area is that of 96 dpi scaled.
      // The bar is laid out as when the window shows.
      DrawMenuBar(MainHandle());
      RECT client{};
      GetClientRect(MainHandle(), &client);
      const SIZE frame_96 = FrameAt(MainOf(at_96), 96);
      EXPECT_EQ(client.right, MulDiv(400 - frame_96.cx, c.made_at, 96));
      EXPECT_EQ(client.bottom, MulDiv(327 - frame_96.cy, c.made_at, 96));
    }
    Close();
  }
}

// On a move to a screen of another scale Windows asks for the size there and then brings the
// rectangle: the client area is that of 96 dpi scaled, and everything inside is made again at
// the new scale. The help windows stand on their own screens.
TEST_F(ProgramScale, AMoveToAScreenOfAnotherScaleGivesTheClientAreaOf96DpiScaled) {
  const std::vector<TShot> at_96 = At96();
  Build();
  std::vector<HWND> help_windows;
  for (const TShot& s : ShotOfProgram())
    if (s.top_level && s.window != MainHandle()) help_windows.push_back(s.window);
  const struct {
    int dpi;
    bool asked;  // Windows 10 1703 on asks for the size first; earlier ones only suggest one
  } moves[] = {{120, true}, {144, true},  {168, true},  {192, true}, {240, true},
               {96, true},  {144, false}, {240, false}, {96, false}};
  for (const auto& move : moves) {
    const int dpi = move.dpi;
    SCOPED_TRACE(testing::Message() << "to " << dpi << (move.asked ? ", asked" : ", not asked"));
    const SIZE frame_96 = FrameAt(MainOf(at_96), 96), frame = FrameAt(MainOf(at_96), dpi);
    const SIZE wanted{MulDiv(400 - frame_96.cx, dpi, 96) + frame.cx,
                      MulDiv(327 - frame_96.cy, dpi, 96) + frame.cy};
    RECT before{};
    GetWindowRect(MainHandle(), &before);
    const int scale_before = main->main_window.form().dpi();
    // The system's own guess: the size at the old scale, scaled.
    SIZE size{MulDiv(before.right - before.left, dpi, scale_before),
              MulDiv(before.bottom - before.top, dpi, scale_before)};
    if (move.asked) {
      EXPECT_TRUE(
          SendMessageW(MainHandle(), WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size)));
      EXPECT_EQ(size.cx, wanted.cx) << "the client area of 96 dpi scaled, in the frame there";
      EXPECT_EQ(size.cy, wanted.cy);
    }
    const int left = MulDiv(20, dpi, 96), top = MulDiv(105, dpi, 96);
    RECT suggested{left, top, left + size.cx, top + size.cy};
    SendMessageW(MainHandle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(main->main_window.form().dpi(), dpi);
    RECT now{};
    GetWindowRect(MainHandle(), &now);
    EXPECT_EQ(Show(now), Show({left, top, left + wanted.cx, top + wanted.cy}));
    ExpectScaled(
        at_96, ShotOfProgram(), dpi, [&](const TShot& s) { return FrameAt(s, dpi); }, help_windows);
    ExpectMenuAndEntriesAt(*main, dpi);
  }
}

// Fonts of a scale no window has any more are deleted, and the menu's pictures of a scale left:
// after any number of moves the program holds the fonts it held at the start.
TEST_F(ProgramScale, ScaleChangesBackToTheStartLeaveTheFontsOfTheStart) {
  const struct {
    const char* name;
    std::vector<int> scales;  // the main window's screens, in turn
    bool help_window_too;     // the about window is moved along
  } rounds[] = {
      {"to 144 and back", {144, 96}, false},
      {"through every scale and back, five times",
       {120, 144, 168, 192, 240, 96,  120, 144, 168, 192, 240, 96,  120, 144, 168,
        192, 240, 96,  120, 144, 168, 192, 240, 96,  120, 144, 168, 192, 240, 96},
       false},
      {"with a help window on a screen of its own", {192, 240, 96}, true},
  };
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.name);
    Build();
    std::vector<HWND> windows{MainHandle()};
    if (round.help_window_too) {
      const std::vector<TShot> shot = ShotOfProgram();
      for (const TShot& s : shot)
        if (s.top_level && s.window != MainHandle()) windows.push_back(s.window);
    }
    const std::size_t fonts = test_seams::SharedFontCount();
    const DWORD objects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    std::vector<HGDIOBJ> left_behind, pictures_left{main->menu->bar().picture(0)};
    for (int dpi : round.scales) {
      for (HWND window : windows) {
        RECT r{};
        GetWindowRect(window, &r);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
      }
      if (dpi != 96)
        for (const TShot& s : ShotOfProgram())
          left_behind.push_back(
              reinterpret_cast<HGDIOBJ>(SendMessageW(s.window, WM_GETFONT, 0, 0)));
      left_behind.push_back(main->menu->bar().look().font);
      pictures_left.push_back(main->menu->bar().picture(0));
    }
    EXPECT_EQ(test_seams::SharedFontCount(), fonts);
    // Wine counts no objects; Windows does.
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objects);
    std::size_t alive = 0;
    for (const TShot& s : ShotOfProgram()) alive += SendMessageW(s.window, WM_GETFONT, 0, 0) != 0;
    for (HGDIOBJ font : left_behind) {
      bool now_used = font == main->menu->bar().look().font;
      for (const TShot& s : ShotOfProgram())
        now_used |= reinterpret_cast<HGDIOBJ>(SendMessageW(s.window, WM_GETFONT, 0, 0)) == font;
      if (!now_used && font != nullptr) {
        EXPECT_EQ(GetObjectType(font), 0u) << "a font left behind";
      }
    }
    EXPECT_GT(alive, 10u);
    // The menu's pictures are made again at each scale, and those made before go.
    pictures_left.pop_back();
    for (HGDIOBJ picture : pictures_left) EXPECT_EQ(GetObjectType(picture), 0u) << "a picture";
    EXPECT_EQ(GetObjectType(main->menu->bar().picture(0)), static_cast<DWORD>(OBJ_BITMAP));
    Close();
  }
}

// Under per-monitor awareness version 1 (Windows 10 1607, as the manifest gives it) the system
// scales no frame, title bar or menu bar unless each top-level window asks for it as it is
// made: at WM_NCCREATE, before the frame is laid out.
TEST_F(ProgramScale, UnderVersion1EachTopLevelWindowAsksForItsFrameToBeScaled) {
  const struct {
    const char* awareness;
    int thread_awareness;
    bool function;
    bool asked;
  } cases[] = {
      {"per-monitor version 1", -3, true, true},
      {"per-monitor version 2, which scales the frame itself", -4, true, false},
      {"the system's dpi", -2, true, false},
      {"version 1 on a system without the function", -3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awareness);
    TStandIn stand_in;
    stand_in.system().thread_awareness = &StandInAwareness;
    stand_in.system().same_awareness = &StandInSameAwareness;
    stand_in.system().scale_non_client = c.function ? &RecordFrameScaling : nullptr;
    thread_awareness = c.thread_awareness;
    stand_in.Use();
    scaled_frames.clear();
    HHOOK enter = SetWindowsHookExW(WH_CALLWNDPROC, &EnterAnswer, nullptr, GetCurrentThreadId());
    HHOOK leave = SetWindowsHookExW(WH_CALLWNDPROCRET, &LeaveAnswer, nullptr, GetCurrentThreadId());
    Build();
    UnhookWindowsHookEx(enter);
    UnhookWindowsHookEx(leave);
    answering.clear();
    std::vector<std::pair<HWND, UINT>> tops;
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&windows));
    ASSERT_GE(windows.size(), 4u) << "the application window, the main window, two help windows";
    for (HWND w : windows) tops.push_back({w, WM_NCCREATE});
    std::sort(tops.begin(), tops.end());
    std::sort(scaled_frames.begin(), scaled_frames.end());
    if (c.asked)
      EXPECT_EQ(scaled_frames, tops) << "each top-level window at its WM_NCCREATE, none inside one";
    else
      EXPECT_TRUE(scaled_frames.empty());
    Close();
  }
}

}  // namespace

// A top-level window at a new scale as a user leaves it: sized by hand, maximised, minimised,
// hidden; a scale change from another thread; the caption's icons.
namespace {

platform::TForm& AboutWindow(TClassMainForm_145E0FC& main) {
  return static_cast<THelpForm*>(main.about_host->inner->inner_container)->window.form();
}

// A window's outer size width x height at 96 dpi at `dpi`: its client area scaled, in the frame
// of `dpi`.
SIZE SizedAt(HWND window, int width, int height, int dpi) {
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  const BOOL menu = GetMenu(window) != nullptr;
  RECT at_96{}, there{};
  AdjustWindowRectExForDpi(&at_96, style, menu, ex_style, 96);
  AdjustWindowRectExForDpi(&there, style, menu, ex_style, static_cast<UINT>(dpi));
  return {MulDiv(width - (at_96.right - at_96.left), dpi, 96) + there.right - there.left,
          MulDiv(height - (at_96.bottom - at_96.top), dpi, 96) + there.bottom - there.top};
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT NormalPlace(HWND window) {
  WINDOWPLACEMENT place{};
  place.length = sizeof place;
  GetWindowPlacement(window, &place);
  return place.rcNormalPosition;
}

// The program made and taken down as the scale tests do, for the cases of a user's window.
class UserWindowScale : public ProgramScale {};

// A help window keeps what the user made of it: its size, scaled, and its maximised or minimised
// state, with the restored place sized for the new scale. Windows 10 1703 on asks for the size
// first; 1607 only suggests the old one scaled.
TEST_F(UserWindowScale, AHelpWindowKeepsTheSizeAndTheStateTheUserGaveIt) {
  const struct {
    const char* state;
    int show;
    bool asked;
  } cases[] = {
      {"sized by hand", SW_SHOWNORMAL, true},   {"sized by hand, not asked", SW_SHOWNORMAL, false},
      {"maximised", SW_SHOWMAXIMIZED, true},    {"maximised, not asked", SW_SHOWMAXIMIZED, false},
      {"minimised", SW_SHOWMINNOACTIVE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Build();
    platform::TForm& help = AboutWindow(*main);
    const HWND window = help.handle();
    help.ShowAndActivate();
    SetWindowPos(window, nullptr, 40, 50, 700, 550, SWP_NOZORDER);  // as the user sized it
    ShowWindow(window, c.show);
    const SIZE wanted = SizedAt(window, 700, 550, 144);
    const RECT before = WindowRect(window);
    const bool restored = c.show == SW_SHOWNORMAL;
    // The system's own guess: the size at the old scale, scaled.
    SIZE size{MulDiv(before.right - before.left, 144, 96),
              MulDiv(before.bottom - before.top, 144, 96)};
    if (c.asked) {
      const LRESULT answered =
          SendMessageW(window, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<LPARAM>(&size));
      if (restored) {
        EXPECT_TRUE(answered);
        EXPECT_EQ(size.cx, wanted.cx) << "its client area scaled, in the frame there";
        EXPECT_EQ(size.cy, wanted.cy);
      } else {
        EXPECT_FALSE(answered) << "a maximised window's size is the system's";
      }
    }
    RECT suggested{60, 75, 60 + size.cx, 75 + size.cy};
    if (!restored)
      suggested = {before.left + 7, before.top + 9, before.right + 7, before.bottom + 9};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(help.dpi(), 144);
    // Where a minimised window stands is the system's.
    if (c.show != SW_SHOWMINNOACTIVE) {
      EXPECT_EQ(Show(WindowRect(window)), Show(suggested));
    }
    EXPECT_EQ(IsZoomed(window) != FALSE, c.show == SW_SHOWMAXIMIZED);
    EXPECT_EQ(IsIconic(window) != FALSE, c.show == SW_SHOWMINNOACTIVE);
    if (!restored) {
      const RECT normal = NormalPlace(window);
      EXPECT_EQ(normal.right - normal.left, wanted.cx) << "the restored size, scaled";
      EXPECT_EQ(normal.bottom - normal.top, wanted.cy);
      ShowWindow(window, SW_RESTORE);
      const RECT back = WindowRect(window);
      EXPECT_EQ(back.right - back.left, wanted.cx) << "restored";
    }
    Close();
  }
}

// What another thread sends, another process may have sent: the record's address may mean
// nothing here, or its rectangle be forged. The window takes its own scale, in its place, and the
// record is never read (it lies in a guarded page that tells a reading). From this thread the
// system's rectangle is taken.
std::atomic<bool> record_read = false;
LONG CALLBACK SeeGuardedRead(EXCEPTION_POINTERS* e) {
  if (e->ExceptionRecord->ExceptionCode != STATUS_GUARD_PAGE_VIOLATION)
    return EXCEPTION_CONTINUE_SEARCH;
  record_read = true;
  return EXCEPTION_CONTINUE_EXECUTION;  // the page is open once the guard has told
}
UINT screen_dpi = 96;  // what GetDpiForWindow answers for every window
UINT WINAPI ScreenDpiOfAnyWindow(HWND) {
  return screen_dpi;
}

TEST_F(UserWindowScale, AScaleChangeFromAnotherThreadIsTakenWithoutItsRecord) {
  TStandIn stand_in;
  stand_in.system().window_dpi = &ScreenDpiOfAnyWindow;
  screen_dpi = 144;
  stand_in.Use();
  Build();
  platform::TForm& form = main->main_window.form();
  const HWND window = form.handle();
  const RECT before = WindowRect(window);
  ASSERT_EQ(form.dpi(), 144);
  // The message says 192, with a rectangle far away.
  auto* page = static_cast<RECT*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(page, nullptr);
  *page = {5000, 5000, 5010, 5010};
  DWORD was = 0;
  PVOID watch = AddVectoredExceptionHandler(1, &SeeGuardedRead);
  // The screen changed to 120; then the same again.
  screen_dpi = 120;
  for (const char* sent : {"a new scale", "the same scale again"}) {
    SCOPED_TRACE(sent);
    VirtualProtect(page, 4096, PAGE_READWRITE | PAGE_GUARD, &was);
    record_read = false;
    std::atomic<bool> done = false;
    std::thread sender([&] {
      SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(page));
      done = true;
    });
    while (!done) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
      win_test::DrainMessages();
    }
    sender.join();
    EXPECT_FALSE(record_read) << "the record was read";
    EXPECT_EQ(form.dpi(), 120) << "the window's own scale";
    const SIZE wanted = SizedAt(window, 400, 327, 120);
    EXPECT_EQ(Show(WindowRect(window)),
              Show({before.left, before.top, before.left + wanted.cx, before.top + wanted.cy}))
        << "in its place, at its size there";
  }
  RemoveVectoredExceptionHandler(watch);
  VirtualProtect(page, 4096, PAGE_READWRITE, &was);
  VirtualFree(page, 0, MEM_RELEASE);
  // From this thread, what the system sends: its rectangle and its scale.
  const SIZE at_192 = SizedAt(window, 400, 327, 192);
  RECT suggested{30, 40, 30 + at_192.cx, 40 + at_192.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form.dpi(), 192);
  EXPECT_EQ(Show(WindowRect(window)), Show(suggested));
}

// Hidden, a window gets no scale change: it compares its screen's scale with its own as it shows,
// and takes the new one first, in its place.
TEST_F(UserWindowScale, AWindowHiddenWhileItsScreenChangedScaleShowsAtTheNewOne) {
  TStandIn stand_in;
  stand_in.system().window_dpi = &ScreenDpiOfAnyWindow;
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised, then closed" : "never shown");
    screen_dpi = 96;
    stand_in.Use();
    Build();
    platform::TForm& help = AboutWindow(*main);
    const HWND window = help.handle();
    if (maximised) {
      help.ShowAndActivate();
      ShowWindow(window, SW_SHOWMAXIMIZED);
      help.Close();  // a help window closed hides
    }
    ASSERT_FALSE(IsWindowVisible(window));
    const RECT before = maximised ? NormalPlace(window) : WindowRect(window);
    screen_dpi = 168;
    help.ShowAndActivate();
    EXPECT_EQ(help.dpi(), 168);
    const SIZE wanted =
        SizedAt(window, before.right - before.left, before.bottom - before.top, 168);
    const RECT now = maximised ? NormalPlace(window) : WindowRect(window);
    EXPECT_EQ(Show(now),
              Show({before.left, before.top, before.left + wanted.cx, before.top + wanted.cy}))
        << "in its place, its size scaled";
    EXPECT_EQ(IsZoomed(window) != FALSE, maximised);
    HWND pane = GetWindow(window, GW_CHILD);
    EXPECT_EQ(win_test::FontOf(pane).lfHeight, platform::CharacterHeightAt(8, 168));
    Close();
  }
}

// The caption's icons at the sizes the system gives for the window's dpi (the large one the
// picture itself where that is its size), made again at a new scale; those made before go.
std::vector<UINT> metrics_asked_at;
int WINAPI StandInMetric(int metric, UINT dpi) {
  metrics_asked_at.push_back(dpi);
  return MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi), 96);
}
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {0, 0};
  BITMAP picture{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof picture, &picture);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {picture.bmWidth, picture.bmHeight};
}
std::string Sizes(HWND window) {
  const auto icon = [&](WPARAM which) {
    const SIZE s = IconSize(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0)));
    return std::to_string(s.cx) + " x " + std::to_string(s.cy);
  };
  return "large " + icon(ICON_BIG) + ", small " + icon(ICON_SMALL);
}

// An icon drawn on white at `size`, as the caption draws one: its pixels.
std::vector<std::uint32_t> PixelsOf(HICON icon, int size) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ was = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, size, size, WHITENESS);
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + size * size);
  SelectObject(dc, was);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST_F(UserWindowScale, TheCaptionsIconsAreMadeAtTheSizesOfTheWindowsScale) {
  TStandIn stand_in;
  stand_in.system().metric_for_dpi = &StandInMetric;
  stand_in.Use();
  Build();
  platform::TForm& form = main->main_window.form();
  const HWND window = form.handle();
  metrics_asked_at.clear();
  form.ShowAndActivate();
  EXPECT_EQ(Sizes(window), "large 32 x 32, small 16 x 16");
  EXPECT_EQ(metrics_asked_at, (std::vector<UINT>{96, 96}));
  const auto small_at_96 = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  const auto picture = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  // A made icon looks as the picture stretched to its size does (a copy made from the resource
  // came out in false colours under Wine).
  EXPECT_EQ(PixelsOf(small_at_96, 16), PixelsOf(picture, 16));
  RECT r = WindowRect(window);
  for (int dpi : {144, 192}) {
    SCOPED_TRACE(dpi);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
    const std::string wanted = "large " + std::to_string(dpi / 3) + " x " +
                               std::to_string(dpi / 3) + ", small " + std::to_string(dpi / 6) +
                               " x " + std::to_string(dpi / 6);
    EXPECT_EQ(Sizes(window), wanted);
    EXPECT_EQ(metrics_asked_at.back(), static_cast<UINT>(dpi));
    for (const WPARAM which : {ICON_BIG, ICON_SMALL}) {
      const int size = dpi / (which == ICON_BIG ? 3 : 6);
      const auto made = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
      EXPECT_EQ(PixelsOf(made, size), PixelsOf(picture, size))
          << (which == ICON_BIG ? "large" : "small");
    }
  }
  ICONINFO info{};
  EXPECT_FALSE(GetIconInfo(small_at_96, &info)) << "the small icon of 96 dpi is left";
  // A help window takes the main window's picture at its own scale.
  platform::TForm& help = AboutWindow(*main);
  help.ShowAndActivate();
  EXPECT_EQ(Sizes(help.handle()), "large 32 x 32, small 16 x 16");
}

}  // namespace
