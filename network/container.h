// The base of every generated container: it owns its elements in creation order.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "network/link.h"

class TContainer {
 public:
  explicit TContainer(TContainer* owner) : owner_(owner) {}
  TContainer(const TContainer&) = delete;
  TContainer& operator=(const TContainer&) = delete;
  // Elements go in exactly the reverse order of their creation.
  virtual ~TContainer() {
    while (!elements_.empty()) elements_.pop_back();
  }

  TContainer* owner() const { return owner_; }

 protected:
  template <class T, class... Args>
  T& Create(Args&&... args) {
    T* element = new T(std::forward<Args>(args)...);
    Adopt(element);
    return *element;
  }

 private:
  // Takes the element just made into the list: one function for every kind of element.
  void Adopt(TElement* element);

  TContainer* owner_;
  std::vector<std::unique_ptr<TElement>> elements_;
};
