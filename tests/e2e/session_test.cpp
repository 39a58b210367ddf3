// A whole session of use, for the check that nothing is persisted (persistence.sh runs it
// between two looks at the Wine prefix): every input, both help windows, the web button, and
// the close.
#include "e2e_support.h"

namespace e2e {
namespace {

TEST(Session, EveryPartOfTheProgramUsedOnceAndClosed) {
  ProgramRun run(Paths().program);
  HWND main = run.WaitMainWindow();
  ASSERT_NE(main, nullptr);
  Calculator calc;
  ASSERT_TRUE(calc.Find(main)) << calc.missing;
  ASSERT_TRUE(act::EnterFlow(calc, L"2500"));
  const std::wstring length = std::to_wstring(ShownLength(Length(2500, 500, 200)));
  ASSERT_TRUE(WaitUntil(main, [&] { return calc.ShownLength() == length; }));
  // Refused characters: the flow and the length stay.
  input::Type(L"x-");
  Settle(main);
  EXPECT_EQ(calc.FlowText(), L"2500");
  EXPECT_EQ(calc.FlowSelection(), std::make_pair(4, 4));
  EXPECT_EQ(calc.ShownLength(), length);
  ASSERT_TRUE(act::PickCategory(calc, 1));
  ASSERT_TRUE(act::PickCategoryByKeys(calc, 0));
  ASSERT_TRUE(act::KeyDiameter(calc, 340));
  const POINT thumb = calc.DiameterThumb();
  input::MoveTo(thumb);
  input::LeftDown();
  for (int dx = 2; dx <= 30; dx += 2) input::MoveTo({thumb.x + dx, thumb.y});
  input::LeftUp();
  Settle(main);

  // The help windows: each opened from the menu bar with the keyboard, then closed.
  const RECT client = ClientScreenRect(main);
  for (bool licence : {false, true}) {
    ASSERT_TRUE(ClickUntil(main, {client.left + 3, ScreenRect(calc.web).top - 2},
                           [&] { return Active(main) == main; }));
    HWND help = nullptr;
    ASSERT_TRUE(act::ChooseMenuByKeys(
        calc, VK_F10, licence ? std::vector<WORD>{VK_RIGHT} : std::vector<WORD>{}, [&] {
          help = Active(main);
          return help != main && Caption(help) == help_caption;
        }));
    input::Chord(VK_MENU, VK_F4);
    ASSERT_TRUE(WaitUntil(main, [&] { return !IsWindowVisible(help); }));
  }

  // The shell's open goes on in processes of its own, until the stand-in browser has the address.
  const std::size_t opened = OpenedAddresses().size();
  input::Click(Centre(ScreenRect(calc.web)));
  EXPECT_TRUE(WaitUntil(main, [&] { return OpenedAddresses().size() > opened; }));
  input::Click({client.left + 3, ScreenRect(calc.web).top - 2});
  ASSERT_TRUE(WaitUntil(main, [&] { return Active(main) == main; }));
  input::Chord(VK_MENU, VK_F4);
  EXPECT_EQ(run.WaitExit(), 0u);
}

}  // namespace
}  // namespace e2e
