#include "GameMeasurements.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "GameScreens.h"
#include "support/SparseFile.h"

namespace lm::bench {
namespace {

constexpr auto kKeyQuiet = 5ms;

constexpr const char* kRight = "\033OC";  // as xterm sends them in keypad mode
constexpr const char* kLeft = "\033OD";

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Burst {
  std::size_t bytes = 0;
  Clock::time_point lastAt{};
};

// The output that answers one action: waits up to `first` for it to begin
// (or go on: a screen shown may still be coming in), then takes it until it
// has been quiet for `quiet`.
Burst takeBurst(PtySession& game, std::chrono::milliseconds first, std::chrono::milliseconds quiet) {
  Burst burst;
  std::size_t got = game.readSome(first);
  while (got > 0) {
    burst.bytes += got;
    burst.lastAt = game.lastOutputAt();
    got = game.readSome(quiet);
  }
  return burst;
}

// CPU time the process has used so far, in nanoseconds (schedstat counts
// nanoseconds; stat only clock ticks).
std::optional<double> cpuNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double onCpu = 0;
  if (schedstat >> onCpu) return onCpu;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) * 1e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void measureStarts(const std::string& binary, int starts, Figures& figures) {
  for (int i = 0; i < starts; ++i) {
    const auto begin = Clock::now();
    PtySession game(binary);
    if (!game.waitUntil(titleShown, 5s)) {
      figures.problems.push_back("the title did not appear:\n" + game.screen().dump());
      return;
    }
    takeBurst(game, kQuiet, kQuiet);
    figures.startMs.push_back(msBetween(begin, game.lastOutputAt()));
    game.sendSignal(SIGTERM);
    game.waitForExit(5s);
  }
}

// The answer to bytes sent, timed from the send to its last byte.
std::optional<Burst> answerTo(PtySession& session, const char* bytes, Clock::time_point& sent) {
  sent = Clock::now();
  session.send(bytes);
  const Burst answer = takeBurst(session, 1000ms, kKeyQuiet);
  if (answer.bytes == 0) return std::nullopt;
  return answer;
}

// Cursor keys to the board, each followed by a byte to `echo`, a program that
// only echoes it: the pseudo-terminal's own round trip, timed the same way
// and under the same load.
void measureKeys(PtySession& game, PtySession& echo, int keys, Figures& figures) {
  game.send(kRight);
  const Burst move = takeBurst(game, 1000ms, kQuiet);
  if (move.bytes == 0) {
    figures.problems.push_back("the board did not answer a cursor key");
    return;
  }
  figures.cursorMoveBytes = move.bytes;
  const auto cpuBefore = cpuNanoseconds(game.pid());
  for (int i = 0; i < keys; ++i) {
    Clock::time_point sent;
    const auto answer = answerTo(game, i % 2 == 0 ? kLeft : kRight, sent);
    if (!answer) {
      figures.problems.push_back("a cursor key got no answer");
      return;
    }
    figures.keyToScreenMs.push_back(msBetween(sent, answer->lastAt));
    figures.keyBytes.push_back(answer->bytes);
    const auto echoed = answerTo(echo, "x", sent);
    if (!echoed) {
      figures.problems.push_back("the echoing program did not answer");
      return;
    }
    figures.roundTripMs.push_back(msBetween(sent, echoed->lastAt));
  }
  const auto cpuAfter = cpuNanoseconds(game.pid());
  if (cpuBefore && cpuAfter) figures.cpuPerKeyMs = (*cpuAfter - *cpuBefore) / 1e6 / keys;
}

void measureSession(const std::string& binary, const std::string& echoProgram, int keys, double waitSeconds,
                    Figures& figures) {
  PtySession game(binary);
  if (!game.waitUntil(titleShown, 5s)) {
    figures.problems.push_back("the title did not appear");
    return;
  }
  takeBurst(game, kQuiet, kQuiet);
  figures.titleBytes = game.bytesReceived();
  game.send(" ");
  if (!game.waitUntil(instructionsShown, 5s)) {
    figures.problems.push_back("the instructions did not appear:\n" + game.screen().dump());
    return;
  }
  takeBurst(game, kQuiet, kQuiet);

  const std::size_t beforeBoard = game.bytesReceived();
  game.send("e");
  if (!game.waitUntil(boardShown, 5s)) {
    figures.problems.push_back("the board did not appear:\n" + game.screen().dump());
    return;
  }
  takeBurst(game, kQuiet, kQuiet);
  figures.boardBytes = game.bytesReceived() - beforeBoard;

  // The board waits for a key: the CPU it uses meanwhile.
  const auto cpuBefore = cpuNanoseconds(game.pid());
  const auto begin = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(waitSeconds));
  const auto cpuAfter = cpuNanoseconds(game.pid());
  const double elapsedNs = std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
  if (cpuBefore && cpuAfter) figures.waitingCpuPercent = 100.0 * (*cpuAfter - *cpuBefore) / elapsedNs;

  PtySession echo(echoProgram);
  measureKeys(game, echo, keys, figures);

  game.sendSignal(SIGTERM);
  if (const auto status = game.waitForExit(5s)) {
    figures.peakMemoryMiB = static_cast<double>(status->usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  } else {
    figures.problems.push_back("the game did not end on SIGTERM");
  }
}

constexpr int kDraws = 7;

void measureDraws(const std::string& binary, Figures& figures) {
  const struct {
    const char* what;
    std::int64_t bytes;
    std::int64_t quoteAt;
  } libraries[] = {
      {"one quote", 160, 1},
      {"2^25 records, the quote in #2", (std::int64_t{1} << 25) * 160, 2},
      {"1 TiB sparse, one quote", std::int64_t{1} << 40, (std::int64_t{1} << 39) / 160},
  };
  char pattern[] = "/tmp/lettermosaic-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    figures.problems.push_back("no temporary directory for the libraries");
    return;
  }
  const std::filesystem::path dir = pattern;
  for (const auto& library : libraries) {
    if (!test::writeNeedleLibrary(dir / "mosai.dat", library.bytes, library.quoteAt)) {
      figures.problems.push_back(std::string("cannot write the library of ") + library.what);
      continue;
    }
    std::vector<double> times;
    for (int i = 0; i < kDraws; ++i) {
      e2e::SessionOptions options;
      options.workDir = dir;
      PtySession game(binary, options);
      if (!game.waitUntil(titleShown, 5s)) break;
      takeBurst(game, kQuiet, kQuiet);
      const auto sent = Clock::now();
      game.send(" ");
      if (!game.waitUntil(instructionsShown, 60s)) break;
      times.push_back(msBetween(sent, game.lastOutputAt()));
      game.sendSignal(SIGTERM);
      game.waitForExit(5s);
    }
    if (times.size() != static_cast<std::size_t>(kDraws)) {
      figures.problems.push_back(std::string("the instructions did not come with the library of ") +
                                 library.what);
      continue;
    }
    std::sort(times.begin(), times.end());
    figures.drawMs.emplace_back(library.what, times[times.size() / 2]);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace

Figures measureGame(const std::string& binary, const std::string& echoProgram, int starts, int keys,
                    double waitSeconds) {
  Figures figures;
  measureStarts(binary, starts, figures);
  measureSession(binary, echoProgram, keys, waitSeconds, figures);
  measureDraws(binary, figures);
  return figures;
}

}  // namespace lm::bench
