#pragma once

// The request shown instead of the screen on a terminal too small for it.

#include <string>
#include <vector>

namespace lm {

// The request to enlarge a terminal of `cols` x `rows` to `needCols` x
// `needRows`, wrapped at word ends to the width there is, at most `rows`
// lines. Down to 20x5 it shows both sizes whole.
std::vector<std::string> tooSmallMessage(int cols, int rows, int needCols, int needRows);

}  // namespace lm
