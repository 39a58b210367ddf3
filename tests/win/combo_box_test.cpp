// THIComboBox on a real combo box: the user's picks (the notification, the keyboard) and the
// program's selections, and what the element fires and answers for each.
#include "elements/combo_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/application.h"
#include "platform/combo_box.h"
#include "platform/form.h"
#include "platform/message.h"
#include "platform/test_seams.h"
#include "tests/win/win_support.h"

namespace {

// Collects what the element fires on selection_changed, one "kind text;" per event in order of
// arrival, so a second or missing event shows in the trace as plainly as a wrong value.
class TPicks : public TElement {
 public:
  void Picked(TData& value, std::uint16_t) {
    trace += std::string(kind_names[value.kind]) + " " + AsText(value) + ";";
  }
  std::string trace;
};

TData Int(std::int32_t n) {
  TData v;
  SetInteger(v, n);
  return v;
}

class ComboBox : public testing::Test {
 public:  // the cases' actions use the helpers
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetVisible(true);
    SetFontRec(defaults.font, "MS Sans Serif", 8, 0, 0, 1);
    SetDispatch(true);
  }
  void TearDown() override {
    // The box stands on the form, so it goes first, while its parent still exists.
    box.reset();
    form.reset();
    win_test::ResetProgramState();
  }
  THIComboBox& Make(THIComboBox::TSettings own, std::int32_t kind_options = 0) {
    // The new box is built before the assignment destroys the previous one, so in a loop over
    // cases two boxes stand on the form for a moment.
    box = std::make_unique<THIComboBox>(form.get());
    TWinSettings settings =
        defaults.At(15, 40, 120, 21).Back(0xC0DCC0).Edge(thin_border).Cursor(hand_cursor);
    settings.kind_options = kind_options;
    Initialised(*box, settings, std::move(own));
    // Linked after initialisation, so whatever filling the list may fire stays out of the trace.
    box->selection_changed = Link<&TPicks::Picked>(picks);
    return *box;
  }
  HWND window() const { return box->control()->handle(); }
  // A notification of the combo box to its parent.
  void Notify(WORD code) {
    // WM_COMMAND carries the control's id in the low word and the notification code in the high
    // word. The window handle in lparam tells the parent which control is speaking.
    SendMessageW(GetParent(window()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window()), code),
                 reinterpret_cast<LPARAM>(window()));
  }
  // The notification the combo box sends its parent when the user has picked an entry.
  void UserPicks(int index) {
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the notification is sent by hand. The
    // selection comes first because the new index is to be read when the notification arrives.
    SendMessageW(window(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(CBN_SELCHANGE);
  }
  void Key(WPARAM key) {
    SetFocus(window());
    // The lparams are those of a real press and release: repeat count 1, and for the release also
    // the two top bits, "was down" and "is going up".
    SendMessageW(window(), WM_KEYDOWN, key, 1);
    SendMessageW(window(), WM_KEYUP, key, 0xC0000001);
  }
  // What the data outputs answer, as "index text".
  std::string Selected() {
    // Reads through the element's outputs, not the window. A null text adds just its kind name, so
    // an empty selection reads "-1 NULL".
    TData index, text;
    box->SelectedIndex(index, 0);
    box->SelectedText(text, 0);
    return AsText(index) + " " + kind_names[text.kind] + (IsNull(text) ? "" : " " + AsText(text));
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<THIComboBox> box;
  TPicks picks;
  TWinSettings defaults;
};

// Two entries, not three: the line break splits the text, while the comma stays inside the entry
// at index 1.
const char category_items[] = "Низкое\r\nСреднее, Высокое";

TEST_F(ComboBox, OnlyTheUsersPickFiresAndTheOutputsTellTheSelection) {
  using TAction = std::function<void(ComboBox&)>;
  struct Case {
    const char* what;
    TAction action;
    const char* trace;
    const char* selected;
  } cases[] = {
      {"nothing selected at first", [](ComboBox&) {}, "", "-1 NULL"},
      {"the user picks the second entry", [](ComboBox& t) { t.UserPicks(1); }, "Integer 1;",
       "1 String Среднее, Высокое"},
      {"then the first", [](ComboBox& t) { t.UserPicks(1), t.UserPicks(0); },
       "Integer 1;Integer 0;", "0 String Низкое"},
      {"the down arrow key in the focused box", [](ComboBox& t) { t.Key(VK_DOWN); }, "Integer 0;",
       "0 String Низкое"},
      {"down twice", [](ComboBox& t) { t.Key(VK_DOWN), t.Key(VK_DOWN); }, "Integer 0;Integer 1;",
       "1 String Среднее, Высокое"},
      {"a pick told only by the list's closing, as Wine's dropped list does now and then",
       [](ComboBox& t) {
         // The selection moves with no CBN_SELCHANGE, so the closing notifications are all that
         // tells of the pick. Two of them come, yet one event is expected.
         SendMessageW(t.window(), CB_SETCURSEL, 1, 0);
         t.Notify(CBN_SELENDOK), t.Notify(CBN_CLOSEUP);
       },
       "Integer 1;", "1 String Среднее, Высокое"},
      {"a pick told, then the list closing: told once",
       [](ComboBox& t) { t.UserPicks(1), t.Notify(CBN_SELENDOK), t.Notify(CBN_CLOSEUP); },
       "Integer 1;", "1 String Среднее, Высокое"},
      {"the list closing on the program's own selection fires nothing",
       [](ComboBox& t) {
         // SelectIndex moves the selection as a pick would, but the closing list must not take the
         // index it finds, 1, for a change by the user.
         TData v = Int(1);
         t.box->SelectIndex(v, 0);
         t.Notify(CBN_CLOSEUP);
       },
       "", "1 String Среднее, Высокое"},
      {"the program's own selection fires nothing",
       [](ComboBox& t) { SendMessageW(t.window(), CB_SETCURSEL, 1, 0); }, "",
       "1 String Среднее, Высокое"},
      {"select index fires nothing",
       [](ComboBox& t) {
         TData v = Int(1);
         t.box->SelectIndex(v, 0);
       },
       "", "1 String Среднее, Высокое"},
      {"select index with a number text",
       [](ComboBox& t) {
         TData v;
         SetText(v, "0");
         t.box->SelectIndex(v, 0);
       },
       "", "0 String Низкое"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder outlives the boxes, so the last case's events are cleared before a new box is
    // made.
    picks.trace.clear();
    Make({.items = category_items});
    c.action(*this);
    EXPECT_EQ(picks.trace, c.trace);
    EXPECT_EQ(Selected(), c.selected);
  }
}

TEST_F(ComboBox, SelectIndexOutsideTheListSelectsNone) {
  Make({.items = "500\r\n1000"});
  // Valid indexes here are 0 and 1. 2 is the first past the end, and -1 is the system's own value
  // for no selection.
  for (std::int32_t index : {2, -1, 1000, -2}) {
    SCOPED_TRACE(index);
    TData one = Int(1), outside = Int(index);
    // Entry 1 is selected first, so that "-1 NULL" afterwards proves the selection was cleared and
    // not merely left as it was.
    box->SelectIndex(one, 0);
    box->SelectIndex(outside, 0);
    EXPECT_EQ(Selected(), "-1 NULL");
  }
  EXPECT_EQ(picks.trace, "");
}

TEST_F(ComboBox, TheItemsAreSplitAtLineBreaks) {
  struct Case {
    THIComboBox::TSettings own;
    std::vector<std::string> entries;
  } cases[] = {
      {{.items = "500\r\n1000"}, {"500", "1000"}},
      {{.items = "a\r\nb\r\n"}, {"a", "b"}},  // a closing line break starts no entry
      {{.items = "a\r\n\r\nb"}, {"a", "", "b"}},
      {{.items = ""}, {}},
      {{.items = "один\nдва"}, {"один\nдва"}},  // only CR LF breaks a line
      {{.items = "в\r\nб\r\nа", .sorted = true}, {"а", "б", "в"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own.items);
    Make(c.own);
    auto& combo = static_cast<platform::TComboBox&>(*box->control());
    // An assertion that stops the test, since the loop below indexes the expected entries by the
    // control's count and would run past them if it were larger.
    ASSERT_EQ(combo.count(), static_cast<int>(c.entries.size()));
    for (int i = 0; i < combo.count(); ++i)
      EXPECT_EQ(combo.ItemText(i), c.entries[static_cast<std::size_t>(i)]);
  }
}

TEST_F(ComboBox, TheKindSettingsReachTheControl) {
  struct Case {
    THIComboBox::TSettings own;
    std::int32_t kind_options;
    std::uint32_t type;  // the low two style bits
    bool owner_drawn;
  } cases[] = {
      {{}, 0, CBS_DROPDOWNLIST, false},     {{.style = 0}, 0, CBS_DROPDOWN, false},
      {{.style = 1}, 0, CBS_SIMPLE, false}, {{.owner_drawn = true}, 0, CBS_DROPDOWNLIST, true},
      {{}, 8, CBS_DROPDOWNLIST, true},  // the kind option of value 8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind_options);
    Make(c.own, c.kind_options);
    // The two bits are compared as one number: CBS_DROPDOWNLIST is 3, which is CBS_SIMPLE (1) and
    // CBS_DROPDOWN (2) together, so testing a single bit would confuse the kinds.
    EXPECT_EQ(box->control()->style() & 3, c.type);
    EXPECT_EQ((box->control()->style() & CBS_OWNERDRAWFIXED) != 0, c.owner_drawn);
    EXPECT_EQ(box->control()->cursor_number(), 45);
  }
}

// The colour of the brush the combo box hands out for a colour request.
std::uint32_t BrushColour(LRESULT brush) {
  // Zeroed, so that an answer that is no brush reads as colour 0 and fails the comparison.
  LOGBRUSH lb{};
  GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof lb, &lb);
  return lb.lbColor;
}

TEST_F(ComboBox, TheFieldAndTheDroppedListTakeTheBackColour) {
  Make({.items = category_items});
  COMBOBOXINFO info{};
  // The system refuses the call unless the size is filled in beforehand.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(window(), &info));
  // The combo box answers them itself: its parent hears of none.
  int asked_parent = 0;
  test_seams::AddMessageHook(
      *form,
      [](void* count, platform::TMessage& m) {
        if (m.id == WM_CTLCOLOREDIT || m.id == WM_CTLCOLORLISTBOX) ++*static_cast<int*>(count);
        return false;
      },
      &asked_parent);
  HDC dc = GetDC(window());
  EXPECT_EQ(BrushColour(SendMessageW(window(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(info.hwndItem))),
            0xC0DCC0u);
  EXPECT_EQ(BrushColour(SendMessageW(window(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(info.hwndList))),
            0xC0DCC0u);
  // Checked before the next request, which goes to the form itself and would be counted by the
  // hook.
  EXPECT_EQ(asked_parent, 0);
  // Asked through the parent about the combo box's own window, the answer is the same colour.
  EXPECT_EQ(BrushColour(SendMessageW(form->handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(window()))),
            0xC0DCC0u);
  ReleaseDC(window(), dc);
}

TEST_F(ComboBox, AnOwnerDrawnEntryIsPaintedInTheBackColour) {
  Make({.items = "500\r\n1000", .owner_drawn = true});
  HDC screen = GetDC(window());
  HDC memory = CreateCompatibleDC(screen);
  // Made compatible with the window's DC: a new memory DC holds a one-colour bitmap, and one made
  // from it would be monochrome.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 20);
  HGDIOBJ before = SelectObject(memory, bitmap);
  // Black to begin with, so the colour found later can only come from the painting.
  PatBlt(memory, 0, 0, 120, 20, BLACKNESS);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.itemID = 1;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = window();
  item.hDC = memory;
  item.rcItem = {0, 0, 120, 20};
  // Sent to the form, as the system does with an owner-drawn child; hwndItem leads it to the combo
  // box.
  EXPECT_EQ(SendMessageW(form->handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
  EXPECT_EQ(GetPixel(memory, 110, 10), 0xC0DCC0u);  // right of the text "1000"
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(memory, before);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window(), screen);
}

}  // namespace
