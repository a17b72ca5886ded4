#pragma once

// The end of a game in the real binary: from the last right letter to the
// completion screen with its score table drawn, and from the Enter of the
// name to the play-again prompt with the entry on disk.

#include <string>
#include <vector>

namespace lm::bench {

struct CompletionFigures {
  std::vector<double> toTableMs;  // one per game
  std::vector<double> nameToPromptMs;
  std::vector<std::string> problems;
};

// Plays `games` easy games of a one-quote library in one session, each into a
// table that was reset just before, so that every score enters.
CompletionFigures measureCompletion(const std::string& binary, int games);

}  // namespace lm::bench
