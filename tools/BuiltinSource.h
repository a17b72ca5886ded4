#pragma once

#include <string>
#include <string_view>

namespace lm {

// The C++ source that defines lm::builtinLibrary() over these library bytes,
// one record a line. `origin` names the text it was built from.
std::string builtinLibrarySource(std::string_view records, std::string_view origin);

}  // namespace lm
