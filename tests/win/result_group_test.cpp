// The result group in a host on a form: the length road with its colouring, the diameter
// slider's keys, the disabled length slider.
#include <gtest/gtest.h>

// clang-format off
#include "calculator/result_group.h"
#include "network/globalvar.h"
#include "platform/form.h"
#include "platform/win32.h"
#include "tests/portable/doubles.h"
#include "tests/win/win_support.h"
#include <commctrl.h>
#include <richedit.h>
// clang-format on

#include <memory>
#include <string>

namespace {

// Line `line` of a rich edit read as one run: its text, and the colour, weight and size of it.
struct TRun {
  std::string text;
  COLORREF colour;
  bool bold;
  // Whole points: the control gives the height in twips, twenty to the point, so 360 reads as 18
  // and a fraction is cut off.
  int points;
};
// Turns the line number into a character index first, since the length and range messages count
// from the start of the whole text. One format is returned for the line, so it describes the line
// properly only where the line is uniform.
TRun RunOfLine(HWND window, int line) {
  const auto start = SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  const auto length = SendMessageW(window, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // Room for 31 characters and the terminator the control writes; lines read here must be no
  // longer than that.
  wchar_t text[32] = {};
  TEXTRANGEW range{{static_cast<LONG>(start), static_cast<LONG>(start + length)}, text};
  SendMessageW(window, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  // The format query below answers for the selection, so the line has to be selected first.
  SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(start), start + length);
  CHARFORMAT2W f{};
  f.cbSize = sizeof f;
  SendMessageW(window, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
  // With the automatic colour flag set, crTextColor does not hold the colour drawn, so the
  // system's window text colour is taken instead.
  return {platform::ToCp1251(text),
          (f.dwEffects & CFE_AUTOCOLOR) != 0 ? GetSysColor(COLOR_WINDOWTEXT) : f.crTextColor,
          (f.dwEffects & CFE_BOLD) != 0, static_cast<int>(f.yHeight / 20)};
}

class ResultGroup : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    CreateVariableRegistry();
    form = win_test::WhiteForm(false);
    // These names tie the fixture's variables to the values the group works with, so a test can
    // supply a length and read back what the group stored.
    length.SetName("Длина коллектора");
    diameter.SetName("Диаметр коллектора");
    // Built as the main container builds it: dispatch off, then the factory last.
    host = std::make_unique<THIMultiElement>(form.get());
    host->SetCreateOnDemand(0);
    // The counts come before the links, because outputs[0] and outputs[1] are assigned just below.
    host->SetOutputCount(2);
    host->SetDataInputCount(1);
    host->outputs[0] = recorder.Input("exit 0");
    host->outputs[1] = recorder.Input("exit 1");
    host->SetFactory(&MakeSubNetwork<TClassChildGroupBox_14987AC>);
    // The inner container exists only once the factory has been set; the pointer is borrowed from
    // the host.
    group = static_cast<TClassChildGroupBox_14987AC*>(host->inner->inner_container);
    form->SetVisible(true);
    // Dispatch comes on only after the build, so that later events reach the recorder.
    SetDispatch(true);
  }
  void TearDown() override {
    // The host goes before the form its controls were built on, and the registry is freed last.
    host.reset();
    form.reset();
    win_test::ResetProgramState();
    FreeVariableRegistry();
  }
  // Entry 1 with the length `l` in "Длина коллектора".
  void ShowLength(double l) {
    TData v;
    SetReal(v, l);
    length.StoreValue(v);
    // The event carries no value: the length reaches the group through the variable alone.
    FireNull(Link<&THIMultiElement::Input>(*host, 1));
  }
  HWND display() const { return group->length_display->control()->handle(); }
  HWND length_window() const { return group->length_slider->control()->handle(); }
  HWND diameter_window() const { return group->diameter_slider->control()->handle(); }
  static int Position(HWND slider) {
    return static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
  }
  TData Held(THIGlobalVar& variable) {
    TData v;
    variable.Value(v, 0);
    return v;
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<THIMultiElement> host;
  TClassChildGroupBox_14987AC* group = nullptr;
  THIGlobalVar length, diameter;
  test_doubles::TRecorder recorder;
};

// The display starts at "0" although the length slider already stands at 20; the two agree only
// after entry 1 has fired.
TEST_F(ResultGroup, BuiltWithItsInitialState) {
  EXPECT_EQ(Position(length_window()), 20);
  EXPECT_EQ(Position(diameter_window()), 200);
  EXPECT_EQ(win_test::WindowText(group->diameter_digits->control()->handle()), L"200");
  EXPECT_EQ(win_test::WindowText(group->group_box->control()->handle()), L"Расчетные данные");
  EXPECT_FALSE(IsWindowEnabled(length_window()));
  const TRun shown = RunOfLine(display(), 0);
  EXPECT_EQ(shown.text, "0");
  EXPECT_TRUE(shown.bold);
  EXPECT_EQ(SendMessageW(display(), EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(AsText(Held(diameter)), "200");
  EXPECT_EQ(recorder.trace, "");  // building sends nothing
  // The length the group holds from its build, 20, is what entry 1 shows when no calculation
  // has stored one yet.
  FireNull(Link<&THIMultiElement::Input>(*host, 1));
  const TRun first = RunOfLine(display(), 0);
  EXPECT_EQ(first.text, "20");
  EXPECT_EQ(first.colour, 0u);
  EXPECT_EQ(RunOfLine(display(), 1).text, "20");
  EXPECT_EQ(Position(length_window()), 20);
}

TEST_F(ResultGroup, LengthRoadShowsTheRoundedLengthColoured) {
  // The length is rounded with ties to even, then held within 1 to 100, and the shown number
  // decides the colour: 99.4 gives 99 in black, 99.5 gives 100 in red. 0.4 rounds to 0 and is
  // raised to 1. A COLORREF keeps red in its low byte, so 255 is pure red.
  struct Case {
    double length;
    int shown;
    COLORREF colour;
  } cases[] = {
      {58.3568, 58, 0}, {99.72, 100, 255},  {98.43, 98, 0},    {0.0, 1, 0},
      {0.4, 1, 0},      {99.4, 99, 0},      {100.5, 100, 255}, {2.5, 2, 0},  // ties to even
      {3.5, 4, 0},      {4.5e10, 100, 255},  // no wrap to a small or negative position
      {3e9, 100, 255},                       // would wrap to a negative number
      {99.5, 100, 255},                      // the first length shown red
      {58.3568, 58, 0},                      // black again after red
  };
  // One group serves all the cases in turn, so each also checks that nothing of the previous
  // length or colour remains.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ShowLength(c.length);
    const std::string digits = std::to_string(c.shown);
    const TRun first = RunOfLine(display(), 0);
    EXPECT_EQ(first.text, digits);
    EXPECT_EQ(first.colour, c.colour);
    EXPECT_FALSE(first.bold);
    EXPECT_EQ(first.points, 18);
    const TRun second = RunOfLine(display(), 1);  // unseen, in the display's own font
    EXPECT_EQ(second.text, digits);
    EXPECT_EQ(second.colour, 0u);
    EXPECT_TRUE(second.bold);
    EXPECT_EQ(second.points, 18);
    EXPECT_EQ(SendMessageW(display(), EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(Position(length_window()), c.shown);
    // The road writes its result back: the variable was given a real, such as 58.3568, and now
    // holds the integer 58.
    const TData held = Held(length);
    EXPECT_EQ(held.kind, data_int);
    EXPECT_EQ(held.int_value, c.shown);
    // An exact match, so a second firing or a stray exit 0 would fail; clearing the trace
    // afterwards keeps each case to its own events.
    EXPECT_EQ(recorder.trace, "exit 1;");
    recorder.trace.clear();
  }
}

TEST_F(ResultGroup, EntryZeroLeadsNowhere) {
  FireNull(Link<&THIMultiElement::Input>(*host, 0));
  EXPECT_EQ(recorder.trace, "");
  EXPECT_EQ(Position(length_window()), 20);
}

TEST_F(ResultGroup, DiameterKeysStoreShowAndLeaveOnce) {
  ASSERT_TRUE(group->diameter_slider->control()->Focus());
  // Each key starts from where the one before left the slider: arrows move it by 1 and page keys
  // by 30, so 200 goes to 201, 200, 230, 200, 201 and 200. Reordering the cases changes the
  // expected values.
  struct Case {
    WPARAM key;
    int to;
  } cases[] = {{VK_RIGHT, 201}, {VK_LEFT, 200}, {VK_NEXT, 230},
               {VK_PRIOR, 200}, {VK_DOWN, 201}, {VK_UP, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Sent, not posted, so the key has been handled by the time the checks below run.
    SendMessageW(diameter_window(), WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(recorder.trace, "exit 0;");
    const TData held = Held(diameter);
    EXPECT_EQ(held.kind, data_int);
    EXPECT_EQ(held.int_value, c.to);
    EXPECT_EQ(win_test::WindowText(group->diameter_digits->control()->handle()),
              std::to_wstring(c.to));
    // The key's release ends the move: nothing leaves.
    SendMessageW(diameter_window(), WM_KEYUP, c.key, 0);
    // Anything the release left in the queue is handled before the trace is compared, so a late
    // second event would show.
    win_test::DrainMessages();
    EXPECT_EQ(recorder.trace, "exit 0;");
    recorder.trace.clear();
  }
}

TEST_F(ResultGroup, LengthSliderTakesNoKeysOrClicks) {
  EXPECT_FALSE(group->length_slider->control()->Focus());
  RECT r;
  GetClientRect(length_window(), &r);
  // Three pixels in from the right edge at mid height, well away from a thumb at 20, so an
  // accepted click would move it.
  const LPARAM right_end = MAKELPARAM(r.right - 3, r.bottom / 2);
  // Messages sent straight to the window bypass the system's routing, which keeps user input from
  // a disabled window; the slider itself has to ignore them.
  SendMessageW(length_window(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(length_window(), WM_KEYUP, VK_RIGHT, 0);
  SendMessageW(length_window(), WM_LBUTTONDOWN, MK_LBUTTON, right_end);
  SendMessageW(length_window(), WM_LBUTTONUP, 0, right_end);
  win_test::DrainMessages();
  EXPECT_EQ(Position(length_window()), 20);
  EXPECT_EQ(recorder.trace, "");
}

}  // namespace
