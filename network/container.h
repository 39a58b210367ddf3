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
    auto element = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *element;
    elements_.push_back(std::move(element));
    return result;
  }

 private:
  TContainer* owner_;
  std::vector<std::unique_ptr<TElement>> elements_;
};
