// The input group on a real form: what typing in the flow edit and picking a pressure category
// store in the shared variables, and how often the group leaves through its exit point.
#include "calculator/input_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "network/globalvar.h"
#include "network/multi.h"
#include "platform/combo_box.h"
#include "platform/control.h"
#include "platform/form.h"
#include "tests/win/win_support.h"

namespace {

// On each exit of the group: what the two variables hold by then.
class TExits : public TElement {
 public:
  TExits() {
    flow.SetName("Расход газа");
    pressure.SetName("Категория давления");
  }
  void Exit(TData&, std::uint16_t) { trace += "exit " + Held() + ";"; }
  // "flow / pressure", each as "Kind text".
  std::string Held() {
    TData f, p;
    flow.Value(f, 0);
    pressure.Value(p, 0);
    return std::string(kind_names[f.kind]) + " " + AsText(f) + " / " + kind_names[p.kind] + " " +
           AsText(p);
  }
  THIGlobalVar flow, pressure;
  std::string trace;
};

class InputGroup : public testing::Test {
 public:  // the cases' actions use the helpers
  void SetUp() override {
    win_test::ResetProgramState();
    CreateVariableRegistry();
    form = win_test::WhiteForm();
    exits = std::make_unique<TExits>();
    host = std::make_unique<THIMultiElement>(form.get());
    host->SetOutputCount(1);
    host->outputs[0] = Link<&TExits::Exit>(*exits);
    host->SetFactory(&MakeSubNetwork<TClassChildGroupBox_145E334>);
    group = static_cast<TClassChildGroupBox_145E334*>(host->inner->inner_container);
    SetDispatch(true);
  }
  void TearDown() override {
    host.reset();
    exits.reset();
    form.reset();
    win_test::ResetProgramState();
    FreeVariableRegistry();
  }
  HWND Edit() const { return group->flow_edit->control()->handle(); }
  HWND Category() const { return group->category_box->control()->handle(); }
  void Type(int at, const wchar_t* keys) {
    SendMessageW(Edit(), EM_SETSEL, at, at);
    for (const wchar_t* k = keys; *k != 0; ++k) SendMessageW(Edit(), WM_CHAR, *k, 1);
  }
  void SetEditText(const wchar_t* text) {
    SendMessageW(Edit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  // The user's pick: the selection, then the notification the box sends its parent.
  void Pick(int index) {
    SendMessageW(Category(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(Category()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(Category()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Category()));
  }
  int Caret() const {
    DWORD start = 0, end = 0;
    SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TExits> exits;
  std::unique_ptr<THIMultiElement> host;
  TClassChildGroupBox_145E334* group = nullptr;
};

TEST_F(InputGroup, IsBuiltAsItsTableSays) {
  EXPECT_EQ(exits->trace, "");
  EXPECT_EQ(exits->Held(), "String 1100 / String 500");
  platform::TControl& box = *group->group_box->control();
  EXPECT_EQ(win_test::WindowText(box.handle()), L"Исходные данные");
  EXPECT_EQ(GetParent(box.handle()), form->handle());
  EXPECT_EQ(box.left(), 5);
  EXPECT_EQ(box.top(), 10);
  EXPECT_EQ(box.width(), 375);
  EXPECT_EQ(box.height(), 77);
  EXPECT_EQ(box.back_rgb(), 0xFFFFFFu);

  // The group box's children in their order of creation, which is their Z order.
  std::vector<std::wstring> texts;
  std::vector<LONG> weights;
  for (HWND child = GetWindow(box.handle(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    texts.push_back(win_test::WindowText(child));
    weights.push_back(win_test::FontOf(child).lfWeight);
  }
  // Later siblings lie on top: the list runs from the last one initialised to the first.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"", L"", L"Давление газа", L"Расход газа, нм3/час",
                                              L"1100"}));
  EXPECT_EQ(weights, (std::vector<LONG>{0, 0, 700, 700, 0}));

  platform::TControl& edit = *group->flow_edit->control();
  EXPECT_EQ(edit.left(), 220);
  EXPECT_EQ(edit.top(), 40);
  EXPECT_EQ(edit.width(), 120);
  EXPECT_EQ(win_test::PaintedBackground(edit.handle()), 0xC0DCC0u);
  EXPECT_NE(edit.ex_style() & WS_EX_CLIENTEDGE, 0u);
  auto& category = static_cast<platform::TComboBox&>(*group->category_box->control());
  EXPECT_EQ(win_test::PaintedAt(category.handle(), 6, 6), 0xC0DCC0u);  // the empty field
  EXPECT_EQ(category.cursor_number(), 45);
  EXPECT_EQ(category.selected_index(), -1);  // an empty field until the user picks
  ASSERT_EQ(category.count(), 2);
  EXPECT_EQ(category.ItemText(1), "Среднее, Высокое");
  auto& values = static_cast<platform::TComboBox&>(*group->pressure_value_box->control());
  // Never seen, below the group box's edge: the colour it would be painted in.
  EXPECT_EQ(values.back_rgb(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(values.cursor_number(), 21);
  EXPECT_EQ(values.ItemText(0) + " " + values.ItemText(1), "500 1000");
}

TEST_F(InputGroup, TheFlowIsStoredBeforeTheGroupLeavesOnceForEachAcceptedText) {
  struct Case {
    const char* what;
    std::function<void(InputGroup&)> action;
    const char* trace;
    const wchar_t* text;
    int caret;
  } cases[] = {
      {"a digit typed", [](InputGroup& t) { t.Type(2, L"5"); }, "exit Integer 11500 / String 500;",
       L"11500", 3},
      {"a letter after it is undone, caret where it stood",
       [](InputGroup& t) { t.Type(2, L"5"), t.Type(0, L"x"); }, "exit Integer 11500 / String 500;",
       L"11500", 3},
      {"a letter as the very first edit", [](InputGroup& t) { t.Type(2, L"x"); }, "", L"1100", 0},
      {"clearing recalculates nothing", [](InputGroup& t) { t.SetEditText(L""); }, "", L"", 0},
      {"then 5", [](InputGroup& t) { t.SetEditText(L""), t.Type(0, L"5"); },
       "exit Integer 5 / String 500;", L"5", 1},
      {"0000 is the flow 0", [](InputGroup& t) { t.SetEditText(L"0000"); },
       "exit Integer 0 / String 500;", L"0000", 0},
      {"a flow beyond the signed 32-bit range is refused",
       [](InputGroup& t) { t.Type(4, L"0"), t.SetEditText(L"2147483648"); },
       "exit Integer 11000 / String 500;", L"11000", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.action(*this);
    EXPECT_EQ(exits->trace, c.trace);
    EXPECT_EQ(win_test::WindowText(Edit()), c.text);
    EXPECT_EQ(Caret(), c.caret);
  }
}

TEST_F(InputGroup, APickedCategoryStoresItsPressureTextBeforeTheGroupLeaves) {
  Pick(1);
  EXPECT_EQ(exits->trace, "exit String 1100 / String 1000;");
  Pick(0);
  EXPECT_EQ(exits->trace, "exit String 1100 / String 1000;exit String 1100 / String 500;");
  // The keyboard on the focused box picks the same way.
  exits->trace.clear();
  SetFocus(Category());
  SendMessageW(Category(), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(exits->trace, "exit String 1100 / String 1000;");
  // The hidden list followed each pick.
  auto& values = static_cast<platform::TComboBox&>(*group->pressure_value_box->control());
  EXPECT_EQ(values.selected_index(), 1);
}

TEST_F(InputGroup, ThePressureValueBoxNeverShows) {
  HWND values = group->pressure_value_box->control()->handle();
  HWND box = group->group_box->control()->handle();
  UpdateWindow(form->handle());
  EXPECT_EQ(GetParent(values), box);
  EXPECT_TRUE(IsWindowVisible(values));  // visible 1, yet clipped by the group box
  RECT shown{}, inside{}, client{};
  GetWindowRect(values, &shown);
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_FALSE(IntersectRect(&inside, &shown, &client));
  // It can paint nothing of itself on the screen (its DC is its parent's, clipped there).
  HDC dc = GetDC(values);
  RECT clip{}, own{}, painted{};
  GetClipBox(dc, &clip);
  ReleaseDC(values, dc);
  GetClientRect(values, &own);
  EXPECT_FALSE(IntersectRect(&painted, &clip, &own));
  Pick(1);
  EXPECT_EQ(group->group_box->control()->height(), 77);
}

}  // namespace
