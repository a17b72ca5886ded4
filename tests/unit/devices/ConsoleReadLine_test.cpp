// Console::readLine: the line editor shown at the cursor.

#include <gtest/gtest.h>

#include "devices/Console.h"
#include "support/FakeTerminal.h"

namespace lm {
namespace {

class ReadLineTest : public ::testing::Test {
 protected:
  test::FakeTerminal terminal;
  Console console{terminal};
};

TEST_F(ReadLineTest, EchoesAtTheCursorAndEndsTheLine) {
  console.moveTo(11, 1);
  console.setColor(color::brightWhite, color::blue);
  terminal.type("Bobby<BS><BS><Enter>");
  EXPECT_EQ(console.readLine(), "Bob");
  EXPECT_EQ(console.screen().textAt(11, 1, 6), "Bob   ");
  EXPECT_EQ(console.screen().at(11, 1), (Cell{'B', color::brightWhite, color::blue, false}));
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
