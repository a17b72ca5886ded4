#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lm {

// Exit statuses of the library tool.
inline constexpr int kToolOk = 0;
inline constexpr int kToolRejected = 1;  // an input that was refused, or a problem found
inline constexpr int kToolUsage = 2;

// Runs the tool on its arguments (without the program name): build, list,
// check or --help. Reports go to `out`, errors to `err`.
int runLibraryTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lm
