#include <gtest/gtest.h>

#include "devices/Console.h"
#include "devices/LineEditor.h"
#include "support/FakeTerminal.h"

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

class ReadLineTest : public ::testing::Test {
 protected:
  test::FakeTerminal terminal;
  Console console{terminal};
};

TEST_F(ReadLineTest, EchoesAtTheCursorAndEndsTheLine) {
  console.moveTo(11, 1);
  console.setColor(15, 1);
  terminal.type("Bobby<BS><BS><Enter>");
  EXPECT_EQ(console.readLine(), "Bob");
  EXPECT_EQ(console.screen().textAt(11, 1, 6), "Bob   ");
  EXPECT_EQ(console.screen().at(11, 1), (Cell{'B', 15, 1, false}));
  EXPECT_EQ(console.cursor(), (Pos{12, 1}));
  EXPECT_FALSE(console.textCursorVisible());
}

TEST_F(ReadLineTest, ShowsTheTextCursorWhileEditing) {
  console.moveTo(20, 10);
  terminal.type("ab<Left>");
  EXPECT_THROW(console.readLine(), test::OutOfKeys);
  EXPECT_TRUE(terminal.shownCursor().visible);
  EXPECT_FALSE(terminal.shownCursor().insertShape);
  EXPECT_EQ(terminal.shownCursor().pos, (Pos{20, 11}));
}

TEST_F(ReadLineTest, ALongLineContinuesOnTheNextRow) {
  console.moveTo(12, 71);
  terminal.type(std::string(15, 'n') + "<Enter>");
  EXPECT_EQ(console.readLine(), std::string(15, 'n'));
  EXPECT_EQ(console.screen().textAt(12, 71, 10), std::string(10, 'n'));
  EXPECT_EQ(console.screen().textAt(13, 1, 6), "nnnnn ");
  EXPECT_EQ(console.cursor(), (Pos{14, 1}));
}

TEST_F(ReadLineTest, FunctionKeysTypeTheirText) {
  console.bindFunctionKey(1, "Q");
  terminal.type("a<F1><F2>b<Enter>");
  EXPECT_EQ(console.readLine(), "aQb");
}

TEST_F(ReadLineTest, CtrlCWritesBreakAndEndsTheProgram) {
  console.moveTo(15, 1);
  terminal.type("ab<^C>");
  EXPECT_THROW(console.readLine(), BreakRequest);
  EXPECT_EQ(console.screen().textAt(15, 1, 9), "ab*Break*");
}

}  // namespace
}  // namespace lm
