#include "devices/LineEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

struct EditCase {
  const char* keys;
  const char* line;
  int bells;
};

// The editing table, one key sequence a row; every sequence ends with Enter.
TEST(LineEditor, EditsByTheKeyTable) {
  const EditCase cases[] = {
      {"<Enter>", "", 0},
      {"abc<Enter>", "abc", 0},
      {"abc<Left><Left>X<Enter>", "aXc", 0},        // overwrite
      {"abc<Left><Left><Ins>X<Enter>", "aXbc", 0},  // insert
      {"abc<Left><Left><^R>XY<Enter>", "aXYbc", 0},
      {"<Ins>ab<Home>X<Enter>", "Xb", 0},  // Home switches insert off
      {"abc<BS><Enter>", "ab", 0},
      {"abc<Home><BS><Enter>", "bc", 0},  // at the start: the character under the cursor
      {"<BS><Enter>", "", 0},
      {"abc<Home><Del><Enter>", "bc", 0},
      {"abc<Del><Enter>", "abc", 0},             // nothing at the end
      {"ab<Right><Right>c<Enter>", "ab  c", 0},  // Right at the end appends a blank
      {"abc<Home><Right>X<Enter>", "aXc", 0},
      {"abc<End><Left>X<Enter>", "abX", 0},
      {"abc<^K>X<^N>Y<Enter>", "XbcY", 0},
      {"abc def<^B>X<Enter>", "abc Xef", 0},
      {"abc def<C-Left><C-Left>X<Enter>", "Xbc def", 0},
      {"abc, def<Home><^F>X<Enter>", "abc, Xef", 0},
      {"abc def<Home><C-Right><C-Right>X<Enter>", "abc defX", 0},
      {"abc def<Home><Right><C-End><Enter>", "a", 0},
      {"abc def<Home><Right><^E>z<Enter>", "az", 0},
      {"abc<Esc>xy<Enter>", "xy", 0},
      {"abc<^U>xy<Enter>", "xy", 0},
      {"ab<Tab>c<Enter>", "ab      c", 0},
      {"<Tab><Tab><Enter>", "                ", 0},
      {"abcdefgh<Home><Tab><Enter>", "        ", 0},  // Tab overwrites like a typed blank
      {"ab<Up><Down>c<Enter>", "abc", 2},
      {"a<^A><^G><^Z><F3><PgUp><Nul>b<Enter>", "ab", 0},  // unlisted keys never enter the line
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.keys);
    LineEditor editor;
    int bells = 0;
    LineEditor::Outcome outcome = LineEditor::Outcome::Continue;
    for (const Key key : parseKeys(c.keys)) {
      ASSERT_NE(outcome, LineEditor::Outcome::Done);
      outcome = editor.apply(key);
      if (outcome == LineEditor::Outcome::Bell) ++bells;
    }
    EXPECT_EQ(outcome, LineEditor::Outcome::Done);
    EXPECT_EQ(editor.text(), c.line);
    EXPECT_EQ(bells, c.bells);
  }
}

TEST(LineEditor, RefusesTheTwoHundredFiftySixthCharacter) {
  LineEditor editor;
  for (int i = 0; i < 255; ++i) ASSERT_EQ(editor.apply(Key('a')), LineEditor::Outcome::Continue);
  EXPECT_EQ(editor.apply(Key('b')), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(keys::right), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(keys::tab), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.text(), std::string(255, 'a'));
  // Overwriting inside a full line is still allowed.
  editor.apply(keys::home);
  EXPECT_EQ(editor.apply(Key('z')), LineEditor::Outcome::Continue);
  EXPECT_EQ(editor.text().front(), 'z');
}

TEST(LineEditor, CtrlCBreaks) {
  LineEditor editor;
  editor.apply(Key('a'));
  EXPECT_EQ(editor.apply(keys::ctrlC), LineEditor::Outcome::Break);
}

}  // namespace
}  // namespace lm
