#pragma once

#include <string>
#include <string_view>

namespace lm {

// The C++ source that defines lm::builtinLibrary() over a library's bytes,
// one record a line, in three parts so that it is written as the records
// come: the head, the line of each record, the tail. `origin` names the text
// it was built from.
std::string builtinSourceHead(std::string_view origin);
std::string builtinSourceRecord(std::string_view record);
// The tail; at least one record comes before it (an empty array is no C++).
std::string builtinSourceTail();

}  // namespace lm
