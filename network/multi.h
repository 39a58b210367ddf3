// Sub-network holders: THIMultiElement holds one sub-network, THIMultiElementEx any number of
// instances of one; THIEditMulti and THIEditMultiEx are the points inside them.
#pragma once

#include <cstdint>
#include <vector>

#include "network/container.h"
#include "network/link.h"

class THIMultiElement;
class THIMultiElementEx;

// The parent control under which a sub-network creates its controls; opaque to the network.
using TParentControl = void*;

// What the inner point sets of both holders have: the holder, the sub-network's container, where
// the holder's inputs lead inside, and the start entries that building the sub-network added.
// Not an element of its own, so that each point set stays one element with one destructor.
template <class Holder>
class TInnerPoints {
 public:
  Holder* owner_element = nullptr;
  TContainer* inner_container = nullptr;
  std::vector<TLinkRec> entry_links;
  std::vector<TLinkRec> provider_links;
  // Withdrawn when the sub-network is destroyed, so that none runs on a freed element.
  TStartMark start_from = 0;
  TStartMark start_to = 0;

 protected:
  ~TInnerPoints() = default;  // destroyed as the element it is part of
};

class THIEditMulti : public TElement, public TInnerPoints<THIMultiElement> {
 public:
  // Exit point n: leaves the sub-network through the holder's event output n.
  void Exit(TData& value, std::uint16_t n);
};

class THIEditMultiEx : public TElement, public TInnerPoints<THIMultiElementEx> {
 public:
  // Exit point n: the holder's event output n, with this instance on the running chain.
  void Exit(TData& value, std::uint16_t n);
  // Data point n: the holder's data input link n, with this instance on the running chain.
  void Read(TData& value, std::uint16_t n);
};

// What both holders have: the settings their owner container gives them, the factory, and where
// the sub-network's exits and data points lead outside. Not an element of its own either.
template <class Holder, class Points>
class TSubNetworkHolder {
 public:
  using TPoints = Points;
  using TFactory = Points* (*)(Holder& element, TParentControl parent, TContainer* owner);

  explicit TSubNetworkHolder(TParentControl parent) : parent_control(parent) {}

  void SetCreateOnDemand(std::uint8_t flag) { create_on_demand = flag; }
  void SetOwnerContainer(TContainer* owner) { owner_container = owner; }
  void SetOutputCount(std::size_t count) { outputs.assign(count, TLinkRec{}); }
  void SetDataInputCount(std::size_t count) { data_inputs.assign(count, TLinkRec{}); }

  TFactory factory = nullptr;
  TParentControl parent_control;
  std::uint8_t create_on_demand = 0;
  std::vector<TLinkRec> outputs;
  std::vector<TLinkRec> data_inputs;
  TContainer* owner_container = nullptr;

 protected:
  ~TSubNetworkHolder() = default;  // destroyed as the element it is part of
  // The factory's sub-network, with the start entries its building added marked on its points.
  Points* MadeByFactory();
  // Its start entries go with it: those that have run already are gone, the others are withdrawn.
  static void DestroySubNetwork(Points& points);
};

class THIMultiElement : public TElement, public TSubNetworkHolder<THIMultiElement, THIEditMulti> {
 public:
  using TSubNetworkHolder::TSubNetworkHolder;
  ~THIMultiElement() override;

  // Set last, after the owner's links are joined; builds at once unless created on demand.
  void SetFactory(TFactory f);
  void Build();

  // Event input n: enters the sub-network through its entry link n.
  void Input(TData& value, std::uint16_t n);

  THIEditMulti* inner = nullptr;
};

class THIMultiElementEx : public TElement,
                          public TSubNetworkHolder<THIMultiElementEx, THIEditMultiEx> {
 public:
  using TSubNetworkHolder::TSubNetworkHolder;
  ~THIMultiElementEx() override;

  void SetFactory(TFactory f);

  // Event input n and data output n: the current instance, or a one-shot instance.
  void Input(TData& value, std::uint16_t n);
  void Output(TData& value, std::uint16_t n);
  // Destroys instance AsInteger(value), first sending it entry event m if it has one.
  void Destroy(TData& value, std::uint16_t m);

  // A record of the running chain; it lives on the stack of the call that pushed it.
  struct TRunning {
    THIEditMultiEx* instance;
    TRunning* previous;
  };

  std::vector<THIEditMultiEx*> instance_list;
  THIEditMultiEx* current_instance = nullptr;
  // A one-shot instance from its building to the end of its start handlers.
  THIEditMultiEx* instance_being_built = nullptr;
  TRunning* running_chain = nullptr;

 private:
  // Builds an instance: the current one, kept in the list, or a one-shot instance.
  THIEditMultiEx* BuildInstance(bool current);
  // Calls `use` with the instance that event inputs and data outputs reach.
  template <class F>
  void WithInstance(F&& use);
  bool IsRunning(const THIEditMultiEx* instance) const;
};

// A sub-network container for a holder's factory: `C` is built with (element, parent, owner)
// and ties its inner point set to itself and to the element; the factory hands that point set
// back.
template <class C, class Holder>
typename Holder::TPoints* MakeSubNetwork(Holder& element, TParentControl parent,
                                         TContainer* owner) {
  return (new C(element, parent, owner))->point_set();
}
