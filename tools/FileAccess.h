#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lm {

// The whole content of a file, or nothing with the reason in `error`.
std::optional<std::string> readWholeFile(const std::string& path, std::string& error);

// Writes the file through a temporary file beside it that is renamed over it
// at the end, so that the file is either written in full or left as it was.
// Returns the reason when it fails.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace lm
