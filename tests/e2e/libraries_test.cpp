// End-to-end test of where the program takes the system's libraries from: the system's folder
// alone. A copy of velmator.exe runs in a folder of its own, beside a library of each name it
// loads by itself that marks its loading (planted_library.cpp); none of them may be taken.
#include <filesystem>
#include <string>
#include <system_error>

#include "e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(Libraries, NoneIsTakenFromBesideTheProgram) {
  const wchar_t* names[] = {L"shcore.dll", L"riched20.dll", L"riched32.dll", L"msimg32.dll",
                            L"shell32.dll"};
  const fs::path folder =
      fs::temp_directory_path() / (L"velmator-planted-" + std::to_wstring(GetCurrentProcessId()));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  ASSERT_TRUE(fs::create_directories(folder));
  const fs::path program = folder / L"velmator.exe";
  ASSERT_TRUE(fs::copy_file(fs::path(Paths().program), program));
  for (const wchar_t* name : names)
    ASSERT_TRUE(fs::copy_file(fs::path(Paths().planted), folder / name));
  {
    // The start (the length display's library among what it loads) and the web button's
    // "open" (the shell's library, loaded at the first one).
    fs::remove(fs::path(Paths().opened_log), ignored);
    ProgramRun run(program.wstring());
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    Calculator calc;
    ASSERT_TRUE(calc.Find(main)) << calc.missing;
    EXPECT_TRUE(WaitUntil(main, [&] { return calc.ShownLength() == L"58"; }));
    input::Click(Centre(ScreenRect(calc.web)));
    EXPECT_EQ(OpenedAfter(1), std::vector<std::string>{maker_site});
    EXPECT_TRUE(run.Boxes().empty()) << "the program showed a box";
  }
  for (const wchar_t* name : names) {
    SCOPED_TRACE(Narrow(name));
    EXPECT_FALSE(fs::exists(folder / (std::wstring(name) + L".loaded")))
        << "the library beside the program was loaded";
  }
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace e2e
