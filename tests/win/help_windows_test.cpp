// The help windows behind the menu bar: what each entry opens, the texts from the resources,
// closing by hiding and opening again unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calculator/help_forms.h"
#include "calculator/main_form.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "tests/portable/doubles.h"
#include "tests/win/main_container_fixture.h"
#include "tests/win/win_support.h"

namespace {

using test_doubles::TRecorder;

// The resource's bytes up to the terminating NUL, read as the system stores them.
std::string ResourceBytes(const wchar_t* name, bool* terminated = nullptr) {
  // The null module means the running program itself, and the resource type is the number 100, not
  // a string. A name that is not found gives an empty string and leaves `*terminated` untouched,
  // so the caller must set it beforehand.
  HRSRC found = FindResourceW(nullptr, name, MAKEINTRESOURCEW(100));
  if (found == nullptr) return {};
  const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  // The explicit size keeps any NUL bytes in the copy, so the next line can see whether the very
  // last byte is one. The return then cuts at the first NUL, or keeps everything if there is none.
  const std::string bytes(data, SizeofResource(nullptr, found));
  if (terminated != nullptr) *terminated = !bytes.empty() && bytes.back() == '\0';
  return bytes.substr(0, bytes.find('\0'));
}

// Drives the two help windows of a started main form. The accessors look each window up through
// its host on every call, so a test always sees the current object and would notice a window
// replaced between two calls.
class HelpWindows : public win_test::MainContainerTest {
 protected:
  void SetUp() override {
    // The base builds `main`, which StartMainForms and every accessor here depend on. Draining
    // afterwards lets each test begin with the messages of the start already handled.
    MainContainerTest::SetUp();
    StartMainForms();
    win_test::DrainMessages();
  }
  HWND MainWindow() const { return main->main_window.form().handle(); }
  // The command that choosing entry i of the menu bar sends.
  void Choose(int i) {
    // GetMenuItemID turns the position into the command the entry carries. The zero high word of
    // the wParam marks the command as coming from a menu.
    HMENU menu = GetMenu(MainWindow());
    SendMessageW(MainWindow(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(menu, i), 0), 0);
    win_test::DrainMessages();
  }
  THelpForm& Licence() const { return Help<TClassChildForm_14A799C>(*main->licence_host); }
  THelpForm& About() const { return Help<TClassChildForm_14B0A50>(*main->about_host); }
  template <class C>
  static THelpForm& Help(THIMultiElement& host) {
    // The cast is unchecked: C must be the class that this host's factory really built, which is
    // why Licence and About each fix the pair.
    return *static_cast<C*>(host.inner->inner_container);
  }
  static HWND WindowOf(THelpForm& help) { return help.window.form().handle(); }
  static HWND PaneOf(THelpForm& help) { return help.pane.control()->handle(); }
  static std::string PaneText(THelpForm& help) { return help.pane.memo().text(); }
};

TEST_F(HelpWindows, BothExistHiddenAtTheStartAsTheirRowsSay) {
  struct Case {
    const char* name;
    THelpForm& help;
    int width, height, pane_width, pane_height;
  } cases[] = {{"licence", Licence(), 502, 382, 494, 348}, {"about", About(), 436, 343, 428, 309}};
  // Read and asserted first, because two windows without any icon would both give 0 and the
  // comparison in the loop would pass without proving anything.
  const LRESULT main_icon = SendMessageW(MainWindow(), WM_GETICON, ICON_BIG, 0);
  ASSERT_NE(main_icon, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND window = WindowOf(c.help);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(win_test::WindowText(window), L"Помощь");
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    // The mask is exactly the sum of these four styles (caption 0xC00000, sizing frame 0x40000,
    // minimise 0x20000, maximise 0x10000), so all of them must be set; the system menu bit lies
    // outside it.
    EXPECT_EQ(style & 0x00C70000u,
              DWORD{WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX});
    // Owned by the main window: no task-bar button of its own.
    EXPECT_EQ(GetWindow(window, GW_OWNER), MainWindow());
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(SendMessageW(window, WM_GETICON, ICON_BIG, 0), main_icon) << "no ASMA icon";
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 35);
    EXPECT_EQ(r.top, 105);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);

    // The pane fills the client area whatever its own size says.
    HWND pane = PaneOf(c.help);
    RECT client{}, pane_rect{};
    // A client rectangle starts at 0,0, so its right and bottom are already the width and height,
    // while the pane's rectangle is in screen coordinates and has to be subtracted.
    GetClientRect(window, &client);
    GetWindowRect(pane, &pane_rect);
    EXPECT_EQ(pane_rect.right - pane_rect.left, client.right);
    EXPECT_EQ(pane_rect.bottom - pane_rect.top, client.bottom);
  }
}

// Entry 0 is the about window with STR2 and entry 1 the licence with STR1.
TEST_F(HelpWindows, EachEntryOpensItsWindowWithItsText) {
  Choose(0);
  EXPECT_TRUE(IsWindowVisible(WindowOf(About())));
  EXPECT_FALSE(IsWindowVisible(WindowOf(Licence())));
  EXPECT_EQ(GetActiveWindow(), WindowOf(About()));
  EXPECT_EQ(PaneText(About()), ResourceBytes(L"STR2"));

  Choose(1);  // the about window stays open
  EXPECT_TRUE(IsWindowVisible(WindowOf(Licence())));
  EXPECT_TRUE(IsWindowVisible(WindowOf(About())));
  EXPECT_EQ(GetActiveWindow(), WindowOf(Licence()));
  EXPECT_EQ(PaneText(Licence()), ResourceBytes(L"STR1"));
}

// Opened, a help window gives the focus to its pane, so the keys scroll the text at once; opened
// again, the pane has it back.
TEST_F(HelpWindows, AnOpenedWindowGivesTheFocusToItsPane) {
  // The third round opens the about window a second time, after the first round closed it, which
  // covers the way back from hidden.
  for (int entry : {0, 1, 0}) {
    SCOPED_TRACE(entry);
    Choose(entry);
    THelpForm& help = entry == 0 ? About() : Licence();
    EXPECT_EQ(GetFocus(), PaneOf(help));
    SendMessageW(WindowOf(help), WM_SYSCOMMAND, SC_CLOSE, 0);
    win_test::DrainMessages();
  }
}

TEST_F(HelpWindows, TheTextsAreStoredAsTheProgramShowsThem) {
  for (const wchar_t* name : {L"STR1", L"str2"}) {  // names are found without regard to case
    SCOPED_TRACE(platform::ToCp1251(name));
    // Starts as false since ResourceBytes does not write it for a missing resource.
    bool terminated = false;
    const std::string text = ResourceBytes(name, &terminated);
    EXPECT_TRUE(terminated);
    EXPECT_GT(text.size(), 900u);
    // CR LF line breaks only.
    std::size_t breaks = 0, lone = 0;
    // A CR LF pair counts once and the extra `++i` steps over its LF; otherwise that LF would
    // count as lone. For example "a\r\nb\n" gives one break and one lone, and a CR as the last
    // byte is lone too.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++breaks, ++i;
      else if (text[i] == '\r' || text[i] == '\n')
        ++lone;
    }
    EXPECT_GT(breaks, 8u);
    EXPECT_EQ(lone, 0u);
    EXPECT_NE(text.find("Ардонис"), std::string::npos) << "cp1251, naming the maker";
    EXPECT_EQ(platform::LoadTextResource(platform::ToCp1251(name), 100), text);
  }
  EXPECT_EQ(platform::LoadTextResource("STR9", 100), "");
}

TEST_F(HelpWindows, ChoosingAgainBringsTheSameWindowBackAsTheUserLeftIt) {
  Choose(1);
  HWND window = WindowOf(Licence());
  HWND pane = PaneOf(Licence());
  // Place and size both differ from the starting 35, 105 and 502 by 382, so a window put back to
  // its defaults would be caught below.
  SetWindowPos(window, nullptr, 120, 140, 400, 300, SWP_NOZORDER);
  SendMessageW(pane, EM_LINESCROLL, 0, 5);
  SendMessageW(pane, EM_SETSEL, 10, 40);
  // Read after the selection is set, so any scrolling that causes is included. It must be above 0,
  // or a pane reset to its top would look the same as one kept.
  const auto first_line = SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0);
  ASSERT_GT(first_line, 0);

  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // its close box
  win_test::DrainMessages();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(GetActiveWindow(), MainWindow());

  Choose(1);
  EXPECT_EQ(WindowOf(Licence()), window) << "never rebuilt";
  EXPECT_TRUE(IsWindowVisible(window));
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  EXPECT_EQ(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0), first_line);
  DWORD from = 0, to = 0;
  // The two pointers receive the full positions; the message's return value has only 16 bits for
  // each.
  SendMessageW(pane, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 10u);
  EXPECT_EQ(to, 40u);
  EXPECT_EQ(PaneText(Licence()), ResourceBytes(L"STR1"));

  // Choosing it while it is open brings it to the front again.
  Choose(0);
  ASSERT_EQ(GetActiveWindow(), WindowOf(About()));
  Choose(1);
  EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(HelpWindows, ThePaneFollowsTheWindowAndTheTextCannotBeChanged) {
  Choose(0);
  HWND window = WindowOf(About());
  HWND pane = PaneOf(About());
  // Wider but lower than the starting 436 by 343, so the pane has to follow a growing and a
  // shrinking side at once. SWP_NOMOVE makes the two zeros before the size irrelevant.
  SetWindowPos(window, nullptr, 0, 0, 600, 250, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{}, pane_rect{};
  GetClientRect(window, &client);
  GetWindowRect(pane, &pane_rect);
  EXPECT_EQ(pane_rect.right - pane_rect.left, client.right);
  EXPECT_EQ(pane_rect.bottom - pane_rect.top, client.bottom);

  const std::string before = PaneText(About());
  SetFocus(pane);
  // Sent straight to the pane, a key press is not translated into a character, so typing and
  // Delete each need their own message.
  SendMessageW(pane, WM_CHAR, 'x', 0);
  SendMessageW(pane, WM_KEYDOWN, VK_DELETE, 0);
  SendMessageW(pane, WM_PASTE, 0, 0);
  EXPECT_EQ(PaneText(About()), before);
}

TEST_F(HelpWindows, ClosingTheMainWindowHidesTheOpenHelpWindowsFirst) {
  TRecorder recorder;
  struct TProbe : TElement {
    void Closing(TData&, std::uint16_t) {
      // Runs when the main window raises its closing event, and records what is visible at that
      // moment. Checking after the close could not tell which came first. The exact trace also
      // shows that the event came once.
      trace += IsWindowVisible(licence) || IsWindowVisible(about) ? "help open;" : "help hidden;";
    }
    HWND licence, about;
    std::string trace;
  } probe;
  probe.licence = WindowOf(Licence());
  probe.about = WindowOf(About());
  main->main_window.on_close = Link<&TProbe::Closing>(probe);
  Choose(0);
  Choose(1);
  SendMessageW(MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(probe.trace, "help hidden;");
  EXPECT_TRUE(IsWindow(probe.licence));
  EXPECT_EQ(platform::RunMessageLoop(), 0);  // the program ends
}

// A help window whose text resource is missing: an empty pane, and the window still opens.
TEST(HelpWindowWithoutText, HasAnEmptyPaneAndStillOpens) {
  // There is no fixture here, so the test resets the program state itself on both sides. The inner
  // block makes the forms go before the second reset, the host ahead of the owner whose form is
  // its parent.
  win_test::ResetProgramState();
  {
    THIMainForm owner(nullptr);
    owner.initialise();
    THIMultiElement host(&owner.form());
    host.SetFactory([](THIMultiElement& element, TParentControl parent,
                       TContainer* container) -> THIEditMulti* {
      return (new THelpForm(element, parent, container, {300, 200, 290, 180, "NOSUCHTEXT"}))
          ->point_set();
    });
    // Valid as soon as SetFactory returns, as the factory has run by then and the host's inner
    // element leads to the new help form.
    auto& help = *static_cast<THelpForm*>(host.inner->inner_container);
    SetDispatch(true);
    RunStartList();
    EXPECT_EQ(help.pane.memo().text(), "");
    // The host's input 0 is what opens the window; the text was checked before it, so the pane is
    // known to be empty already when the window shows.
    FireNull(Link<&THIMultiElement::Input>(host, 0));
    EXPECT_TRUE(IsWindowVisible(help.window.form().handle()));
    SetDispatch(false);
    platform::DestroyApplicationWindow();
  }
  win_test::ResetProgramState();
}

}  // namespace
