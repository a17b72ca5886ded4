#pragma once

#include <optional>
#include <string_view>

namespace lm {

// Decodes one UTF-8 sequence at `at`, moving past it; nothing when it is
// malformed (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point beyond Unicode), and `at` is then left as it was.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at);

}  // namespace lm
