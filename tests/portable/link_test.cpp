// Links, forwarding, pulling, the hub, the start list and the sub-network holders, exercised
// through real elements.
#include "network/link.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "network/container.h"
#include "network/hub.h"
#include "network/multi.h"
#include "network/test_seams.h"
#include "tests/portable/doubles.h"
#include "tests/portable/values.h"

namespace {

using namespace test_values;
using test_doubles::TSource;

std::string trace;

// Records what arrives and, when `out` is linked, forwards the value on.
class Station : public TElement {
 public:
  explicit Station(std::string name) : name_(std::move(name)) {}
  ~Station() override { trace += "~" + name_ + ";"; }

  void In(TData& v, std::uint16_t index) {
    trace += name_ + "@" + std::to_string(index) + ":" + Describe(v) + ";";
    if (change_to != 0) SetInteger(v, change_to);
    volatile char marker = 0;
    if (frame != nullptr) *frame = const_cast<const char*>(&marker);
    if (forwards) Forward(v, out);
  }

  TLinkRec out;
  bool forwards = false;
  std::int32_t change_to = 0;
  const void** frame = nullptr;

 private:
  std::string name_;
};

class Network : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    ResetStartList();
    SetDispatch(true);
  }
  void TearDown() override {
    SetDispatch(false);
    ResetStartList();
    test_seams::ReplaceMessageBox(nullptr);
  }
};

TEST_F(Network, ForwardingRunsAsALoopAndTheSenderSeesTheFinalValue) {
  Station a("a"), b("b"), c("c");
  const void* frames[3] = {};
  a.forwards = b.forwards = true;
  a.out = Link<&Station::In>(b, 1);
  b.out = Link<&Station::In>(c, 2);
  b.change_to = 7;
  a.frame = &frames[0];
  b.frame = &frames[1];
  c.frame = &frames[2];

  TData v = Int(1);
  FireEvent(Link<&Station::In>(a), v);
  EXPECT_EQ(trace, "a@0:Integer 1;b@1:Integer 1;c@2:Integer 7;");
  EXPECT_EQ(v.kind, data_int);  // the forward flag is cleared
  EXPECT_EQ(v.int_value, 7);
  // Every station ran at the same depth of calls: the dispatcher called each one.
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_EQ(frames[1], frames[2]);

  trace.clear();
  TData w = Int(1);
  FireCopy(Link<&Station::In>(a), w);
  EXPECT_EQ(trace, "a@0:Integer 1;b@1:Integer 1;c@2:Integer 7;");
  EXPECT_EQ(w.int_value, 1);
}

TEST_F(Network, ForwardingToAnUnlinkedOutputEndsTheChain) {
  Station a("a");
  a.forwards = true;
  a.change_to = 9;  // `out` stays unlinked
  TData v = Int(1);
  FireEvent(Link<&Station::In>(a), v);
  EXPECT_EQ(trace, "a@0:Integer 1;");
  EXPECT_EQ(v.kind, data_int);
  EXPECT_EQ(v.int_value, 9);
}

TEST_F(Network, ForwardOperationsMarkTheValue) {
  TLinkRec target;
  TData v = Text("x");
  TData* chained = &v;
  v.next = chained;
  ForwardInteger(v, target, 5);
  EXPECT_EQ(v.kind, data_int | forward_flag);
  EXPECT_EQ(v.next, nullptr);
  EXPECT_EQ(v.forward_to, &target);
  ForwardNull(v, target);
  EXPECT_EQ(v.kind, forward_flag);
  EXPECT_EQ(v.int_value, 5);  // nothing else changes
  ForwardReal(v, target, 2.5);
  EXPECT_EQ(v.kind, data_real | forward_flag);
  ForwardCopy(v, Text("y"), target);
  EXPECT_EQ(v.kind, data_str | forward_flag);
  EXPECT_EQ(v.text_value, "y");
}

TEST_F(Network, HubServesItsOutputsInOrderEachWithAnUntouchedCopy) {
  THIHub hub;
  hub.SetOutputCount(4);
  Station s0("s0"), s1("s1"), s3("s3");
  s0.change_to = 99;
  hub.outputs[0] = Link<&Station::In>(s0);
  hub.outputs[1] = Link<&Station::In>(s1);
  hub.outputs[3] = Link<&Station::In>(s3);  // output 2 is unlinked and skipped
  TData v = Int(5);
  FireEvent(Link<&THIHub::Input>(hub, 3), v);
  EXPECT_EQ(trace, "s0@0:Integer 5;s1@0:Integer 5;s3@0:Integer 5;");
  EXPECT_EQ(v.int_value, 5);
}

TEST_F(Network, SwitchOffSendsNothingAndALinkedReadGivesNull) {
  Station a("a");
  TSource p(Int(3));
  SetDispatch(false);
  FireInteger(Link<&Station::In>(a), 1);
  FireNull(Link<&Station::In>(a));
  EXPECT_EQ(trace, "");

  TData incoming = Int(8);
  const TData fallback = Int(4);
  const TData r = PullValue(incoming, Link<&TSource::Answer>(p), &fallback);
  EXPECT_EQ(r.kind, data_null);      // not the default: the link is set
  EXPECT_EQ(incoming.int_value, 8);  // and not consumed
  EXPECT_EQ(PullInteger(incoming, Link<&TSource::Answer>(p), 5), 0);
}

TEST_F(Network, PullFallbacksAndConsumption) {
  TSource three(Int(3)), breaks(Kind(data_break));
  const TLinkRec unlinked;
  const TLinkRec to_break = Link<&TSource::Answer>(breaks);
  const struct {
    const char* name;
    TLinkRec link;
    std::int32_t default_value;
    std::int32_t result;
    const char* incoming_after;
  } integer_cases[] = {
      {"linked", Link<&TSource::Answer>(three), 5, 3, "Integer 7"},
      {"unlinked, default 0 takes the incoming value", unlinked, 0, 7, "NULL"},
      {"unlinked, default 5 leaves it", unlinked, 5, 5, "Integer 7"},
      {"a Break answer is as unlinked", to_break, 0, 7, "NULL"},
  };
  for (const auto& c : integer_cases) {
    SCOPED_TRACE(c.name);
    TData incoming = Int(7);
    EXPECT_EQ(PullInteger(incoming, c.link, c.default_value), c.result);
    EXPECT_EQ(Describe(incoming), c.incoming_after);
  }

  // A chain: each unlinked read takes the next value.
  TData second = Text("second");
  TData incoming = Int(1);
  incoming.next = &second;
  EXPECT_EQ(Describe(PullValue(incoming, unlinked)), "Integer 1");
  EXPECT_EQ(Describe(incoming), "String second");
  EXPECT_EQ(PullText(incoming, unlinked, ""), "second");
  EXPECT_EQ(Describe(incoming), "NULL");
  EXPECT_EQ(PullText(incoming, unlinked, "dflt"), "dflt");

  // A NULL default counts as none; a real one is copied and leaves the incoming value.
  TData null_default;
  TData in2 = Int(2);
  EXPECT_EQ(Describe(PullValue(in2, unlinked, &null_default)), "Integer 2");
  TData in3 = Int(2);
  const TData text_default = Text("d");
  EXPECT_EQ(Describe(PullValue(in3, to_break, &text_default)), "String d");
  EXPECT_EQ(Describe(in3), "Integer 2");

  EXPECT_EQ(PullPlainInteger(unlinked), 0);
  EXPECT_EQ(PullPlainInteger(to_break), 0);
  EXPECT_EQ(PullPlainInteger(Link<&TSource::Answer>(three)), 3);

  TData raw = Int(4);
  PullRaw(raw, unlinked);
  EXPECT_EQ(raw.kind, data_break);
  EXPECT_EQ(raw.int_value, 4);  // only the kind changes
}

class Source : public TArraySource {
 public:
  bool Read(const TData&, TData&) override { return true; }
};

TEST_F(Network, PullArrayAnswersOnlyAnExactArray) {
  Source source;
  TData array;
  array.kind = data_array;
  array.int_value = RegisterObject(&source);
  TSource gives_array(array), gives_int(Int(array.int_value));
  EXPECT_EQ(PullArray(Link<&TSource::Answer>(gives_array)), &source);
  EXPECT_EQ(PullArray(Link<&TSource::Answer>(gives_int)), nullptr);
  EXPECT_EQ(PullMatrix(Link<&TSource::Answer>(gives_array)), nullptr);
  EXPECT_EQ(PullArray(TLinkRec{}), nullptr);
  ReleaseObject(array.int_value);
}

// Whether the start handlers of the sub-networks below send an Integer 9 into their holder's
// entry 1, as a start handler that asks its own network for a first result does.
bool start_sends = false;

// A sub-network: entry 0 leads through a station to exit 0, entry 1 to a station that only
// records. Its start handler records itself.
class SubNetwork : public TContainer {
 public:
  SubNetwork(THIMultiElement& element, TParentControl, TContainer* owner)
      : TContainer(owner), element_(element) {
    points_ = &Create<THIEditMulti>();
    points_->entry_links.resize(2);
    auto& pass = Create<Station>("inner");
    auto& sink = Create<Station>("sink");
    points_->inner_container = this;
    points_->owner_element = &element;
    pass.forwards = true;
    pass.change_to = 42;
    points_->entry_links[0] = Link<&Station::In>(pass);
    points_->entry_links[1] = Link<&Station::In>(sink);
    pass.out = Link<&THIEditMulti::Exit>(*points_, 0);
    AddStartHandler(
        [](void* self) {
          trace += "sub start;";
          if (start_sends)
            FireInteger(Link<&THIMultiElement::Input>(static_cast<SubNetwork*>(self)->element_, 1),
                        9);
        },
        this);
  }
  ~SubNetwork() override { trace += "~sub;"; }
  THIEditMulti* point_set() { return points_; }

 private:
  THIMultiElement& element_;
  THIEditMulti* points_;
};

class Owner : public TContainer {
 public:
  explicit Owner(std::uint8_t on_demand) : TContainer(nullptr) {
    first = &Create<Station>("first");
    host = &Create<THIMultiElement>(nullptr);
    host->SetCreateOnDemand(on_demand);
    host->SetOwnerContainer(this);
    host->SetOutputCount(1);
    after = &Create<Station>("after");
    host->outputs[0] = Link<&Station::In>(*after);
    host->SetFactory(&MakeSubNetwork<SubNetwork>);
  }
  Station* first;
  THIMultiElement* host;
  Station* after;
};

TEST_F(Network, MultiElementEntryAndExitPassTheValueItself) {
  Owner owner(0);
  ASSERT_NE(owner.host->inner, nullptr);  // built as soon as the factory was set
  TData v = Int(1);
  FireEvent(Link<&THIMultiElement::Input>(*owner.host, 0), v);
  EXPECT_EQ(trace, "inner@0:Integer 1;after@0:Integer 42;");
  EXPECT_EQ(v.int_value, 42);  // no copy on the way in or out
  trace.clear();
  FireInteger(Link<&THIMultiElement::Input>(*owner.host, 1), 5);
  EXPECT_EQ(trace, "sink@0:Integer 5;");
}

TEST_F(Network, StartListOrderForSubNetworksBuiltBeforeAndAfterTheStart) {
  AddStartHandler([](void*) { trace += "early;"; }, nullptr);
  {
    Owner before(0);  // queued behind the handler registered earlier
    EXPECT_EQ(trace, "");
    EXPECT_FALSE(Started());
    RunStartList();
    EXPECT_EQ(trace, "early;sub start;");
    EXPECT_TRUE(Started());
  }
  trace.clear();
  Owner later(1);  // on demand: nothing is built yet
  EXPECT_EQ(later.host->inner, nullptr);
  FireInteger(Link<&THIMultiElement::Input>(*later.host, 1), 3);
  // Built on the first event after the start: its start handler runs right after building.
  EXPECT_EQ(trace, "sub start;sink@0:Integer 3;");
  EXPECT_TRUE(Started());
}

TEST_F(Network, StartHandlerOfALateSubNetworkReachesTheSubNetworkBeingBuilt) {
  RunStartList();
  start_sends = true;
  {
    Owner later(1);
    FireInteger(Link<&THIMultiElement::Input>(*later.host, 1), 3);
    start_sends = false;
  }
  // One sub-network only: the start handler's event enters the one that is being built.
  EXPECT_EQ(trace, "sub start;sink@0:Integer 9;sink@0:Integer 3;~after;~sub;~sink;~inner;~first;");
}

TEST_F(Network, ASubNetworkDestroyedBeforeTheStartTakesItsStartHandlerWithIt) {
  AddStartHandler([](void*) { trace += "early;"; }, nullptr);
  { Owner gone(0); }
  Owner kept(0);
  trace.clear();
  // Only the living sub-network's handler runs; the freed one's would run on freed memory.
  RunStartList();
  EXPECT_EQ(trace, "early;sub start;");
}

TEST_F(Network, EntriesAppendedWhileTheStartListRunsRunInTheSamePass) {
  AddStartHandler(
      [](void*) {
        trace += "one;";
        AddStartHandler([](void*) { trace += "two;"; }, nullptr);
      },
      nullptr);
  RunStartList();
  EXPECT_EQ(trace, "one;two;");
  trace.clear();
  RunStartList();  // the list was emptied
  EXPECT_EQ(trace, "");
}

TEST_F(Network, ContainersDestroyInReverseOrderOfCreation) {
  { Owner owner(0); }
  EXPECT_EQ(trace, "~after;~sub;~sink;~inner;~first;");
}

// An instance of a multi-instance sub-network: entry 0 goes straight to exit 0; entry 1 records;
// data point 0 answers what the holder's data input 0 reads.
class Instance : public TContainer {
 public:
  Instance(THIMultiElementEx& element, TParentControl, TContainer* owner) : TContainer(owner) {
    points_ = &Create<THIEditMultiEx>();
    points_->entry_links.resize(2);
    points_->provider_links.resize(1);
    auto& pass = Create<Station>("pass");
    auto& sink = Create<Station>("isink");
    points_->inner_container = this;
    points_->owner_element = &element;
    pass.forwards = true;
    points_->entry_links[0] = Link<&Station::In>(pass);
    points_->entry_links[1] = Link<&Station::In>(sink);
    pass.out = Link<&THIEditMultiEx::Exit>(*points_, 0);
    points_->provider_links[0] = Link<&THIEditMultiEx::Read>(*points_, 0);
    trace += "+inst;";
    AddStartHandler(
        [](void* self) {
          auto& instance = *static_cast<Instance*>(self);
          trace += instance.start_text_;
          if (start_sends) FireInteger(Link<&THIMultiElementEx::Input>(*instance.holder_, 1), 9);
        },
        this);
    holder_ = &element;
  }
  ~Instance() override { trace += "~inst;"; }
  THIEditMultiEx* point_set() { return points_; }

 private:
  THIEditMultiEx* points_;
  THIMultiElementEx* holder_ = nullptr;
  std::string start_text_ = "inst start;";
};

std::string boxes;
void RecordBox(const std::string& text, const std::string& caption) {
  boxes += caption + ": " + text + ";";
}

class Holder : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    boxes.clear();
    ResetStartList();
    SetDispatch(true);
    test_seams::ReplaceMessageBox(&RecordBox);
  }
  void TearDown() override {
    SetDispatch(false);
    ResetStartList();
    test_seams::ReplaceMessageBox(nullptr);
  }
};

TEST_F(Holder, OneShotInstanceWhenThereIsNoCurrentOne) {
  THIMultiElementEx holder(nullptr);
  holder.SetCreateOnDemand(1);
  holder.SetOutputCount(1);
  Station out("out");
  holder.outputs[0] = Link<&Station::In>(out);
  holder.SetFactory(&MakeSubNetwork<Instance>);
  EXPECT_EQ(trace, "");
  FireInteger(Link<&THIMultiElementEx::Input>(holder, 0), 6);
  EXPECT_EQ(trace, "+inst;pass@0:Integer 6;out@0:Integer 6;~inst;~isink;~pass;");
  EXPECT_TRUE(holder.instance_list.empty());

  // A data read through a one-shot instance; the holder's data input is unlinked: Break.
  holder.SetDataInputCount(1);
  TData v = Int(1);
  holder.Output(v, 0);
  EXPECT_EQ(v.kind, data_break);
}

TEST_F(Holder, RunningInstanceRefusesItsOwnDestruction) {
  THIMultiElementEx holder(nullptr);
  holder.SetCreateOnDemand(0);
  holder.SetOutputCount(1);
  holder.SetDataInputCount(1);
  // The instance's exit 0 comes back to the holder's destroy: the instance is on the running
  // chain at that moment.
  holder.outputs[0] = Link<&THIMultiElementEx::Destroy>(holder, 0);
  holder.SetFactory(&MakeSubNetwork<Instance>);
  ASSERT_EQ(holder.instance_list.size(), 1u);
  EXPECT_EQ(holder.current_instance, holder.instance_list[0]);

  FireInteger(Link<&THIMultiElementEx::Input>(holder, 0), 0);
  EXPECT_EQ(boxes, "String-Debug: Self destruction is not allowed !!!;");
  EXPECT_EQ(holder.instance_list.size(), 1u);
  EXPECT_EQ(holder.running_chain, nullptr);  // popped again

  TSource p(Int(77));
  holder.data_inputs[0] = Link<&TSource::Answer>(p);
  TData v;
  holder.Output(v, 0);
  EXPECT_EQ(Describe(v), "Integer 77");

  trace.clear();
  FireInteger(Link<&THIMultiElementEx::Destroy>(holder, 1), 5);  // no instance 5: nothing
  FireInteger(Link<&THIMultiElementEx::Destroy>(holder, 1), -1);
  EXPECT_EQ(trace, "");
  // From outside, entry 1 is sent first, then the instance goes.
  FireInteger(Link<&THIMultiElementEx::Destroy>(holder, 1), 0);
  EXPECT_EQ(trace, "isink@0:Integer 0;~inst;~isink;~pass;");
  EXPECT_TRUE(holder.instance_list.empty());
  EXPECT_EQ(holder.current_instance, nullptr);
}

TEST_F(Holder, StartHandlerOfAnInstanceBuiltAfterTheStartReachesIt) {
  RunStartList();
  start_sends = true;
  THIMultiElementEx holder(nullptr);
  holder.SetFactory(&MakeSubNetwork<Instance>);
  start_sends = false;
  // The instance was already current: no one-shot instance was built for the event.
  EXPECT_EQ(trace, "+inst;inst start;isink@0:Integer 9;");
  EXPECT_EQ(holder.instance_list.size(), 1u);
}

TEST_F(Holder, StartHandlerOfAOneShotInstanceReachesTheInstanceBeingBuilt) {
  RunStartList();
  start_sends = true;
  THIMultiElementEx holder(nullptr);
  holder.SetCreateOnDemand(1);
  holder.SetOutputCount(1);
  Station out("out");
  holder.outputs[0] = Link<&Station::In>(out);
  holder.SetFactory(&MakeSubNetwork<Instance>);
  // The start handler's event enters the instance being built; a second one-shot instance built
  // for it would run the same start handler again.
  FireInteger(Link<&THIMultiElementEx::Input>(holder, 0), 6);
  start_sends = false;
  EXPECT_EQ(trace,
            "+inst;inst start;isink@0:Integer 9;pass@0:Integer 6;out@0:Integer 6;"
            "~inst;~isink;~pass;");
  EXPECT_EQ(holder.instance_being_built, nullptr);
  EXPECT_TRUE(holder.instance_list.empty());
}

THIMultiElementEx* early_holder = nullptr;

TEST_F(Holder, AOneShotInstanceBuiltBeforeTheStartTakesItsStartHandlersWithIt) {
  // Start handlers elsewhere in the network read the holder's data output and fire its event
  // input while the global start list runs: each builds a one-shot instance, whose own start
  // handler is queued behind them and must not run once the instance is gone.
  THIMultiElementEx holder(nullptr);
  holder.SetCreateOnDemand(1);
  holder.SetDataInputCount(1);
  holder.SetFactory(&MakeSubNetwork<Instance>);
  early_holder = &holder;
  AddStartHandler(
      [](void*) {
        trace += "read;";
        TData v;
        early_holder->Output(v, 0);
        trace += "fire;";
        FireInteger(Link<&THIMultiElementEx::Input>(*early_holder, 1), 4);
      },
      nullptr);
  RunStartList();
  EXPECT_EQ(trace,
            "read;+inst;~inst;~isink;~pass;"
            "fire;+inst;isink@0:Integer 4;~inst;~isink;~pass;");
  EXPECT_TRUE(Started());
}

TEST_F(Holder, AnInstanceDestroyedBeforeItsStartHandlerRanTakesItWithIt) {
  AddStartHandler(
      [](void*) {
        trace += "destroy;";
        FireInteger(Link<&THIMultiElementEx::Destroy>(*early_holder, 1), 0);
      },
      nullptr);
  THIMultiElementEx holder(nullptr);
  holder.SetFactory(&MakeSubNetwork<Instance>);  // built at once; its start handler is queued
  early_holder = &holder;
  RunStartList();
  EXPECT_EQ(trace, "+inst;destroy;isink@0:Integer 0;~inst;~isink;~pass;");
}

TEST_F(Holder, DestructionSendsNoEntryEvents) {
  {
    THIMultiElementEx holder(nullptr);
    holder.SetFactory(&MakeSubNetwork<Instance>);
  }
  EXPECT_EQ(trace, "+inst;~inst;~isink;~pass;");
}

}  // namespace
