// The formula element in a network: its arguments over real links, the argument cache, the
// event data, the error marker, "%0", the result kinds and how failures are reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "network/data.h"
#include "network/errors.h"
#include "network/memory.h"
#include "network/multi.h"
#include "network/test_seams.h"
#include "tests/portable/formula_support.h"

namespace formula_test {
namespace {

const char* const collector_formula = "(%1/1.2 / %2) / ((pi * (%3 * 0.001)^2) /4)";

TEST(FormulaElement, CalculatorFormulaOverStringSources) {
  Rig rig(4);
  rig.parser.SetFormula(collector_formula);
  rig.parser.SetResultKind(THIMathParse::real_result);
  rig.parser.SetDefaultValue(0);
  rig.LinkSource(1, Text("1100"));
  rig.LinkSource(2, Text("500"));
  rig.LinkSource(3, Text("200"));
  TData incoming = Int(7);
  FireEvent(Link<&THIMathParse::Calculate>(rig.parser), incoming);
  // The element behind `result` gets the very value that came in, now holding the result.
  EXPECT_EQ(incoming.kind, data_real);
  EXPECT_EQ(rig.result.value.kind, data_real);
  // 1100 / 1.2 / 500 / (pi * 0.2^2 / 4) = 58.356812467028...; a pi of 3.14159 gives 58.35683.
  EXPECT_NEAR(rig.result.value.real_value, 58.356812467028, 1e-11);
  EXPECT_EQ(RealToText(incoming.real_value).substr(0, 7), "58.3568");
  EXPECT_EQ(rig.parser.last_position(), -1);
  EXPECT_EQ(rig.parser.last_error_kind(), -1);
}

// A value of an object kind referring to `handle`.
TData ObjectValue(std::uint8_t kind, std::int32_t handle) {
  TData v = Kind(kind);
  v.int_value = handle;
  return v;
}

TEST(FormulaElement, ArgumentValuesByKind) {
  struct Case {
    const char* what;
    TData answer;
    double value;
  };
  const Case cases[] = {
      {"Integer", Int(-12), -12},
      {"Real", Real(2.25), 2.25},
      {"String read by the number texts", Text("1,5"), 15},
      {"String with a leading blank", Text(" 2.5"), 2.5},
      {"NULL that is no error marker", TData(), 0},
      {"Bitmap", ObjectValue(data_bitmap, 9), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Evaluate("%1", {c.answer});
    EXPECT_EQ(o.kind, ok);
    EXPECT_EQ(o.value, c.value);
  }
}

// No infinity or NaN may enter the arithmetic, whatever a source answers.
TEST(FormulaElement, NonFiniteArgumentValuesAreCalculationErrors) {
  for (const double x : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    SCOPED_TRACE(x);
    const Outcome o = Evaluate("0 * %1", {Real(x)});
    EXPECT_EQ(o.kind, calc);
    EXPECT_EQ(o.position, 6);
  }
}

TEST(FormulaElement, EachPlainArgumentIsFetchedOncePerEvaluation) {
  Rig rig(2);
  TSource& a = rig.LinkSource(1, Int(3));
  TSource& b = rig.LinkSource(2, Int(4));
  rig.parser.SetFormula("%1*%1 + %1 + % 1");
  EXPECT_EQ(rig.Fire().value, 15);
  EXPECT_EQ(a.reads, 1);
  EXPECT_EQ(b.reads, 0);  // never named
  // The cache lives for one evaluation only.
  a.answer = Int(5);
  EXPECT_EQ(rig.Fire().value, 35);
  EXPECT_EQ(a.reads, 2);
}

TEST(FormulaElement, UnlinkedArgumentsUseUpTheEventData) {
  struct Case {
    const char* formula;
    double value;
  };
  Rig rig(2);
  // Incoming Integer 5 without a chain: the first unlinked argument takes it, then it is NULL.
  for (const Case& c : {Case{"%1 + %1", 10}, Case{"%1 + %2", 5}, Case{"%2 * 2 + %1", 10}}) {
    SCOPED_TRACE(c.formula);
    rig.parser.SetFormula(c.formula);
    EXPECT_EQ(rig.Fire(Int(5)).value, c.value);
  }
  // A chain of incoming values is used up one value per unlinked argument.
  TData third = Int(100);
  TData second = Int(20);
  second.next = &third;
  TData first = Int(3);
  first.next = &second;
  // Arguments take the values in the order of their first appearance.
  rig.parser.SetFormula("%2 - %1");
  EXPECT_EQ(rig.Fire(first).value, -17);
  // A linked source that answers Break behaves like an unlinked input.
  rig.LinkSource(1, Kind(data_break));
  rig.parser.SetFormula("%1 * 10 + %2");
  EXPECT_EQ(rig.Fire(first).value, 50);
}

TEST(FormulaElement, ErrorMarkerFailsTheEvaluation) {
  struct Case {
    std::int32_t int_value;
    int kind;
  };
  for (const Case& c : {Case{1, calc}, Case{7, calc}, Case{0, syntax}, Case{-1, syntax}}) {
    SCOPED_TRACE(c.int_value);
    const Outcome o = Evaluate("1 + %1 * 2", {Marker(c.int_value)});
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.position, 9);  // the token after the argument has been read
  }
  // The marker also fails when it arrives as event data for an unlinked argument.
  Rig rig(1);
  rig.parser.SetFormula("%1");
  EXPECT_EQ(rig.Fire(Marker(1)).kind, calc);
  // A String holding the marker's text is no marker.
  EXPECT_EQ(Evaluate("%1", {Text(error_marker_text)}).kind, ok);
}

TEST(FormulaElement, PreviousResultRestartsFromTheDefaultAfterEveryFailure) {
  Rig rig(1);
  rig.parser.SetFormula("%0 + %1");
  rig.parser.SetDefaultValue(0);
  TSource& arg = rig.LinkSource(1, Int(1));
  std::string trace;
  auto step = [&] {
    const Outcome o = rig.Fire();
    trace += o.kind == ok ? RealToText(o.value) : "fail";
    trace += " ";
  };
  step();
  step();
  step();
  arg.answer = Marker(1);
  step();
  arg.answer = Int(1);
  step();
  step();
  EXPECT_EQ(trace, "1 2 3 fail 1 2 ");

  // Giving the default value restarts the sequence from it.
  rig.parser.SetDefaultValue(10);
  trace.clear();
  step();
  step();
  EXPECT_EQ(trace, "11 12 ");
}

TEST(FormulaElement, PreviousResultBeforeAnyDefaultIsTheDefaultZero) {
  Rig rig;
  rig.parser.SetFormula("%0 + 1");
  EXPECT_EQ(rig.Fire().value, 1);
  EXPECT_EQ(rig.Fire().value, 2);
}

TEST(FormulaElement, IntegerResultKindRoundsTiesToEven) {
  struct Case {
    const char* formula;
    int kind;
    const char* result;  // what arrives on `result`, if anything
  };
  const Case cases[] = {
      {"2.5", ok, "Integer 2"},
      {"3.5", ok, "Integer 4"},
      {"-2.5", ok, "Integer -2"},
      {"2.4999", ok, "Integer 2"},
      {"4294967297", ok, "Integer 1"},  // the low 32 bits of the 64-bit integer
      {"2147483648", ok, "Integer -2147483648"},
      {"1e19", calc, ""},  // beyond 2^63
      {"-9223372036854775808", calc, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Rig rig;
    rig.parser.SetFormula(c.formula);
    rig.parser.SetResultKind(THIMathParse::integer_result);
    const Outcome o = rig.Fire();
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(rig.result.count == 0 ? "" : Describe(rig.result.value), c.result);
  }
  // "%0" keeps the unrounded value.
  Rig rig;
  rig.parser.SetFormula("%0 + 3/4");
  rig.parser.SetResultKind(THIMathParse::integer_result);
  rig.parser.SetDefaultValue(0);
  rig.Fire();
  rig.Fire();
  EXPECT_EQ(rig.parser.previous_result(), 1.5);
  EXPECT_EQ(rig.result.value.int_value, 2);
}

// The failure box goes through the network's box hook; a recorder stands in for it.
std::vector<std::string> boxes;
void RecordBox(const std::string& text, const std::string& caption) {
  boxes.push_back(caption + "|" + text);
}

class FormulaFailureReport : public ::testing::Test {
 protected:
  FormulaFailureReport() {
    boxes.clear();
    test_seams::ReplaceMessageBox(&RecordBox);
  }
  ~FormulaFailureReport() override { test_seams::ReplaceMessageBox(nullptr); }
};

TEST_F(FormulaFailureReport, UnlinkedErrorOutputShowsTheBox) {
  struct Case {
    const char* formula;
    const char* box;
  };
  const Case cases[] = {
      {"1/0", "String-Debug|Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 3"},
      {"2+*3", "String-Debug|Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 3"},
      {"", "String-Debug|Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    boxes.clear();
    Rig rig;
    rig.parser.error = TLinkRec{};
    rig.parser.SetFormula(c.formula);
    TData incoming = Int(4);
    FireEvent(Link<&THIMathParse::Calculate>(rig.parser), incoming);
    EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    // Nothing is forwarded: the chain ends at the element.
    EXPECT_EQ(rig.result.count, 0);
    EXPECT_EQ(Describe(incoming), "Integer 4");
  }
}

TEST_F(FormulaFailureReport, LinkedErrorOutputCarriesTheKindAndNoBox) {
  Rig rig;
  rig.parser.SetFormula("1/0");
  TData incoming = Text("x");
  FireEvent(Link<&THIMathParse::Calculate>(rig.parser), incoming);
  EXPECT_EQ(Describe(rig.error.value), "Integer 1");
  EXPECT_EQ(Describe(incoming), "Integer 1");  // forwarded: the incoming value now holds the kind
  EXPECT_EQ(rig.parser.last_position(), 3);
  EXPECT_EQ(rig.parser.last_error_kind(), 1);

  rig.parser.SetFormula("2 3");
  EXPECT_EQ(rig.Fire().kind, syntax);
  EXPECT_EQ(rig.parser.last_position(), 3);
  EXPECT_EQ(rig.parser.last_error_kind(), 0);
  EXPECT_TRUE(boxes.empty());

  // A success afterwards clears both.
  rig.parser.SetFormula("1");
  EXPECT_EQ(rig.Fire().kind, ok);
  EXPECT_EQ(rig.parser.last_position(), -1);
  EXPECT_EQ(rig.parser.last_error_kind(), -1);
}

TEST_F(FormulaFailureReport, ElementWithoutFormulaFailsAtPositionZero) {
  Rig rig;
  const Outcome o = rig.Fire();
  EXPECT_EQ(o.kind, syntax);
  EXPECT_EQ(o.position, 0);
}

// An indexed source and a two-index source, registered as object handles.
class Vector : public TArraySource {
 public:
  bool Read(const TData& index, TData& item) override {
    asked.push_back(AsReal(index));
    const double i = AsReal(index);
    if (i < 0 || i >= 3) return false;
    SetReal(item, 10 * i + 0.5);
    return true;
  }
  std::vector<double> asked;
};

class Table : public TMatrixSource {
 public:
  void Read(std::int32_t i, std::int32_t j, TData& item) override {
    trace += std::to_string(i) + "," + std::to_string(j) + ";";
    if (i >= 0 && j >= 0) SetInteger(item, 100 * i + j);
  }
  std::string trace;
};

TEST(FormulaElement, IndexedAndTwoIndexForms) {
  Vector vector;
  Table table;
  const std::int32_t vector_handle = RegisterObject(static_cast<TArraySource*>(&vector));
  const std::int32_t table_handle = RegisterObject(static_cast<TMatrixSource*>(&table));
  struct Case {
    const char* formula;
    int kind;
    double value;
    int position;
  };
  const Case cases[] = {
      {"%1[1]", ok, 10.5, -1},
      {"%1[0.5] + %1 [2]", ok, 5.5 + 20.5, -1},  // the index is handed on as a double
      {"%1[3]", calc, 0, 5},                     // the source has no item 3
      {"%1[1", syntax, 0, 4},
      {"%1[1,2]", calc, 0, 5},  // no two-index reader
      {"%2[1, 2]", ok, 102, -1},
      {"%2[2.5, 3.5]", ok, 204, -1},  // indices round to nearest, ties to even
      {"%2[-1, 0]", calc, 0, 9},      // the source left the value NULL
      {"%2[1]", calc, 0, 5},          // no indexed reader
      {"%2[1, 2", syntax, 0, 7},
      {"%3[0]", calc, 0, 5},  // an Integer source offers no reader
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Rig rig(3);
    rig.LinkSource(1, ObjectValue(data_array, vector_handle));
    rig.LinkSource(2, ObjectValue(data_matrix, table_handle));
    rig.LinkSource(3, Int(1));
    rig.parser.SetFormula(c.formula);
    const Outcome o = rig.Fire();
    EXPECT_EQ(o.kind, c.kind);
    if (c.kind == ok) {
      EXPECT_EQ(o.value, c.value);
    }
    EXPECT_EQ(o.position, c.position);
  }
  // Neither form is cached: every occurrence asks again.
  vector.asked.clear();
  table.trace.clear();
  EXPECT_EQ(Evaluate("%1[1] + %1[1] + %2[0,1] + %2[0,1]", {ObjectValue(data_array, vector_handle),
                                                           ObjectValue(data_matrix, table_handle)})
                .value,
            23);
  EXPECT_EQ(vector.asked, (std::vector<double>{1, 1}));
  EXPECT_EQ(table.trace, "0,1;0,1;");
  ReleaseObject(vector_handle);
  ReleaseObject(table_handle);
}

// A source that answers the input it is handed, squared.
class Squarer : public TElement {
 public:
  void Out(TData& v, std::uint16_t) {
    ++reads;
    const double x = AsReal(v);
    if (x < 0)
      SetNull(v);
    else
      SetReal(v, x * x);
  }
  int reads = 0;
};

TEST(FormulaElement, InputForm) {
  Squarer squarer;
  Rig rig(2);
  rig.parser.arguments[0] = Link<&Squarer::Out>(squarer);
  rig.parser.SetFormula("%1(3) + %1(1+1) + %1");  // the plain read hands in NULL, squared to 0
  EXPECT_EQ(rig.Fire().value, 13);
  EXPECT_EQ(squarer.reads, 3);  // not cached

  struct Case {
    const char* formula;
    int kind;
    double value;
    int position;
  };
  const Case cases[] = {
      {"%1(-1)", calc, 0, 6},  // a NULL answer
      {"%1(2", syntax, 0, 4},
      {"%2(5)", ok, 0, -1},  // unlinked: Break, read as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    rig.parser.SetFormula(c.formula);
    const Outcome o = rig.Fire(Int(9));
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.value, c.value);
    EXPECT_EQ(o.position, c.position);
  }
}

// A source that raises a fault in place of answering.
class Raiser : public TElement {
 public:
  void Out(TData&, std::uint16_t) { raise(); }
  void (*raise)() = nullptr;
};

TEST(FormulaElement, EveryFaultAnArgumentSourceRaisesIsACalculationErrorWhereItWasRead) {
  // A library failure or a failed allocation in a source ends the program instead: the library
  // cannot go on after one (the Windows fault tests show the box).
  const struct {
    const char* what;
    void (*raise)();
  } cases[] = {
      {"an overflow", [] { RaiseOverflow(); }},
      {"an integer division by zero", [] { RaiseDivByZero(); }},
      {"a conversion of a real beyond 64 bits", [] { AsInteger(Real(1e300)); }},
      {"a text beyond the double range", [] { TextToReal("1e400"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Raiser raiser;
    raiser.raise = c.raise;
    Rig rig(1);
    rig.parser.arguments[0] = Link<&Raiser::Out>(raiser);
    rig.parser.SetFormula("2 + %1 * 3");
    const Outcome o = rig.Fire();
    EXPECT_EQ(o.kind, calc);
    EXPECT_EQ(o.position, 9);  // "%1" is read once the operator after it is known
    EXPECT_EQ(rig.result.count, 0);
  }
}

// A data output whose read faults (a real far beyond 64 bits taken as an integer) and then goes
// on: it sends an event and reads further, as a read of the network may. `before` is sent first.
class FaultingRead : public TElement {
 public:
  void Out(TData& v, std::uint16_t) {
    if (before.handler != nullptr) FireInteger(before, 1);
    AsInteger(Real(1e300));
    FireInteger(after, 2);
    PullData(further, v);
  }
  TLinkRec before;
  TLinkRec after;
  TLinkRec further;
};

TEST(FormulaElement, AFaultInAReadEndsItAndNothingAThrownFaultWouldSkipHappens) {
  enum TAfter { event_sent, store_made, sub_network_built, next_argument_read };
  const struct {
    const char* what;
    TAfter after;
  } cases[] = {
      {"an event the read sends after its fault is not delivered", event_sent},
      {"a store whose read faults keeps nothing and sends nothing on", store_made},
      {"a read after the fault is not made, nor the sub-network it would build", sub_network_built},
      {"the formula reads no argument after the fault", next_argument_read},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_doubles::TCountedNetwork::builds = 0;
    FaultingRead read;
    TRecorder events;
    THIMemory memory;
    memory.SetMemoryValue(Int(5));
    FaultingRead memory_input;
    THIMultiElementEx holder(nullptr);
    holder.SetCreateOnDemand(1);
    holder.SetOutputCount(0);
    holder.SetFactory(&MakeSubNetwork<test_doubles::TCountedNetwork>);
    Rig rig(2);
    rig.parser.arguments[0] = Link<&FaultingRead::Out>(read);
    TSource& second = rig.LinkSource(2, Int(1));
    rig.parser.SetFormula("%1 + %2");
    switch (c.after) {
      case event_sent:
        read.after = Link<&TRecorder::In>(events);
        break;
      case store_made:
        // The store itself runs before the fault: its own read of `memory input` faults.
        read.before = Link<&THIMemory::Store>(memory);
        memory.memory_input = Link<&FaultingRead::Out>(memory_input);
        memory.stored = Link<&TRecorder::In>(events);
        break;
      case sub_network_built:
        read.further = Link<&THIMultiElementEx::Output>(holder);
        break;
      case next_argument_read:
        break;
    }
    const Outcome o = rig.Fire();
    EXPECT_EQ(o.kind, calc);
    EXPECT_EQ(o.position, 5);  // "%1" is read once the operator after it is known
    EXPECT_EQ(rig.result.count, 0);
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(Describe(memory.kept_value), "Integer 5");
    EXPECT_EQ(test_doubles::TCountedNetwork::builds, 0);
    EXPECT_EQ(second.reads, 0);
    // The network goes on: the next calculation sends its result.
    read.after = read.before = read.further = TLinkRec{};
    rig.parser.SetFormula("%2");
    EXPECT_EQ(rig.Fire().value, 1);
  }
}

// A data output that has a second formula calculate, as an event of the network may, and then
// answers 1.
class CalculatingRead : public TElement {
 public:
  void Out(TData& v, std::uint16_t) {
    FireNull(calculate);
    SetInteger(v, 1);
  }
  TLinkRec calculate;
};

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(FormulaElementDeathTest, AFaultWhileAFormulasBoxWaitsEndsTheProgramEvenInsideARead) {
  // The second formula's failure box is up while the first formula reads; what the box's loop
  // runs meanwhile (here a fault of an event handler) is no part of that read.
  EXPECT_DEATH(
      {
        THIMathParse inner;
        inner.SetFormula("1/0");
        CalculatingRead read;
        read.calculate = Link<&THIMathParse::Calculate>(inner);
        test_seams::ReplaceMessageBox(
            [](const std::string&, const std::string&) { RaiseOverflow(); });
        Rig rig(1);
        rig.parser.arguments[0] = Link<&CalculatingRead::Out>(read);
        rig.parser.SetFormula("%1");
        rig.Fire();
      },
      "EOverflow: Floating point overflow");
}
#endif

TEST(FormulaElement, ArgumentCountResizesTheInputs) {
  Rig rig(1);
  rig.LinkSource(1, Int(2));
  rig.parser.SetFormula("%1 + %2");
  EXPECT_EQ(rig.Fire().kind, syntax);
  rig.parser.SetArgumentCount(2);
  rig.LinkSource(2, Int(3));
  EXPECT_EQ(rig.Fire().value, 5);  // argument 1 keeps its link
  rig.parser.SetArgumentCount(-3);
  rig.parser.SetFormula("%1");
  EXPECT_EQ(rig.Fire().kind, syntax);
}

}  // namespace
}  // namespace formula_test
