// A hidden form of 300 x 200 with edits added on demand, for the window class library's tests on
// real windows; Press gives a key to the focused control through the queue.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/win/win_support.h"

namespace win_test {

class PlatformWindows : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetPosition(10, 10);
    form->SetWidth(300);
    form->SetHeight(200);
  }
  void TearDown() override {
    children.clear();
    form.reset();
    win_test::ResetProgramState();
  }
  platform::TControl& AddEdit(int top) {
    children.push_back(std::make_unique<platform::TSystemControl>(
        form.get(), L"EDIT", WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, 100, 20));
    children.back()->SetPosition(5, top);
    return *children.back();
  }
  HWND Focused() { return GetFocus(); }
  void Press(UINT key, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    test_seams::ProcessPendingMessages();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }

  std::unique_ptr<platform::TForm> form;
  std::vector<std::unique_ptr<platform::TControl>> children;
};

}  // namespace win_test
