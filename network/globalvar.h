// Named variables shared program-wide: every THIGlobalVar of one name reads and stores the same
// value, held by the variable registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "network/link.h"

// The registry is created empty while the process is prepared and freed, with all its values,
// when it ends; the shell calls these in that order. Creating it again starts a fresh, empty one.
// Every element bound to the old registry must be gone before it is freed or replaced.
void CreateVariableRegistry();
void FreeVariableRegistry();

// The shared value of `name` (ASCII letters folded to lower case), appended as NULL on first use;
// none for the empty name. Shared values never move while the registry lives.
TData* BindVariable(const std::string& name);
// The number of names the registry holds.
std::size_t VariableCount();

class THIGlobalVar : public TElement {
 public:
  // Slot 0: copies v into the shared value, without its chain or forward target.
  virtual void StoreValue(const TData& v);
  // Slot 1: binds the element to the shared value of `name`, once; reads and stores never search.
  virtual void SetName(const std::string& name);

  // Applied right after the name, as an ordinary store.
  void SetInitialValue(const TData& v) { StoreValue(v); }

  // Event input `set`: stores the incoming value and sends nothing.
  void Set(TData& value, std::uint16_t) { StoreValue(value); }
  // Data output `value`: a copy of the shared value; NULL when bound to nothing.
  void Value(TData& value, std::uint16_t);

  TData* shared = nullptr;
};
