#include "shell/shell.h"

#include <cstdlib>
#include <exception>

#include "network/globalvar.h"
#include "network/link.h"
#include "platform/platform.h"
#include "platform/startup.h"
#include "calculator/main_form.h"
#include "shell/command_line.h"

namespace shell {

namespace {

// The modules' finalisation, in reverse order of their preparation. It runs at every regular
// exit: after the main container is gone, and also when a log-off ends the process at once.
void Finalise() {
  SetBoxHook(nullptr);
  FreeVariableRegistry();
  ResetStartList();
  SetDispatch(false);
  platform::RemoveErrorHandling();
}

}  // namespace

void PrepareProcess() {
  platform::PrepareFloatingPoint();
  platform::InitCommonControlsAll();
  platform::InstallErrorHandling();
  CreateVariableRegistry();
  SetDispatch(false);
  ResetStartList();
  SetBoxHook(&platform::ShowNetworkBox);
  std::atexit(&Finalise);
}

int Run(std::u16string_view command_line, void (*after_start)()) {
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

int Main(void (*after_start)()) {
  try {
    PrepareProcess();
    return Run(platform::CommandLine(), after_start);
  } catch (...) {
    platform::ReportFatalError(std::current_exception(), platform::last_throw_address);
  }
}

}  // namespace shell
