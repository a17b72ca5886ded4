#include "TextAudit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

// The problems the audit finds in a text, as "line: reason".
std::vector<std::string> audit(const std::string& text) {
  struct Auditor : QuoteTextVisitor {
    void quote(const TextQuote& quote) override {
      for (const TextError& e : audit.check(quote)) found.push_back(std::to_string(e.line) + ": " + e.reason);
    }
    void error(const TextError&) override {}
    QuoteTextAudit audit;
    std::vector<std::string> found;
  } auditor;
  StringTextSource source(text);
  readQuoteText(source, auditor);
  return auditor.found;
}

TEST(QuoteTextAudit, QuotesAreAlikeByTheirLettersInOrderAlone) {
  const struct {
    const char* what;
    const char* second;
    bool alike;
  } cases[] = {
      {"the same quote", "Know thyself.", true},
      {"another case and punctuation", "KNOW -- thy, self!", true},
      {"wrapped otherwise", "Know\nthy self", true},
      {"a letter more", "Know thyselfs.", false},
      {"the letters in another order", "Thyself know.", false},
      {"a digit is no letter", "Know 2 thyself.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> found =
        audit(std::string("# source: a\nKnow thyself.\n-- A\n\n# source: b\n") + c.second + "\n-- B\n");
    if (c.alike) {
      EXPECT_EQ(found,
                (std::vector<std::string>{
                    "6: the quote is the same as the one of line 2 (the same letters in the same order)"}));
    } else {
      EXPECT_TRUE(found.empty()) << found.front();
    }
  }
}

TEST(QuoteTextAudit, EveryRepeatNamesTheFirstAndEveryUnsourcedQuoteIsNamed) {
  const std::vector<std::string> found = audit(
      "One.\n-- A\n\n"
      "# source: x\nOne.\n-- B\n\n"
      "# source: y\nTwo.\n-- C\n\n"
      "# source: z\nOne!\n-- D\n\n"
      "Too long for a line: " +
      std::string(30, 'w') + "\n-- E\n");
  EXPECT_EQ(found, (std::vector<std::string>{
                       "1: the quote has no source line (\"# source: ...\") directly before it",
                       "5: the quote is the same as the one of line 1 (the same letters in the same order)",
                       "13: the quote is the same as the one of line 1 (the same letters in the same order)",
                       "16: the quote has no source line (\"# source: ...\") directly before it",
                   }));
}

}  // namespace
}  // namespace lm
