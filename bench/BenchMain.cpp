// make bench: the game's speed and memory against their goals.
//
// Usage: lettermosaic_bench path/to/lettermosaic
//
// Each measurement is a row of one table: what it is, its goal, and how its
// figure is read from what was measured. A new figure is a new row.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CompletionMeasurement.h"
#include "GameMeasurements.h"
#include "TableUpdateMeasurement.h"

namespace {

constexpr int kStarts = 20;
constexpr int kKeys = 200;
constexpr double kWaitSeconds = 5.0;
constexpr int kGames = 20;
constexpr int kTableUpdates = 20;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string ofCount(std::size_t count, const char* what) {
  return " (" + std::string(what) + " of " + std::to_string(count) + ")";
}

// All that the measurements gave.
struct Measured {
  lm::bench::Figures game;
  lm::bench::CompletionFigures completion;
  lm::bench::TableUpdateFigures tables;
};

// A figure and, where the row has a goal, whether it is met.
struct Reading {
  std::string figure;
  bool met = true;
};

struct Row {
  std::string what;
  std::string goal;  // empty: a figure without a goal
  // nullopt where the figure was not measured (the problems say why).
  std::function<std::optional<Reading>(const Measured&)> read;
};

// The median of times in milliseconds, below `limit` where the row has a goal.
std::optional<Reading> medianMs(const std::vector<double>& values, const char* pattern, double limit = 0) {
  if (values.empty()) return std::nullopt;
  const double ms = median(values);
  return Reading{format(pattern, ms) + ofCount(values.size(), "median"), ms < limit};
}

// A count of bytes, at most `limit` where the row has a goal.
std::optional<Reading> bytes(const std::optional<std::size_t>& count, std::size_t limit = 0) {
  if (!count) return std::nullopt;
  return Reading{std::to_string(*count) + " B", *count <= limit};
}

std::vector<Row> table(const Measured& measured) {
  std::vector<Row> rows = {
      {"start to first full screen", "< 20 ms",
       [](const Measured& m) { return medianMs(m.game.startMs, "%.2f ms", 20); }},
      {"CPU while waiting 5 s for a key", "< 1 %",
       [](const Measured& m) -> std::optional<Reading> {
         if (!m.game.waitingCpuPercent) return std::nullopt;
         const double percent = *m.game.waitingCpuPercent;
         return Reading{format("%.3f %% of a core", percent), percent < 1};
       }},
      {"bytes for one cursor move", "<= 64 B",
       [](const Measured& m) { return bytes(m.game.cursorMoveBytes, 64); }},
      {"bytes per key on the board", "<= 64 B",
       [](const Measured& m) -> std::optional<Reading> {
         if (m.game.keyBytes.empty()) return std::nullopt;
         double total = 0;
         for (std::size_t bytes : m.game.keyBytes) total += static_cast<double>(bytes);
         const double perKey = total / static_cast<double>(m.game.keyBytes.size());
         return Reading{format("%.1f B", perKey) + ofCount(m.game.keyBytes.size(), "mean"), perKey <= 64};
       }},
      {"bytes for the whole board", "<= 8 KiB",
       [](const Measured& m) { return bytes(m.game.boardBytes, 8192); }},
      {"bytes for the title, start-up included", "",
       [](const Measured& m) { return bytes(m.game.titleBytes); }},
      {"key to screen", "< 1 ms",
       [](const Measured& m) { return medianMs(m.game.keyToScreenMs, "%.3f ms", 1); }},
      {"key to screen, slowest", "",
       [](const Measured& m) -> std::optional<Reading> {
         if (m.game.keyToScreenMs.empty()) return std::nullopt;
         return Reading{
             format("%.3f ms", *std::max_element(m.game.keyToScreenMs.begin(), m.game.keyToScreenMs.end()))};
       }},
      {"CPU per key on the board", "",
       [](const Measured& m) -> std::optional<Reading> {
         if (!m.game.cpuPerKeyMs) return std::nullopt;
         return Reading{format("%.3f ms", *m.game.cpuPerKeyMs)};
       }},
      {"the pseudo-terminal's round trip", "",
       [](const Measured& m) { return medianMs(m.game.roundTripMs, "%.3f ms"); }},
      {"key to screen against the round trip", "<= 4 x",
       [](const Measured& m) -> std::optional<Reading> {
         if (m.game.keyToScreenMs.empty() || m.game.roundTripMs.empty()) return std::nullopt;
         const double ratio = median(m.game.keyToScreenMs) / median(m.game.roundTripMs);
         return Reading{format("%.1f x the round trip", ratio), ratio <= 4};
       }},
      {"peak memory (ru_maxrss)", "< 8 MiB",
       [](const Measured& m) -> std::optional<Reading> {
         if (!m.game.peakMemoryMiB) return std::nullopt;
         return Reading{format("%.2f MiB", *m.game.peakMemoryMiB), *m.game.peakMemoryMiB < 8};
       }},
  };
  // The draw, one row per library measured.
  for (std::size_t i = 0; i < measured.game.drawMs.size(); ++i) {
    rows.push_back({"title key to instructions (the draw), " + measured.game.drawMs[i].first, "< 100 ms",
                    [i](const Measured& m) -> std::optional<Reading> {
                      const double ms = m.game.drawMs[i].second;
                      return Reading{format("%.2f ms", ms) + " (median of 7)", ms < 100};
                    }});
  }
  rows.push_back({"last right letter to the score table", "< 20 ms",
                  [](const Measured& m) { return medianMs(m.completion.toTableMs, "%.2f ms", 20); }});
  rows.push_back({"name entered, on disk, to the prompt", "",
                  [](const Measured& m) { return medianMs(m.completion.nameToPromptMs, "%.2f ms"); }});
  rows.push_back({"table update, 660 B | 1 TiB sparse", "", [](const Measured& m) -> std::optional<Reading> {
                    const auto& t = m.tables;
                    if (t.smallMs.empty() || t.smallMs.size() != t.hugeMs.size()) return std::nullopt;
                    return Reading{format("%.2f ms", median(t.smallMs)) + " | " +
                                   format("%.2f ms", median(t.hugeMs)) +
                                   ofCount(t.smallMs.size(), "medians")};
                  }});
  return rows;
}

// Prints the rows measured; returns how many goals were missed.
int print(const std::vector<Row>& rows, const Measured& measured) {
  int width = 0;
  for (const Row& row : rows) width = std::max(width, static_cast<int>(row.what.size()));
  int missed = 0;
  for (const Row& row : rows) {
    const std::optional<Reading> reading = row.read(measured);
    if (!reading) continue;
    if (row.goal.empty()) {
      std::printf("  %-*s  %s\n", width, row.what.c_str(), reading->figure.c_str());
      continue;
    }
    if (!reading->met) ++missed;
    std::printf("  %-*s  %-30s goal %-8s %s\n", width, row.what.c_str(), reading->figure.c_str(),
                row.goal.c_str(), reading->met ? "ok" : "MISSED");
  }
  return missed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s path/to/lettermosaic\n", argv[0]);
    return 2;
  }
  Measured measured;
  measured.game = lm::bench::measureGame(argv[1], LM_ECHO_PROGRAM, kStarts, kKeys, kWaitSeconds);
  measured.completion = lm::bench::measureCompletion(argv[1], kGames);
  // Beside the benchmark: the disk the game's tables would be on.
  measured.tables =
      lm::bench::measureTableUpdates(std::filesystem::absolute(argv[0]).parent_path(), kTableUpdates);

  std::printf("Lettermosaic in an 80x25 xterm-256color pseudo-terminal (%s)\n", argv[1]);
  const int missed = print(table(measured), measured);
  std::vector<std::string> problems = measured.game.problems;
  for (const auto* more : {&measured.completion.problems, &measured.tables.problems}) {
    problems.insert(problems.end(), more->begin(), more->end());
  }
  for (const auto& problem : problems) std::printf("not measured: %s\n", problem.c_str());
  if (missed > 0) std::printf("%d goal(s) missed\n", missed);
  return problems.empty() ? 0 : 1;
}
