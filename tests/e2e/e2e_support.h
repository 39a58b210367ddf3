// Support of the end-to-end tests: a run of a program, its windows, real input through the
// system's input queue (as a person's keyboard and mouse give it) and the screen as it is seen.
// The tests never send messages that drive the program's controls; they only read texts and
// positions back.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// What the tests work with, given on the command line (see main in start_test.cpp).
struct Setup {
  std::wstring program;        // velmator.exe
  std::wstring raise_program;  // velmator-raise.exe
  std::wstring probe;          // velmator-e2e-probe.exe
  std::wstring opened_log;     // where the stand-in browser appends each address it is given
  std::string stand_in;        // the stand-in browser, a Unix path
  std::wstring pictures;       // folder of the screenshots
};
Setup& Paths();

// The one bound of every wait of these tests: for a window, an answer to a message, a painting,
// a focus, a copy, a pointer, an exit. A wait ends as soon as its condition holds, so the bound
// costs time only when something is wrong; it is generous because a busy machine (other builds,
// other Wine programs) takes seconds for what an idle one does at once.
constexpr DWORD bound_ms = 20000;
constexpr DWORD timeout_ms = bound_ms;
constexpr DWORD answer_ms = bound_ms;  // for an answer to a message

// A wait that ran out says where it was, how long it waited, what it waited for and what it saw
// then: written to the test's output at once, and kept as the last one for a failure's message.
void ReportRunOut(const std::source_location& where, DWORD waited, const std::string& what,
                  const std::string& seen);
// The report of the last wait that ran out, or "" when none has.
const std::string& LastRunOut();
// Says why an action is tried again before its wait ran out: its first try was seen lost.
void ReportTryAgain(const std::source_location& where, const std::string& why);
inline constexpr wchar_t main_caption[] = L"Велматор V1.0";
inline constexpr wchar_t help_caption[] = L"Помощь";
inline constexpr char maker_site[] = "https://ardonis.example/";  // what the web button opens

std::wstring WindowsPath(const std::string& utf8);
// The text copied to the clipboard after `since` (a GetClipboardSequenceNumber), waiting up to
// the bound for the copy; "(nothing copied)" when none came, "(none)" for no text. The
// clipboard is opened only once the copy has changed it: opened while the program copies, its
// copy would fail.
std::wstring CopiedText(DWORD since);
// The addresses the stand-in browser was given, one a line of its log.
std::vector<std::string> OpenedAddresses();
// Waits until the stand-in browser's log holds `count` addresses, then opens a last one from the
// probe and waits for it too: an address opened late for an earlier action would come before it.
// The addresses but those last ones.
std::vector<std::string> OpenedAfter(std::size_t count);
std::string Narrow(const std::wstring& s);
// The title the system keeps for a window (a caption, a button's text), read without asking
// the program, which may be busy.
std::wstring Caption(HWND window);
// The text a control shows, as it answers for it.
std::wstring Text(HWND window);
std::wstring ClassOf(HWND window);
RECT ScreenRect(HWND window);
RECT ClientScreenRect(HWND window);
POINT Centre(const RECT& r);
// The point of a window's caption where the system puts `part` (HTCLOSE, HTCAPTION), found
// by asking the window along its caption from the right; {-1, -1} when there is none.
POINT CaptionPoint(HWND window, int part);
// The window with the keyboard focus, and the active window, of the thread of `window`.
HWND Focus(HWND window);
HWND Active(HWND window);
// Whether the thread of `window` is in a menu's modal loop (the menu bar entered, or a menu open).
bool InMenuMode(HWND window);
// A window and all windows below it, in the system's order.
std::vector<HWND> Descendants(HWND window);

// One run of a program: started with a command line, ended (killed if need be) at the end.
class ProgramRun {
 public:
  explicit ProgramRun(const std::wstring& exe, const std::wstring& arguments = L"",
                      const wchar_t* raise = nullptr);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return started_; }
  bool running() const;
  HANDLE process() const { return process_.hProcess; }

  // The process's top-level windows, visible or not.
  std::vector<HWND> Windows() const;
  // The first visible top-level window that `match` accepts, waiting until there is one; null,
  // reported as a wait for `what`, when none came or the process ended first.
  template <class Match>
  HWND WaitWindow(Match match, DWORD wait_ms = timeout_ms,
                  const std::string& what = "a window of the process",
                  std::source_location where = std::source_location::current()) const {
    for (const DWORD start = GetTickCount();;) {
      for (HWND w : Windows())
        if (IsWindowVisible(w) && match(w)) return w;
      const bool ended = WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0;
      if (ended || GetTickCount() - start > wait_ms) {
        ReportRunOut(where, GetTickCount() - start, what, WindowsSeen());
        return nullptr;
      }
    }
  }
  HWND WaitBox(DWORD wait_ms = timeout_ms) const;
  // The main window: visible, with the caption, and of real size (the application window
  // carries the same caption, but no size).
  HWND WaitMainWindow() const;
  // The visible message boxes of the process.
  std::vector<HWND> Boxes() const;
  // The process as it is seen: running or its exit code, and its top-level windows (class,
  // caption, place, visible or not), for a wait's report.
  std::string WindowsSeen() const;
  // All windows of the process, top-level and below.
  int WindowCount() const;
  // The process's GDI objects by kind ("font", "brush", …); "all" where the system counts them
  // only in all.
  std::map<std::string, int> GdiObjects() const;
  int UserObjects() const;
  // The exit code, or STILL_ACTIVE (reported as a wait run out) when the process has not ended
  // in time.
  DWORD WaitExit(DWORD wait_ms = timeout_ms,
                 std::source_location where = std::source_location::current()) const;

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// Lets the program handle what its input queue holds: a few round trips of a message that does
// nothing, each coming back only once the program is in its message loop again (its own or a
// menu's, a box's, a drag's), so input, the messages it causes and the painting are done. False
// (reported) when the window is there and did not answer one of them within the bound.
bool Settle(HWND window, std::source_location where = std::source_location::current());
// Waits until `done` holds, settling the program between looks; false when it never did within
// the bound, reported as a wait for `what` that saw what `seen` tells (a std::string).
template <class Done, class Seen>
bool WaitFor(HWND window, const std::string& what, Done done, Seen seen,
             std::source_location where = std::source_location::current()) {
  for (const DWORD start = GetTickCount();;) {
    const bool answered = Settle(window, where);
    if (done()) return true;
    if (!answered || GetTickCount() - start > bound_ms) {
      ReportRunOut(where, GetTickCount() - start, what, seen());
      return false;
    }
    Sleep(10);
  }
}
// The same for a condition that the place of the wait names (reported by its file and line).
template <class Done>
bool WaitUntil(HWND window, Done done, DWORD wait_ms = bound_ms,
               std::source_location where = std::source_location::current()) {
  for (const DWORD start = GetTickCount();;) {
    const bool answered = Settle(window, where);
    if (done()) return true;
    if (!answered || GetTickCount() - start > wait_ms) {
      ReportRunOut(where, GetTickCount() - start, "the condition written there", "it did not hold");
      return false;
    }
    Sleep(10);
  }
}

// Real input, through the system's input queue.
namespace input {
void KeyDown(WORD key);
void KeyUp(WORD key);
void Key(WORD key);
// A key pressed with a modifier held (VK_MENU, VK_SHIFT, VK_CONTROL).
void Chord(WORD modifier, WORD key);
// The keys that type a character on the keyboard in use (with Shift where it needs it).
void Type(wchar_t c);
void Type(const std::wstring& text);
void MoveTo(POINT screen);
void LeftDown();
void LeftUp();
void Click(POINT screen);
void DoubleClick(POINT screen);
// Turns the mouse wheel where the pointer is: notches forward (away from the user) when
// positive, toward the user when negative.
void Wheel(int notches);
}  // namespace input

// How many tries the actions below took, by kind of action. A person tries again when a click
// or a key seemed lost; a fault that loses input now and then is seen only in these counts, so
// every action records its tries here, and the soak prints and bounds them.
struct Tries {
  int actions = 0;
  int retried = 0;  // actions that took more than one try
  int failed = 0;   // actions whose last try was not taken either
  int extra = 0;    // tries beyond the first, over all actions
};
std::map<std::string, Tries>& TriesTaken();
// Records one action of `kind` that took `tries` tries, and whether the last one was taken.
void RecordTries(const std::string& kind, int tries, bool taken);
// The counts, one kind a line: "kind: N actions, N retried (N more tries), N failed".
std::string TriesReport();

// Leaves a menu that the thread of `window` is in, with Escape (at most three).
void LeaveMenu(HWND window);
// What the thread of `window` shows of itself, for a wait's report: its focus, active window and
// capture by class, the system's foreground window, whether it is in a menu, and the window under
// the pointer.
std::string Situation(HWND window);

// Clicks at `screen` until `done` holds, as a person clicks again when a click seemed lost: at
// most three clicks, each given the bound; a menu that a lost click left entered is left with
// Escape first. True when `done` holds. The clicks are recorded as `kind`.
template <class Done>
bool ClickUntil(HWND window, POINT screen, Done done, const char* kind = "click",
                std::source_location where = std::source_location::current()) {
  for (int clicks = 1; clicks <= 3; ++clicks) {
    LeaveMenu(window);
    input::Click(screen);
    const auto seen = [&] {
      return "click " + std::to_string(clicks) + " of 3 at " + std::to_string(screen.x) + "," +
             std::to_string(screen.y) + "; " + Situation(window);
    };
    if (WaitFor(window, std::string("what a ") + kind + " is for", done, seen, where)) {
      RecordTries(kind, clicks, true);
      return true;
    }
  }
  RecordTries(kind, 3, false);
  return false;
}

// A piece of the screen as it was when it was taken.
class Picture {
 public:
  explicit Picture(const RECT& screen_area);
  int width() const { return width_; }
  int height() const { return height_; }
  // The colour at a screen point inside the area, as 0x00BBGGRR.
  COLORREF At(int x, int y) const;
  COLORREF AtOffset(int dx, int dy) const;
  // Writes the picture as a PNG file.
  bool Save(const std::wstring& path) const;

 private:
  RECT area_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, top row first
};

// A colour as it is seen on the screen.
enum class Colour { none, black, red };
const char* Name(Colour colour);
// The colour of the text in a part of the screen (light backgrounds): red when there are red
// pixels, else black when there are dark ones.
Colour TextColour(const Picture& picture);

// The main window of the calculator and its controls, found by kind and place, and what they
// show.
struct Calculator {
  HWND main = nullptr;
  HWND input_group = nullptr, result_group = nullptr;
  HWND flow = nullptr;             // the flow edit
  HWND category = nullptr;         // the category box
  HWND pressure_values = nullptr;  // the hidden pressure value box
  HWND diameter = nullptr;         // the diameter slider
  HWND length = nullptr;           // the length slider
  HWND digits = nullptr;           // the diameter digits
  HWND display = nullptr;          // the length display
  HWND web = nullptr;              // the web button

  // Finds the controls below the main window; false (with `missing` named) when one is not
  // there.
  bool Find(HWND main_window);
  std::string missing;

  std::wstring FlowText() const { return Text(flow); }
  // The flow edit's selection (the caret when both are the same).
  std::pair<int, int> FlowSelection() const;
  int CategoryIndex() const;
  std::wstring CategoryText() const { return Text(category); }
  std::vector<std::wstring> CategoryEntries() const;
  int Diameter() const;  // the diameter slider's position
  int LengthPosition() const;
  std::wstring Digits() const { return Text(digits); }
  // The first line of the length display, the one that is seen.
  std::wstring ShownLength() const;
  Colour LengthColour() const;
  // The diameter slider's thumb, found on the screen.
  POINT DiameterThumb() const;
  POINT LengthThumb() const;
};

// What a person does with the calculator, with real input; each waits until the program has
// taken it (false, with the wait that ran out reported, when it did not within the bound).
namespace act {
// Clicks into the flow edit, right of its text, with End if the caret is not at the end.
bool ClickFlowEnd(const Calculator& calculator);
// Clears the flow edit (its whole text selected, then Delete) and types `digits`.
bool EnterFlow(const Calculator& calculator, const std::wstring& digits);
// Opens the category box with a click and clicks entry `index` in its list.
bool PickCategory(const Calculator& calculator, int index);
// The category with the keyboard: the box focused by a click that opens it, then the arrow keys
// and Enter.
bool PickCategoryByKeys(const Calculator& calculator, int index);
// Clicks on the diameter slider's thumb, which gives it the keyboard focus and moves nothing.
bool FocusDiameter(const Calculator& calculator);
// Moves the diameter slider to `diameter` with its keys: Home or End, page keys, arrows.
bool KeyDiameter(const Calculator& calculator, int diameter);
// The visible drop-down list of a combo box of the program, or none.
HWND DroppedList(const Calculator& calculator);
HWND DroppedListOf(HWND main_window);
// Clicks on the middle of a drop-down combo box until `dropped` gives its list, each click
// waited for up to the bound (the first one in a box focused after a pick by keys, which Wine
// may take as the end of that pick, only until the program has handled it): the clicks it took
// (at most three), 0 when the list never opened.
int OpenListByMouse(HWND main_window, HWND box, const std::function<HWND()>& dropped);
// Picks entry `index` of a drop-down combo box below `main_window`, by mouse (the list opened
// with a click, then the entry clicked) or by keys (the list opened with a click, or Alt+Down
// when the box has the focus already, then the arrow keys and Enter); records its tries as
// "KIND by keys", "KIND by mouse, box focused" or "KIND by mouse, box not focused".
bool PickEntry(HWND main_window, HWND box, int index, bool keys, const std::string& kind);
// Chooses from the main window's menu bar with the keyboard until `done` holds: `enter` (F10 or
// Alt), once the bar has taken it the arrow keys `moves`, then Enter. Keys given before the bar
// has taken `enter` would go to the focused control. A person tries again when the bar did not
// light up or the choice seemed lost (Wine's menu loses its entry to a mouse move that it makes
// up when windows change places): at most three times, each wait given the bound, a menu still
// entered left with Escape first. True when `done` holds.
template <class Done>
bool ChooseMenuByKeys(const Calculator& calculator, WORD enter, const std::vector<WORD>& moves,
                      Done done, std::source_location where = std::source_location::current()) {
  const HWND main = calculator.main;
  for (int tries = 1; tries <= 3; ++tries) {
    const auto in_menu = [&] { return InMenuMode(main); };
    const auto seen = [&] { return "try " + std::to_string(tries) + " of 3; " + Situation(main); };
    LeaveMenu(main);
    input::Key(enter);
    if (!WaitFor(main, "the menu bar entered", in_menu, seen, where)) continue;
    for (WORD key : moves) input::Key(key);
    input::Key(VK_RETURN);
    if (WaitFor(main, "what the menu choice is for", done, seen, where)) {
      RecordTries("menu by keys", tries, true);
      return true;
    }
  }
  RecordTries("menu by keys", 3, false);
  return false;
}
}  // namespace act

// The thumb of a horizontal slider, found on the screen: the columns that differ most from
// the slider's background.
POINT SliderThumb(HWND slider);

// The collector length as the formula gives it and as the calculator shows it.
long double Length(long long flow, int pressure, int diameter);
// Rounded to the nearest whole metre (ties to even) and kept within the length slider's 1..100.
int ShownLength(long double length);
constexpr long long largest_flow = 2147483647;
// What the formula gives for these inputs, as the result shows it: "58 black", "100 red".
std::string ExpectedShown(long long flow, int pressure, int diameter);

// The program started for one test, its main window up and its controls found.
class CalculatorRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started());
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    ASSERT_TRUE(calc.Find(main)) << "not found: " << calc.missing;
    Settle(main);
  }
  // What the result shows, as "58 black".
  std::string Shown() const { return Narrow(calc.ShownLength()) + " " + Name(calc.LengthColour()); }

  ProgramRun run{Paths().program};
  Calculator calc;
};

// The entries of the main window's menu bar, found on the screen: the runs of text columns in
// the bar, left to right.
std::vector<RECT> MenuEntries(HWND main_window);

namespace input {
// A press and a release of the left button that carry their place, as Click's do: a late report
// of an earlier move cannot put them, or the drag they end, elsewhere.
void LeftDownAt(POINT screen);
void LeftUpAt(POINT screen);
}  // namespace input

}  // namespace e2e
