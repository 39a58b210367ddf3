// THIMemory and THIIf_else: keeping a value, and comparing two values to choose a branch.
#include "network/memory.h"

#include <gtest/gtest.h>

#include <string>

#include "network/errors.h"
#include "network/if_else.h"
#include "tests/portable/values.h"

namespace {

using namespace test_values;

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    was_on_ = DispatchOn();
    SetDispatch(true);
  }
  void TearDown() override { SetDispatch(was_on_); }

  static std::string Remembered(THIMemory& m) {
    TData v;
    PullData(Link<&THIMemory::MemoryValue>(m), v);
    return Describe(v);
  }

  std::string trace_;

 private:
  bool was_on_ = false;
};

TEST_F(MemoryTest, MemoryAnswersItsSettingUntilStored) {
  THIMemory never;
  EXPECT_EQ(Remembered(never), "NULL");

  THIMemory limit;
  limit.SetMemoryValue(Text("99"));
  EXPECT_EQ(Remembered(limit), "String 99");
  FireInteger(Link<&THIMemory::Store>(limit), 1);  // `stored` unlinked: the value is still kept
  EXPECT_EQ(Remembered(limit), "Integer 1");
  EXPECT_EQ(Describe(limit.initial_value), "String 99");
}

TEST_F(MemoryTest, StoreKeepsTheInputOrTheIncomingValueAndSendsWhatItKept) {
  const struct {
    const char* why;
    bool linked;
    TData input;  // what `memory input` answers
    const char* kept;
  } cases[] = {
      {"unlinked input", false, TData{}, "String 255"},
      {"linked input", true, Int(7), "Integer 7"},
      {"input answering Break", true, Kind(data_break), "String 255"},
      {"input answering NULL", true, TData{}, "NULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    trace_.clear();
    TProbe input(trace_, "input", c.input);
    TProbe stored(trace_, "stored");
    THIMemory m;
    if (c.linked) m.memory_input = Link<&TProbe::Answer>(input);
    m.stored = Link<&TProbe::In>(stored);
    TData incoming = Text("255");
    FireEvent(Link<&THIMemory::Store>(m), incoming);
    EXPECT_EQ(trace_, std::string(c.linked ? "input; " : "") + "stored:" + c.kept);
    EXPECT_EQ(Remembered(m), c.kept);
    EXPECT_EQ(Describe(incoming), c.kept);
  }
}

// Results for the modes 0 to 7, "T" where the comparison holds: = < > <= >= <> and two modes
// that never hold.
TEST(CompareData, KindOfTheFirstOperandDecides) {
  const struct {
    TData a;
    TData b;
    const char* modes;
  } cases[] = {
      {TData{}, TData{}, "TTTTTTTT"},  // NULL holds for NULL whatever the mode
      {TData{}, Int(0), "FFFFFFFF"},
      {TData{}, Text(""), "FFFFFFFF"},
      {Int(100), Text("99"), "FFTFTTFF"},  // the limit test at the top of the slider
      {Int(99), Text("99"), "TFFTTFFF"},
      {Int(0), TData{}, "TFFTTFFF"},
      {Int(-1), Int(0), "FTFTFTFF"},
      {Int(2147483647), Int(-2147483647 - 1), "FFTFTTFF"},  // no subtraction that overflows
      {Int(5), Real(5.5), "FTFTFTFF"},                      // b rounds to 6
      {Int(5), Real(4.5), "FFTFTTFF"},                      // ties to even: 4
      {Int(3), Text("3.9"), "TFFTTFFF"},                    // the text's integer part
      {Text("100"), Text("99"), "FTFTFTFF"},                // digits compare as characters
      {Text("abc"), Text("ABC"), "FFFTTTFF"},               // equal only when the case folds
      {Text("ab"), Text("abc"), "FTFTFTFF"},                // the text that ends first is smaller
      {Text(""), TData{}, "TFFTTFFF"},
      {Text("_"), Text("a"), "FFTFTTFF"},  // folded to capitals, so "_" is above "A"
      {Text("ж"), Text("z"), "FFTFTTFF"},  // unsigned codes: Cyrillic above ASCII
      {Text("Б"), Text("б"), "FTFTFTFF"},  // Cyrillic case is not folded
      {Text("Яма"), Text("яма"), "FTFTFTFF"},
      {Text("1100"), Int(1100), "TFFTTFFF"},
      {Text("0.5"), Real(0.5), "TFFTTFFF"},
      {Real(99.5), Text("99"), "FFTFTTFF"},
      {Real(0.1), Int(0), "FFTFTTFF"},
      {Real(-0.0), Int(0), "TFFTTFFF"},
      {Real(-2.5), Real(-2.25), "FTFTFTFF"},
      {Kind(data_break), Kind(data_break), "FFFFFFFF"},
      {Kind(data_break), TData{}, "FFFFFFFF"},
      {Kind(data_array), Int(0), "FFFFFFFF"},
      {Kind(data_bitmap), Kind(data_bitmap), "FFFFFFFF"},
      {Kind(data_int | forward_flag), Int(0), "FFFFFFFF"},  // a flagged kind is no Integer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.a) + " vs " + Describe(c.b));
    std::string got;
    for (std::uint8_t mode = 0; mode < 8; ++mode) got += CompareData(c.a, c.b, mode) ? 'T' : 'F';
    EXPECT_EQ(got, c.modes);
    EXPECT_EQ(CompareData(c.a, c.b, 255), c.modes[7] == 'T');
  }
}

TEST(CompareData, IntegerAgainstARealBeyondRangeFaults) {
  EXPECT_EQ(FaultOf([&] { CompareData(Int(0), Real(1e30), 0); }),
            "EInvalidOp: Invalid floating point operation");
}

// The colouring network's limit test: the slider position against a memory holding "99".
TEST_F(MemoryTest, LimitTestSendsThePositionOnTheBranchItChose) {
  THIMemory limit;
  limit.SetMemoryValue(Text("99"));
  TProbe yes(trace_, "true"), no(trace_, "false");
  THIIf_else test;
  test.SetComparison(greater_than);
  test.operand2 = Link<&THIMemory::MemoryValue>(limit);
  test.on_true = Link<&TProbe::In>(yes);
  test.on_false = Link<&TProbe::In>(no);
  for (const std::int32_t position : {100, 99, 0}) {
    TData v = Int(position);
    FireEvent(Link<&THIIf_else::Compare>(test), v);
    EXPECT_EQ(Describe(v), Describe(Int(position)));  // the incoming value, though a used it up
  }
  EXPECT_EQ(trace_, "true:Integer 100; false:Integer 99; false:Integer 0");
}

TEST_F(MemoryTest, OperandsArePulledFirstThenSecond) {
  TProbe first(trace_, "operand1", Int(1)), second(trace_, "operand2", Int(2));
  TProbe yes(trace_, "true"), no(trace_, "false");
  THIIf_else test;
  test.SetComparison(less_than);
  test.operand1 = Link<&TProbe::Answer>(first);
  test.operand2 = Link<&TProbe::Answer>(second);
  test.on_true = Link<&TProbe::In>(yes);
  test.on_false = Link<&TProbe::In>(no);
  FireText(Link<&THIIf_else::Compare>(test), "event");
  EXPECT_EQ(trace_, "operand1; operand2; true:String event");
}

TEST_F(MemoryTest, OperandFallbacks) {
  const struct {
    const char* why;
    bool link1_breaks;  // operand 1 linked to a provider answering Break, else unlinked
    TData setting1;
    TData setting2;
    TData incoming;
    bool chained;  // the incoming value names a following Integer 5
    std::uint8_t mode;
    const char* branch;
  } cases[] = {
      {"a and b are the incoming chain", false, TData{}, TData{}, Int(5), true, 0, "true"},
      {"b is NULL after the incoming value", false, TData{}, TData{}, Int(5), false, 0, "false"},
      {"a NULL incoming value leaves b NULL", false, TData{}, TData{}, TData{}, false, 5, "true"},
      {"settings replace a Break", true, Int(10), Text("9"), Int(0), false, 2, "true"},
      {"a NULL setting counts as none", false, TData{}, Int(4), Int(3), false, 1, "true"},
      {"b's setting does not stop a consuming", false, TData{}, Int(3), Int(3), true, 0, "true"},
      {"a Break setting never compares", false, Kind(data_break), Int(0), Int(0), false, 0,
       "false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    trace_.clear();
    TProbe breaks(trace_, "operand1", Kind(data_break));
    TProbe yes(trace_, "true"), no(trace_, "false");
    THIIf_else test;
    test.SetComparison(c.mode);
    test.SetOperand1(c.setting1);
    test.SetOperand2(c.setting2);
    if (c.link1_breaks) test.operand1 = Link<&TProbe::Answer>(breaks);
    test.on_true = Link<&TProbe::In>(yes);
    test.on_false = Link<&TProbe::In>(no);
    TData tail = Int(5);
    TData v = c.incoming;
    if (c.chained) v.next = &tail;
    FireEvent(Link<&THIIf_else::Compare>(test), v);
    EXPECT_EQ(trace_, std::string(c.link1_breaks ? "operand1; " : "") + c.branch + ":" +
                          Describe(c.incoming));
    EXPECT_EQ(v.next, c.chained ? &tail : nullptr);  // sent on as it arrived, chain and all
  }
}

}  // namespace
