// The main container's window and the window element: start order, the look of the main
// window, the close sequence, tear-down and the position store.
#include "calculator/main_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/loop.h"
#include "platform/message.h"
#include "platform/test_seams.h"
#include "tests/portable/doubles.h"
#include "tests/portable/values.h"
#include "tests/win/main_container_fixture.h"
#include "tests/win/win_support.h"

namespace {

using test_doubles::TRecorder;
using test_doubles::TSource;
using test_values::Int;

// Records whether the main window is visible when `on_start` arrives.
class TVisibilityProbe : public TElement {
 public:
  // Samples the window at the moment the event arrives, so the trace gives the order of event and
  // showing. Each event appends one entry, so a second firing would show up too.
  void Event(TData&, std::uint16_t) { trace += IsWindowVisible(window) ? "visible;" : "hidden;"; }
  HWND window = nullptr;
  std::string trace;
};

// Ends a loop that should have ended by itself. The code 7 differs from the 0 the test expects, so
// a run saved by the timer fails its comparison instead of hanging.
void CALLBACK QuitWithSeven(HWND, UINT, UINT_PTR, DWORD) {
  PostQuitMessage(7);
}

// Adds child window elements to the container fixture, along with short ways to the two top-level
// handles and to a user's close. The children sit on the main window's form, so they may not
// outlive `main`.
class MainForm : public win_test::MainContainerTest {
 protected:
  // The children go first because they were built on the form that the base class destroys. A test
  // may have cleared them already; clearing an empty vector does nothing.
  void TearDown() override {
    children.clear();
    MainContainerTest::TearDown();
  }
  // Reads the handle through `main` on each call, so it needs `main` alive. A test that looks at a
  // window after its destruction copies the handle beforehand.
  HWND MainHandle() const { return main->main_window.form().handle(); }
  HWND ApplicationHandle() const { return platform::Application()->handle(); }
  // A help-window-like element: a window element on the main window's form, given `settings`
  // before it is initialised.
  THIMainForm& Child(std::uint8_t visible,
                     const std::function<void(THIMainForm&)>& settings = nullptr) {
    // The vector holds pointers, so the returned reference stays good when a later Child call
    // makes the vector grow. It ends with `children.clear()`.
    children.push_back(std::make_unique<THIMainForm>(&main->main_window.form()));
    THIMainForm& child = *children.back();
    // Tests below count on these figures: the client-size cases expect 200 and 150 again, and the
    // store test moves a window away from them.
    child.left = 500, child.top = 100, child.width = 200, child.height = 150;
    child.visible = visible;
    child.SetBorderStyle(2);
    // Runs after the defaults, so a test can override any of them, and before `initialise`, so the
    // window is first made with the test's values.
    if (settings) settings(child);
    child.initialise();
    return child;
  }
  // Takes the route of the close box. The message is sent, so its direct effects can be checked on
  // return; whatever the close posts still waits in the queue until a drain or a message loop.
  void UserCloses(HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }
  // The window element's `show` input with Integer 1 or 0.
  static void Show(THIMainForm& window, bool show) {
    TData value;
    SetInteger(value, show ? 1 : 0);
    window.Show(value, 0);
  }

  std::vector<std::unique_ptr<THIMainForm>> children;
};

TEST_F(MainForm, OnStartFiresBeforeTheMainWindowBecomesVisible) {
  TVisibilityProbe probe;
  probe.window = MainHandle();
  // The link has to be in place before StartMainForms, which is what fires `on_start`.
  main->main_window.on_start = Link<&TVisibilityProbe::Event>(probe);
  EXPECT_FALSE(IsWindowVisible(MainHandle()));
  EXPECT_FALSE(IsWindowVisible(ApplicationHandle()));
  StartMainForms();
  // Equality with a single entry checks two things: the event came while the window was hidden,
  // and it came once.
  EXPECT_EQ(probe.trace, "hidden;");
  EXPECT_TRUE(IsWindowVisible(MainHandle()));
  EXPECT_TRUE(IsWindowVisible(ApplicationHandle()));
  EXPECT_TRUE(DispatchOn());
  EXPECT_TRUE(Started());
}

TEST_F(MainForm, TheMainWindowIsBuiltAsSet) {
  StartMainForms();
  HWND window = MainHandle();
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Testing for non-zero would also
  // pass for a window with a border and no title bar, so the whole mask is compared.
  EXPECT_EQ(style & WS_CAPTION, DWORD{WS_CAPTION});
  EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
  EXPECT_EQ(style & WS_THICKFRAME, 0u);
  EXPECT_NE(style & WS_SYSMENU, 0u);
  EXPECT_EQ(win_test::WindowText(window), L"Велматор V1.0");

  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 20);
  EXPECT_EQ(outer.top, 105);
  EXPECT_EQ(outer.right - outer.left, 400);
  EXPECT_EQ(outer.bottom - outer.top, 327);

  // The application window owns the form and carries its caption and icon.
  EXPECT_EQ(GetWindow(window, GW_OWNER), ApplicationHandle());
  EXPECT_EQ(win_test::WindowText(ApplicationHandle()), L"Велматор V1.0");
  EXPECT_EQ(SendMessageW(ApplicationHandle(), WM_GETICON, ICON_BIG, 0),
            SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  EXPECT_TRUE(main->main_window.made_application());
  EXPECT_EQ(platform::MainWindow(), window);
  EXPECT_EQ(MainContainer(), main.get());

  // The client area is white.
  RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  // RDW_UPDATENOW made the erasing and painting finish before the call above returned, so the
  // pixel is read from a complete picture. The point (200, 150) lies well inside the 400 by 327
  // window.
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, 200, 150);
  ReleaseDC(window, dc);
  EXPECT_EQ(pixel, RGB(255, 255, 255));
}

TEST_F(MainForm, TheApplicationWindowFollowsTheMainWindowAndTakesItsIcon) {
  StartMainForms();
  // An icon loaded with a null instance is a shared system icon, so the test does not destroy it.
  HICON icon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  main->main_window.SetIcon(icon);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(ApplicationHandle(), WM_GETICON, ICON_BIG, 0)),
            icon);
  THIMainForm& child = Child(0);
  child.SetIcon(nullptr);  // none: the parent window's icon
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(child.form().handle(), WM_GETICON, ICON_BIG, 0)),
            icon);

  SetWindowPos(MainHandle(), nullptr, 60, 70, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT application{};
  GetWindowRect(ApplicationHandle(), &application);
  EXPECT_EQ(application.left, 60);
  EXPECT_EQ(application.top, 70);
  // Position and width are what the application window is held to here; its height is not
  // compared.
  EXPECT_EQ(application.right - application.left, 420);
}

TEST_F(MainForm, TabMovesTheFocusInTheMainWindow) {
  platform::TForm& form = main->main_window.form();
  platform::TSystemControl first(&form, L"EDIT", WS_VISIBLE | WS_TABSTOP, 0, 100, 20);
  platform::TSystemControl second(&form, L"EDIT", WS_VISIBLE | WS_TABSTOP, 0, 100, 20);
  // Moves the second control below the first, which is 20 high, so the two do not overlap.
  second.SetPosition(0, 30);
  StartMainForms();
  ASSERT_TRUE(first.Focus());
  // Posted, so that the key passes through the queue and the loop's own key handling. A sent
  // message would go straight to the edit's window procedure, past any Tab navigation.
  PostMessageW(first.handle(), WM_KEYDOWN, VK_TAB, 0);
  test_seams::ProcessPendingMessages();
  EXPECT_EQ(GetFocus(), second.handle());
}

TEST_F(MainForm, TheFocusedControlGetsTheFocusBackWhenTheMainWindowIsActiveAgain) {
  platform::TForm& form = main->main_window.form();
  platform::TSystemControl first(&form, L"EDIT", WS_VISIBLE | WS_TABSTOP, 0, 100, 20);
  platform::TSystemControl second(&form, L"EDIT", WS_VISIBLE | WS_TABSTOP, 0, 100, 20);
  second.SetPosition(0, 30);
  THIMainForm& help = Child(0);
  StartMainForms();
  ASSERT_TRUE(second.Focus());

  Show(help, true);
  win_test::DrainMessages();
  // The main window must really have lost the activation here, or the focus check after the close
  // would pass without anything having been given back.
  ASSERT_EQ(GetActiveWindow(), help.form().handle());
  UserCloses(help.form().handle());
  win_test::DrainMessages();  // the posted re-activation too
  EXPECT_EQ(GetFocus(), second.handle()) << "after a help window closed";

  // Another program's window comes in between, then the user comes back.
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  // Unlike after the help window's close, nothing is drained before the check: the focus has to be
  // back without help from posted messages.
  SetActiveWindow(MainHandle());
  DestroyWindow(other);
  EXPECT_EQ(GetFocus(), second.handle()) << "after another window was active";
}

TEST_F(MainForm, ActivatingTheTaskBarEntryActivatesTheFormThatWasActiveLast) {
  platform::TForm& form = main->main_window.form();
  platform::TSystemControl edit(&form, L"EDIT", WS_VISIBLE | WS_TABSTOP, 0, 100, 20);
  THIMainForm& help = Child(0);
  StartMainForms();
  ASSERT_TRUE(edit.Focus());
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  // The user works in another program, then clicks the calculator's task-bar entry.
  auto back_through_the_task_bar = [&] {
    SetForegroundWindow(other);
    // The system may refuse a change of the foreground window, while the active window belongs to
    // the thread. Setting both makes `other` active even where the first call is refused.
    SetActiveWindow(other);
    SetForegroundWindow(ApplicationHandle());
    win_test::DrainMessages();
  };
  back_through_the_task_bar();
  EXPECT_EQ(GetActiveWindow(), MainHandle());
  EXPECT_EQ(GetFocus(), edit.handle());

  Show(help, true);
  back_through_the_task_bar();
  EXPECT_EQ(GetActiveWindow(), help.form().handle());
  // Hiding must also make the program forget the help window as the last active one; otherwise the
  // next click on the task-bar entry would activate a hidden window.
  Show(help, false);  // once it is closed, the main window is the one
  back_through_the_task_bar();
  EXPECT_EQ(GetActiveWindow(), MainHandle());
  DestroyWindow(other);
}

TEST_F(MainForm, ActivationChangesFireActivatedAndDeactivated) {
  TRecorder recorder;
  main->main_window.activated = recorder.Input("activated");
  main->main_window.deactivated = recorder.Input("deactivated");
  StartMainForms();
  // Starting the program can activate the window by itself. Clearing leaves only the answers to
  // the four messages sent below.
  recorder.trace.clear();
  // WM_ACTIVATE has two states that mean active, by click and by other means, and both must fire
  // `activated`. The four states in turn give the four entries expected below.
  for (WPARAM state : {WA_INACTIVE, WA_ACTIVE, WA_INACTIVE, WA_CLICKACTIVE})
    SendMessageW(MainHandle(), WM_ACTIVATE, state, 0);
  EXPECT_EQ(recorder.trace, "deactivated;activated;deactivated;activated;");
}

TEST_F(MainForm, TaskBarHiddenMakesTheApplicationWindowAToolWindow) {
  auto tool = [this] {
    return GetWindowLongW(ApplicationHandle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
  };
  // The program is not started in this test: the application window exists as soon as the
  // container is built, and the setting changes its style in place, in both directions.
  EXPECT_EQ(tool(), 0);
  main->main_window.SetTaskBarHidden(1);
  EXPECT_NE(tool(), 0);
  main->main_window.SetTaskBarHidden(0);
  EXPECT_EQ(tool(), 0);
}

TEST_F(MainForm, MinimisingTheMainWindowMinimisesTheTaskBarEntryAndRestoringBringsItBack) {
  // An open help window goes and comes back with the main window; a closed one stays closed.
  const HWND open = Child(1).form().handle();
  const HWND closed = Child(0).form().handle();
  StartMainForms();
  // The command goes to the main window, but the window that becomes iconic is the application
  // window. The main window and the open help window are hidden instead.
  SendMessageW(MainHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(ApplicationHandle()));
  EXPECT_FALSE(IsWindowVisible(MainHandle()));
  EXPECT_FALSE(IsWindowVisible(open));
  ShowWindow(ApplicationHandle(), SW_RESTORE);
  EXPECT_FALSE(IsIconic(ApplicationHandle()));
  EXPECT_TRUE(IsWindowVisible(MainHandle()));
  EXPECT_TRUE(IsWindowVisible(open));
  // Restoring therefore cannot simply show each form; it has to know which were visible before the
  // minimising.
  EXPECT_FALSE(IsWindowVisible(closed));
}

TEST_F(MainForm, ClosingTheTaskBarEntryIsAUserCloseOfTheMainWindow) {
  // An answer of 1 from `close_query` refuses the close and 0 allows it. `reads` counts how often
  // the question was asked.
  TSource refuses(Int(1));
  main->main_window.close_query = Link<&TSource::Answer>(refuses);
  StartMainForms();
  SendMessageW(ApplicationHandle(), WM_CLOSE, 0, 0);
  // Exactly one question: the close of the application window is passed on to the main window and
  // not asked about a second time.
  EXPECT_EQ(refuses.reads, 1);
  EXPECT_TRUE(IsWindowVisible(MainHandle()));
  EXPECT_FALSE(win_test::DrainMessages());
}

TEST_F(MainForm, DragByClientAreaStartsAMoveOnAPress) {
  StartMainForms();
  struct TMoves {
    int count = 0;
  } moves;
  // Stands in front of the system's move loop, which would wait for the mouse.
  auto catch_move = [](void* target, platform::TMessage& m) {
    // The system uses the low four bits of a WM_SYSCOMMAND parameter for itself, so they are
    // masked off before comparing. A drag by the title bar, for example, arrives as 0xF012, and
    // 0xF012 & 0xFFF0 is 0xF010, SC_MOVE.
    if (m.id != WM_SYSCOMMAND || (m.wparam & 0xFFF0) != SC_MOVE) return false;
    ++static_cast<TMoves*>(target)->count;
    return true;
  };
  test_seams::AddMessageHook(main->main_window.form(), catch_move, &moves);
  for (std::uint8_t drag : {0, 1}) {
    SCOPED_TRACE(int{drag});
    main->main_window.drag_by_client_area = drag;
    moves.count = 0;
    SendMessageW(MainHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    SendMessageW(MainHandle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    // The setting doubles as the expected count: 0 gives no move, and 1 gives one move for the
    // whole press and release.
    EXPECT_EQ(moves.count, drag);
  }
}

TEST_F(MainForm, ARefusingCloseQueryKeepsTheProgramRunning) {
  TSource refuses(Int(1));
  TRecorder recorder;
  main->main_window.close_query = Link<&TSource::Answer>(refuses);
  main->main_window.on_close = recorder.Input("on_close");
  StartMainForms();
  UserCloses(MainHandle());
  EXPECT_EQ(refuses.reads, 1);
  EXPECT_EQ(recorder.trace, "");
  EXPECT_TRUE(IsWindowVisible(MainHandle()));
  // A refused close must leave dispatch on, since events reach the program's handlers only while
  // it is.
  EXPECT_TRUE(DispatchOn());
  EXPECT_FALSE(win_test::DrainMessages());  // no quit message
}

TEST_F(MainForm, ClosingTheMainWindowHidesChildFormsWithoutAskingThemAndEndsTheLoop) {
  TSource allows(Int(0));
  TRecorder recorder;
  main->main_window.close_query = Link<&TSource::Answer>(allows);
  main->main_window.on_close = recorder.Input("on_close");
  THIMainForm& child = Child(1);
  TSource child_refuses(Int(1));  // it would refuse if it were asked
  TRecorder child_recorder;
  child.close_query = Link<&TSource::Answer>(child_refuses);
  child.on_close = child_recorder.Input("child on_close");
  StartMainForms();
  ASSERT_TRUE(IsWindowVisible(child.form().handle()));

  UserCloses(MainHandle());
  EXPECT_EQ(allows.reads, 1);
  EXPECT_EQ(child_refuses.reads, 0);
  EXPECT_FALSE(IsWindowVisible(child.form().handle()));
  // The child is hidden, not destroyed. Its window lasts until tear-down, so its handle can still
  // be used here.
  EXPECT_TRUE(IsWindow(child.form().handle()));
  EXPECT_EQ(recorder.trace, "on_close;");
  EXPECT_EQ(child_recorder.trace, "");
  // Dispatch goes off with the accepted close. The second close below relies on this to leave the
  // trace unchanged.
  EXPECT_FALSE(DispatchOn());
  EXPECT_EQ(platform::RunMessageLoop(), 0);  // the quit message is waiting

  UserCloses(MainHandle());  // after the close nothing reaches a handler
  EXPECT_EQ(recorder.trace, "on_close;");
}

TEST_F(MainForm, AModalLoopThatDropsTheQuitMessageDoesNotKeepTheProgramGoing) {
  TRecorder recorder;
  main->main_window.on_close = recorder.Input("on_close");
  StartMainForms();
  // A loop of the system's kind, run inside a message, as a menu's: the close comes in it, and
  // it takes the quit message for itself, as Wine's menu and move loops do (a plain Win32
  // program under the same Wine loses its quit message to them too).
  test_seams::AddMessageHook(
      main->main_window.form(),
      [](void* main_window, platform::TMessage& m) {
        if (m.id != WM_USER + 5) return false;
        SendMessageW(static_cast<HWND>(main_window), WM_SYSCOMMAND, SC_CLOSE, 0);
        // PM_REMOVE takes the quit message off the queue and DispatchMessageW does nothing with
        // it, so it is lost to the outer loop. RunMessageLoop then has to learn of the close in
        // some way other than by that message.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return true;
      },
      MainHandle());
  // Posted, not sent, so that the hook runs inside RunMessageLoop and the inner loop is truly
  // nested in the outer one.
  PostMessageW(MainHandle(), WM_USER + 5, 0, 0);
  // Should the loop not end, a timer's quit message with another code ends it; given long
  // enough that a busy machine does not end a loop that would have ended.
  const UINT_PTR guard = SetTimer(nullptr, 0, 20000, &QuitWithSeven);
  EXPECT_EQ(platform::RunMessageLoop(), 0);
  // A timer without a window belongs to the thread and would outlive the test. Left running, it
  // could post its quit code into the loop of a later test.
  KillTimer(nullptr, guard);
  EXPECT_EQ(recorder.trace, "on_close;");
}

// A timer procedure gets no pointer to user data, so it reports through this variable. It is set
// to false before the timer starts.
bool menu_left_by_timer = false;
void CALLBACK LeaveTheMenu(HWND, UINT, UINT_PTR, DWORD) {
  menu_left_by_timer = true;
  EndMenu();
}

// Another program's close, posted while the menu bar is entered from the keyboard, ends the
// menu's loop and the program: the user need not leave the menu first.
TEST_F(MainForm, AClosePostedWhileTheMenuBarIsEnteredEndsTheMenusLoopAndTheProgram) {
  TRecorder recorder;
  main->main_window.on_close = recorder.Input("on_close");
  StartMainForms();
  // The close has to be in the queue before the menu is entered: the call that enters it returns
  // only when the menu's loop ends, so nothing after that call could post the close in time.
  PostMessageW(MainHandle(), WM_CLOSE, 0, 0);
  // Should the loop go on, a timer leaves the menu as the user would, long after the close.
  menu_left_by_timer = false;
  const UINT_PTR guard = SetTimer(nullptr, 0, 20000, &LeaveTheMenu);
  SendMessageW(MainHandle(), WM_SYSCOMMAND, SC_KEYMENU, 0);  // as F10 enters it; back at its end
  KillTimer(nullptr, guard);
  EXPECT_FALSE(menu_left_by_timer) << "the menu's loop went on after the close";
  EXPECT_EQ(recorder.trace, "on_close;");
  // The menu's loop may have met the quit message first; the program's own loop, run only now,
  // must still end with code 0.
  EXPECT_EQ(platform::RunMessageLoop(), 0);
}

TEST_F(MainForm, TearDownDestroysEveryWindowOnceAndReachesNoHandler) {
  TRecorder recorder;
  THIMainForm& main_window = main->main_window;
  THIMainForm& child = Child(1);
  for (THIMainForm* w : {&main_window, &child}) {
    w->activated = recorder.Input("activated");
    w->deactivated = recorder.Input("deactivated");
    w->shown = recorder.Input("shown");
    w->resized = recorder.Input("resized");
    w->moved = recorder.Input("moved");
    w->focus_lost = recorder.Input("focus lost");
  }
  StartMainForms();
  UserCloses(MainHandle());
  platform::RunMessageLoop();
  // Starting and closing may fire some of these events. From here on the trace holds only what the
  // tear-down itself causes, which must be nothing.
  recorder.trace.clear();

  // The handles are copied first, because afterwards the forms no longer have live windows to ask.
  const HWND windows[] = {MainHandle(), child.form().handle()};
  platform::DestroyApplicationWindow();
  for (HWND w : windows) EXPECT_FALSE(IsWindow(w));
  // The elements outlive their windows here. Each has to know that its control is gone, so that
  // its own destruction below does not destroy the window a second time.
  EXPECT_TRUE(main_window.control_destroyed());
  EXPECT_TRUE(child.control_destroyed());
  EXPECT_EQ(platform::MainWindow(), nullptr);
  // The same order as in TearDown, children before the container. TearDown repeats these steps
  // after the test, so they must also bear running when everything is already gone.
  children.clear();
  main.reset();
  EXPECT_EQ(MainContainer(), nullptr);
  EXPECT_EQ(recorder.trace, "");
}

TEST_F(MainForm, AChildFormClosesByHidingAndShowsAgainThroughShow) {
  TSource allows(Int(0));
  TRecorder recorder;
  main->main_window.activated = recorder.Input("main activated");
  THIMainForm& child = Child(0);
  child.close_query = Link<&TSource::Answer>(allows);
  StartMainForms();
  EXPECT_FALSE(IsWindowVisible(child.form().handle()));

  // The second round shows that a close leaves the child fit for use: it can be shown, closed and
  // asked again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Show(child, true);
    EXPECT_TRUE(IsWindowVisible(child.form().handle()));
    EXPECT_EQ(child.visible, 1);
    win_test::DrainMessages();
    // Showing the child causes activations of its own; they are dropped so that the entry looked
    // for below can only come from the close.
    recorder.trace.clear();

    UserCloses(child.form().handle());
    EXPECT_FALSE(IsWindowVisible(child.form().handle()));
    EXPECT_TRUE(IsWindow(child.form().handle()));
    EXPECT_EQ(child.visible, 0);
    // The remembered main window becomes active again, by a posted notice.
    EXPECT_FALSE(win_test::DrainMessages());
    // Searched for rather than compared whole, as the number of activations is not what matters
    // here.
    EXPECT_NE(recorder.trace.find("main activated;"), std::string::npos);
  }
  // Two rounds with one user close each make two questions; hiding by any other path would not
  // have counted here.
  EXPECT_EQ(allows.reads, 2);  // a user's close asks the child's own close_query
  EXPECT_TRUE(DispatchOn());
}

TEST_F(MainForm, ShowBringsBackAMinimisedWindow) {
  THIMainForm& child = Child(1);
  StartMainForms();
  // In the first round the window is only iconic, so Show must restore it without a hide in
  // between. In the second it is both iconic and hidden, and Show must undo both.
  for (bool closed_while_minimised : {false, true}) {
    SCOPED_TRACE(closed_while_minimised);
    ShowWindow(child.form().handle(), SW_MINIMIZE);
    if (closed_while_minimised) UserCloses(child.form().handle());
    Show(child, true);
    EXPECT_TRUE(IsWindowVisible(child.form().handle()));
    EXPECT_FALSE(IsIconic(child.form().handle()));
  }
}

TEST_F(MainForm, AWindowShownAgainWhileActiveAndThenHiddenLeavesNoFocusInIt) {
  platform::TSystemControl edit(&main->main_window.form(), L"EDIT", WS_VISIBLE | WS_TABSTOP, 0, 100,
                                20);
  THIMainForm& help = Child(0);
  StartMainForms();
  ASSERT_TRUE(edit.Focus());
  Show(help, true);
  win_test::DrainMessages();
  Show(help, true);  // it remembers itself, the current window now
  win_test::DrainMessages();
  // The help window must not take itself as the window to go back to. If it did, hiding it would
  // hand the activation to a hidden window and the edit would not get the focus.
  Show(help, false);
  win_test::DrainMessages();
  EXPECT_EQ(GetActiveWindow(), MainHandle());
  EXPECT_EQ(GetFocus(), edit.handle());
}

TEST_F(MainForm, ShowWithAFalseValueHides) {
  THIMainForm& child = Child(1);
  StartMainForms();
  ASSERT_TRUE(IsWindowVisible(child.form().handle()));
  Show(child, false);
  EXPECT_FALSE(IsWindowVisible(child.form().handle()));
  EXPECT_EQ(child.visible, 0);
}

TEST_F(MainForm, WindowSettingsOfAChildForm) {
  StartMainForms();
  // `settings` runs before the window is initialised and `check` after its first showing, so each
  // case covers the whole way from field to window.
  struct Case {
    const char* what;
    std::function<void(THIMainForm&)> settings;
    std::function<void(THIMainForm&)> check;
  } cases[] = {
      {"window state 2: maximised at the first showing", [](THIMainForm& w) { w.window_state = 2; },
       [](THIMainForm& w) { EXPECT_TRUE(IsZoomed(w.form().handle())); }},
      {"window state 1: minimised at the first showing", [](THIMainForm& w) { w.window_state = 1; },
       [](THIMainForm& w) { EXPECT_TRUE(IsIconic(w.form().handle())); }},
      {"window state 0: normal", [](THIMainForm& w) { w.window_state = 0; },
       [](THIMainForm& w) {
         EXPECT_FALSE(IsIconic(w.form().handle()));
         EXPECT_FALSE(IsZoomed(w.form().handle()));
       }},
      {"client size 1: width and height are the client area",
       [](THIMainForm& w) { w.client_size = 1; },
       [](THIMainForm& w) {
         // GetClientRect gives a rectangle that starts at (0, 0), so `right` and `bottom` are the
         // width and height themselves.
         RECT r{};
         GetClientRect(w.form().handle(), &r);
         EXPECT_EQ(r.right, 200);
         EXPECT_EQ(r.bottom, 150);
       }},
      {"client size 0: width and height are the outer size",
       [](THIMainForm& w) { w.client_size = 0; },
       [](THIMainForm& w) { EXPECT_EQ(w.form().width(), 200); }},
      {"opacity below 255 makes the window layered", [](THIMainForm& w) { w.opacity = 200; },
       [](THIMainForm& w) { EXPECT_NE(w.form().ex_style() & WS_EX_LAYERED, 0u); }},
      {"opacity 255: an ordinary window", [](THIMainForm& w) { w.opacity = 255; },
       [](THIMainForm& w) { EXPECT_EQ(w.form().ex_style() & WS_EX_LAYERED, 0u); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built hidden, so that the Show below is the first showing, the moment at which the window
    // state is applied.
    THIMainForm& w = Child(0, c.settings);
    Show(w, true);
    c.check(w);
  }
}

TEST_F(MainForm, ABackgroundPictureIsDrawnAtTheTopLeftAndTheBackgroundIsNotErased) {
  // A 32-bit bitmap holds a pixel as 0x00RRGGBB, so 0x00FF0000 is red. A COLORREF has the bytes
  // the other way round: RGB(255, 0, 0) is 0x000000FF. The two notations must not be mixed.
  const DWORD red_row[8] = {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000,
                            0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000};
  HBITMAP red = CreateBitmap(8, 1, 1, 32, red_row);
  StartMainForms();
  struct Case {
    const char* what;
    HBITMAP picture;
    COLORREF corner;  // the client area's top left pixel after painting
    COLORREF erased;  // a blue surface after the window's background erasure
  } cases[] = {
      {"no picture: the back colour is painted", nullptr, RGB(255, 255, 255), RGB(255, 255, 255)},
      {"a picture paints over the unerased background", red, RGB(255, 0, 0), RGB(0, 0, 255)},
  };
  HDC screen = GetDC(nullptr);
  HDC surface = CreateCompatibleDC(screen);
  // Made from the screen's context and not from `surface`: a new memory context holds a monochrome
  // bitmap, and a bitmap compatible with that would have no colours to compare.
  HBITMAP surface_bits = CreateCompatibleBitmap(screen, 4, 4);
  HGDIOBJ before = SelectObject(surface, surface_bits);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    THIMainForm& w = Child(0, [&](THIMainForm& e) {
      e.back_colour = 0xFFFFFF;
      e.background_picture = c.picture;
    });
    Show(w, true);
    RedrawWindow(w.form().handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(w.form().handle());
    // The picture is 8 wide and 1 high, so y must be 0: (1, 0) lies in its only row, and (1, 1)
    // would already be outside it.
    EXPECT_EQ(GetPixel(dc, 1, 0), c.corner);
    ReleaseDC(w.form().handle(), dc);

    // Filled anew for each case, so that the white left by the first one cannot pass for an
    // erasure in the second. Blue afterwards means that nothing was painted.
    RECT all{0, 0, 4, 4};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(surface, &all, blue);
    DeleteObject(blue);
    // Non-zero tells the system that the erasing is dealt with. Both cases must say so, including
    // the one with a picture, where the surface stays untouched.
    EXPECT_NE(SendMessageW(w.form().handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface), 0),
              0);
    EXPECT_EQ(GetPixel(surface, 1, 1), c.erased);
  }
  // The bitmap has to leave the context before it is deleted; a drawing object may not be deleted
  // while it is selected.
  SelectObject(surface, before);
  DeleteObject(surface_bits);
  DeleteDC(surface);
  ReleaseDC(nullptr, screen);
  // The window that paints with `red` goes before the bitmap does. The test made the bitmap and
  // frees it itself.
  children.clear();
  DeleteObject(red);
}

// The registry keys under HKEY_CURRENT_USER\Software and the files beside the program.
std::set<std::wstring> StoredThings() {
  std::set<std::wstring> things;
  HKEY software = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &software) == ERROR_SUCCESS) {
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      // The call overwrites `size` with the length of the name it found, so it is set again on
      // each pass. Otherwise a name longer than the last one would not fit, and the loop would
      // stop early. Key names have at most 255 characters, so 256 leaves room for the closing
      // null.
      DWORD size = 256;
      if (RegEnumKeyExW(software, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      // The prefixes keep a key and a file of the same name apart in the one set.
      things.insert(std::wstring(L"key:") + name);
    }
    RegCloseKey(software);
  }
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    things.insert(L"file:" + entry.path().filename().wstring());
  return things;
}

TEST_F(MainForm, WithAnEmptyPositionStoreNothingIsReadOrWritten) {
  // Taken before the start, so the comparison spans the showing, both closes and the tear-down,
  // any of which might touch a store.
  const std::set<std::wstring> before = StoredThings();
  THIMainForm& child = Child(1);
  StartMainForms();
  UserCloses(child.form().handle());
  UserCloses(MainHandle());
  platform::RunMessageLoop();
  platform::DestroyApplicationWindow();
  children.clear();
  main.reset();
  EXPECT_EQ(StoredThings(), before);
}

TEST_F(MainForm, APositionStoreSavesAtCloseAndLoadsAtTheFirstShowing) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const auto ini = std::filesystem::path(path).parent_path() / "winui-store-test.ini";
  struct Case {
    // The part before the backslash picks the place: a name ending in .ini is a file beside the
    // program, and another name is a key under HKEY_CURRENT_USER\Software, as each case's `remove`
    // shows.
    std::string store;
    std::function<void()> remove;
  } cases[] = {
      {"winui-store-test.ini\\Help", [&] { std::filesystem::remove(ini); }},
      {"VelmatorStoreTest\\Help",
       [] { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VelmatorStoreTest"); }},
  };
  StartMainForms();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    // Clears what a broken-off earlier run may have left, so that the values read below come from
    // this run's close.
    c.remove();
    const auto store = [&](THIMainForm& w) { w.position_store = c.store; };
    THIMainForm& first = Child(1, store);
    // All four figures differ from those that Child sets (500, 100, 200, 150), so the second
    // window can get them only from the store.
    SetWindowPos(first.form().handle(), nullptr, 333, 222, 250, 180, SWP_NOZORDER);
    UserCloses(first.form().handle());

    // Built hidden and only after the first has closed: the close writes the store, and the first
    // showing reads it.
    THIMainForm& second = Child(0, store);
    Show(second, true);
    RECT r{};
    GetWindowRect(second.form().handle(), &r);
    EXPECT_EQ(r.left, 333);
    EXPECT_EQ(r.top, 222);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 180);
    c.remove();
  }
}

}  // namespace
