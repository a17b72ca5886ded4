#include "host/TooSmallMessage.h"

#include <sstream>

namespace lm {

std::vector<std::string> tooSmallMessage(int cols, int rows, int needCols, int needRows) {
  const std::string text = "Please enlarge the terminal to at least " + std::to_string(needCols) + "x" +
                           std::to_string(needRows) + " (it is " + std::to_string(cols) + "x" +
                           std::to_string(rows) + " now).";
  const auto width = static_cast<std::size_t>(cols > 0 ? cols : 1);
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // A word wider than the terminal is cut into pieces of its width.
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  if (rows > 0 && lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

}  // namespace lm
