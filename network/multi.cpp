#include "network/multi.h"

#include <algorithm>

namespace {

// A sub-network built after the start runs its start handlers right away; one built before it
// leaves them queued for the global start. They run after `build` returns, so `build` keeps what
// it built where the holder's inputs look (why: THIMultiElementEx::BuildInstance).
template <class F>
void BuildWithStartList(F&& build) {
  const bool was_started = Started();
  SetStarted(false);
  build();
  if (was_started) RunStartList();
}

}  // namespace

template <class Holder, class Points>
Points* TSubNetworkHolder<Holder, Points>::MadeByFactory() {
  const TStartMark first = StartListMark();
  // A container's building cannot stop half-way: a fault while it is built ends the program.
  const TFaultsEndTheProgram building;
  Points* points = factory(static_cast<Holder&>(*this), parent_control, owner_container);
  points->start_from = first;
  points->start_to = StartListMark();
  return points;
}

// A sub-network destroyed before the start list reached it (a one-shot instance built while the
// start list runs, say) withdraws its entries unrun; after the global start they have run.
template <class Holder, class Points>
void TSubNetworkHolder<Holder, Points>::DestroySubNetwork(Points& points) {
  WithdrawStartEntries(points.start_from, points.start_to);
  delete points.inner_container;
}

void THIEditMulti::Exit(TData& value, std::uint16_t n) {
  FireEvent(owner_element->outputs[n], value);
}

THIMultiElement::~THIMultiElement() {
  if (inner != nullptr) DestroySubNetwork(*inner);
}

void THIMultiElement::SetFactory(TFactory f) {
  factory = f;
  if (create_on_demand == 0) Build();
}

void THIMultiElement::Build() {
  if (inner != nullptr || factory == nullptr) return;
  BuildWithStartList([&] { inner = MadeByFactory(); });
}

void THIMultiElement::Input(TData& value, std::uint16_t n) {
  Build();
  if (inner != nullptr) FireEvent(inner->entry_links[n], value);
}

namespace {
// Puts an instance on its holder's running chain for as long as it sends out.
class TRunningScope {
 public:
  explicit TRunningScope(THIEditMultiEx& instance)
      : holder_(*instance.owner_element), record_{&instance, holder_.running_chain} {
    holder_.running_chain = &record_;
  }
  TRunningScope(const TRunningScope&) = delete;
  TRunningScope& operator=(const TRunningScope&) = delete;
  ~TRunningScope() { holder_.running_chain = record_.previous; }

 private:
  THIMultiElementEx& holder_;
  THIMultiElementEx::TRunning record_;
};
}  // namespace

void THIEditMultiEx::Exit(TData& value, std::uint16_t n) {
  const TRunningScope running(*this);
  FireEvent(owner_element->outputs[n], value);
}

void THIEditMultiEx::Read(TData& value, std::uint16_t n) {
  const TRunningScope running(*this);
  PullRaw(value, owner_element->data_inputs[n]);
}

THIMultiElementEx::~THIMultiElementEx() {
  TData k;
  for (std::size_t i = instance_list.size(); i-- > 0;) {
    SetInteger(k, static_cast<std::int32_t>(i));
    Destroy(k, 65535);
  }
}

THIEditMultiEx* THIMultiElementEx::BuildInstance(bool current) {
  THIEditMultiEx* instance = nullptr;
  THIEditMultiEx* const outer_build = instance_being_built;
  BuildWithStartList([&] {
    instance = MadeByFactory();
    // The new instance is made the current one and put into the list, or named as the one-shot
    // instance being built, before its start handlers run: an event or data read that one of
    // them sends into this holder reaches this instance instead of building another for it.
    if (current) {
      current_instance = instance;
      instance_list.push_back(instance);
    } else {
      instance_being_built = instance;
    }
  });
  instance_being_built = outer_build;
  return instance;
}

void THIMultiElementEx::SetFactory(TFactory f) {
  factory = f;
  if (create_on_demand == 0 && factory != nullptr) BuildInstance(true);
}

// The current instance, else the one being built, else a one-shot instance for this use alone.
template <class F>
void THIMultiElementEx::WithInstance(F&& use) {
  if (THIEditMultiEx* instance =
          current_instance != nullptr ? current_instance : instance_being_built) {
    use(*instance);
  } else if (factory != nullptr) {
    struct TOneShot {
      THIEditMultiEx& instance;
      ~TOneShot() { DestroySubNetwork(instance); }
    } one_shot{*BuildInstance(false)};
    use(one_shot.instance);
  }
}

void THIMultiElementEx::Input(TData& value, std::uint16_t n) {
  WithInstance([&](THIEditMultiEx& instance) { FireEvent(instance.entry_links[n], value); });
}

void THIMultiElementEx::Output(TData& value, std::uint16_t n) {
  WithInstance([&](THIEditMultiEx& instance) { PullRaw(value, instance.provider_links[n]); });
}

bool THIMultiElementEx::IsRunning(const THIEditMultiEx* instance) const {
  for (const TRunning* r = running_chain; r != nullptr; r = r->previous)
    if (r->instance == instance) return true;
  return false;
}

void THIMultiElementEx::Destroy(TData& value, std::uint16_t m) {
  const std::int32_t k = AsInteger(value);
  if (Faulted()) return;
  if (k < 0 || static_cast<std::size_t>(k) >= instance_list.size()) return;
  THIEditMultiEx* instance = instance_list[static_cast<std::size_t>(k)];
  if (IsRunning(instance)) {
    ShowNetworkMessage("Self destruction is not allowed !!!", "String-Debug");
    return;
  }
  if (m < instance->entry_links.size()) FireEvent(instance->entry_links[m], value);
  // The entry event may have changed the list; the instance is looked up again.
  const auto it = std::find(instance_list.begin(), instance_list.end(), instance);
  if (it == instance_list.end()) return;
  if (current_instance == instance) current_instance = nullptr;
  instance_list.erase(it);
  DestroySubNetwork(*instance);
}
