#include "network/globalvar.h"

#include <deque>
#include <memory>

namespace {
struct TVariable {
  std::string key;
  TData value;
};
// A deque keeps its entries in place as it grows, so the elements may hold pointers into it.
using TRegistry = std::deque<TVariable>;
std::unique_ptr<TRegistry> registry;

std::string VariableKey(const std::string& name) {
  std::string key = name;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}
}  // namespace

void CreateVariableRegistry() {
  registry = std::make_unique<TRegistry>();
}
void FreeVariableRegistry() {
  registry.reset();
}

TData* BindVariable(const std::string& name) {
  if (name.empty()) return nullptr;
  if (!registry) CreateVariableRegistry();
  const std::string key = VariableKey(name);
  for (TVariable& v : *registry)
    if (v.key == key) return &v.value;
  return &registry->emplace_back(TVariable{key, TData{}}).value;
}

std::size_t VariableCount() {
  return registry ? registry->size() : 0;
}

void THIGlobalVar::StoreValue(const TData& v) {
  if (shared == nullptr) return;
  *shared = v;
  shared->forward_to = nullptr;
  shared->next = nullptr;
}

void THIGlobalVar::SetName(const std::string& name) {
  shared = BindVariable(name);
}

void THIGlobalVar::Value(TData& value, std::uint16_t) {
  if (shared != nullptr)
    value = *shared;
  else
    SetNull(value);
}
