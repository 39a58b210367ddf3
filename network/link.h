// Links between elements: the link record, sending and forwarding events, pulling data, the
// dispatch switch, the start list and the box hook.
#pragma once

#include <cstdint>
#include <string>

#include "network/data.h"
#include "network/errors.h"

// The common object base of every element.
class TElement {
 public:
  TElement() = default;
  TElement(const TElement&) = delete;
  TElement& operator=(const TElement&) = delete;
  virtual ~TElement() = default;
};

// An event input or data output: called with its element, the value and the point index.
using THandler = void (*)(void* target, TData& value, std::uint16_t index);

struct TLinkRec {
  THandler handler = nullptr;  // empty: the point is not linked
  void* target = nullptr;
  std::uint16_t index = 0;
};

namespace detail {
template <class>
struct MemberOf;
template <class T>
struct MemberOf<void (T::*)(TData&, std::uint16_t)> {
  using type = T;
};
template <auto Method>
void Thunk(void* target, TData& value, std::uint16_t index) {
  using T = typename MemberOf<decltype(Method)>::type;
  (static_cast<T*>(target)->*Method)(value, index);
}
}  // namespace detail

// A link to the point `Method` (a member `void (TData&, uint16_t)`) of `target`.
template <auto Method>
TLinkRec Link(typename detail::MemberOf<decltype(Method)>::type& target, std::uint16_t index = 0) {
  return {&detail::Thunk<Method>, &target, index};
}

// The network-wide dispatch switch: while it is off no event is delivered and no data is read.
namespace network_state {
inline bool dispatch_on = false;
}
inline void SetDispatch(bool on) {
  network_state::dispatch_on = on;
}
inline bool DispatchOn() {
  return network_state::dispatch_on;
}

// Sends the value itself: the caller sees every change the handlers make. Forwarding handlers
// are followed here, in a loop, so a chain of forwarders does not nest calls. Nothing is sent
// while a fault is kept (network/errors.h), a forward after it included.
inline void FireEvent(const TLinkRec& link, TData& value) {
  if (!network_state::dispatch_on) return;
  const TLinkRec* l = &link;
  while (l->handler != nullptr && !Faulted()) {
    l->handler(l->target, value, l->index);
    if ((value.kind & forward_flag) == 0) return;
    value.kind = static_cast<std::uint8_t>(value.kind - forward_flag);
    l = value.forward_to;
    if (l == nullptr) return;
  }
}

inline void FireCopy(const TLinkRec& link, const TData& value) {
  TData copy = value;
  FireEvent(link, copy);
}
inline void FireInteger(const TLinkRec& link, std::int32_t n) {
  TData v;
  SetInteger(v, n);
  FireEvent(link, v);
}
inline void FireText(const TLinkRec& link, std::string s) {
  TData v;
  SetText(v, std::move(s));
  FireEvent(link, v);
}
inline void FireNull(const TLinkRec& link) {
  TData v;
  FireEvent(link, v);
}

// Forwarding: the last action of a handler; the dispatcher sends the value on after it returns.
inline void Forward(TData& v, const TLinkRec& link) {
  v.kind = static_cast<std::uint8_t>(v.kind + forward_flag);
  v.forward_to = &link;
}
inline void ForwardCopy(TData& v, const TData& source, const TLinkRec& link) {
  if (&v != &source) v = source;
  Forward(v, link);
}
inline void ForwardInteger(TData& v, const TLinkRec& link, std::int32_t n) {
  v.kind = data_int | forward_flag;
  v.int_value = n;
  v.next = nullptr;
  v.forward_to = &link;
}
inline void ForwardReal(TData& v, const TLinkRec& link, double x) {
  v.kind = data_real | forward_flag;
  v.real_value = x;
  v.next = nullptr;
  v.forward_to = &link;
}
inline void ForwardNull(TData& v, const TLinkRec& link) {
  v.kind = forward_flag;
  v.forward_to = &link;
}

// The provider fills the value; with the switch off, the link empty or a fault kept the value
// stays.
inline void PullData(const TLinkRec& link, TData& value) {
  if (network_state::dispatch_on && link.handler != nullptr && !Faulted())
    link.handler(link.target, value, link.index);
}

// As PullData, but an unlinked link answers Break.
inline void PullRaw(TData& value, const TLinkRec& link) {
  if (link.handler != nullptr)
    PullData(link, value);
  else
    value.kind = data_break;
}

// Uses up the head of the incoming chain: the value becomes its successor, or NULL.
void Consume(TData& incoming);

TData PullValue(TData& incoming, const TLinkRec& link, const TData* default_value = nullptr);
std::int32_t PullInteger(TData& incoming, const TLinkRec& link, std::int32_t default_value);
std::string PullText(TData& incoming, const TLinkRec& link, const std::string& default_value);
std::int32_t PullPlainInteger(const TLinkRec& link);

// The indexed and two-index value sources that Array and Matrix values refer to.
class TArraySource {
 public:
  virtual ~TArraySource() = default;
  // Fills `item` (given NULL) for `index`; false when there is no such item.
  virtual bool Read(const TData& index, TData& item) = 0;
};
class TMatrixSource {
 public:
  virtual ~TMatrixSource() = default;
  // Fills `item` (given NULL); leaving it NULL means there is no such item.
  virtual void Read(std::int32_t i, std::int32_t j, TData& item) = 0;
};

TArraySource* PullArray(const TLinkRec& link);
TMatrixSource* PullMatrix(const TLinkRec& link);

// The start list.
using TStartHandler = void (*)(void* element);
void AddStartHandler(TStartHandler handler, void* element);
namespace detail {
template <class>
struct StartMemberOf;
template <class T>
struct StartMemberOf<void (T::*)()> {
  using type = T;
};
template <auto Method>
void StartThunk(void* element) {
  using T = typename StartMemberOf<decltype(Method)>::type;
  (static_cast<T*>(element)->*Method)();
}
}  // namespace detail
// Appends the member `void ()` of `element` to the start list.
template <auto Method>
void AddStartHandler(typename detail::StartMemberOf<decltype(Method)>::type& element) {
  AddStartHandler(&detail::StartThunk<Method>, &element);
}
void RunStartList();
// A place in the start list: the entries added after it are told apart from earlier ones even
// when the list has run and been emptied in between.
using TStartMark = std::uint64_t;
TStartMark StartListMark();
// Withdraws the entries added between two marks that have not run yet. A sub-network destroyed
// before the start list reached it withdraws its own, so no handler of a freed element is called.
void WithdrawStartEntries(TStartMark from, TStartMark to);
bool Started();
void SetStarted(bool started);
// Empties the start list and clears `started`, as at process start (tests use it too).
void ResetStartList();

// Where the network shows a message box (caption and one OK button). The shell connects the
// platform's message box at preparation and takes it away at finalisation; tests put a recorder
// in its place (network/test_seams.h). Without one nothing is shown.
using TBoxHook = void (*)(const std::string& text, const std::string& caption);
void ConnectMessageBox(TBoxHook box);
void ShowNetworkMessage(const std::string& text, const std::string& caption);
