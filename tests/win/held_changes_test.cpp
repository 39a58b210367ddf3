// The one rule for the changes a control holds back: carried out once, when the answer they were
// asked in ends or as a hidden form is about to show, and never for a control or window gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/message.h"
#include "platform/test_seams.h"
#include "tests/win/platform_windows.h"

namespace {

using platform::TControl;
using platform::TForm;
using platform::TSystemControl;
using win_test::PlatformWindows;

// A kind that holds each change asked of it and counts the times its window gets them. Of a
// control waiting for its hidden form to show, only a reading of its text needs them.
class THoldingControl : public TControl {
 public:
  explicit THoldingControl(TControl* parent) : TControl(parent, 50, 20) {
    CreateHandle(L"STATIC", WS_CHILD | WS_VISIBLE, 0, nullptr);
  }
  void Change() { HoldChanges(); }
  int carried_out = 0;
  bool without_window = false;  // carried out after the window was gone

 protected:
  void WriteHeldChanges() override {
    ++carried_out;
    without_window |= handle() == nullptr;
  }
  bool NeedsHeldChanges(const platform::TMessage& m) const override { return m.id == WM_GETTEXT; }
};

class HeldChanges : public PlatformWindows {
 protected:
  // Runs `work` while the form answers a message.
  void InAnswer(std::function<void()> work) {
    if (!hooked) {
      test_seams::AddMessageHook(
          *form,
          [](void*, platform::TMessage& m) {
            if (m.id != WM_APP + 9) return false;
            (*reinterpret_cast<std::function<void()>*>(m.wparam))();
            return true;
          },
          nullptr);
      hooked = true;
    }
    SendMessageW(form->handle(), WM_APP + 9, reinterpret_cast<WPARAM>(&work), 0);
  }
  bool hooked = false;
};

// Shown or hidden, changes asked in an answer reach the window once, when that answer ends: not
// when an answer inside it ends, and at once if a message reaches the control before.
TEST_F(HeldChanges, ChangesAskedInAnAnswerAreCarriedOutOnceWhenItEnds) {
  TForm other(nullptr);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "form shown" : "form hidden");
    form->SetVisible(shown);
    THoldingControl waits(form.get()), read(form.get());
    test_seams::ProcessPendingMessages();
    int after_inner = -1, read_within = -1;
    InAnswer([&] {
      waits.Change();
      read.Change();
      SendMessageW(other.handle(), WM_NULL, 0, 0);
      after_inner = waits.carried_out;
      waits.Change();
      SendMessageW(read.handle(), WM_GETTEXTLENGTH, 0, 0);
      read_within = read.carried_out;
    });
    EXPECT_EQ(after_inner, 0);
    EXPECT_EQ(waits.carried_out, 1);
    EXPECT_EQ(read_within, 1);
    EXPECT_EQ(read.carried_out, 1);
    test_seams::ProcessPendingMessages();
    EXPECT_EQ(waits.carried_out + read.carried_out, 2);
  }
  form->SetVisible(false);
}

// Outside any answer a shown form's control gets its changes with the next message. A hidden
// form's waits through messages and answers that do not need them until the form is about to
// show (a form it owns waits for its own showing), or until a message that needs them.
TEST_F(HeldChanges, OutsideAnyAnswerAHiddenFormsControlWaitsForTheShowing) {
  TForm owned(form.get());
  THoldingControl waits(form.get()), read(form.get()), on_owned(&owned);
  for (THoldingControl* c : {&waits, &read, &on_owned}) {
    c->Change();
    c->Change();
  }
  test_seams::ProcessPendingMessages();  // the messages posted to carry them out: not
                                         // needed
  waits.SetBounds(5, 5, 60, 30);
  InAnswer([] {});
  EXPECT_EQ(waits.carried_out, 0);
  wchar_t text[8] = {};
  GetWindowTextW(read.handle(), text, 8);
  EXPECT_EQ(read.carried_out, 1);
  form->SetVisible(true);
  EXPECT_EQ(waits.carried_out, 1);
  EXPECT_EQ(on_owned.carried_out, 0);
  owned.SetVisible(true);
  EXPECT_EQ(on_owned.carried_out, 1);

  waits.Change();
  EXPECT_EQ(waits.carried_out, 1);
  test_seams::ProcessPendingMessages();
  EXPECT_EQ(waits.carried_out, 2);
  form->SetVisible(false);
  form->SetVisible(true);
  EXPECT_EQ(waits.carried_out + read.carried_out + on_owned.carried_out, 4);
  owned.SetVisible(false);
  form->SetVisible(false);
}

// A control that goes, or whose window goes, while it holds changes is given nothing after
// that, and the others are carried out as before.
TEST_F(HeldChanges, AControlOrWindowGoneWhileHoldingIsLeftOut) {
  auto gone = std::make_unique<THoldingControl>(form.get());
  THoldingControl window_gone(form.get()), kept(form.get());
  for (THoldingControl* c : {gone.get(), &window_gone, &kept}) c->Change();
  gone.reset();
  DestroyWindow(window_gone.handle());
  InAnswer([&] { kept.Change(); });
  form->SetVisible(true);
  EXPECT_EQ(kept.carried_out, 1);
  EXPECT_EQ(window_gone.carried_out, 0);
  EXPECT_FALSE(window_gone.without_window);
  form->SetVisible(false);
}

}  // namespace
