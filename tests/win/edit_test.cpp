// THIEdit on a real edit control: the edit's notifications (typing, pasting, setting the text)
// and what the element fires and puts back for each.
#include "elements/edit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "tests/win/win_support.h"

namespace {

// Records each value `changed` brings as "Kind value;".
class TChanges : public TElement {
 public:
  // The closing semicolon keeps an empty string visible: it is recorded as "String ;", while no
  // event at all leaves nothing.
  void Changed(TData& value, std::uint16_t) {
    trace += std::string(kind_names[value.kind]) + " " + AsText(value) + ";";
  }
  std::string trace;
};

// One user action on the edit.
struct TStep {
  enum { type, paste, set } how;
  const wchar_t* text;
  // -1 can't mark "same as from", because EM_SETSEL gives it a meaning of its own. With 1 and 3 on
  // "1100" the middle "10" is selected, so a typed letter replaces both characters.
  int from = 0, to = -2;  // the selection it applies to (type and paste); -2: the same as from
};

class Edit : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    form = std::make_unique<platform::TForm>(nullptr);
    SetFontRec(defaults.font, "MS Sans Serif", 8, 0, 0, 1);
    SetDispatch(true);  // even then the initial text sends nothing
  }
  // The edit goes before the form it was built on, and both go before the program state is reset.
  // `changes`, which the edit links to, is destroyed only after this.
  void TearDown() override {
    edit.reset();
    form.reset();
    win_test::ResetProgramState();
  }
  THIEdit& Make(THIEdit::TSettings own) {
    // A second call builds the new edit before the old one is destroyed, so both are briefly on
    // the form. A reference from an earlier call is then no longer valid.
    edit = std::make_unique<THIEdit>(form.get());
    Initialised(*edit, defaults.At(220, 40, 120, 20).Back(0xC0DCC0).Edge(0), std::move(own));
    edit->changed = Link<&TChanges::Changed>(changes);
    return *edit;
  }
  // Each message is sent, not posted, so the edit has handled it on return and the trace, text and
  // caret can be checked without a message loop. A `set` step ignores `from` and `to`.
  void Do(const TStep& step) {
    HWND window = edit->control()->handle();
    if (step.how == TStep::set) {
      SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.text));
      return;
    }
    SendMessageW(window, EM_SETSEL, step.from, step.to == -2 ? step.from : step.to);
    if (step.how == TStep::paste) {
      // The whole text replaces the selection in one go without using the clipboard, so "2a5" is
      // judged as a unit, not digit by digit.
      SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(step.text));
      return;
    }
    // The selection is set once and later characters follow the caret: "2000" typed into an empty
    // edit passes through 2, 20, 200 and 2000. "\b" deletes the character before the caret.
    for (const wchar_t* c = step.text; *c != 0; ++c) SendMessageW(window, WM_CHAR, *c, 1);
  }
  std::wstring Text() const { return win_test::WindowText(edit->control()->handle()); }
  int Caret() const {
    DWORD start = 0, end = 0;
    SendMessageW(edit->control()->handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end);  // nothing selected
    return static_cast<int>(end);
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<THIEdit> edit;
  TChanges changes;
  TWinSettings defaults;
};

// A refused text brings back the last accepted one along with the caret of that moment: "5" typed
// at 2 makes 11500 with the caret at 3, and a letter then typed at 0 returns to both. The number
// is sent but the text stays as entered, so "007" sends 7 and "0000" remains four zeros.
TEST_F(Edit, TheDigitFilterSendsAcceptedTextsAndPutsTheLastOneBack) {
  using S = TStep;
  struct Case {
    const char* what;
    std::vector<TStep> steps;
    const char* trace;
    const wchar_t* text;
    int caret;
  } cases[] = {
      {"a digit typed", {{S::type, L"5", 2}}, "Integer 11500;", L"11500", 3},
      {"a letter after it: back to 11500, caret where it stood then",
       {{S::type, L"5", 2}, {S::type, L"a", 0}},
       "Integer 11500;",
       L"11500",
       3},
      {"a letter as the very first edit: 1100, caret at the start",
       {{S::type, L"a", 2}},
       "",
       L"1100",
       0},
      {"a sign, a point, a space anywhere",
       {{S::type, L"-", 0}, {S::type, L".", 2}, {S::type, L" ", 4}},
       "",
       L"1100",
       0},
      {"backspace", {{S::type, L"\b", 4}}, "Integer 110;", L"110", 3},
      {"a letter replacing a selection", {{S::type, L"x", 1, 3}}, "", L"1100", 0},
      {"clearing sends nothing and is not remembered",
       {{S::set, L""}, {S::type, L"x", 0}},
       "",
       L"1100",
       0},
      {"typing after clearing",
       {{S::set, L""}, {S::type, L"2000", 0}},
       "Integer 2;Integer 20;Integer 200;Integer 2000;",
       L"2000",
       4},
      {"leading zeros", {{S::set, L"007"}, {S::set, L"0000"}}, "Integer 7;Integer 0;", L"0000", 0},
      {"pasted digits", {{S::paste, L"25", 4}}, "Integer 110025;", L"110025", 6},
      {"pasted text with a letter", {{S::paste, L"2a5", 4}}, "", L"1100", 0},
      {"pasted full-width digits are no digits",
       {{S::type, L"5", 2}, {S::paste, L"\uFF11\uFF12\uFF13", 5}},
       "Integer 11500;",
       L"11500",
       3},
      {"a text set from outside is checked too", {{S::set, L"12,5"}}, "", L"1100", 0},
      {"the largest flow", {{S::set, L"2147483647"}}, "Integer 2147483647;", L"2147483647", 0},
      {"one more is refused like a letter",
       {{S::type, L"7", 4}, {S::set, L"2147483648"}},
       "Integer 11007;",
       L"11007",
       5},
      {"a digit typed beyond the range",
       {{S::set, L"2147483647"}, {S::type, L"0", 10}},
       "Integer 2147483647;",
       L"2147483647",
       0},
      {"twenty digits", {{S::paste, L"9999999999999999", 4}}, "", L"1100", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    changes.trace.clear();
    // A new edit for each row makes 1100 the text to fall back to again, whatever the previous row
    // had accepted.
    Make({.text = "1100", .filter = THIEdit::digits});
    EXPECT_EQ(Text(), L"1100");
    for (const TStep& step : c.steps) Do(step);
    EXPECT_EQ(changes.trace, c.trace);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Caret(), c.caret);
  }
}

// The empty text is sent here too, unlike under the digit filter.
TEST_F(Edit, WithoutAFilterEveryTextIsSentAsAString) {
  Make({.text = "abc"});
  Do({TStep::type, L"-", 3});
  Do({TStep::set, L""});
  Do({TStep::paste, L"1.5 м", 0});
  EXPECT_EQ(changes.trace, "String abc-;String ;String 1.5 м;");
  EXPECT_EQ(Text(), L"1.5 м");
}

TEST_F(Edit, TheKindSettingsReachTheControl) {
  struct Case {
    THIEdit::TSettings own;
    std::uint32_t style;  // the bits that must be set
  } cases[] = {
      {{.text = "1100"}, ES_LEFT | WS_TABSTOP | ES_AUTOHSCROLL},
      {{.alignment = 1}, ES_RIGHT},
      {{.alignment = 2}, ES_CENTER},
      {{.password = true}, ES_PASSWORD},
      {{.read_only = true}, ES_READONLY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    Make(c.own);
    EXPECT_EQ(edit->control()->style() & c.style, c.style);
    // Password and read-only must be off unless the row asks for them: in the password row the
    // mask leaves only ES_READONLY to be zero.
    EXPECT_EQ(edit->control()->style() & (ES_PASSWORD | ES_READONLY) & ~c.style, 0u);
    // The row's settings: client edge, the grey green back colour.
    EXPECT_NE(edit->control()->ex_style() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(win_test::PaintedBackground(edit->control()->handle()), 0xC0DCC0u);
  }
}

}  // namespace
