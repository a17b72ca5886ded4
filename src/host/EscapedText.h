#pragma once

// Text from outside the game — another program's messages, the environment —
// repeated on standard error, where the user's terminal would act on its
// control characters. These show every control character as \xNN instead:
// the C0 codes and DEL, the C1 codes (U+0080-U+009F in UTF-8) and any byte
// that is not part of valid UTF-8, which some terminals take as a C1 code.

#include <string>
#include <string_view>

namespace lm {

// For a text that stands within one line: line feeds are escaped too.
std::string escapedLine(std::string_view text);

// For a text of whole lines: line feeds stay.
std::string escapedLines(std::string_view text);

}  // namespace lm
