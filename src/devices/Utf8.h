#pragma once

// Reading UTF-8 that comes from outside: the library tool's input and the
// messages of other programs. The game's own text is code page 437.

#include <cstddef>
#include <optional>
#include <string_view>

namespace lm {

// Decodes one UTF-8 sequence at `at`, moving past it; nothing when it is
// malformed (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point beyond Unicode), and `at` is then left as it was.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at);

// The control characters a terminal may act on: C0, DEL and C1 (U+0080-U+009F,
// which some terminals take as escape sequences).
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace lm
