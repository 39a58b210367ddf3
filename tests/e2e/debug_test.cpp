/*
 * Runs the program three times and prints the focus, capture and mode flags after a category pick
 * by keys and a click above the web button, then sends F10, Escape and F10, or Alt alone, followed
 * by Enter, and prints whether the help window shows.
 */
#include "e2e_support.h"
namespace e2e {
TEST(Debug, ComboF10) {
  for (int variant = 0; variant < 3; ++variant) {
    ProgramRun run(Paths().program);
    HWND main = run.WaitMainWindow();
    Calculator c;
    ASSERT_TRUE(c.Find(main));
    fprintf(stderr, "pick %d\n", act::PickCategoryByKeys(c, 1));
    const RECT client = ClientScreenRect(main);
    input::Click({client.left + 3, ScreenRect(c.web).top - 2});
    Settle(main);
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is filled in beforehand.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    fprintf(stderr, "variant %d focus %p combo %p flags %lx capture %p\n", variant,
            (void*)info.hwndFocus, (void*)c.category, info.flags, (void*)info.hwndCapture);
    if (variant == 1) {
      input::Key(VK_ESCAPE);
      Settle(main);
    }
    input::Key(variant == 2 ? VK_MENU : VK_F10);
    Settle(main);
    Sleep(100);
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    fprintf(stderr, "  after key flags %lx\n", info.flags);
    input::Key(VK_RETURN);
    Settle(main);
    Sleep(300);
    for (HWND w : run.Windows())
      if (IsWindowVisible(w) && Caption(w) == help_caption) fprintf(stderr, "  visible help\n");
  }
}
}  // namespace e2e
