// The site opener: where `open` takes its document from, and the shell's "open" it makes
// (recorded; no browser starts).
#include "elements/shell_open.h"

#include <gtest/gtest.h>

#include <string>

#include "network/link.h"
#include "tests/win/shell_recording.h"

namespace {

using win_test::opens;

class ShellRecorder : public testing::Test {
 protected:
  win_test::TShellRecording recording;
};

// Where `open` takes its document from.
TEST_F(ShellRecorder, TheSiteOpenerTakesTheLinkedDocumentThenTheSettingThenTheValue) {
  struct TProvider : TElement {
    void Read(TData& v, std::uint16_t) {
      if (answer)
        SetText(v, "linked.txt");
      else
        v.kind = data_break;  // a provider that has nothing to say
    }
    bool answer = true;
  } provider;
  struct Case {
    const char* what;
    bool linked, answers;
    const char* setting;
    const char* arriving;
    const char* opened;
  } cases[] = {
      {"linked and answering", true, true, "https://ardonis.example/", "x", "linked.txt"},
      {"linked, no answer", true, false, "https://ardonis.example/", "x",
       "https://ardonis.example/"},
      {"the setting", false, false, "https://ardonis.example/", "x", "https://ardonis.example/"},
      {"the arriving text", false, false, "", "readme.txt", "readme.txt"},
  };
  SetDispatch(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opens.clear();
    THIWinExec opener;
    opener.document = c.setting;
    opener.show_mode = 3;
    provider.answer = c.answers;
    if (c.linked) opener.document_input = Link<&TProvider::Read>(provider);
    FireText(Link<&THIWinExec::Open>(opener), c.arriving);
    EXPECT_EQ(opens, std::string("open ") + c.opened + " 3;");
  }
  SetDispatch(false);
}

}  // namespace
