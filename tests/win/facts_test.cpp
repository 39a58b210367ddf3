// The calculator built from a table of facts other than the program's: a third pressure
// category, other slider ranges and start values, another volume formula. The lists, the
// sliders, the red limit and the Ctrl+C summary follow the table that is in force.
#include "calculator/facts.h"

#include <gtest/gtest.h>

#include "calculator/input_group.h"
#include "calculator/main_form.h"
#include "calculator/result_group.h"
#include "calculator/test_seams.h"
#include "platform/combo_box.h"
#include "tests/win/main_container_fixture.h"
#include "tests/win/win_support.h"

// clang-format off
#include <commctrl.h>
#include <richedit.h>
// clang-format on

#include <string>
#include <vector>

namespace {

constexpr TPressureCategory three_categories[] = {
    {"Низкое", "500"}, {"Среднее", "1000"}, {"Высокое", "2000"}};

// With flow 1200 and the first category the volume is 1 m³; the length at diameter 250 is 20.37.
const TCalculatorFacts other_facts{
    .categories = three_categories,
    .flow_start = "1200",
    .diameter = {.minimum = 20, .maximum = 400, .start = 250},
    .length = {.minimum = 1, .maximum = 60, .start = 30},
    .volume_formula = "%1/2.4 / %2",
    .cross_section = "((pi * (%3 * 0.001)^2) /4)",
};

class OtherFacts : public win_test::MainContainerTest {
 protected:
  void SetUp() override {
    test_seams::UseCalculatorFacts(&other_facts);
    MainContainerTest::SetUp();
    inputs =
        static_cast<TClassChildGroupBox_145E334*>(main->input_group_host->inner->inner_container);
    results =
        static_cast<TClassChildGroupBox_14987AC*>(main->result_group_host->inner->inner_container);
  }
  void TearDown() override {
    MainContainerTest::TearDown();
    test_seams::UseCalculatorFacts(nullptr);
  }

  static std::vector<std::string> Items(THIComboBox* box) {
    auto& list = static_cast<platform::TComboBox&>(*box->control());
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i) items.push_back(list.ItemText(i));
    return items;
  }
  // "minimum..maximum at position".
  static std::string Slider(THITrackBar* slider) {
    HWND w = slider->control()->handle();
    return std::to_string(SendMessageW(w, TBM_GETRANGEMIN, 0, 0)) + ".." +
           std::to_string(SendMessageW(w, TBM_GETRANGEMAX, 0, 0)) + " at " +
           std::to_string(SendMessageW(w, TBM_GETPOS, 0, 0));
  }
  // What Ctrl+C on the diameter slider puts on the clipboard.
  std::wstring Copied() const {
    win_test::PutOnClipboard(L"(before)");
    win_test::PressCtrlC(results->diameter_slider->control()->handle());
    return win_test::ClipboardText();
  }
  // The first line of the length display, with " red" when it is red.
  std::string Shown() const {
    HWND display = results->length_display->control()->handle();
    const std::string text = platform::ToCp1251(win_test::WindowText(display));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(display, EM_SETSEL, 0, 1);
    SendMessageW(display, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessageW(display, EM_SETSEL, 0, 0);
    const std::string first = text.substr(0, text.find('\r'));
    return format.crTextColor == RGB(255, 0, 0) ? first + " red" : first;
  }
  // The user's pick with the mouse: the list's selection, then its notification.
  void Pick(int index) {
    HWND box = inputs->category_box->control()->handle();
    SendMessageW(box, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
  }
  // The user drags the diameter slider's thumb to `d` and lets go.
  void Drag(int d) {
    HWND slider = results->diameter_slider->control()->handle();
    SendMessageW(slider, TBM_SETPOS, TRUE, d);
    SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, d),
                 reinterpret_cast<LPARAM>(slider));
    SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                 reinterpret_cast<LPARAM>(slider));
  }
  void Start() {
    StartMainForms();
    win_test::DrainMessages();
  }

  TClassChildGroupBox_145E334* inputs = nullptr;
  TClassChildGroupBox_14987AC* results = nullptr;
};

TEST_F(OtherFacts, BothListsAndTheSummaryNameEveryCategoryOfTheTable) {
  EXPECT_EQ(Items(inputs->category_box),
            (std::vector<std::string>{"Низкое", "Среднее", "Высокое"}));
  EXPECT_EQ(Items(inputs->pressure_value_box), (std::vector<std::string>{"500", "1000", "2000"}));
  Start();
  // Until a pick, the first category's value is used, and Ctrl+C's summary names that category.
  EXPECT_EQ(Copied(),
            L"Расход газа 1200 нм3/час; давление: Низкое; диаметр коллектора 250 мм; объём газа "
            L"1,000 м3; длина коллектора 20 м (20,37 м)");
  const struct {
    int pick;
    const char* shown;  // the length with that category's value
    const wchar_t* summary;
  } cases[] = {
      {2, "5",
       L"Расход газа 1200 нм3/час; давление: Высокое; диаметр коллектора 250 мм; объём газа 0,250 "
       L"м3; длина коллектора 5 м (5,09 м)"},
      {1, "10",
       L"Расход газа 1200 нм3/час; давление: Среднее; диаметр коллектора 250 мм; объём газа 0,500 "
       L"м3; длина коллектора 10 м (10,19 м)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick);
    Pick(c.pick);
    EXPECT_EQ(win_test::WindowText(inputs->category_box->control()->handle()),
              platform::ToWide(Items(inputs->category_box)[static_cast<std::size_t>(c.pick)]));
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Copied(), c.summary);
  }
  // A pressure value that no category has is named by the value itself.
  main->pressure_variable->StoreValue(TextData("750"));
  EXPECT_NE(Copied().find(L"давление: 750;"), std::wstring::npos);
}

TEST_F(OtherFacts, TheSlidersStartAndTheRedLimitFollowTheRangesOfTheTable) {
  // Built, not started: every start value is the table's.
  EXPECT_EQ(Slider(results->diameter_slider), "20..400 at 250");
  EXPECT_EQ(Slider(results->length_slider), "1..60 at 30");
  EXPECT_EQ(win_test::WindowText(results->diameter_digits->control()->handle()), L"250");
  EXPECT_EQ(win_test::WindowText(inputs->flow_edit->control()->handle()), L"1200");
  // Started: the first result is the one of the table's start values (1200, the first
  // category's 500 and 250).
  Start();
  EXPECT_EQ(Shown(), "20");
  EXPECT_EQ(Slider(results->length_slider), "1..60 at 20");
  // The top of the length's range, 60, is shown red; one below it is not.
  const struct {
    int diameter;
    const char* shown;
  } cases[] = {{147, "59"}, {146, "60 red"}, {20, "60 red"}, {400, "8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diameter);
    Drag(c.diameter);
    EXPECT_EQ(Shown(), c.shown);
  }
}

}  // namespace
