// End-to-end tests of starting and ending: the real velmator.exe started with a command line,
// its resources, the "/ih" box, the close, the end of the session and the top-level error box.
// The program of the tests, velmator-e2e.exe, starts here (main at the end).
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

constexpr int box_text_id = 0xFFFF;  // the static control that holds a message box's text

std::vector<std::wstring> ButtonTexts(HWND box) {
  std::vector<std::wstring> texts;
  for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (ClassOf(c) == L"Button" && IsWindowVisible(c)) texts.push_back(Caption(c));
  return texts;
}

// Presses the box's OK button with the mouse.
void PressOk(HWND box) {
  input::Click(Centre(ScreenRect(GetDlgItem(box, IDOK))));
}

std::wstring RegexEscape(const std::wstring& s) {
  std::wstring out;
  for (wchar_t c : s) {
    if (!iswalnum(c)) out += L'\\';
    out += c;
  }
  return out;
}

// The size of the program's image in memory, read from its file's PE header.
std::uint32_t ImageSize(const std::wstring& exe) {
  std::ifstream file(std::filesystem::path(exe), std::ios::binary);
  std::uint32_t pe = 0, size = 0;
  file.seekg(0x3C);
  file.read(reinterpret_cast<char*>(&pe), 4);
  file.seekg(pe + 24 + 56);  // signature and file header, then SizeOfImage in the optional one
  file.read(reinterpret_cast<char*>(&size), 4);
  return size;
}

// The resources of velmator.exe, read from its file as data.
class ProgramResources {
 public:
  ProgramResources()
      : exe_(LoadLibraryExW(Paths().program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ProgramResources() {
    if (exe_ != nullptr) FreeLibrary(exe_);
  }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;
  bool loaded() const { return exe_ != nullptr; }
  // The resource's bytes and size, or null when there is none.
  const BYTE* Data(const wchar_t* name, const wchar_t* type, DWORD* size) const {
    HRSRC found = FindResourceW(exe_, name, type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(exe_, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(exe_, found)));
  }

 private:
  HMODULE exe_;
};

TEST(Resources, OneIconOf32By32In24BitsAndTheCommonControls6Manifest) {
  const ProgramResources resources;
  ASSERT_TRUE(resources.loaded());
  DWORD size = 0;
  // The icon group: a 6-byte header (reserved, type 1, count), then 14 bytes per image.
  const BYTE* group = resources.Data(L"ICON0", MAKEINTRESOURCEW(14), &size);
  ASSERT_NE(group, nullptr) << "no ICON0";
  ASSERT_EQ(size, 6u + 14u);
  EXPECT_EQ(group[4] | group[5] << 8, 1);     // one image
  EXPECT_EQ(group[6], 32);                    // width
  EXPECT_EQ(group[7], 32);                    // height
  EXPECT_EQ(group[12] | group[13] << 8, 24);  // bits per pixel
  const int image_id = group[18] | group[19] << 8;
  const BYTE* image = resources.Data(MAKEINTRESOURCEW(image_id), MAKEINTRESOURCEW(3), &size);
  ASSERT_NE(image, nullptr);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image);
  EXPECT_EQ(header->biWidth, 32);
  EXPECT_EQ(header->biHeight, 64);  // the colours and the transparency mask
  EXPECT_EQ(header->biBitCount, 24);

  const BYTE* manifest = resources.Data(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24), &size);
  ASSERT_NE(manifest, nullptr) << "no manifest";
  const std::string text(reinterpret_cast<const char*>(manifest), size);
  EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos)
      << text;
}

TEST(Resources, TheTextsAndTheMenuPictureAsStored) {
  const ProgramResources resources;
  ASSERT_TRUE(resources.loaded());
  DWORD size = 0;
  // The licence agreement and the help text: type 100, code page 1251, CR LF line breaks, one
  // terminating NUL.
  for (const wchar_t* name : {L"STR1", L"STR2"}) {
    SCOPED_TRACE(Narrow(name));
    const BYTE* text = resources.Data(name, MAKEINTRESOURCEW(100), &size);
    ASSERT_NE(text, nullptr);
    const std::string bytes(reinterpret_cast<const char*>(text), size);
    EXPECT_GT(size, 900u);
    EXPECT_EQ(bytes.find('\0'), bytes.size() - 1) << "one NUL, at the end";
    std::size_t lone = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
      lone += (bytes[i] == '\n') != (i > 0 && bytes[i - 1] == '\r');
    EXPECT_EQ(lone, 0u) << "a line break that is not CR LF";
    // The maker's name, "Ардонис" in code page 1251.
    EXPECT_NE(bytes.find("\xC0\xF0\xE4\xEE\xED\xE8\xF1"), std::string::npos);
    // Typeset as Russian text is: «» for quotes and a dash, not a hyphen, between words.
    EXPECT_EQ(bytes.find('"'), std::string::npos) << "a straight quote";
    EXPECT_EQ(bytes.find(" - "), std::string::npos) << "a hyphen for a dash";
    EXPECT_EQ(bytes.find("\n- "), std::string::npos) << "a hyphen for a list dash";
  }
  // The help text gives the red limit as the display shows it: a length that rounds to 100,
  // that is from 99.5 m; and it spells the volume as the Ctrl+C summary does.
  const BYTE* help = resources.Data(L"STR2", MAKEINTRESOURCEW(100), &size);
  ASSERT_NE(help, nullptr);
  const std::string help_text(reinterpret_cast<const char*>(help), size);
  EXPECT_NE(help_text.find("99.5 м"), std::string::npos);
  EXPECT_EQ(help_text.find("100 м или больше"), std::string::npos);
  EXPECT_NE(help_text.find("бъём"), std::string::npos);
  EXPECT_EQ(help_text.find("бъем"), std::string::npos);

  // The menu picture: 32 x 32, 32 bits per pixel.
  const BYTE* picture = resources.Data(L"BITMAP0", MAKEINTRESOURCEW(2), &size);
  ASSERT_NE(picture, nullptr) << "no BITMAP0";
  const auto* bitmap = reinterpret_cast<const BITMAPINFOHEADER*>(picture);
  EXPECT_EQ(bitmap->biWidth, 32);
  EXPECT_EQ(bitmap->biHeight, 32);
  EXPECT_EQ(bitmap->biBitCount, 32);
  EXPECT_EQ(size, 40u + 32u * 32u * 4u);
}

// What the file's Properties show under Details, read as Windows reads it.
TEST(Resources, TheFileNamesItsProductVersionMakerAndPurpose) {
  const std::wstring& exe = Paths().program;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version resource";
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } details[] = {
      {L"ProductName", L"Велматор"},
      {L"ProductVersion", L"1.0"},
      {L"FileVersion", L"1.0"},
      {L"CompanyName", L"Ардонис"},
      {L"FileDescription", L"Велматор: расчёт длины газового коллектора котельной"},
      {L"LegalCopyright", L"© Ардонис. Все права защищены."},
      {L"OriginalFilename", L"velmator.exe"},
  };
  for (const auto& detail : details) {
    SCOPED_TRACE(Narrow(detail.name));
    // Russian texts in the Unicode table, as the file's translation list names it.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\041904B0\\") + detail.name;
    wchar_t* value = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::wstring(value), detail.value);
  }
  DWORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  EXPECT_EQ(*translation, 0x04B00419u);  // Russian, code page 1200 (UTF-16)
}

TEST(InfoRequest, ShowsOnlyTheMakersBoxAndEndsWithZero) {
  for (const wchar_t* arguments : {L"/ih", L"\"/ih\"", L"/ih /IH more"}) {
    SCOPED_TRACE(Narrow(arguments));
    ProgramRun run(Paths().program, arguments);
    ASSERT_TRUE(run.started());
    HWND box = run.WaitBox();
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(Caption(box), L"Ардонис Info");
    EXPECT_EQ(Caption(GetDlgItem(box, box_text_id)), L"Сделано в Ардонис.");
    EXPECT_EQ(ButtonTexts(box), std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    for (HWND w : run.Windows()) {
      SCOPED_TRACE(Narrow(ClassOf(w) + L" " + Caption(w)));
      EXPECT_TRUE(w == box || !IsWindowVisible(w)) << "a second visible window";
      EXPECT_NE(Caption(w), main_caption) << "the calculator was built";
    }
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 0u);
  }
}

TEST(NormalStart, AnyOtherArgumentStartsTheCalculatorWhichEndsWithZeroWhenClosed) {
  const struct {
    const wchar_t* arguments;
    bool close_box;  // closed with the close box, else with Alt+F4
  } cases[] = {
      {L"", true},
      {L"", false},
      {L"/IH", true},    // "/ih" only as written
      {L"x /ih", true},  // and only as the first argument
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.arguments) + (c.close_box ? " close box" : " Alt+F4"));
    ProgramRun run(Paths().program, c.arguments);
    ASSERT_TRUE(run.started());
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    EXPECT_TRUE(run.Boxes().empty()) << "a message box appeared";
    if (c.close_box) {
      const POINT close = CaptionPoint(main, HTCLOSE);
      ASSERT_GE(close.x, 0) << "no close box";
      input::Click(close);
    } else {
      input::Click(CaptionPoint(main, HTCAPTION));
      WaitUntil(main, [&] { return GetForegroundWindow() == main; });
      input::Chord(VK_MENU, VK_F4);
    }
    EXPECT_EQ(run.WaitExit(), 0u);
  }
}

TEST(NormalStart, SessionEndEndsTheProgramAtOnceWithZero) {
  ProgramRun run(Paths().program, L"");
  ASSERT_TRUE(run.started());
  HWND main = run.WaitMainWindow();
  ASSERT_NE(main, nullptr);
  // The system asks first, then tells every top-level window that the session ends.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, timeout_ms, &answer);
  EXPECT_NE(answer, 0u) << "the program refused the end of the session";
  PostMessageW(main, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(run.WaitExit(), 0u);
}

TEST(TopLevelError, ShowsTheTaskModalErrorBoxAndEndsWithOne) {
  const struct {
    const wchar_t* mode;
    const wchar_t* class_name;
    const wchar_t* message;  // a pattern
    // The failing thread disables the program's windows while the box is up, as a task-modal
    // box of its own would, and keeps them answering (painting, telling their captions).
    bool disabled = true;
    bool answers = true;
  } cases[] = {
      {L"error", L"EZeroDivide", L"Division by zero"},
      {L"window-error", L"EOverflow", L"Floating point overflow"},  // escapes a window procedure
      {L"fault", L"EAccessViolation",
       L"Access violation at address [0-9A-F]{8}\\. Write of address 00000000"},
      {L"window-fault", L"EAccessViolation",
       L"Access violation at address [0-9A-F]{8}\\. Write of address 00000000"},
      // Faults waiting behind the first one, taken while the box is up: the box of the first
      // stays until OK (it ended the program with the fault's code and no box). The thread
      // that faulted again goes no further, so its windows answer nothing.
      {L"window-faults", L"EAccessViolation",
       L"Access violation at address [0-9A-F]{8}\\. Write of address 00000000", true, false},
      {L"divide", L"EDivByZero", L"Division by zero"},
      // The standard library's own errors, raised inside its strings.
      {L"length", L"std::length_error", L"basic_string::_M_create"},
      {L"range", L"std::out_of_range",
       L"basic_string::substr: __pos \\(which is 5\\) > this->size\\(\\) \\(which is 3\\)"},
      // The box needs a stack of its own; the exhausted thread cannot disable its windows (it
      // answers nothing while it waits, so they do not react either).
      {L"recursion", L"EStackOverflow", L"Stack overflow", false, false},
  };
  const std::uint32_t image_size = ImageSize(Paths().raise_program);
  ASSERT_GT(image_size, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.mode));
    ProgramRun run(Paths().raise_program, L"", c.mode);
    ASSERT_TRUE(run.started());
    HWND box = run.WaitBox();
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_EQ(Caption(box), L"Error");  // the system's default caption
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    EXPECT_EQ(ButtonTexts(box), std::vector<std::wstring>{L"OK"});
    const std::wstring text = Caption(GetDlgItem(box, box_text_id));
    const std::wregex pattern(L"Exception " + std::wstring(c.class_name) + L" in module " +
                              RegexEscape(Paths().raise_program) + L" at ([0-9A-F]{8})\\.\n" +
                              c.message);
    std::wsmatch match;
    ASSERT_TRUE(std::regex_match(text, match, pattern))
        << "\"" << Narrow(text) << "\", the program's exit code " << run.WaitExit(1000);
    // The address is an offset into the program's image, not an absolute one.
    const unsigned long offset = std::stoul(match[1].str(), nullptr, 16);
    EXPECT_GT(offset, 0u);
    EXPECT_LT(offset, image_size);
    // Task-modal: the program's own windows are disabled while the box is up.
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "the program's exit code " << run.WaitExit(1000);
    EXPECT_EQ(IsWindowEnabled(main) == FALSE, c.disabled);
    if (c.answers) {
      DWORD_PTR length = 0;
      EXPECT_NE(
          SendMessageTimeoutW(main, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, answer_ms, &length),
          0)
          << "the main window does not answer";
      EXPECT_EQ(Text(main), main_caption);
    }
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 1u);
  }
}

}  // namespace
}  // namespace e2e

// velmator-e2e <velmator.exe> <velmator-raise.exe> <probe.exe> <stand-in browser> <its log>
//              <pictures folder> <planted library>
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 8) {
    fprintf(stderr,
            "usage: velmator-e2e <velmator.exe> <velmator-raise.exe> <probe.exe> "
            "<stand-in browser> <its log> <pictures folder> <planted library>\n");
    return 2;
  }
  e2e::Setup& setup = e2e::Paths();
  setup.program = e2e::WindowsPath(argv[1]);
  setup.raise_program = e2e::WindowsPath(argv[2]);
  setup.probe = e2e::WindowsPath(argv[3]);
  setup.stand_in = argv[4];
  setup.opened_log = e2e::WindowsPath(argv[5]);
  setup.pictures = e2e::WindowsPath(argv[6]);
  setup.planted = e2e::WindowsPath(argv[7]);
  // Wine's shell opens a web address with winebrowser, which starts the first program of this
  // list: the stand-in, so that a click on the web button opens no browser.
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineBrowser", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    const std::wstring browsers(setup.stand_in.begin(), setup.stand_in.end());
    RegSetValueExW(key, L"Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(browsers.c_str()),
                   static_cast<DWORD>((browsers.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  return RUN_ALL_TESTS();
}
