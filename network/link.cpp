#include "network/link.h"

#include <cassert>
#include <utility>
#include <vector>

#include "network/test_seams.h"

void Consume(TData& incoming) {
  if (IsNull(incoming)) incoming.next = nullptr;
  if (incoming.next != nullptr)
    incoming = TData(*incoming.next);
  else
    incoming.kind = data_null;
}

TData PullValue(TData& incoming, const TLinkRec& link, const TData* default_value) {
  if (link.handler != nullptr) {
    TData r;
    PullData(link, r);
    r.next = nullptr;
    if (r.kind != data_break) return r;
  }
  if (default_value != nullptr && !IsNull(*default_value)) return *default_value;
  TData r = incoming;
  r.next = nullptr;
  Consume(incoming);
  return r;
}

std::int32_t PullInteger(TData& incoming, const TLinkRec& link, std::int32_t default_value) {
  if (link.handler != nullptr) {
    TData r;
    PullData(link, r);
    if (r.kind != data_break) return AsInteger(r);
  }
  if (default_value != 0 || IsNull(incoming)) return default_value;
  const std::int32_t n = AsInteger(incoming);
  Consume(incoming);
  return n;
}

std::string PullText(TData& incoming, const TLinkRec& link, const std::string& default_value) {
  if (link.handler != nullptr) {
    TData r;
    PullData(link, r);
    if (r.kind != data_break) return AsText(r);
  }
  if (!default_value.empty() || IsNull(incoming)) return default_value;
  std::string s = AsText(incoming);
  Consume(incoming);
  return s;
}

std::int32_t PullPlainInteger(const TLinkRec& link) {
  TData r;
  PullData(link, r);
  return r.kind == data_break ? 0 : AsInteger(r);
}

namespace {
void* PullObject(const TLinkRec& link, std::uint8_t kind) {
  if (link.handler == nullptr) return nullptr;
  TData r;
  PullData(link, r);
  return r.kind == kind ? ObjectOf(r.int_value) : nullptr;
}
}  // namespace

TArraySource* PullArray(const TLinkRec& link) {
  return static_cast<TArraySource*>(PullObject(link, data_array));
}
TMatrixSource* PullMatrix(const TLinkRec& link) {
  return static_cast<TMatrixSource*>(PullObject(link, data_matrix));
}

namespace {
struct StartEntry {
  TStartHandler handler;  // null once withdrawn
  void* element;
  TStartMark mark;  // ascending along the list
};
std::vector<StartEntry>& StartList() {
  static std::vector<StartEntry> list;
  return list;
}
bool started = false;
TStartMark next_mark = 0;
TBoxHook box_hook = nullptr;
}  // namespace

void AddStartHandler(TStartHandler handler, void* element) {
  assert(handler != nullptr);  // a null handler marks a withdrawn entry
  StartList().push_back({handler, element, next_mark++});
}

void RunStartList() {
  auto& list = StartList();
  // Entries appended while the list runs are run in the same pass; a fault kept by a formula's
  // read ends the pass (the entries left are those of the sub-network the read built).
  for (std::size_t i = 0; i < list.size() && !Faulted(); ++i) {
    const StartEntry entry = list[i];
    if (entry.handler != nullptr) entry.handler(entry.element);
  }
  list.clear();
  started = true;
}

TStartMark StartListMark() {
  return next_mark;
}

void WithdrawStartEntries(TStartMark from, TStartMark to) {
  assert(from <= to && to <= next_mark);  // marks are taken in order
  for (StartEntry& entry : StartList())
    if (entry.mark >= from && entry.mark < to) entry.handler = nullptr;
}

bool Started() {
  return started;
}
void SetStarted(bool value) {
  started = value;
}

void ResetStartList() {
  StartList().clear();
  started = false;
}

void ConnectMessageBox(TBoxHook box) {
  box_hook = box;
}

TBoxHook test_seams::ReplaceMessageBox(TBoxHook box) {
  const TBoxHook replaced = box_hook;
  box_hook = box;
  return replaced;
}

void ShowNetworkMessage(const std::string& text, const std::string& caption) {
  if (box_hook == nullptr || Faulted()) return;
  // The box waits for its answer in a loop of its own: what that loop runs (the user's input
  // meanwhile) is no part of a formula's read, though a read may have shown the box.
  const TFaultsEndTheProgram box_loop;
  box_hook(text, caption);
}
