/*
 * Tallies tries per kind of action in one shared map, which RecordTries fills and TriesReport
 * prints sorted by kind.
 */
#include "tries.h"

#include <cstdio>

namespace e2e {

std::map<std::string, Tries>& TriesTaken() {
  static std::map<std::string, Tries> taken;
  return taken;
}

void RecordTries(const std::string& kind, int tries, bool taken) {
  // A kind's first record creates its entry with zero counts.
  Tries& t = TriesTaken()[kind];
  ++t.actions;
  t.retried += tries > 1;
  t.failed += !taken;
  // Three tries add 2 here; zero would subtract 1.
  t.extra += tries - 1;
}

std::string TriesReport() {
  std::string report;
  for (const auto& [kind, t] : TriesTaken())
    report += kind + ": " + std::to_string(t.actions) + " actions, " + std::to_string(t.retried) +
              " retried (" + std::to_string(t.extra) + " more tries), " + std::to_string(t.failed) +
              " failed\n";
  return report;
}

}  // namespace e2e
