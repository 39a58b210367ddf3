// The changes a control holds back, under one rule (see TControl::HoldChanges): what they wait
// for, and the list of the controls holding some, in the order they first held them.
#pragma once

namespace platform {

class TControl;
class TForm;

class THeldChanges {
 public:
  explicit THeldChanges(TControl& control) : control_(control) {}
  THeldChanges(const THeldChanges&) = delete;
  THeldChanges& operator=(const THeldChanges&) = delete;
  ~THeldChanges() { Drop(); }

  TControl& control() const { return control_; }

  // Starts holding, when it does not hold already: until the answer at `depth` ends (0: the next
  // message), or, with `for_showing`, until the control's form is about to show.
  void Hold(int depth, bool for_showing);
  bool holds() const { return until_ != none; }
  bool waits_for_showing() const { return until_ == until_shown; }
  // Stops holding; true when there was anything held, which the caller then carries out.
  bool Release();
  // Stops holding without anything carried out: the control or its window is gone.
  void Drop() { Release(); }

  // An answer has ended with `depth` answers still going on: the changes held inside it are
  // carried out, and so are those held outside any answer for the next message. Those of an
  // answer still going on wait for it, those of a hidden form for its showing.
  static void CarryOutAfterAnswer(int depth);
  // The form is about to show: the changes it and the controls lying on it hold are carried out.
  static void CarryOutOn(const TForm& form);
  // Whether any control holds changes.
  static bool AnyHeld();

 private:
  static constexpr int none = -1;
  static constexpr int until_shown = -2;

  TControl& control_;
  int until_ = none;  // the depth of the answer they wait for, until_shown, or none
};

}  // namespace platform
