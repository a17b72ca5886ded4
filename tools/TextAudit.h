#pragma once

// What a shipped library's text is held to beyond what build needs: every
// quote says where it comes from, and no quote is there twice.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "QuoteText.h"

namespace lm {

class QuoteTextAudit {
 public:
  // The problems of the next quote of the text: no source line directly
  // before it; the same letters A to Z in the same order as an earlier quote,
  // whatever the case, the blanks and the punctuation. A refused quote is
  // checked for its source only.
  std::vector<TextError> check(const TextQuote& quote);

 private:
  std::unordered_map<std::string, std::int64_t> firstLineOf_;  // letters -> line of the first such quote
};

}  // namespace lm
