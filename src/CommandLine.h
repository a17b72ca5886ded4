#pragma once

// The game's command line. The game itself takes no arguments; an installed
// program still answers --help and --version, also without a terminal.

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace lm {

// Exit status of a command line that is not understood.
inline constexpr int kUsageStatus = 2;

// nullopt: no arguments, play the game. Otherwise the exit status, after the
// help or the version on `out` (1, with a line on `err`, when that write
// fails), or a one-line usage on `err`.
std::optional<int> handleCommandLine(std::span<const std::string_view> args, std::ostream& out,
                                     std::ostream& err);

}  // namespace lm
