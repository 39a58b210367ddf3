// End-to-end tests of the menu bar and the help windows: both entries chosen with the mouse and
// with the keyboard, the texts read back from the panes, words selected in them and copied with
// Ctrl+C, a help window moved, scrolled, closed with its close box and found again where it was
// left.
#include <cstdio>
#include <string>
#include <utility>

#include "e2e_support.h"

namespace e2e {
namespace {

// A text resource of the program (type 100, cp1251, NUL-terminated) as the panes show it.
std::wstring ResourceText(const wchar_t* name) {
  HMODULE exe = LoadLibraryExW(Paths().program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (exe == nullptr) return L"";
  std::wstring text;
  if (HRSRC found = FindResourceW(exe, name, MAKEINTRESOURCEW(100))) {
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(exe, found)));
    const int size = static_cast<int>(strnlen(bytes, SizeofResource(exe, found)));
    text.resize(static_cast<std::size_t>(MultiByteToWideChar(1251, 0, bytes, size, nullptr, 0)));
    MultiByteToWideChar(1251, 0, bytes, size, text.data(), static_cast<int>(text.size()));
  }
  FreeLibrary(exe);
  return text;
}

class HelpTest : public CalculatorRun {
 protected:
  void SetUp() override {
    CalculatorRun::SetUp();
    if (HasFatalFailure()) return;
    main = calc.main;
    about_text = ResourceText(L"STR2");
    licence_text = ResourceText(L"STR1");
    ASSERT_FALSE(about_text.empty());
    ASSERT_FALSE(licence_text.empty());
  }

  // The help window whose pane holds `text`, visible or not.
  HWND HelpWindow(const std::wstring& text) const {
    for (HWND w : run.Windows())
      if (Caption(w) == help_caption)
        for (HWND c : Descendants(w))
          if (Text(c) == text) return w;
    return nullptr;
  }
  static HWND Pane(HWND help) {
    const std::vector<HWND> children = Descendants(help);
    return children.empty() ? nullptr : children.front();
  }
  bool ShownAndActive(HWND help) const {
    return WaitUntil(main, [&] { return IsWindowVisible(help) && Active(main) == help; });
  }
  // Activates the main window with a click on its client area beside the groups, which the help
  // windows at their first place leave uncovered.
  bool ActivateMain() const {
    const RECT client = ClientScreenRect(main);
    return ClickUntil(main, {client.left + 3, ScreenRect(calc.web).top - 2},
                      [&] { return Active(main) == main; });
  }
  bool Hidden(HWND help) const {
    return WaitUntil(main, [&] { return !IsWindowVisible(help); });
  }

  HWND main = nullptr;
  std::wstring about_text, licence_text;
};

TEST_F(HelpTest, TheMenuBarHasTwoEntriesThatOpenTheHelpTextAndTheLicence) {
  HWND about = HelpWindow(about_text), licence = HelpWindow(licence_text);
  ASSERT_NE(about, nullptr);
  ASSERT_NE(licence, nullptr);
  EXPECT_FALSE(IsWindowVisible(about));
  EXPECT_FALSE(IsWindowVisible(licence));
  const std::vector<RECT> entries = MenuEntries(main);
  ASSERT_EQ(entries.size(), 2u) << "entries seen in the menu bar";
  EXPECT_LT(entries[0].right - entries[0].left, entries[1].right - entries[1].left)
      << "\"О программе\" is the shorter text";

  // "О программе" with the mouse.
  input::Click(Centre(entries[0]));
  ASSERT_TRUE(ShownAndActive(about));
  EXPECT_FALSE(IsWindowVisible(licence));
  EXPECT_EQ(Text(Pane(about)), about_text);
  const RECT place = ScreenRect(about);
  EXPECT_EQ(place.left, 35);
  EXPECT_EQ(place.top, 105);
  EXPECT_EQ(place.right - place.left, 436);
  EXPECT_EQ(place.bottom - place.top, 343);

  // Closed with its close box: hidden, the program goes on.
  input::Click(CaptionPoint(about, HTCLOSE));
  ASSERT_TRUE(Hidden(about));
  EXPECT_TRUE(run.running());

  // "Лицензионное соглашение" with the mouse.
  input::Click(Centre(entries[1]));
  ASSERT_TRUE(ShownAndActive(licence));
  EXPECT_FALSE(IsWindowVisible(about));
  EXPECT_EQ(Text(Pane(licence)), licence_text);
  const RECT licence_place = ScreenRect(licence);
  EXPECT_EQ(licence_place.left, 35);
  EXPECT_EQ(licence_place.top, 105);
  EXPECT_EQ(licence_place.right - licence_place.left, 502);
  EXPECT_EQ(licence_place.bottom - licence_place.top, 382);

  // The licence window lies over the menu bar: "О программе" by the keyboard; both stay open.
  ASSERT_TRUE(ActivateMain());
  ASSERT_TRUE(act::ChooseMenuByKeys(calc, VK_F10, {}, [&] { return IsWindowVisible(about); }));
  ASSERT_TRUE(ShownAndActive(about));
  EXPECT_TRUE(IsWindowVisible(licence));
  for (HWND help : {about, licence}) {
    input::Click(CaptionPoint(help, HTCLOSE));
    EXPECT_TRUE(Hidden(help));
  }
  EXPECT_TRUE(run.running());
  EXPECT_TRUE(run.Boxes().empty());
  EXPECT_EQ(calc.ShownLength(), L"58");
}

// F10 or Alt enters the menu bar, the arrow keys go along it, Enter chooses.
TEST_F(HelpTest, TheEntriesAreChosenWithTheKeyboard) {
  HWND about = HelpWindow(about_text), licence = HelpWindow(licence_text);
  ASSERT_NE(about, nullptr);
  ASSERT_NE(licence, nullptr);
  const struct {
    WORD enter;  // VK_F10 or VK_MENU
    std::vector<WORD> moves;
    HWND opens;
  } cases[] = {
      {VK_F10, {}, about},
      {VK_F10, {VK_RIGHT}, licence},
      {VK_MENU, {VK_RIGHT}, licence},
      {VK_MENU, {VK_RIGHT, VK_LEFT}, about},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.enter == VK_F10 ? "F10" : "Alt") + " and " +
                 std::to_string(c.moves.size()) + " arrows");
    // The main window active, both help windows closed.
    for (HWND help : {about, licence})
      if (IsWindowVisible(help)) {
        input::Click(CaptionPoint(help, HTCLOSE));
        ASSERT_TRUE(Hidden(help));
      }
    ASSERT_TRUE(ActivateMain());
    ASSERT_TRUE(
        act::ChooseMenuByKeys(calc, c.enter, c.moves, [&] { return IsWindowVisible(c.opens); }));
    EXPECT_TRUE(ShownAndActive(c.opens));
    EXPECT_FALSE(IsWindowVisible(c.opens == about ? licence : about));
  }
  EXPECT_EQ(Text(Pane(about)), about_text);
  EXPECT_EQ(Text(Pane(licence)), licence_text);
}

// Moved by its caption, made larger by its corner and scrolled, then closed: chosen again, the
// same window comes back where and as it was left.
TEST_F(HelpTest, AClosedHelpWindowComesBackWhereItWasLeft) {
  HWND licence = HelpWindow(licence_text);
  ASSERT_NE(licence, nullptr);
  const std::vector<RECT> entries = MenuEntries(main);
  ASSERT_EQ(entries.size(), 2u);
  input::Click(Centre(entries[1]));
  ASSERT_TRUE(ShownAndActive(licence));

  const POINT grip = CaptionPoint(licence, HTCAPTION);
  input::MoveTo(grip);
  input::LeftDown();
  for (int step = 1; step <= 10; ++step) {
    input::MoveTo({grip.x + 12 * step, grip.y + 8 * step});
    Settle(main);
  }
  input::LeftUp();
  ASSERT_TRUE(WaitUntil(main, [&] { return ScreenRect(licence).left == 35 + 120; }))
      << ScreenRect(licence).left;
  RECT r = ScreenRect(licence);
  const POINT corner{r.right - 2, r.bottom - 2};
  input::MoveTo(corner);
  input::LeftDown();
  for (int step = 1; step <= 5; ++step) {
    input::MoveTo({corner.x + 10 * step, corner.y + 6 * step});
    Settle(main);
  }
  input::LeftUp();
  ASSERT_TRUE(WaitUntil(main, [&] { return ScreenRect(licence).right == r.right + 50; }));
  HWND pane = Pane(licence);
  // The pane follows the window.
  EXPECT_EQ(ScreenRect(pane).right - ScreenRect(pane).left, 494 + 50);
  input::Click(Centre(ScreenRect(pane)));
  for (int i = 0; i < 3; ++i) input::Key(VK_NEXT);
  DWORD_PTR first_line = 0;
  ASSERT_TRUE(WaitUntil(main, [&] {
    SendMessageTimeoutW(pane, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, answer_ms, &first_line);
    return first_line > 0;
  })) << "the pane did not scroll";
  const RECT left_at = ScreenRect(licence);

  input::Click(CaptionPoint(licence, HTCLOSE));
  ASSERT_TRUE(Hidden(licence));
  input::Click(Centre(MenuEntries(main)[1]));
  ASSERT_TRUE(ShownAndActive(licence));
  EXPECT_EQ(HelpWindow(licence_text), licence) << "a new window";
  const RECT back_at = ScreenRect(licence);
  EXPECT_EQ(std::vector<LONG>({back_at.left, back_at.top, back_at.right, back_at.bottom}),
            std::vector<LONG>({left_at.left, left_at.top, left_at.right, left_at.bottom}));
  DWORD_PTR line_again = 0;
  SendMessageTimeoutW(pane, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, answer_ms, &line_again);
  EXPECT_EQ(line_again, first_line);
  EXPECT_EQ(Text(pane), licence_text);
}

// A help window just opened takes the keys: its pane has the focus, and Page Down scrolls the
// text at once, with no click into it first.
TEST_F(HelpTest, AHelpWindowJustOpenedScrollsItsTextWithThePageKeys) {
  HWND licence = HelpWindow(licence_text);
  ASSERT_NE(licence, nullptr);
  const std::vector<RECT> entries = MenuEntries(main);
  ASSERT_EQ(entries.size(), 2u);
  input::Click(Centre(entries[1]));
  ASSERT_TRUE(ShownAndActive(licence));
  const HWND pane = Pane(licence);
  EXPECT_TRUE(WaitUntil(main, [&] { return Focus(main) == pane; }))
      << "the focus is on " << Focus(main) << ", not the pane " << pane;
  input::Key(VK_NEXT);
  input::Key(VK_DOWN);
  DWORD_PTR first_line = 0;
  EXPECT_TRUE(WaitUntil(main, [&] {
    SendMessageTimeoutW(pane, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, answer_ms, &first_line);
    return first_line > 0;
  })) << "the pane did not scroll";
}

// A pane's answer to a message that reads its selection or the place of its characters.
LRESULT Ask(HWND pane, UINT message, WPARAM w = 0) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(pane, message, w, 0, SMTO_NORMAL, answer_ms, &answer);
  return static_cast<LRESULT>(answer);
}

std::pair<int, int> Selection(HWND pane) {
  const auto both = static_cast<DWORD>(Ask(pane, EM_GETSEL));
  return {LOWORD(both), HIWORD(both)};
}

// Where character `at` of a pane stands on the screen, a pixel right of its left edge and half
// a line down.
POINT CharacterPoint(HWND pane, std::size_t at, int line_height) {
  const auto both = static_cast<DWORD>(Ask(pane, EM_POSFROMCHAR, at));
  POINT p{static_cast<short>(LOWORD(both)) + 1, static_cast<short>(HIWORD(both)) + line_height / 2};
  ClientToScreen(pane, &p);
  return p;
}

// The place of the `n`th space or line break at or after `from` in `text`, or its end.
std::size_t NthBreak(const std::wstring& text, std::size_t from, int n) {
  std::size_t at = from;
  for (int i = 0; i < n && at != std::wstring::npos; ++i)
    at = text.find_first_of(L" \r", i == 0 ? at : at + 1);
  return at == std::wstring::npos ? text.size() : at;
}

// Ctrl+C in a help window copies the words selected in its text, by Shift and the arrow keys
// and by a drag of the mouse: never the calculation's summary that Ctrl+C copies in the main
// window.
TEST_F(HelpTest, CtrlCCopiesTheWordsSelectedInEachHelpText) {
  const std::vector<RECT> entries = MenuEntries(main);
  ASSERT_EQ(entries.size(), 2u);
  const struct {
    const char* name;
    std::size_t entry;
    const std::wstring& text;
  } windows[] = {{"about", 0, about_text}, {"licence", 1, licence_text}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    const HWND help = HelpWindow(w.text);
    ASSERT_NE(help, nullptr);
    input::Click(Centre(entries[w.entry]));
    ASSERT_TRUE(ShownAndActive(help));
    const HWND pane = Pane(help);
    ASSERT_TRUE(WaitUntil(main, [&] { return Focus(main) == pane; }));

    // From the start of the text, its first two words with Shift and the right arrow.
    input::Chord(VK_CONTROL, VK_HOME);
    const int words = static_cast<int>(NthBreak(w.text, 0, 2));
    input::KeyDown(VK_SHIFT);
    for (int i = 0; i < words; ++i) input::Key(VK_RIGHT);
    input::KeyUp(VK_SHIFT);
    ASSERT_TRUE(WaitUntil(main, [&] { return Selection(pane) == std::make_pair(0, words); }))
        << Selection(pane).first << ".." << Selection(pane).second;
    DWORD copies = GetClipboardSequenceNumber();
    input::Chord(VK_CONTROL, 'C');
    EXPECT_EQ(CopiedText(copies), w.text.substr(0, static_cast<std::size_t>(words)));

    // On the text's second line, its second and third words dragged over with the mouse.
    const auto line = static_cast<std::size_t>(Ask(pane, EM_LINEINDEX, 1));
    const int line_height =
        CharacterPoint(pane, static_cast<std::size_t>(Ask(pane, EM_LINEINDEX, 2)), 0).y -
        CharacterPoint(pane, line, 0).y;
    const std::size_t from = NthBreak(w.text, line, 1) + 1, to = NthBreak(w.text, line, 3);
    const POINT start = CharacterPoint(pane, from, line_height),
                end = CharacterPoint(pane, to, line_height);
    ASSERT_EQ(start.y, end.y) << "the words are not on one line";
    // Each move is taken before the next: Wine's edit ends a drag at the last move it took.
    input::LeftDownAt(start);
    for (int step = 1; step <= 4; ++step) {
      input::MoveTo({start.x + (end.x - start.x) * step / 4, start.y});
      Settle(main);
    }
    input::LeftUpAt(end);
    const int first = static_cast<int>(from), last = static_cast<int>(to);
    ASSERT_TRUE(WaitUntil(main, [&] { return Selection(pane) == std::make_pair(first, last); }))
        << Selection(pane).first << ".." << Selection(pane).second << " for " << from << ".." << to;
    copies = GetClipboardSequenceNumber();
    input::Chord(VK_CONTROL, 'C');
    EXPECT_EQ(CopiedText(copies), w.text.substr(from, to - from));

    input::Click(CaptionPoint(help, HTCLOSE));
    ASSERT_TRUE(Hidden(help));
  }
  EXPECT_EQ(Text(Pane(HelpWindow(about_text))), about_text);
  EXPECT_EQ(Text(Pane(HelpWindow(licence_text))), licence_text);
}

// Closing the main window with help windows open hides them and ends the program with 0.
TEST_F(HelpTest, ClosingTheMainWindowWithHelpWindowsOpenEndsWithZero) {
  const std::vector<RECT> entries = MenuEntries(main);
  ASSERT_EQ(entries.size(), 2u);
  const HWND about = HelpWindow(about_text), licence = HelpWindow(licence_text);
  input::Click(Centre(entries[0]));
  ASSERT_TRUE(ShownAndActive(about));
  ASSERT_TRUE(ActivateMain());
  ASSERT_TRUE(
      act::ChooseMenuByKeys(calc, VK_F10, {VK_RIGHT}, [&] { return IsWindowVisible(licence); }));
  ASSERT_TRUE(ShownAndActive(licence));
  ASSERT_TRUE(ActivateMain());
  input::Chord(VK_MENU, VK_F4);
  EXPECT_EQ(run.WaitExit(), 0u);
}

}  // namespace
}  // namespace e2e
