// The site opener: where `open` takes its document from, and the shell's "open" it makes
// (recorded; no browser starts).
#include "elements/shell_open.h"

#include <gtest/gtest.h>

#include <string>

#include "network/link.h"
#include "tests/portable/doubles.h"
#include "tests/portable/values.h"
#include "tests/win/shell_recording.h"

namespace {

using test_doubles::TSource;
using test_values::Kind;
using test_values::Text;
using win_test::opens;

class ShellRecorder : public testing::Test {
 protected:
  win_test::TShellRecording recording;
};

// Where `open` takes its document from.
TEST_F(ShellRecorder, TheSiteOpenerTakesTheLinkedDocumentThenTheSettingThenTheValue) {
  TSource provider;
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
    // A provider that has nothing to say answers Break.
    provider.answer = c.answers ? Text("linked.txt") : Kind(data_break);
    if (c.linked) opener.document_input = Link<&TSource::Answer>(provider);
    FireText(Link<&THIWinExec::Open>(opener), c.arriving);
    EXPECT_EQ(opens, std::string("open ") + c.opened + " 3;");
  }
  SetDispatch(false);
}

}  // namespace
