// The variable registry, THIGlobalVar, THIDoData and THIIndexToChanel, driven through their points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/container.h"
#include "network/dodata.h"
#include "network/globalvar.h"
#include "network/indextochanel.h"
#include "tests/portable/doubles.h"
#include "tests/portable/values.h"

namespace {

using namespace test_values;
using test_doubles::TSource;

// Tests named variables, which share values through one registry, and two elements that choose
// what value to send and where. Every test uses this fixture, so each starts with dispatch on and
// an empty registry, and the registry is freed afterwards. A test sets up elements, links their
// points where needed, and then stores a value or fires an event. It then checks the value read
// back, the trace written by the probes, or what is left in the sender's own TData.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Dispatch is a setting outside the fixture, so its earlier state is kept here for TearDown to
    // put back.
    was_on_ = DispatchOn();
    SetDispatch(true);
    CreateVariableRegistry();
  }
  // Runs after the test body has returned, so elements that were local to the test are destroyed
  // while the registry still exists.
  void TearDown() override {
    FreeVariableRegistry();
    SetDispatch(was_on_);
  }

  // Reads a variable as a reader standing in another container would: through a data link.
  static TData Read(THIGlobalVar& var) {
    TData v;
    PullData(Link<&THIGlobalVar::Value>(var), v);
    return v;
  }

  std::string trace_;

 private:
  bool was_on_ = false;
};

// A container holding one variable, built the way the generated containers build theirs.
class TVarGroup : public TContainer {
 public:
  // With a null initial, SetInitialValue is not called at all, so a value already held under that
  // name stays as it is.
  TVarGroup(TContainer* owner, const char* name, const TData* initial) : TContainer(owner) {
    var = &Create<THIGlobalVar>();
    var->SetName(name);
    if (initial != nullptr) var->SetInitialValue(*initial);
  }
  THIGlobalVar* var;
};

TEST_F(StorageTest, VariableIsSharedAcrossContainersAndOutlivesThem) {
  const TData first = Text("1100");
  const TData last = Text("900");
  // The three groups use one name: the first brings 1100, the second nothing, the third 900. Reads
  // through the first two give 900, so they see the shared value and not a copy of their own.
  auto main = std::make_unique<TVarGroup>(nullptr, "Расход газа", &first);
  auto input = std::make_unique<TVarGroup>(main.get(), "Расход газа", nullptr);
  auto result = std::make_unique<TVarGroup>(main.get(), "Расход газа", &last);
  // Of the initial values, the one built last decides.
  EXPECT_EQ(Describe(Read(*main->var)), "String 900");
  EXPECT_EQ(Describe(Read(*input->var)), "String 900");

  FireInteger(Link<&THIGlobalVar::Set>(*input->var), 150);
  EXPECT_EQ(Describe(Read(*main->var)), "Integer 150");
  EXPECT_EQ(Describe(Read(*result->var)), "Integer 150");
  EXPECT_EQ(VariableCount(), 1u);

  // The two inner groups were given main as their owner, so they go first; destroying main before
  // them would leave them with a pointer to a dead owner.
  result.reset();
  input.reset();
  main.reset();
  // Built without an initial value, so the 150 it reads can only have stayed in the registry after
  // the earlier groups were gone.
  TVarGroup later(nullptr, "Расход газа", nullptr);
  EXPECT_EQ(Describe(Read(*later.var)), "Integer 150");
}

TEST_F(StorageTest, OnlyAsciiLettersIgnoreCase) {
  const struct {
    const char* first;
    const char* second;
    bool shared;
  } cases[] = {
      {"Flow", "fLOW", true},
      {"A1_Z", "a1_z", true},
      {"Диаметр", "Диаметр", true},
      {"Диаметр", "диаметр", false},  // Cyrillic letters keep their case
      {"Б", "б", false},              // 0xC1 and 0xE1 differ in the same bit as "A" and "a"
      {"Длина L", "Длина l", true},
      {"Flow", "Flow ", false},
      {"[", "{", false},  // neighbours of the letters are not folded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    // Gives every row an empty registry. Otherwise the names would add up: "Flow" counts 1, and
    // "A1_Z" would then count 2 instead of 1.
    CreateVariableRegistry();
    THIGlobalVar x, y;
    x.SetName(c.first);
    y.SetName(c.second);
    x.StoreValue(Int(7));
    EXPECT_EQ(Describe(Read(y)), c.shared ? "Integer 7" : "NULL");
    EXPECT_EQ(VariableCount(), c.shared ? 1u : 2u);
  }
}

TEST_F(StorageTest, BoundValueStaysInPlaceWhileTheRegistryGrows) {
  THIGlobalVar early;
  early.SetName("Length");
  std::vector<std::unique_ptr<THIGlobalVar>> others;
  for (int i = 0; i < 2000; ++i) {
    others.push_back(std::make_unique<THIGlobalVar>());
    others.back()->SetName(std::string("v").append(IntToText(i)));
  }
  // The store goes through an element bound before 2000 other names were added, and the read
  // through one bound afterwards. They meet only if early still refers to the entry that a new
  // lookup finds. The count is 1 + 2000, as "LENGTH" folds to the existing "Length".
  early.StoreValue(Text("104"));
  THIGlobalVar late;
  late.SetName("LENGTH");
  EXPECT_EQ(Describe(Read(late)), "String 104");
  EXPECT_EQ(VariableCount(), 2001u);
}

TEST_F(StorageTest, StoredCopyKeepsKindButNeverChainOrForwardTarget) {
  TData tail = Int(1);
  const TLinkRec somewhere;
  TData bitmap = Kind(data_bitmap);
  bitmap.int_value = 42;
  const TData cases[] = {Int(-5), Text("1100"), bitmap, Kind(data_break)};
  // Copies each case, because the loop sets pointers on v that the const table must not hold.
  for (TData v : cases) {
    SCOPED_TRACE(Describe(v));
    v.next = &tail;
    v.forward_to = &somewhere;
    THIGlobalVar var;
    // The name is the same in each row and the registry lasts for the whole test, so each store
    // must fully replace the previous one: the bitmap row must not read back the text "1100".
    var.SetName("x");
    var.StoreValue(v);
    const TData read = Read(var);
    EXPECT_EQ(read.kind, v.kind);
    EXPECT_EQ(read.int_value, v.int_value);
    EXPECT_EQ(read.text_value, v.text_value);
    EXPECT_EQ(read.next, nullptr);
    EXPECT_EQ(read.forward_to, nullptr);
  }
}

TEST_F(StorageTest, ForwardedValueArrivesInTheVariableWithItsPlainKind) {
  TSource provider(Int(5));
  THIDoData source;
  source.data = Link<&TSource::Answer>(provider);
  THIGlobalVar var;
  var.SetName("Диаметр коллектора");
  source.out = Link<&THIGlobalVar::Set>(var);
  // The event itself carries NULL, so the Integer 5 found in the variable must have been pulled
  // from the provider by way of source.
  FireNull(Link<&THIDoData::Do>(source));
  EXPECT_EQ(Describe(Read(var)), "Integer 5");
}

TEST_F(StorageTest, UnboundAndUnstoredVariablesReadNull) {
  THIGlobalVar unbound;
  unbound.SetName("");
  unbound.StoreValue(Int(3));
  // Starts as 9 so that a NULL afterwards proves Value overwrote it, rather than leaving it
  // untouched.
  TData answer = Int(9);
  unbound.Value(answer, 0);
  EXPECT_EQ(Describe(answer), "NULL");
  EXPECT_EQ(VariableCount(), 0u);

  THIGlobalVar fresh;
  fresh.SetName("Категория");
  const TData read = Read(fresh);
  EXPECT_EQ(Describe(read), "NULL");
  // The NULL of a variable never stored to converts to 0 and to an empty text, so a reader needs
  // no special case for it.
  EXPECT_EQ(AsReal(read), 0);
  EXPECT_EQ(AsText(read), "");
}

// Which provider a data input is linked to, if any.
enum TInput { unlinked, answers_value, answers_break };

TEST_F(StorageTest, DoDataSendsDataElseDefaultNeverTheIncomingValue) {
  const struct {
    TInput data;
    TData default_value;
    const char* sent;
  } cases[] = {
      {unlinked, TData{}, "NULL"},
      {unlinked, Text("d"), "String d"},
      {answers_value, Text("d"), "Integer 5"},
      {answers_break, Text("d"), "String d"},
      {answers_break, TData{}, "NULL"},
  };
  TSource value(Int(5)), brk(Kind(data_break));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    trace_.clear();
    TProbe out(trace_, "out");
    THIDoData element;
    element.SetDefaultValue(c.default_value);
    if (c.data == answers_value) element.data = Link<&TSource::Answer>(value);
    if (c.data == answers_break) element.data = Link<&TSource::Answer>(brk);
    element.out = Link<&TProbe::In>(out);
    // This text appears in no expected result, so a row fails if the incoming value is sent on.
    TData incoming = Text("incoming");
    FireEvent(Link<&THIDoData::Do>(element), incoming);
    EXPECT_EQ(trace_, std::string("out:") + c.sent);
    EXPECT_EQ(Describe(incoming), c.sent);  // sent in the sender's own value object
  }
}

TEST_F(StorageTest, DoDataWithoutOutputLeavesTheChosenValueWithTheSender) {
  THIDoData element;
  element.SetDefaultValue(Text("d"));
  TData incoming = Int(1);
  FireEvent(Link<&THIDoData::Do>(element), incoming);
  EXPECT_EQ(Describe(incoming), "String d");
}

// A linked index takes precedence over the incoming value. When the incoming value serves as the
// index it is used up, so Integer 1 selects ch1 but sends NULL, the default or the linked data.
// With a linked index it stays available: "x" goes to ch2 unchanged. A Break answer counts as no
// link. In the last row index 2 lies outside channels 0 and 1, so nothing fires, yet the sender is
// left with String D.
TEST_F(StorageTest, IndexToChanelChoosesTheChannel) {
  const struct {
    const char* why;
    std::int32_t count;
    TData incoming;
    TInput index;  // answers Integer 2 when linked
    TInput data;   // answers String D when linked
    TData default_value;
    const char* trace;
    const char* left;  // the sender's value afterwards
  } cases[] = {
      {"menu item", 3, Int(1), unlinked, unlinked, TData{}, "ch1:NULL", "NULL"},
      {"first channel", 3, Int(0), unlinked, unlinked, TData{}, "ch0:NULL", "NULL"},
      {"a NULL index is 0", 3, TData{}, unlinked, unlinked, TData{}, "ch0:NULL", "NULL"},
      {"text index", 3, Text("2"), unlinked, unlinked, TData{}, "ch2:NULL", "NULL"},
      {"too high", 3, Int(3), unlinked, unlinked, TData{}, "", "NULL"},
      {"negative", 3, Int(-1), unlinked, unlinked, TData{}, "", "NULL"},
      {"no channels", -1, Int(0), unlinked, unlinked, TData{}, "", "NULL"},
      {"default sent", 3, Int(1), unlinked, unlinked, Text("d"), "ch1:String d", "String d"},
      {"data sent", 3, Int(0), unlinked, answers_value, Text("d"), "ch0:String D", "String D"},
      {"linked index leaves the incoming value to be sent", 3, Text("x"), answers_value, unlinked,
       TData{}, "ch2:String x", "String x"},
      {"index and data", 3, Int(0), answers_value, answers_value, TData{}, "ch2:String D",
       "String D"},
      {"index answering Break falls back", 3, Int(1), answers_break, unlinked, TData{}, "ch1:NULL",
       "NULL"},
      {"data answering Break falls back", 3, Int(1), unlinked, answers_break, Text("d"),
       "ch1:String d", "String d"},
      {"out of range still takes the value", 2, Int(7), answers_value, answers_value, TData{}, "",
       "String D"},
  };
  TSource two(Int(2)), d(Text("D")), brk(Kind(data_break));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    trace_.clear();
    // Each probe is allocated separately, so the links made to it stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<TProbe>> channels;
    THIIndexToChanel element;
    element.SetChannelCount(c.count);
    // A count of -1 makes no probes and links nothing, which is the "no channels" row.
    for (std::int32_t i = 0; i < c.count; ++i) {
      channels.push_back(std::make_unique<TProbe>(trace_, std::string("ch").append(IntToText(i))));
      element.channel[static_cast<std::size_t>(i)] = Link<&TProbe::In>(*channels.back());
    }
    element.SetDefaultValue(c.default_value);
    if (c.index == answers_value) element.index = Link<&TSource::Answer>(two);
    if (c.index == answers_break) element.index = Link<&TSource::Answer>(brk);
    if (c.data == answers_value) element.data = Link<&TSource::Answer>(d);
    if (c.data == answers_break) element.data = Link<&TSource::Answer>(brk);
    TData incoming = c.incoming;
    FireEvent(Link<&THIIndexToChanel::Do>(element), incoming);
    EXPECT_EQ(trace_, c.trace);
    EXPECT_EQ(Describe(incoming), c.left);
  }
}

}  // namespace
