#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "LibraryCommands.h"

namespace lm::test {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The library tool run in-process, its outputs gathered.
inline ToolRun runTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runLibraryTool(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace lm::test
