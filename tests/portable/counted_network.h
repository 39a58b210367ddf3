// A sub-network that a holder builds for a read (created on demand), counting its buildings: the
// fault tests show with it that a read after a fault builds nothing.
#pragma once

#include "network/container.h"
#include "network/multi.h"

class TCountedNetwork : public TContainer {
 public:
  TCountedNetwork(THIMultiElementEx& holder, TParentControl, TContainer* owner)
      : TContainer(owner) {
    points_ = &Create<THIEditMultiEx>();
    points_->owner_element = &holder;
    points_->inner_container = this;
    points_->provider_links.resize(1);
    ++builds;
  }
  THIEditMultiEx* point_set() { return points_; }
  static inline int builds = 0;

 private:
  THIEditMultiEx* points_;
};
