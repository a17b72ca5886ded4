// make bench: the game's speed and memory against their goals.
//
// Usage: lettermosaic_bench path/to/lettermosaic

#include <algorithm>
#include <cstdio>
#include <filesystem>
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

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int missed = 0;

void line(const char* what, const std::string& figure, const char* goal, bool met) {
  if (!met) ++missed;
  std::printf("  %-38s %-22s goal %-10s %s\n", what, figure.c_str(), goal, met ? "ok" : "MISSED");
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s path/to/lettermosaic\n", argv[0]);
    return 2;
  }
  const lm::bench::Figures figures = lm::bench::measureGame(argv[1], kStarts, kKeys, kWaitSeconds);

  std::printf("Lettermosaic in an 80x25 xterm-256color pseudo-terminal (%s)\n", argv[1]);
  if (!figures.startMs.empty()) {
    const double ms = median(figures.startMs);
    line("start to first full screen",
         format("%.2f ms", ms) + " (median of " + std::to_string(figures.startMs.size()) + ")", "< 20 ms",
         ms < 20);
  }
  if (figures.waitingCpuPercent) {
    line("CPU while waiting 5 s for a key", format("%.3f %% of a core", *figures.waitingCpuPercent), "< 1 %",
         *figures.waitingCpuPercent < 1);
  }
  if (figures.cursorMoveBytes) {
    line("bytes for one cursor move", std::to_string(*figures.cursorMoveBytes) + " B", "<= 64 B",
         *figures.cursorMoveBytes <= 64);
  }
  if (!figures.keyBytes.empty()) {
    double total = 0;
    for (std::size_t bytes : figures.keyBytes) total += static_cast<double>(bytes);
    const double perKey = total / static_cast<double>(figures.keyBytes.size());
    line("bytes per key on the board",
         format("%.1f B", perKey) + " (mean of " + std::to_string(figures.keyBytes.size()) + ")", "<= 64 B",
         perKey <= 64);
  }
  if (figures.boardBytes) {
    line("bytes for the whole board", std::to_string(*figures.boardBytes) + " B", "<= 8 KiB",
         *figures.boardBytes <= 8192);
  }
  if (figures.titleBytes) {
    std::printf("  %-38s %zu B\n", "bytes for the title, start-up included", *figures.titleBytes);
  }
  if (!figures.keyToScreenMs.empty()) {
    const double ms = median(figures.keyToScreenMs);
    const double worst = *std::max_element(figures.keyToScreenMs.begin(), figures.keyToScreenMs.end());
    line("key to screen",
         format("%.3f ms", ms) + " (median of " + std::to_string(figures.keyToScreenMs.size()) + ")",
         "< 1 ms", ms < 1);
    std::printf("  %-38s %.3f ms\n", "key to screen, slowest", worst);
  }
  if (figures.peakMemoryMiB) {
    line("peak memory (ru_maxrss)", format("%.2f MiB", *figures.peakMemoryMiB), "< 8 MiB",
         *figures.peakMemoryMiB < 8);
  }
  if (!figures.drawMs.empty()) std::printf("  title key to instructions (the draw), by library:\n");
  for (const auto& [library, ms] : figures.drawMs) {
    line(("  " + library).c_str(), format("%.2f ms", ms) + " (median of 7)", "< 100 ms", ms < 100);
  }
  const lm::bench::CompletionFigures completion = lm::bench::measureCompletion(argv[1], kGames);
  if (!completion.toTableMs.empty()) {
    const double ms = median(completion.toTableMs);
    line("last right letter to the score table",
         format("%.2f ms", ms) + " (median of " + std::to_string(completion.toTableMs.size()) + ")",
         "< 20 ms", ms < 20);
  }
  if (!completion.nameToPromptMs.empty()) {
    std::printf("  %-38s %.2f ms (median of %zu)\n", "name entered, on disk, to the prompt",
                median(completion.nameToPromptMs), completion.nameToPromptMs.size());
  }
  // Beside the binary: the disk the game's tables would be on.
  const std::vector<std::string> tableProblems =
      lm::bench::reportTableUpdates(std::filesystem::absolute(argv[0]).parent_path());
  for (const auto& problem : figures.problems) std::printf("not measured: %s\n", problem.c_str());
  for (const auto& problem : tableProblems) std::printf("not measured: %s\n", problem.c_str());
  for (const auto& problem : completion.problems) std::printf("not measured: %s\n", problem.c_str());
  if (missed > 0) std::printf("%d goal(s) missed\n", missed);
  return figures.problems.empty() && completion.problems.empty() && tableProblems.empty() ? 0 : 1;
}
