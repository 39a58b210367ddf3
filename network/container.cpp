/*
 * Takes ownership of new elements, appending them in creation order.
 */
#include "network/container.h"

void TContainer::Adopt(TElement* element) {
  std::unique_ptr<TElement> owned(element);
  elements_.push_back(std::move(owned));
}
