// The diameter road inside one process: the time per slider notification, from the scroll
// notification of the diameter slider to the updated length display, against a baseline that
// only sets the same controls directly (the length slider's position and two texts).
//   velmator-road-bench [ROUNDS]     (under Wine: scripts/wine-run velmator-road-bench.exe)
#include <windows.h>
// After the Windows header, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/win/timing.h"
#include "calculator/main_form.h"
#include "platform/application.h"
#include "platform/test_seams.h"
#include "shell/shell.h"

namespace {

struct TFound {
  HWND diameter_slider = nullptr;
  HWND length_slider = nullptr;
  HWND digits = nullptr;
  HWND display = nullptr;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<TFound*>(param);
  const std::wstring name = ClassOf(window);
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  if (name.find(L"trackbar") != std::wstring::npos)
    (IsWindowEnabled(window) ? found->diameter_slider : found->length_slider) = window;
  else if (name.find(L"RichEdit") != std::wstring::npos)
    found->display = window;
  else if (std::wstring(text) == L"200")
    found->digits = window;
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  constexpr int steps = 791;  // every diameter from 10 to 800 once per round
  shell::PrepareProcess();
  auto* main = new TClassMainForm_145E0FC();
  StartMainForms();
  test_seams::ProcessPendingMessages();
  TFound f;
  EnumChildWindows(main->main_window.form().handle(), &Collect, reinterpret_cast<LPARAM>(&f));
  if (!f.diameter_slider || !f.length_slider || !f.digits || !f.display) {
    std::fprintf(stderr, "the controls of the result group were not found\n");
    return 1;
  }
  HWND group = GetParent(f.diameter_slider);

  std::vector<double> road, baseline, changing;
  int changes = 0;
  for (int r = 0; r < rounds; ++r) {
    // The road: the user's move as the slider reports it to its parent. The steps after which
    // the length shown is another are timed apart too: only they change the display.
    double start = bench::Now(), changing_time = 0;
    changes = 0;
    for (int i = 0; i < steps; ++i) {
      const int p = 10 + i;
      const LRESULT length_before = SendMessageW(f.length_slider, TBM_GETPOS, 0, 0);
      const double step_start = bench::Now();
      SendMessageW(f.diameter_slider, TBM_SETPOS, TRUE, p);
      SendMessageW(group, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, p),
                   reinterpret_cast<LPARAM>(f.diameter_slider));
      const double step_time = bench::Now() - step_start;
      if (SendMessageW(f.length_slider, TBM_GETPOS, 0, 0) != length_before) {
        changing_time += step_time;
        ++changes;
      }
    }
    road.push_back((bench::Now() - start) / steps);
    changing.push_back(changing_time / std::max(changes, 1));
    test_seams::ProcessPendingMessages();

    // The baseline: the same move, and the three results set directly.
    start = bench::Now();
    for (int i = 0; i < steps; ++i) {
      const int p = 10 + i;
      SendMessageW(f.diameter_slider, TBM_SETPOS, TRUE, p);
      const std::wstring digits = std::to_wstring(p);
      const std::wstring length = std::to_wstring(std::clamp(800 - p, 1, 100));
      SendMessageW(f.length_slider, TBM_SETPOS, TRUE, std::clamp(800 - p, 1, 100));
      SetWindowTextW(f.digits, digits.c_str());
      SetWindowTextW(f.display, length.c_str());
    }
    baseline.push_back((bench::Now() - start) / steps);
    test_seams::ProcessPendingMessages();
  }
  const double a = bench::Median(road), b = bench::Median(baseline), c = bench::Median(changing);
  std::printf("diameter road: %.2f us per notification; baseline %.2f us; ratio %.2f\n", a * 1e6,
              b * 1e6, a / b);
  std::printf("the %d of %d notifications that change the length shown: %.2f us; ratio %.2f\n",
              changes, steps, c * 1e6, c / b);
  SetDispatch(false);
  platform::DestroyApplicationWindow();
  delete main;
  return 0;
}
