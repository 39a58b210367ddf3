// End-to-end tests of the web button: each click hands the maker's address to the shell's
// "open" once. Wine's shell gives a web address to winebrowser, which here starts the tests'
// stand-in browser (see main): it only writes the address into a log, and no browser starts.
#include <filesystem>

#include "e2e_support.h"

namespace e2e {
namespace {

TEST(WebButton, EachClickOpensTheMakersSiteOnceAndLeavesTheCalculationAlone) {
  std::filesystem::remove(std::filesystem::path(Paths().opened_log));
  // The way there first, without the calculator: the shell's "open" reaches the stand-in.
  ProgramRun probe(Paths().probe, L"open https://probe.example/");
  ASSERT_EQ(probe.WaitExit(), 0u);
  ASSERT_EQ(OpenedAfter(1), std::vector<std::string>{"https://probe.example/"})
      << "the shell's open does not reach the stand-in browser";
  std::filesystem::remove(std::filesystem::path(Paths().opened_log));

  ProgramRun run(Paths().program);
  HWND main = run.WaitMainWindow();
  ASSERT_NE(main, nullptr);
  Calculator calc;
  ASSERT_TRUE(calc.Find(main)) << calc.missing;
  ASSERT_TRUE(act::KeyDiameter(calc, 154));
  ASSERT_TRUE(WaitUntil(main, [&] { return calc.ShownLength() == L"98"; }));

  input::Click(Centre(ScreenRect(calc.web)));
  EXPECT_EQ(OpenedAfter(1), std::vector<std::string>{maker_site});
  // The probe's run may leave another window active: the main window is clicked active first, on
  // an empty spot, as a person would after a browser came up.
  const RECT client = ClientScreenRect(main);
  ASSERT_TRUE(ClickUntil(main, {client.left + 3, ScreenRect(calc.web).top - 2},
                         [&] { return Active(main) == main; }));
  input::Click(Centre(ScreenRect(calc.web)));
  EXPECT_EQ(OpenedAfter(2), (std::vector<std::string>{maker_site, maker_site}));

  // Nothing else changed, and the calculation goes on from where it was.
  EXPECT_EQ(calc.FlowText(), L"1100");
  EXPECT_EQ(calc.Digits(), L"154");
  EXPECT_EQ(calc.ShownLength(), L"98");
  EXPECT_EQ(calc.LengthColour(), Colour::black);
  EXPECT_TRUE(run.Boxes().empty());
  ASSERT_TRUE(act::KeyDiameter(calc, 200));
  EXPECT_TRUE(WaitUntil(main, [&] { return calc.ShownLength() == L"58"; }));
}

}  // namespace
}  // namespace e2e
