// Helpers of the Windows tests: a recording element, the network state put back after each
// test, and the message queue drained.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/container.h"
#include "network/link.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/win32.h"

namespace win_test {

// Records the events it receives as "name;" and answers data reads with `answer`.
class TRecorder : public TElement {
 public:
  void Event(TData&, std::uint16_t index) { trace += names.at(index) + ";"; }
  void Read(TData& value, std::uint16_t) {
    ++reads;
    SetInteger(value, answer);
  }
  TLinkRec Input(const std::string& name) {
    names.push_back(name);
    return Link<&TRecorder::Event>(*this, static_cast<std::uint16_t>(names.size() - 1));
  }
  TLinkRec Provider() { return Link<&TRecorder::Read>(*this); }

  std::string trace;
  std::vector<std::string> names;
  int answer = 0;
  int reads = 0;
};

// Takes every waiting message, the quit message too; true when a quit message was among them.
inline bool DrainMessages() {
  bool quit = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return quit;
}

// The program-wide state every test starts from and leaves behind: no windows, dispatch off,
// an empty start list, an empty queue.
// Dispatch goes off first, as after the main window's close, so the recorders of a finished test
// hear nothing of the windows going.
inline void ResetProgramState() {
  SetDispatch(false);
  platform::DestroyApplicationWindow();
  DrainMessages();
  ResetStartList();
}

// A white form of 400 x 300 pixels of client area at the screen's top left corner, the parent of
// the elements a test builds; `shown` makes it visible, as a running program's window is.
inline std::unique_ptr<platform::TForm> WhiteForm(bool shown = true) {
  platform::EnsureApplication();
  auto form = std::make_unique<platform::TForm>(nullptr);
  form->SetPosition(0, 0);
  form->SetClientSize(400, 300);
  form->SetBackColor(0xFFFFFF);
  form->SetVisible(shown);
  return form;
}

// The elements of one test, made and destroyed the way a container makes and destroys them.
class TElements : public TContainer {
 public:
  TElements() : TContainer(nullptr) {}
  template <class T>
  T& Make(platform::TControl* parent) {
    return Create<T>(parent);
  }
};

inline std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

inline LOGFONTW FontOf(HWND window) {
  LOGFONTW lf{};
  auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  GetObjectW(font, sizeof lf, &lf);
  return lf;
}

}  // namespace win_test
