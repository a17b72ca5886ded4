#include "host/KeyTranslation.h"

#include <gtest/gtest.h>

#include <set>

namespace lm {
namespace {

struct NameCase {
  const char* name;
  const char* keys;  // parseKeys script; "" for nothing delivered
};

void expectDelivers(const TranslatedKey& got, const char* keys) {
  const auto expected = parseKeys(keys);
  if (expected.empty()) {
    EXPECT_EQ(got.action, KeyAction::Ignore);
    return;
  }
  ASSERT_EQ(expected.size(), 1U);
  EXPECT_EQ(got.action, KeyAction::Deliver);
  EXPECT_EQ(keyName(got.value), keyName(expected.front()));
}

TEST(KeyTranslation, FunctionKeyNamesGiveThePcKeyValues) {
  const NameCase cases[] = {
      {"KEY_UP", "<Up>"},
      {"KEY_DOWN", "<Down>"},
      {"KEY_LEFT", "<Left>"},
      {"KEY_RIGHT", "<Right>"},
      {"KEY_HOME", "<Home>"},
      {"KEY_END", "<End>"},
      {"KEY_PPAGE", "<PgUp>"},
      {"KEY_NPAGE", "<PgDn>"},
      {"KEY_IC", "<Ins>"},
      {"KEY_DC", "<Del>"},
      {"KEY_F(1)", "<F1>"},
      {"KEY_F(5)", "<F5>"},
      {"KEY_F(10)", "<F10>"},
      {"KEY_F(11)", "<F11>"},
      {"KEY_F(12)", "<F12>"},
      {"kLFT5", "<C-Left>"},
      {"kRIT5", "<C-Right>"},
      {"kEND5", "<C-End>"},
      {"KEY_BACKSPACE", "<BS>"},
      {"KEY_ENTER", "<Enter>"},
      // The keypad's own codes read as the grey keys.
      {"KEY_A1", "<Home>"},
      {"KEY_A3", "<PgUp>"},
      {"KEY_C1", "<End>"},
      {"KEY_C3", "<PgDn>"},
      // Nothing the game knows: shifted F-keys, mouse, resize, unknown names.
      {"KEY_F(13)", ""},
      {"KEY_F(0)", ""},
      {"KEY_F(1", ""},
      {"KEY_MOUSE", ""},
      {"KEY_RESIZE", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectDelivers(keyFromName(c.name), c.keys);
  }
}

TEST(KeyTranslation, TypedCharactersKeepTheirCodesAndUnicodeBecomesCodePage437) {
  struct Case {
    char32_t ch;
    const char* keys;
  };
  const Case cases[] = {
      {U'a', "a"},
      {U'Q', "Q"},
      {U'<', "<<"},
      {U' ', " "},
      {13, "<Enter>"},
      {9, "<Tab>"},
      {27, "<Esc>"},
      {3, "<^C>"},
      {1, "<^A>"},
      {21, "<^U>"},
      // Backspace is 8 whether the terminal sends 8 or DEL.
      {8, "<BS>"},
      {127, "<BS>"},
      // Glyphs of code page 437 read as its bytes; others are dropped.
      {U'é', "\x82"},
      {U'ß', "\xE1"},
      {U'£', "\x9C"},
      {U'½', "\xAB"},
      // Glyphs whose byte is a control code would act as that key: dropped.
      {U'←', ""},
      {U'♪', ""},
      {U'◘', ""},
      {U'○', ""},
      {U'☺', ""},
      {U'▼', ""},
      {U'⌂', "\x7F"},  // 127 is no control code in code page 437
      {U'€', ""},
      {U'中', ""},
      {0x85, ""},
      {0x1F600, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.ch));
    expectDelivers(keyFromCharacter(c.ch), c.keys);
  }
}

// What follows an ESC in the same read, character by character: the number of
// characters the sequence takes (the rest is typed) and the key it gives.
TEST(KeyTranslation, WhatFollowsAnEscapeIsAnAltKeyOrASequenceConsumedWhole) {
  struct Case {
    std::u32string_view follows;
    std::size_t taken;
    const char* keys;
  };
  const Case cases[] = {
      // Alt+letter: the letter's Alt scan code, either case.
      {U"q", 1, "<scan 16>"},
      {U"Y", 1, "<scan 21>"},
      {U"p", 1, "<scan 25>"},
      {U"A", 1, "<scan 30>"},
      {U"h", 1, "<scan 35>"},
      {U"l", 1, "<scan 38>"},
      {U"z", 1, "<scan 44>"},
      {U"m", 1, "<scan 50>"},
      {U"O", 1, "<scan 24>"},  // ESC O with nothing after it
      {U"Ex", 1, "<scan 18>"},
      // Alt with anything but a letter is nothing.
      {U"1", 1, ""},
      {U" ", 1, ""},
      {U"é", 1, ""},
      {U"[", 1, ""},
      // CSI: parameters and intermediates up to the final byte.
      {U"[5Ex", 3, ""},
      {U"[1;3Ax", 5, ""},
      {U"[?2004hx", 7, ""},
      {U"[200~x", 5, ""},
      {U"[<0;10;5Mx", 9, ""},
      {U"[M !!x", 5, ""},  // X10 mouse: CSI M and three bytes
      {U"[[Ex", 3, ""},
      {U"[1\ra", 3, ""},  // broken off by a byte no sequence holds
      // SS3 and OSC.
      {U"OXx", 2, ""},
      {U"]0;title\ax", 9, ""},
      {U"]11;rgb:0/0/0\x1b\\x", 15, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.follows.begin(), c.follows.end()));
    EscapeFollower follower;
    std::size_t taken = 0;
    while (taken < c.follows.size() && follower.take(c.follows[taken++])) {
    }
    EXPECT_EQ(taken, c.taken);
    expectDelivers(follower.key(), c.keys);
  }
}

TEST(KeyTranslation, NoOneCharacterValueIsAZeroByte) {
  const TranslatedKey nul = keyFromCharacter(0);
  EXPECT_EQ(nul.action, KeyAction::Deliver);
  EXPECT_EQ(nul.value, Key::extended(scan::ctrlAt));
}

TEST(KeyTranslation, CtrlZSuspendsInsteadOfReachingTheGame) {
  EXPECT_EQ(keyFromCharacter(26).action, KeyAction::Suspend);
  // The Linux console's terminfo calls Ctrl+Z the suspend key.
  EXPECT_EQ(keyFromName("KEY_SUSPEND").action, KeyAction::Suspend);
}

TEST(KeyTranslation, AlternateSequencesAreEscapeSequencesWithNamesTheTranslationKnows) {
  std::set<std::string_view> seen;
  for (const auto& alternate : alternateSequences()) {
    SCOPED_TRACE(std::string(alternate.bytes.substr(1)));
    EXPECT_TRUE(seen.insert(alternate.bytes).second) << "listed twice";
    ASSERT_GE(alternate.bytes.size(), 3U);
    EXPECT_EQ(alternate.bytes[0], '\033');
    EXPECT_EQ(keyFromName(alternate.name).action, KeyAction::Deliver);
  }
}

}  // namespace
}  // namespace lm
