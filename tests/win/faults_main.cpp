// velmator-faults.exe: the program with a fault raised at one kind of place, chosen by the
// environment variable VELMATOR_FAULT, for faults_test.cpp. It is linked as velmator.exe is (on
// the shell's entry), so a fault takes the same way as in the program itself.
//
// Raised where a formula element pulls (it reports the failure and the program goes on):
//   pull-overflow    the length formula pulls the flow, a text beyond the double range
//   pull-then-event  a formula's read faults, then sends an event
//   pull-then-store  a formula's read sends an event into a memory whose own read faults
//   pull-then-build  a formula's read faults, then reads a holder that builds on demand
// Raised where a formula element pulls, but the program cannot go on (the top-level box):
//   pull-variable    the length formula pulls the flow, whose copy fails for want of memory
//   pull-combo-box   a formula pulls a combo box's selected text, whose reading fails so
//   pull-rich-edit   a formula pulls a rich edit's text, whose reading fails so
//   pull-library     a formula's read reads a text beyond its end (the library's range error)
// Raised anywhere else (the top-level box, exit code 1):
//   building         an allocation fails while the main container is built
//   refused-window   the system refuses a window the program makes, before the message loop
//   event-handler    an element's event handler, reached from a slider's notification
//   answer           the close query that the main window's answer to WM_CLOSE pulls
//   timer            a timer procedure's event into an element
//   close            the main window's close event
//   library          an element's event handler reads a text beyond its end
// The error box's own machinery (the box of the first failure stays up until OK, exit code 1):
// the first fault is raised by an element's event handler at a slider's move on the main thread
// (the program's one thread), unless said otherwise:
//   box-violation                   an access violation (a write through a null pointer)
//   box-overflow                    a floating-point overflow of the program's own
//   box-behind-violation-divisions  an access violation, then integer divisions by zero from a
//                                   timer procedure that keeps ticking while the box is up
//   box-behind-violation-window-divisions  the same from the main window's procedure, at its
//                                   timer's ticks
//   box-behind-overflow-violations  an overflow, then access violations so
//   box-behind-division-overflows   an integer division by zero, then overflows so
//   box-threads-main-overflow       an overflow, and at once another thread's access violation
//   box-threads-main-violation      an access violation, and at once another thread's overflow
//   box-threads-other-violation     another thread's access violation at start, and at once the
//                                   main thread's division by zero of the program's own
// Each tick of a box-behind timer writes its count into the caption before its fault. In the
// box-threads modes the first report is held before its box is made until the second failure
// has arrived (platform/test_seams.h).
// Where a formula pulls, its error output (when linked) or its result is written into the main
// window's caption, where the test reads it. The slider moves of the modes are the window
// messages the user's key press produces.
#include <bits/functexcept.h>
#include <windows.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "calculator/input_group.h"
#include "calculator/main_form.h"
#include "calculator/result_group.h"
#include "elements/combo_box.h"
#include "elements/rich_edit.h"
#include "formula/mathparse.h"
#include "network/container.h"
#include "network/errors.h"
#include "network/link.h"
#include "network/memory.h"
#include "network/multi.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/test_seams.h"
#include "shell/test_seams.h"
#include "tests/portable/doubles.h"

namespace {

// Allocation: the n-th allocation from the arming on fails once, as when memory runs out.
int allocations_until_failure = 0;
// Armed for the allocation after the main container's own: the container is being built.
bool fail_after_container = false;

void ArmAllocationFailure(int n) {
  allocations_until_failure = n;
}

std::string_view Mode() {
  const char* mode = std::getenv("VELMATOR_FAULT");
  return mode != nullptr ? mode : "";
}

TClassChildGroupBox_145E334& InputGroup(TClassMainForm_145E0FC& main) {
  return *static_cast<TClassChildGroupBox_145E334*>(main.input_group_host->inner->inner_container);
}
TClassChildGroupBox_14987AC& ResultGroup(TClassMainForm_145E0FC& main) {
  return *static_cast<TClassChildGroupBox_14987AC*>(main.result_group_host->inner->inner_container);
}

void SetMainCaption(const std::string& text) {
  MainContainer()->main_window.form().SetCaption(text);
}

// The elements of the modes.
class TFaults : public TElement {
 public:
  TFaults() {
    memory.SetMemoryValue(TextData("kept"));
    memory.memory_input = Link<&TFaults::RaisingRead>(*this);
    memory.stored = Link<&TFaults::Happened>(*this);
    holder.SetCreateOnDemand(1);
    holder.SetFactory(&MakeSubNetwork<test_doubles::TCountedNetwork>);
  }
  // Writes the error output's kind, or the result, into the main window's caption, with what
  // happened after a read's fault that should not have.
  void Error(TData& value, std::uint16_t) {
    std::string caption = "error " + AsText(value);
    if (happened) caption += " and an event after the fault";
    if (AsText(memory.kept_value) != "kept") caption += " and a value stored";
    if (test_doubles::TCountedNetwork::builds != 0) caption += " and a sub-network built";
    SetMainCaption(caption);
  }
  void Result(TData& value, std::uint16_t) { SetMainCaption("result " + AsText(value)); }
  // Arms the allocation failure, then passes the event on along `armed`.
  void Arm(TData& value, std::uint16_t) {
    ArmAllocationFailure(1);
    FireEvent(armed, value);
    ArmAllocationFailure(0);
  }
  // Raises, as an element's point would.
  void RaiseOverflowEvent(TData&, std::uint16_t) { RaiseOverflow(); }
  void RaiseZeroDivideRead(TData&, std::uint16_t) { RaiseZeroDivide(); }
  // Reads the fourth character of a text of three, through the library's checked access.
  void ReadBeyondTheEnd(TData& value, std::uint16_t) {
    const std::string text = "abc";
    SetInteger(value, text.at(text.size() + 1));
  }
  // A data output whose read faults (a real far beyond 64 bits taken as an integer), then goes on:
  // sends `before` first, and `after` and a read of `further` after the fault.
  void FaultingRead(TData& value, std::uint16_t) {
    FireNull(before);
    RaisingRead(value, 0);
    FireNull(after);
    PullData(further, value);
  }
  void RaisingRead(TData&, std::uint16_t) {
    TData beyond;
    SetReal(beyond, 1e300);
    AsInteger(beyond);
  }
  void Happened(TData&, std::uint16_t) { happened = true; }

  TLinkRec armed;
  TLinkRec before;
  TLinkRec after;
  TLinkRec further;
  bool happened = false;
  THIMemory memory;
  THIMultiElementEx holder{nullptr};
  THIMathParse formula;
};
TFaults* faults = nullptr;

// A key press on the diameter slider, as the user's keyboard gives it: a notification of the
// slider's move, and with it a recalculation.
void MoveDiameterSlider(TClassMainForm_145E0FC& main) {
  const HWND slider = ResultGroup(main).diameter_slider->control()->handle();
  PostMessageW(slider, WM_KEYDOWN, VK_RIGHT, 1);
  PostMessageW(slider, WM_KEYUP, VK_RIGHT, 0xC0000001);
}

// A formula "%1" pulling `source`, reporting to the caption, computed at the slider's move, with
// the reading's first allocation failing when `arm`. It takes the place of the result group's
// showing of the length, which would change the controls it reads.
void PullAtSliderMove(TClassMainForm_145E0FC& main, const TLinkRec& source, bool arm = true) {
  faults->formula.SetArgumentCount(1);
  faults->formula.SetFormula("%1");
  faults->formula.SetDefaultValue(0);
  faults->formula.arguments[0] = source;
  faults->formula.result = Link<&TFaults::Result>(*faults);
  faults->formula.error = Link<&TFaults::Error>(*faults);
  faults->armed = Link<&THIMathParse::Calculate>(faults->formula);
  main.calculation_hub->outputs[1] = arm ? Link<&TFaults::Arm>(*faults) : faults->armed;
  MoveDiameterSlider(main);
}

void CALLBACK TimerProcedure(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);  // once: the box-behind modes tick on behind a fault
  // A real far beyond 64 bits: selecting it as an index is an invalid operation.
  TData value;
  SetReal(value, 1e300);
  FireEvent(Link<&THIComboBox::SelectIndex>(*InputGroup(*MainContainer()).category_box), value);
}

// The box modes' faults: the processor's and the program's own. The pointer and the operands
// are unknown to the compiler, so that the write and the division are made.
int* volatile nowhere = nullptr;
volatile int one = 1;
volatile int zero = 0;
void AccessViolation() {
  *nowhere = 1;
}
void DivisionByZero() {
  zero = one / zero;
}
void Overflow() {
  RaiseOverflow();
}
void ZeroDivide() {
  RaiseZeroDivide();
}
using TRaise = void (*)();

struct TBoxMode {
  std::string_view name;
  TRaise first;
  bool first_elsewhere;   // the first fault is another thread's, at start
  TRaise behind;          // raised at each tick of a timer behind the first; or none
  bool behind_in_window;  // the timer's ticks go to the main window's procedure, not a timer's
  TRaise second;          // a failure of the other thread at once with the first; or none
};
constexpr TBoxMode box_modes[] = {
    {"box-violation", &AccessViolation, false, nullptr, false, nullptr},
    {"box-overflow", &Overflow, false, nullptr, false, nullptr},
    {"box-behind-violation-divisions", &AccessViolation, false, &DivisionByZero, false, nullptr},
    {"box-behind-violation-window-divisions", &AccessViolation, false, &DivisionByZero, true,
     nullptr},
    {"box-behind-overflow-violations", &Overflow, false, &AccessViolation, false, nullptr},
    {"box-behind-division-overflows", &DivisionByZero, false, &Overflow, false, nullptr},
    {"box-threads-main-overflow", &Overflow, false, nullptr, false, &AccessViolation},
    {"box-threads-main-violation", &AccessViolation, false, nullptr, false, &Overflow},
    {"box-threads-other-violation", &AccessViolation, true, nullptr, false, &ZeroDivide},
};
const TBoxMode* box_mode = nullptr;

int behind_ticks = 0;
void RaiseBehind() {
  SetMainCaption("behind " + std::to_string(++behind_ticks));
  box_mode->behind();
}
void CALLBACK BehindTimerProcedure(HWND, UINT, UINT_PTR, DWORD) {
  RaiseBehind();
}
constexpr UINT_PTR behind_timer = 0xB0C5;
bool BehindInWindow(void*, platform::TMessage& message) {
  if (message.id != WM_TIMER || message.wparam != behind_timer) return false;
  RaiseBehind();
  return true;
}

class TBoxFaults : public TElement {
 public:
  void RaiseFirst(TData&, std::uint16_t) {
    if (box_mode->behind_in_window) {
      platform::TForm& form = MainContainer()->main_window.form();
      test_seams::AddMessageHook(form, &BehindInWindow, nullptr);
      SetTimer(form.handle(), behind_timer, 10, nullptr);
    } else if (box_mode->behind != nullptr) {
      SetTimer(nullptr, 0, 10, &BehindTimerProcedure);
    }
    box_mode->first();
  }
  // The main window's close event: behind the box it must not come.
  void Closed(TData&, std::uint16_t) { SetMainCaption("closed behind the box"); }
};

// Two threads failing at once: the first report, held, lets the second failure go and waits
// until it has surely arrived.
HANDLE second_released = nullptr;
HANDLE second_failing = nullptr;
void HoldFirstReport() {
  SetEvent(second_released);
  WaitForSingleObject(second_failing, 30000);
  Sleep(200);
}
void FailSecond() {
  WaitForSingleObject(second_released, 30000);
  SetEvent(second_failing);
  box_mode->second();
}
DWORD WINAPI OtherThread(void*) {
  if (box_mode->first_elsewhere)
    box_mode->first();
  else
    FailSecond();
  return 0;
}

void ArrangeBox(TClassMainForm_145E0FC& main, const TBoxMode& mode) {
  box_mode = &mode;
  if (mode.second != nullptr) {
    second_released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    second_failing = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    test_seams::ReplaceReportHold(&HoldFirstReport);
    CreateThread(nullptr, 0, &OtherThread, nullptr, 0, nullptr);
    if (mode.first_elsewhere) {
      FailSecond();
      return;
    }
  }
  auto& box_faults = *new TBoxFaults();
  main.calculation_hub->outputs[0] = Link<&TBoxFaults::RaiseFirst>(box_faults);
  main.main_window.on_close = Link<&TBoxFaults::Closed>(box_faults);
  MoveDiameterSlider(main);
}

void Arrange() {
  faults = new TFaults();
  TClassMainForm_145E0FC& main = *MainContainer();
  const std::string_view mode = Mode();
  if (mode == "pull-variable") {
    // A flow text too long for the string's own room: its copy allocates.
    SetText(*main.flow_variable->shared, "000000000000000000001100");
    faults->armed = main.calculation_hub->outputs[0];
    main.calculation_hub->outputs[0] = Link<&TFaults::Arm>(*faults);
    MoveDiameterSlider(main);
  } else if (mode == "pull-combo-box") {
    THIComboBox& categories = *InputGroup(main).category_box;
    TData second;
    SetInteger(second, 1);  // "Среднее, Высокое": longer than the string's own room
    categories.SelectIndex(second, 0);
    PullAtSliderMove(main, Link<&THIComboBox::SelectedText>(categories));
  } else if (mode == "pull-rich-edit") {
    THIRichEdit& display = *ResultGroup(main).length_display;
    TData text;
    SetText(text, "a length display with a long text");
    display.SetText(text, 0);
    PullAtSliderMove(main, Link<&THIRichEdit::Text>(display));
  } else if (mode == "pull-overflow") {
    SetText(*main.flow_variable->shared, "1e400");
    MoveDiameterSlider(main);
  } else if (mode == "pull-then-event") {
    faults->after = Link<&TFaults::Happened>(*faults);
    PullAtSliderMove(main, Link<&TFaults::FaultingRead>(*faults), false);
  } else if (mode == "pull-then-store") {
    faults->before = Link<&THIMemory::Store>(faults->memory);
    PullAtSliderMove(main, Link<&TFaults::FaultingRead>(*faults), false);
  } else if (mode == "pull-then-build") {
    faults->further = Link<&THIMultiElementEx::Output>(faults->holder);
    PullAtSliderMove(main, Link<&TFaults::FaultingRead>(*faults), false);
  } else if (mode == "pull-library") {
    PullAtSliderMove(main, Link<&TFaults::ReadBeyondTheEnd>(*faults), false);
  } else if (mode == "library") {
    main.length_formula->result = Link<&TFaults::ReadBeyondTheEnd>(*faults);
    MoveDiameterSlider(main);
  } else if (mode == "refused-window") {
    platform::TSystemControl refused(&main.main_window.form(), L"NoSuchWindowClass", 0, 0, 10, 10);
  } else if (mode == "event-handler") {
    // The length becomes a real far beyond 64 bits, sent on to a combo box's `select index`.
    main.length_formula->SetFormula("%1 * 1e300");
    main.length_formula->result = Link<&THIComboBox::SelectIndex>(*InputGroup(main).category_box);
    MoveDiameterSlider(main);
  } else if (mode == "answer") {
    main.main_window.close_query = Link<&TFaults::RaiseZeroDivideRead>(*faults);
  } else if (mode == "timer") {
    SetTimer(nullptr, 0, 10, &TimerProcedure);
  } else if (mode == "close") {
    main.main_window.on_close = Link<&TFaults::RaiseOverflowEvent>(*faults);
  }
  for (const TBoxMode& box : box_modes)
    if (mode == box.name) ArrangeBox(main, box);
}

}  // namespace

void* operator new(std::size_t size) {
  if (allocations_until_failure > 0 && --allocations_until_failure == 0) std::__throw_bad_alloc();
  if (fail_after_container && size == sizeof(TClassMainForm_145E0FC)) {
    fail_after_container = false;
    allocations_until_failure = 20;
  }
  if (void* p = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size)) return p;
  std::__throw_bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p != nullptr) HeapFree(GetProcessHeap(), 0, p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete[](void* p) noexcept {
  operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  operator delete(p);
}

int main() {
  fail_after_container = Mode() == "building";
  return test_seams::MainWithAfterStart(&Arrange);
}
