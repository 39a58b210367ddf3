// The texts show the same under every locale: the caption, the menu entries, the group captions,
// the labels and the combo entries read back as the program's own texts whatever ANSI code page
// Wine gives it. ctest runs these cases under LANG=C.UTF-8, en_US.UTF-8 and ru_RU.UTF-8, each
// writing what it read to texts-LANG.txt; the entry velmator-e2e-texts-same compares the three.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_support.h"

namespace e2e {
namespace {

TEST(Texts, TheProgramsTextsReadBackAsWrittenUnderTheSessionsLocale) {
  const char* lang = std::getenv("LANG");
  const std::string locale = lang != nullptr ? lang : "unset";
  ProgramRun probe(Paths().probe, L"acp");
  const DWORD acp = probe.WaitExit();
  std::printf("texts: LANG %s, ANSI code page %lu\n", locale.c_str(), acp);
  RecordProperty("acp", std::to_string(acp));
  if (const char* expected = std::getenv("VELMATOR_E2E_ACP")) {
    EXPECT_EQ(std::to_string(acp), expected) << "the locale " << locale << " is not there";
  }

  ProgramRun run(Paths().program);
  HWND main = run.WaitMainWindow();
  ASSERT_NE(main, nullptr);
  Calculator calc;
  ASSERT_TRUE(calc.Find(main)) << calc.missing;
  std::wostringstream read;
  read << L"caption: " << Caption(main) << L"\n";
  for (HWND c : Descendants(main)) {
    const std::wstring text = Text(c);
    if (!text.empty() && c != calc.display && c != calc.digits && c != calc.flow)
      read << ClassOf(c) << L": " << text << L"\n";
  }
  for (const std::wstring& entry : calc.CategoryEntries()) read << L"category: " << entry << L"\n";
  std::vector<std::wstring> help;
  for (HWND w : run.Windows())
    if (Caption(w) == help_caption)
      for (HWND c : Descendants(w)) help.push_back(Text(c));
  std::sort(help.begin(), help.end());
  for (const std::wstring& text : help) read << L"help: " << text << L"\n";
  // The menu entries are drawn by the program: the same pixels under every code page.
  const RECT client = ClientScreenRect(main);
  const Picture bar(
      {client.left, client.top - GetSystemMetrics(SM_CYMENU), client.right, client.top});
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < bar.height(); ++y)
    for (int x = 0; x < bar.width(); ++x) hash = (hash ^ bar.AtOffset(x, y)) * 16777619u;
  read << L"menu bar picture: " << hash << L"\n";
  const std::wstring all = read.str();

  for (const wchar_t* expected :
       {L"caption: Велматор V1.0\n", L"Исходные данные\n", L"Расчетные данные\n",
        L"Давление газа\n", L"Расход газа, нм3/час\n", L"Диаметр коллектора\n",
        L"Длина коллектора\n", L": м\n", L": мм\n", L": Ардонис\n", L"category: Низкое\n",
        L"category: Среднее, Высокое\n", L"help: ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ"}) {
    EXPECT_NE(all.find(expected), std::wstring::npos) << Narrow(expected);
  }
  EXPECT_EQ(all.find(L'?'), std::wstring::npos) << "a character that did not convert";

  std::string tag = locale.substr(0, locale.find('.'));
  std::ofstream(std::filesystem::path(Paths().pictures + L"\\texts-" +
                                      std::wstring(tag.begin(), tag.end()) + L".txt"),
                std::ios::binary)
      << Narrow(all);
}

}  // namespace
}  // namespace e2e
