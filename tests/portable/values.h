// Values, a tracing probe and a readable form of a value, shared by the network tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "network/errors.h"
#include "network/link.h"

namespace test_values {

// The fault a step raises, as "EClass: message", kept as a formula's read keeps it; "" for none.
template <class Step>
std::string FaultOf(Step&& step) {
  const TFaultScope scope;
  step();
  const TFault* f = scope.fault();
  return f != nullptr ? std::string(f->class_name) + ": " + f->message : "";
}

inline TData Int(std::int32_t n) {
  TData v;
  SetInteger(v, n);
  return v;
}
inline TData Real(double x) {
  TData v;
  SetReal(v, x);
  return v;
}
inline TData Text(std::string s) {
  TData v;
  SetText(v, std::move(s));
  return v;
}
// A value of the given kind byte and nothing else set.
inline TData Kind(std::uint8_t kind) {
  TData v;
  v.kind = kind;
  return v;
}

// "Integer 5", "String 1100", "NULL"; a value that still carries the forward flag says so.
inline std::string Describe(const TData& v) {
  std::string s = (v.kind & forward_flag) != 0 ? "flagged " : "";
  const std::uint8_t kind = v.kind & ~forward_flag;
  s += kind < kind_count ? kind_names[kind] : "?";
  if (kind == data_int || kind == data_str || kind == data_real) {
    s += ' ';
    s += AsText(v);
  }
  return s;
}

// Writes "name:value" for what arrives, and "name" for every read it answers, into one trace.
class TProbe : public TElement {
 public:
  TProbe(std::string& trace, std::string name, TData answer = TData{})
      : trace_(trace), name_(std::move(name)), answer_(std::move(answer)) {}
  void In(TData& v, std::uint16_t) { Note(name_ + ":" + Describe(v)); }
  void Answer(TData& v, std::uint16_t) {
    Note(name_);
    v = answer_;
  }

 private:
  void Note(const std::string& s) {
    if (!trace_.empty()) trace_ += "; ";
    trace_ += s;
  }
  std::string& trace_;
  std::string name_;
  TData answer_;
};

}  // namespace test_values
