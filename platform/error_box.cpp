#include "platform/error_box.h"

#include "network/errors.h"
#include "platform/internal.h"
#include "platform/test_seams.h"
#include "platform/text.h"

namespace platform {

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;
bool installed = false;
// The thread of the first fatal report (0: none yet); a later failure waits for its box.
volatile LONG reporter = 0;
// The thread that shows the box, once it is made.
HANDLE volatile box_thread = nullptr;
DWORD box_thread_id = 0;
volatile bool box_closed = false;
test_seams::TReportHold report_hold = nullptr;

// The address as an offset into the program's image; an address outside it is shown as it is.
std::uintptr_t ModuleOffset(const void* address) {
  const auto a = reinterpret_cast<std::uintptr_t>(address);
  const auto* image = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  const auto base = reinterpret_cast<std::uintptr_t>(image);
  if (a < base || a - base >= nt->OptionalHeader.SizeOfImage) return a;
  return a - base;
}

// Eight upper-case hex digits, as "%08X" writes them; by hand, so no printf comes along.
std::string Hex8(std::uintptr_t value) {
  auto v = static_cast<std::uint32_t>(value);
  std::string text(8, '0');
  for (std::size_t i = 8; i-- > 0; v >>= 4) text[i] = "0123456789ABCDEF"[v & 0xF];
  return text;
}

// The class name and message the box shows.
struct ErrorDescription {
  std::string class_name;
  std::string message;
};

ErrorDescription Describe(const TFault& fault) {
  return {fault.class_name, fault.message};
}

// The faults the program also raises itself take the texts of its own errors.
ErrorDescription DescribeFault(const EXCEPTION_RECORD& r) {
  switch (r.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION: {
      const ULONG_PTR how = r.NumberParameters >= 2 ? r.ExceptionInformation[0] : 0;
      const char* verb = how == 1 ? "Write" : how == 8 ? "Execute" : "Read";
      const ULONG_PTR target = r.NumberParameters >= 2 ? r.ExceptionInformation[1] : 0;
      return {"EAccessViolation", "Access violation at address " +
                                      Hex8(reinterpret_cast<std::uintptr_t>(r.ExceptionAddress)) +
                                      ". " + verb + " of address " + Hex8(target)};
    }
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      return Describe(div_by_zero_fault);
    case EXCEPTION_INT_OVERFLOW:
      return {"EIntOverflow", "Integer overflow"};
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
      return {"ERangeError", "Range check error"};
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
      return Describe(zero_divide_fault);
    case EXCEPTION_FLT_OVERFLOW:
      return Describe(overflow_fault);
    case EXCEPTION_FLT_UNDERFLOW:
      return {"EUnderflow", "Floating point underflow"};
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_STACK_CHECK:
      return Describe(invalid_op_fault);
    case EXCEPTION_STACK_OVERFLOW:
      return {"EStackOverflow", "Stack overflow"};
    case EXCEPTION_PRIV_INSTRUCTION:
      return {"EPrivilege", "Privileged instruction"};
    case EXCEPTION_ILLEGAL_INSTRUCTION:
      return {"EExternalException", "Illegal instruction"};
    case CONTROL_C_EXIT:
      return {"EControlC", "Control-C hit"};
    default:
      return {"EExternalException", "External exception " + Hex8(r.ExceptionCode)};
  }
}

// What the box needs. After a stack overflow the failing thread has almost no stack left: it
// fills this in and leaves the rest to a thread of its own.
struct BoxRequest {
  const void* address = nullptr;
  bool is_fault = false;
  EXCEPTION_RECORD fault{};
  // A reported fault's texts stay where the failing thread has them: it never returns.
  std::string_view class_name;
  std::string_view message;
};
BoxRequest request;

void ShowBox() {
  const ErrorDescription d = request.is_fault ? DescribeFault(request.fault)
                                              : ErrorDescription{std::string(request.class_name),
                                                                 std::string(request.message)};
  const std::wstring text =
      FormatErrorText(d.class_name, ProgramPath(), ModuleOffset(request.address), d.message);
  MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// The failing thread's loop ends with the box.
DWORD WINAPI ShowBoxThread(void*) {
  ShowBox();
  box_closed = true;
  PostThreadMessageW(static_cast<DWORD>(reporter), WM_QUIT, 0, 0);
  return 0;
}

BOOL CALLBACK DisableWindow(HWND window, LPARAM) {
  EnableWindow(window, FALSE);
  return TRUE;
}

// Any failure once the first one is being reported (a fault on any thread, one that a handler
// of the system would catch included, or a fault of the program's own): the box of the first
// stays up until it is dismissed, and the program ends with 1 then. The thread that failed goes
// no further. A failure in making the box itself ends the program at once.
[[noreturn]] void EndAfterTheBox() {
  const DWORD self = GetCurrentThreadId();
  if (self != static_cast<DWORD>(reporter))
    while (box_thread == nullptr) Sleep(10);
  if (box_thread != nullptr && self != box_thread_id) WaitForSingleObject(box_thread, INFINITE);
  ExitProcess(1);
}

// The task-modal box has a thread of its own, so that a failure on the failing thread while it
// is up (the messages a hostile program keeps sending, a fault of the system's own handling)
// cannot take it down: inside the handling of a fault, a second one would end the process with
// the fault's code and no box. The failing thread disables its windows, as a task-modal box of
// its own would, and keeps them painting and answering while the box is up. After a stack
// overflow, where this thread cannot go on, it only waits; its windows then stay enabled and
// answer nothing.
[[noreturn]] void ShowAndExit() {
  if (report_hold != nullptr) report_hold();
  HANDLE thread = CreateThread(nullptr, 0, &ShowBoxThread, nullptr, 0, &box_thread_id);
  box_thread = thread;
  if (thread == nullptr) {
    ShowBox();  // no thread to be had: on this one
  } else if (!request.is_fault || request.fault.ExceptionCode != EXCEPTION_STACK_OVERFLOW) {
    EnumThreadWindows(GetCurrentThreadId(), &DisableWindow, 0);
    // Disabled, the windows take no keys to translate. A quit message of the program's own
    // (its main window closed meanwhile) does not end the loop: the program ends with the box.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0 || !box_closed) DispatchMessageW(&message);
  }
  WaitForSingleObject(thread, INFINITE);
  ExitProcess(1);
}

// Sees every exception first, wherever it is handled: once a report is made, a fault (an
// exception of error severity, as the processor's and the system's are) ends as EndAfterTheBox
// says.
LONG CALLBACK WatchFaultsWhileReporting(EXCEPTION_POINTERS* info) {
  if (reporter != 0 && (info->ExceptionRecord->ExceptionCode >> 28) == 0xC) EndAfterTheBox();
  return EXCEPTION_CONTINUE_SEARCH;
}

// The first report is made on the thread that failed first.
bool FirstReport() {
  return InterlockedCompareExchange(&reporter, static_cast<LONG>(GetCurrentThreadId()), 0) == 0;
}

LONG WINAPI OnUnhandledFault(EXCEPTION_POINTERS* info) {
  if (!FirstReport()) EndAfterTheBox();
  request.is_fault = true;
  request.fault = *info->ExceptionRecord;
  request.address = info->ExceptionRecord->ExceptionAddress;
  ShowAndExit();
}

}  // namespace

void InstallErrorHandling() {
  if (installed) return;
  // Stack kept back for the fault handling after a stack overflow, where the system offers it.
  using Guarantee = BOOL(WINAPI*)(ULONG*);
  if (const auto guarantee = reinterpret_cast<Guarantee>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadStackGuarantee")))) {
    ULONG reserve = 32 * 1024;
    guarantee(&reserve);
  }
  previous_filter = SetUnhandledExceptionFilter(&OnUnhandledFault);
  // Left in place by RemoveErrorHandling: it does nothing until a report is made.
  AddVectoredExceptionHandler(1, &WatchFaultsWhileReporting);
  installed = true;
}

void RemoveErrorHandling() {
  if (!installed) return;
  SetUnhandledExceptionFilter(previous_filter);
  installed = false;
}

std::wstring FormatErrorText(std::string_view class_name, std::wstring_view module_path,
                             std::uintptr_t offset, std::string_view message) {
  std::wstring text = L"Exception ";
  text += ToWide(class_name);
  text += L" in module ";
  text += module_path;
  text += L" at ";
  text += ToWide(Hex8(offset));
  text += L".\n";
  text += ToWide(message);
  return text;
}

bool ReportingFatalError() {
  return reporter != 0;
}

void ReportFatalError(std::string_view class_name, std::string_view message, const void* address) {
  if (!FirstReport()) EndAfterTheBox();
  request.class_name = class_name;
  request.message = message;
  request.address = address;
  ShowAndExit();
}

}  // namespace platform

test_seams::TReportHold test_seams::ReplaceReportHold(TReportHold hold) {
  const TReportHold replaced = platform::report_hold;
  platform::report_hold = hold;
  return replaced;
}
