#pragma once

// Measurements of the real game binary in a pseudo-terminal, driven as a
// player would drive it: the title, the instructions, then the board.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lm::bench {

struct Figures {
  std::vector<double> startMs;  // start to the first full screen, one per start
  std::optional<double> waitingCpuPercent;
  std::optional<std::size_t> titleBytes;
  std::optional<std::size_t> boardBytes;
  std::optional<std::size_t> cursorMoveBytes;
  std::vector<double> keyToScreenMs;  // one per key
  std::vector<std::size_t> keyBytes;  // what the terminal got for each of those keys
  // A byte to a trivial program that echoes it and back, timed as the keys are:
  // what the pseudo-terminal itself costs.
  std::vector<double> roundTripMs;
  std::optional<double> cpuPerKeyMs;  // the game's CPU time for one of those keys
  std::optional<double> peakMemoryMiB;
  // Title key to instructions (the quote is drawn between), median ms, by library.
  std::vector<std::pair<std::string, double>> drawMs;
  std::vector<std::string> problems;  // what could not be measured, and why
};

// Starts the game `starts` times for the start-up time, then plays one session
// for the rest; `keys` cursor moves are timed, and as many bytes echoed by
// `echoProgram`.
Figures measureGame(const std::string& binary, const std::string& echoProgram, int starts, int keys,
                    double waitSeconds);

}  // namespace lm::bench
