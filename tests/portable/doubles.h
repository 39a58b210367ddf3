// The stand-ins for the rest of a network, one set for the host and Windows tests, the
// command-line evaluator, the fuzz targets and the benchmarks: a source of a fixed value, a
// recorder of what arrives, and a sub-network that counts its buildings. Standard C++ and the
// network only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "network/container.h"
#include "network/link.h"
#include "network/multi.h"

namespace test_doubles {

// A data output that answers `answer` and counts the reads it answered, for a reader that cares
// how often it is asked.
class TSource : public TElement {
 public:
  TSource() = default;
  explicit TSource(TData answer) : answer(std::move(answer)) {}
  void Answer(TData& v, std::uint16_t) {
    ++reads;
    v = answer;
  }
  TData answer;
  int reads = 0;
};

// Keeps the last value that arrived on an event input and counts them. An input made by `Input`
// also writes its name and ";" into `trace`, so that one recorder shows the order of several.
class TRecorder : public TElement {
 public:
  void In(TData& v, std::uint16_t) {
    value = v;
    ++count;
  }
  // Counts without keeping the value: the end of a benchmark's road, whose time is the road's.
  void Count(TData&, std::uint16_t) { ++count; }
  TLinkRec Input(std::string name) {
    names_.push_back(std::move(name));
    return Link<&TRecorder::NamedIn>(*this, static_cast<std::uint16_t>(names_.size() - 1));
  }
  TData value;
  int count = 0;
  std::string trace;

 private:
  void NamedIn(TData& v, std::uint16_t index) {
    trace += names_[index] + ";";
    In(v, index);
  }
  std::vector<std::string> names_;
};

// A sub-network that a holder builds for a read (created on demand), counting its buildings: the
// fault tests show with it that a read after a fault builds nothing.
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

}  // namespace test_doubles
