#include "shell/shell.h"

#include <cstdlib>

#include "calculator/main_form.h"
#include "network/errors.h"
#include "network/globalvar.h"
#include "network/link.h"
#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/loop.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "shell/command_line.h"
#include "shell/test_seams.h"

namespace shell {

namespace {

// The modules' finalisation, in reverse order of their preparation. It runs at every regular
// exit: after the main container is gone, and also when a log-off ends the process at once.
void Finalise() {
  ConnectMessageBox(nullptr);
  FreeVariableRegistry();
  ResetStartList();
  SetDispatch(false);
  platform::RemoveErrorHandling();
}

}  // namespace

void PrepareProcess() {
  // A fault that no formula keeps ends the program in the error box, from here to the end.
  ConnectFatalHandler(&platform::ReportFatalError);
  platform::PrepareFloatingPoint();
  platform::InitCommonControlsAll();
  platform::InstallErrorHandling();
  CreateVariableRegistry();
  SetDispatch(false);
  ResetStartList();
  ConnectMessageBox(&platform::ShowNetworkBox);
  std::atexit(&Finalise);
}

namespace {

int RunThen(std::u16string_view command_line, void (*after_start)()) {
  if (IsInfoRequest(command_line)) {
    platform::ShowMessageBox("Сделано в Ардонис.", "Ардонис Info", platform::box_ok);
    return 0;
  }
  auto* main_container = new TClassMainForm_145E0FC();
  StartMainForms();
  if (after_start != nullptr) after_start();
  platform::RunMessageLoop();
  platform::DestroyApplicationWindow();
  delete main_container;
  return 0;
}

int MainThen(void (*after_start)()) {
  PrepareProcess();
  return RunThen(platform::CommandLine(), after_start);
}

}  // namespace

int Main() {
  return MainThen(nullptr);
}

}  // namespace shell

int test_seams::MainWithAfterStart(void (*after_start)()) {
  return shell::MainThen(after_start);
}
