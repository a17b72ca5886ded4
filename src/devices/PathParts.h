#pragma once

// The two parts of a path around its last slash.

#include <string_view>

namespace lm {

// The directory part: "." for a bare name, "/" for a name in the root.
inline std::string_view directoryOf(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name after the last slash, or the whole path without one.
inline std::string_view baseNameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace lm
