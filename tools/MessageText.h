#pragma once

// What the tool's messages show of a text that comes from outside: a file
// name, a character of a quote. A terminal acts on control and format
// characters (a newline, U+2028, the right-to-left override U+202E), so a
// message never holds one raw.

#include <string>
#include <string_view>

namespace lm {

// "U+00E9", "U+1F600": at least four hexadecimal digits.
std::string codePointName(char32_t c);

// False for the characters a message must not hold raw: the C0 and C1
// controls, DEL, the line and paragraph separators and the format characters
// (bidirectional controls, zero-width characters, the byte order mark, tags).
bool isShownInMessage(char32_t c);

// The text with every character that isShownInMessage refuses written as
// "\u2028" ("\U000E0001" above U+FFFF) and every byte that is not UTF-8 as
// "\xFF"; the rest as it is.
std::string shownInMessage(std::string_view text);

}  // namespace lm
