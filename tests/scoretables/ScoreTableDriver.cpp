// Runs one score-table operation of the game on a table file, for the tests
// that trace, fault and kill it from outside or race two of them.
//
//   score_table_driver place FILE NAME SCORE DATE      prints "place N"
//   score_table_driver reset FILE                      prints "reset"
//   score_table_driver race FILE NAME FIRST STEP COUNT places FIRST, FIRST + STEP, ...
//
// A failure prints "FatalError: MESSAGE" and exits with status 3. Just before
// the operation the driver asks for a file of a name no other call uses, so
// that a trace shows where the operation's own calls begin.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devices/Console.h"
#include "devices/FatalError.h"
#include "scores/AfterGame.h"
#include "scores/ScoreUpdate.h"
#include "support/FakeTerminal.h"

namespace {

constexpr const char* kMarker = "/lettermosaic-score-operation-begins";

int usage() {
  std::fprintf(stderr,
               "usage: score_table_driver place FILE NAME SCORE DATE | reset FILE | race FILE NAME FIRST "
               "STEP COUNT\n");
  return 2;
}

int run(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "place" && argc == 6) {
    const lm::ScoreEntry entry{argv[3], std::strtof(argv[4], nullptr), argv[5]};
    ::access(kMarker, F_OK);
    std::printf("place %d\n", lm::placeScore(argv[2], entry));
    return 0;
  }
  if (command == "reset" && argc == 3) {
    lm::test::FakeTerminal terminal;
    lm::Console console{terminal};
    ::access(kMarker, F_OK);
    lm::resetScoreTable(console, argv[2]);
    std::printf("reset\n");
    return 0;
  }
  if (command == "race" && argc == 7) {
    const int first = std::atoi(argv[4]);
    const int step = std::atoi(argv[5]);
    const int count = std::atoi(argv[6]);
    for (int i = 0; i < count; ++i) {
      lm::placeScore(argv[2], lm::ScoreEntry{argv[3], static_cast<float>(first + i * step), "12-22-2026"});
    }
    std::printf("raced %d\n", count);
    return 0;
  }
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const lm::FatalError& failure) {
    std::printf("FatalError: %s\n", failure.what());
    return 3;
  }
}
