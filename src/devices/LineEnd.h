#pragma once

namespace lm {

// Whether a text sent to the screen or the printer is followed by a line end.
enum class LineEnd { No, Yes };

}  // namespace lm
