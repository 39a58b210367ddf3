// The message loop: it dispatches what is waiting and ends with the quit code.
#include "platform/loop.h"

#include <gtest/gtest.h>

#include "platform/message.h"
#include "platform/test_seams.h"
#include "tests/win/platform_windows.h"

namespace {

using win_test::PlatformWindows;

TEST_F(PlatformWindows, MessageLoopEndsWithTheQuitCodeAndDispatchesBeforeIt) {
  int seen = 0;
  test_seams::AddMessageHook(
      *form,
      [](void* n, platform::TMessage& m) {
        if (m.id == WM_USER + 2) ++*static_cast<int*>(n);
        return false;
      },
      &seen);
  PostMessageW(form->handle(), WM_USER + 2, 0, 0);
  PostQuitMessage(3);
  EXPECT_EQ(platform::RunMessageLoop(), 3);
  EXPECT_EQ(seen, 1);
}

}  // namespace
