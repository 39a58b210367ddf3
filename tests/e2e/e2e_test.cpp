// End-to-end tests: start the real velmator.exe and work it from outside, as a person would,
// through its windows and their texts.
//   velmator-e2e <velmator.exe> <velmator-raise.exe>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

std::wstring program;        // velmator.exe
std::wstring raise_program;  // velmator-raise.exe

constexpr DWORD timeout_ms = 30000;
constexpr wchar_t main_caption[] = L"Велматор V1.0";
constexpr int box_text_id = 0xFFFF;  // the static control that holds a message box's text

// A Unix path as Wine sees it (drive Z: is the root), or the path itself.
std::wstring WindowsPath(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring path(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, path.data(), n);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return utf8[0] == '/' ? L"Z:" + path : path;
}

std::string Narrow(const std::wstring& s) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), text.size())));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// One run of a program: started with a command line, ended (killed if need be) at the end.
class ProgramRun {
 public:
  ProgramRun(const std::wstring& exe, const std::wstring& arguments,
             const wchar_t* raise = nullptr) {
    std::wstring line = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    SetEnvironmentVariableW(L"VELMATOR_RAISE", raise);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process_) != 0;
    SetEnvironmentVariableW(L"VELMATOR_RAISE", nullptr);
  }
  ~ProgramRun() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, timeout_ms);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool started() const { return started_; }

  // The process's top-level windows, visible or not.
  std::vector<HWND> Windows() const {
    Search search{process_.dwProcessId, {}};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // The first visible top-level window that `match` accepts, waiting until there is one.
  template <class Match>
  HWND WaitWindow(Match match) const {
    for (DWORD waited = 0; waited < timeout_ms; waited += 50) {
      for (HWND w : Windows())
        if (IsWindowVisible(w) && match(w)) return w;
      if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
  }
  HWND WaitBox() const {
    return WaitWindow([](HWND w) { return ClassOf(w) == L"#32770"; });
  }
  // The main window: visible, with the caption, and of real size (the application window
  // carries the same caption and width, but no height).
  HWND WaitMainWindow() const {
    return WaitWindow([](HWND w) {
      RECT r{};
      GetWindowRect(w, &r);
      return Text(w) == main_caption && r.right - r.left > 100 && r.bottom - r.top > 100;
    });
  }

  // The exit code, or STILL_ACTIVE when the process has not ended in time.
  DWORD WaitExit() const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, timeout_ms) == WAIT_OBJECT_0)
      GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  struct Search {
    DWORD id;
    std::vector<HWND> found;
  };
  static BOOL CALLBACK Collect(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->id) search->found.push_back(window);
    return TRUE;
  }

  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

std::vector<std::wstring> ButtonTexts(HWND box) {
  std::vector<std::wstring> texts;
  for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (ClassOf(c) == L"Button" && IsWindowVisible(c)) texts.push_back(Text(c));
  return texts;
}

// Presses the box's OK button as a click would.
void PressOk(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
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

TEST(Resources, OneIconOf32By32In24BitsAndTheCommonControls6Manifest) {
  HMODULE exe = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  auto data = [&](const wchar_t* name, const wchar_t* type, DWORD* size) -> const BYTE* {
    HRSRC found = FindResourceW(exe, name, type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(exe, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(exe, found)));
  };
  DWORD size = 0;
  // The icon group: a 6-byte header (reserved, type 1, count), then 14 bytes per image.
  const BYTE* group = data(L"ICON0", MAKEINTRESOURCEW(14), &size);
  ASSERT_NE(group, nullptr) << "no ICON0";
  ASSERT_EQ(size, 6u + 14u);
  EXPECT_EQ(group[4] | group[5] << 8, 1);     // one image
  EXPECT_EQ(group[6], 32);                    // width
  EXPECT_EQ(group[7], 32);                    // height
  EXPECT_EQ(group[12] | group[13] << 8, 24);  // bits per pixel
  const int image_id = group[18] | group[19] << 8;
  const BYTE* image = data(MAKEINTRESOURCEW(image_id), MAKEINTRESOURCEW(3), &size);
  ASSERT_NE(image, nullptr);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image);
  EXPECT_EQ(header->biWidth, 32);
  EXPECT_EQ(header->biHeight, 64);  // the colours and the transparency mask
  EXPECT_EQ(header->biBitCount, 24);

  const BYTE* manifest = data(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24), &size);
  ASSERT_NE(manifest, nullptr) << "no manifest";
  const std::string text(reinterpret_cast<const char*>(manifest), size);
  EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos)
      << text;
  FreeLibrary(exe);
}

TEST(Resources, TheTextsAndTheMenuPictureAsStored) {
  HMODULE exe = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  auto data = [&](const wchar_t* name, const wchar_t* type, DWORD* size) -> const BYTE* {
    HRSRC found = FindResourceW(exe, name, type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(exe, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(exe, found)));
  };
  DWORD size = 0;
  // The licence agreement and the help text: type 100, code page 1251, CR LF line breaks, one
  // terminating NUL.
  for (const wchar_t* name : {L"STR1", L"STR2"}) {
    SCOPED_TRACE(Narrow(name));
    const BYTE* text = data(name, MAKEINTRESOURCEW(100), &size);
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
  }

  // The menu picture: 32 x 32, 32 bits per pixel.
  const BYTE* picture = data(L"BITMAP0", MAKEINTRESOURCEW(2), &size);
  ASSERT_NE(picture, nullptr) << "no BITMAP0";
  const auto* bitmap = reinterpret_cast<const BITMAPINFOHEADER*>(picture);
  EXPECT_EQ(bitmap->biWidth, 32);
  EXPECT_EQ(bitmap->biHeight, 32);
  EXPECT_EQ(bitmap->biBitCount, 32);
  EXPECT_EQ(size, 40u + 32u * 32u * 4u);
  FreeLibrary(exe);
}

TEST(InfoRequest, ShowsOnlyTheMakersBoxAndEndsWithZero) {
  for (const wchar_t* arguments : {L"/ih", L"\"/ih\"", L"/ih /IH more"}) {
    SCOPED_TRACE(Narrow(arguments));
    ProgramRun run(program, arguments);
    ASSERT_TRUE(run.started());
    HWND box = run.WaitBox();
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(Text(box), L"Ардонис Info");
    EXPECT_EQ(Text(GetDlgItem(box, box_text_id)), L"Сделано в Ардонис.");
    EXPECT_EQ(ButtonTexts(box), std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    for (HWND w : run.Windows()) {
      SCOPED_TRACE(Narrow(ClassOf(w) + L" " + Text(w)));
      EXPECT_TRUE(w == box || !IsWindowVisible(w)) << "a second visible window";
      EXPECT_NE(Text(w), main_caption) << "the calculator was built";
    }
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 0u);
  }
}

// Every key and value name under `key` (HKEY_CURRENT_USER\Software at the top, without Wine's
// own), as "path" and "path=value".
void CollectRegistry(HKEY key, const std::wstring& path, std::set<std::wstring>& things) {
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = 256;
    if (RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    things.insert(path + L"=" + name);
  }
  for (DWORD i = 0;; ++i) {
    DWORD size = 256;
    if (RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    const std::wstring sub = path + L"\\" + name;
    if (sub == L"Software\\Wine") continue;
    things.insert(sub);
    HKEY child = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
      CollectRegistry(child, sub, things);
      RegCloseKey(child);
    }
  }
}

// What a run of the program could leave behind: registry entries of the user and files beside
// the program.
std::set<std::wstring> StoredThings() {
  std::set<std::wstring> things;
  HKEY software = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &software) == ERROR_SUCCESS) {
    CollectRegistry(software, L"Software", things);
    RegCloseKey(software);
  }
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(program).parent_path()))
    things.insert(L"file:" + entry.path().filename().wstring());
  return things;
}

TEST(NormalStart, MainWindowClosesFromTheSystemMenuWithZeroAndLeavesNothingStored) {
  const std::set<std::wstring> before = StoredThings();
  // Any first argument other than exactly "/ih" starts the calculator.
  for (const wchar_t* arguments : {L"", L"/IH", L"x /ih"}) {
    SCOPED_TRACE(Narrow(arguments));
    ProgramRun run(program, arguments);
    ASSERT_TRUE(run.started());
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    for (HWND w : run.Windows()) EXPECT_NE(ClassOf(w), L"#32770") << "a message box appeared";
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
  }
  const std::set<std::wstring> after = StoredThings();
  std::wstring added;
  for (const std::wstring& thing : after)
    if (!before.contains(thing)) added += thing + L"; ";
  EXPECT_EQ(added, L"") << "the program stored something";
}

TEST(NormalStart, SessionEndEndsTheProgramAtOnceWithZero) {
  ProgramRun run(program, L"");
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
    // The box runs on the program's own thread: the main window is disabled while the box is
    // up, and still answers (paints, tells its caption).
    bool own_thread = true;
  } cases[] = {
      {L"error", L"EZeroDivide", L"Division by zero"},
      {L"window-error", L"EOverflow", L"Floating point overflow"},  // escapes a window procedure
      {L"fault", L"EAccessViolation",
       L"Access violation at address [0-9A-F]{8}\\. Write of address 00000000"},
      {L"window-fault", L"EAccessViolation",
       L"Access violation at address [0-9A-F]{8}\\. Write of address 00000000"},
      {L"divide", L"EDivByZero", L"Division by zero"},
      // The standard library's own errors, raised inside its strings.
      {L"length", L"std::length_error", L"basic_string::_M_create"},
      {L"range", L"std::out_of_range",
       L"basic_string::substr: __pos \\(which is 5\\) > this->size\\(\\) \\(which is 3\\)"},
      // The box needs a stack of its own; the exhausted thread cannot disable its windows (it
      // answers nothing while it waits, so they do not react either).
      {L"recursion", L"EStackOverflow", L"Stack overflow", false},
  };
  const std::uint32_t image_size = ImageSize(raise_program);
  ASSERT_GT(image_size, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.mode));
    ProgramRun run(raise_program, L"", c.mode);
    ASSERT_TRUE(run.started());
    HWND box = run.WaitBox();
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_EQ(Text(box), L"Error");  // the system's default caption
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    EXPECT_EQ(ButtonTexts(box), std::vector<std::wstring>{L"OK"});
    const std::wstring text = Text(GetDlgItem(box, box_text_id));
    const std::wregex pattern(L"Exception " + std::wstring(c.class_name) + L" in module " +
                              RegexEscape(raise_program) + L" at ([0-9A-F]{8})\\.\n" + c.message);
    std::wsmatch match;
    ASSERT_TRUE(std::regex_match(text, match, pattern)) << Narrow(text);
    // The address is an offset into the program's image, not an absolute one.
    const unsigned long offset = std::stoul(match[1].str(), nullptr, 16);
    EXPECT_GT(offset, 0u);
    EXPECT_LT(offset, image_size);
    // Task-modal: the program's own windows are disabled while the box is up.
    HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(IsWindowEnabled(main) == FALSE, c.own_thread);
    if (c.own_thread) {
      wchar_t caption[64] = {};
      DWORD_PTR length = 0;
      EXPECT_NE(SendMessageTimeoutW(main, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(caption),
                                    SMTO_ABORTIFHUNG, 5000, &length),
                0)
          << "the main window does not answer";
      EXPECT_EQ(std::wstring(caption, length), main_caption);
    }
    PressOk(box);
    EXPECT_EQ(run.WaitExit(), 1u);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    fprintf(stderr, "usage: velmator-e2e <velmator.exe> <velmator-raise.exe>\n");
    return 2;
  }
  program = WindowsPath(argv[1]);
  raise_program = WindowsPath(argv[2]);
  return RUN_ALL_TESTS();
}
