#pragma once

// The update of a score table, all of it: lock, read, the entry placed, the
// 660 bytes written and on disk. Once on a table of 660 bytes and once on a
// sparse one of 1 TiB, which must cost the same.

#include <filesystem>
#include <string>
#include <vector>

namespace lm::bench {

struct TableUpdateFigures {
  std::vector<double> smallMs;  // one per update of the 660-byte table
  std::vector<double> hugeMs;   // one per update of the 1 TiB table
  std::vector<std::string> problems;
};

// `updates` updates of each table, taking turns, in a scratch directory under
// `parent` (on the disk the game's tables would be on).
TableUpdateFigures measureTableUpdates(const std::filesystem::path& parent, int updates);

}  // namespace lm::bench
