// The retry bookkeeping: how many tries each kind of action took.
#pragma once

#include <map>
#include <string>

namespace e2e {

// How many tries the actions below took, by kind of action. A person tries again when a click
// or a key seemed lost; a fault that loses input now and then is seen only in these counts, so
// every action records its tries here, and the soak prints and bounds them.
struct Tries {
  int actions = 0;
  int retried = 0;  // actions that took more than one try
  int failed = 0;   // actions whose last try was not taken either
  int extra = 0;    // tries beyond the first, over all actions
};
std::map<std::string, Tries>& TriesTaken();
// Records one action of `kind` that took `tries` tries, and whether the last one was taken.
void RecordTries(const std::string& kind, int tries, bool taken);
// The counts, one kind a line: "kind: N actions, N retried (N more tries), N failed".
std::string TriesReport();

}  // namespace e2e
