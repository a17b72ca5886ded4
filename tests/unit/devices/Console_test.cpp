#include "devices/Console.h"

#include <gtest/gtest.h>

#include "support/FakeTerminal.h"

namespace lm {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Marks row 1 so that a test can tell whether the screen scrolled.
  void markRows() {
    for (int row = 1; row <= Console::kRows; ++row) {
      console.moveTo(row, 1);
      console.print("row" + std::to_string(row));
    }
  }

  test::FakeTerminal terminal;
  Console console{terminal};
};

TEST_F(ConsoleTest, StartsWhiteOnBlackAtTheTopLeft) {
  EXPECT_EQ(console.cursor(), (Pos{1, 1}));
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.background(), 0);
  EXPECT_FALSE(console.textCursorVisible());
}

// The write, wrap and scroll rules, one case a row: where the cursor starts,
// what is written, where the cursor ends and whether rows 1-24 moved.
TEST_F(ConsoleTest, WritesWrapsAndScrollsByTheLineRules) {
  struct Case {
    const char* what;
    Pos start;
    std::string text;
    LineEnd end;
    Pos cursorAfter;
    int scrolledRows;  // how far "row1" moved up (1 = it is gone, row2 is on row 1)
  };
  const Case cases[] = {
      {"80 characters then a line end go down one row",
       {2, 1},
       std::string(80, 'x'),
       LineEnd::Yes,
       {3, 1},
       0},
      {"80 characters leave the wrap pending", {3, 1}, std::string(80, 'x'), LineEnd::No, {3, 81}, 0},
      {"a text that does not fit starts on a new row",
       {5, 50},
       std::string(40, 'x'),
       LineEnd::No,
       {6, 41},
       0},
      {"a text that fits stays on its row", {5, 41}, std::string(40, 'x'), LineEnd::No, {5, 81}, 0},
      {"a text longer than a row wraps", {7, 1}, std::string(100, 'x'), LineEnd::No, {8, 21}, 0},
      {"a line end on row 24 scrolls and stays", {24, 5}, "", LineEnd::Yes, {24, 1}, 1},
      {"a line end on row 25 scrolls to row 24", {25, 5}, "", LineEnd::Yes, {24, 1}, 1},
      {"row 25 written to column 80 never scrolls", {25, 1}, std::string(80, 'x'), LineEnd::No, {25, 81}, 0},
      {"writing past row 24 scrolls", {24, 1}, std::string(81, 'x'), LineEnd::No, {24, 2}, 1},
      {"an empty text writes nothing", {9, 9}, "", LineEnd::No, {9, 9}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console.clear();
    markRows();
    console.moveTo(c.start.row, c.start.col);
    console.print(c.text, c.end);
    EXPECT_EQ(console.cursor(), c.cursorAfter);
    EXPECT_EQ(console.screen().textAt(1, 1, 4), c.scrolledRows == 0 ? "row1" : "row2");
    EXPECT_EQ(console.screen().textAt(25, 1, 5) == "row25", c.start.row != 25 || c.text.empty());
  }
}

TEST_F(ConsoleTest, RowTwentyFiveKeepsItsContentWhenTheScreenScrolls) {
  console.moveTo(25, 1);
  console.print("status");
  console.moveTo(25, 10);
  console.lineEnd();
  EXPECT_EQ(console.screen().textAt(25, 1, 6), "status");
  EXPECT_EQ(console.cursor(), (Pos{24, 1}));
}

TEST_F(ConsoleTest, CellsTakeTheCurrentColoursAndBlink) {
  console.setColor(18, 9);  // blinking green on blue (9 acts as 1)
  console.print("A");
  EXPECT_EQ(console.screen().at(1, 1), (Cell{'A', color::green, color::blue, true}));
  console.setColor(color::brightWhite, color::blue);
  console.print("B");
  EXPECT_EQ(console.screen().at(1, 2), (Cell{'B', color::brightWhite, color::blue, false}));
}

TEST_F(ConsoleTest, ClearBlanksEveryRowInTheCurrentColours) {
  markRows();
  console.setColor(color::white, color::blue);
  console.clear();
  for (int row : {1, 24, 25}) {
    EXPECT_EQ(console.screen().at(row, 80), (Cell{' ', color::white, color::blue, false})) << row;
    EXPECT_EQ(console.screen().rowBytes(row), std::string(80, ' '));
  }
  EXPECT_EQ(console.cursor(), (Pos{1, 1}));
}

TEST_F(ConsoleTest, NumbersSkipTheFitRuleAndWrapLikeText) {
  console.moveTo(3, 78);
  console.printNumber(1000, NumberFormat::ThreeDigits);  // "%1000" does not fit: it wraps
  EXPECT_EQ(console.screen().textAt(3, 78, 3), "%10");
  EXPECT_EQ(console.screen().textAt(4, 1, 2), "00");
  console.printNumber(7, NumberFormat::TwoDigits, LineEnd::Yes);
  EXPECT_EQ(console.screen().textAt(4, 3, 2), " 7");
  EXPECT_EQ(console.cursor(), (Pos{5, 1}));
}

TEST_F(ConsoleTest, ControlCharactersActOrShowTheirGlyph) {
  struct Case {
    const char* what;
    Pos start;
    std::string text;
    Pos cursorAfter;
  };
  const Case cases[] = {
      {"bell writes nothing", {2, 5}, "\a", {2, 5}},
      {"tab goes to the next stop", {2, 5}, "\t", {2, 9}},
      {"tab from a stop moves a whole stop", {2, 9}, "\t", {2, 17}},
      {"tab at the last stop pends the wrap", {2, 75}, "\t", {2, 81}},
      {"line feed ends the line", {2, 5}, "\n", {3, 1}},
      {"carriage return ends the line", {2, 5}, "\r", {3, 1}},
      {"11 goes home", {9, 5}, "\x0b", {1, 1}},
      {"28 moves right", {2, 5}, "\x1c", {2, 6}},
      {"28 from column 80 goes to the next row", {2, 80}, "\x1c", {3, 1}},
      {"28 never passes row 24", {24, 80}, "\x1c", {24, 80}},
      {"29 moves left", {2, 5}, "\x1d", {2, 4}},
      {"29 from column 1 goes to the row above", {2, 1}, "\x1d", {1, 80}},
      {"29 never goes above row 1", {1, 1}, "\x1d", {1, 1}},
      {"30 moves up", {5, 5}, "\x1e", {4, 5}},
      {"30 stops at row 1", {1, 5}, "\x1e", {1, 5}},
      {"31 moves down", {5, 5}, "\x1f", {6, 5}},
      {"31 stops at row 24", {24, 5}, "\x1f", {24, 5}},
      {"30 on row 25 does nothing", {25, 5}, "\x1e", {25, 5}},
      {"code 0 is written", {2, 5}, std::string(1, '\0'), {2, 6}},
      {"ESC is written as its glyph", {2, 5}, "\x1b[2J", {2, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console.moveTo(c.start.row, c.start.col);
    console.print(c.text);
    EXPECT_EQ(console.cursor(), c.cursorAfter);
  }
  EXPECT_EQ(terminal.beeps(), 1);
  EXPECT_EQ(console.screen().at(2, 5).ch, 0x1b);
  EXPECT_EQ(console.screen().textAt(2, 6, 3), "[2J");
}

// actsOn is what inert text relies on: a byte it does not name must be
// written as its glyph, and one it names must write nothing.
TEST_F(ConsoleTest, ActsOnNamesExactlyTheBytesThatDoNotShow) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    console.setColor(color::white, color::blue);
    console.clear();
    console.setColor(color::brown, color::black);
    console.moveTo(5, 40);
    console.print(std::string(1, static_cast<char>(byte)));
    const bool written = console.screen().at(5, 40) ==
                             Cell{static_cast<std::uint8_t>(byte), color::brown, color::black, false} &&
                         console.cursor() == Pos{5, 41};
    EXPECT_NE(written, Console::actsOn(static_cast<std::uint8_t>(byte)));
  }
  EXPECT_EQ(terminal.beeps(), 1);
}

TEST_F(ConsoleTest, FormFeedClearsTheScreen) {
  markRows();
  console.moveTo(9, 9);
  console.print("\x0c");
  EXPECT_EQ(console.screen().rowBytes(1), std::string(80, ' '));
  EXPECT_EQ(console.cursor(), (Pos{1, 1}));
}

TEST_F(ConsoleTest, SpacesGoToTheTargetColumn) {
  struct Case {
    Pos start;
    int count;
    Pos cursorAfter;
  };
  // clang-format off
  const Case cases[] = {
      {{25, 1}, 79, {25, 80}},  // the status-row wipe: nothing scrolls
      {{22, 1}, 50, {22, 51}},
      {{3, 10}, 5, {3, 15}},
      {{3, 10}, 0, {3, 10}},
      {{3, 10}, -4, {3, 10}},
      {{3, 10}, 75, {4, 5}},  // column 85 wraps to 5, left of the cursor: a new row first
      {{3, 1}, 80, {3, 1}},   // column 81 wraps to 1, the cursor's own column
      {{3, 41}, 79, {4, 40}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.row << "," << c.start.col << " +" << c.count);
    console.setColor(color::white, color::black);
    console.clear();
    console.moveTo(c.start.row, c.start.col);
    console.setColor(color::white, color::blue);
    console.spaces(c.count);
    EXPECT_EQ(console.cursor(), c.cursorAfter);
  }
}

TEST_F(ConsoleTest, SpacesAreWrittenInTheCurrentColours) {
  console.moveTo(25, 1);
  console.setColor(color::cyan, color::blue);
  console.spaces(79);
  EXPECT_EQ(console.screen().at(25, 79), (Cell{' ', color::cyan, color::blue, false}));
  EXPECT_EQ(console.screen().at(25, 80), (Cell{' ', color::white, color::black, false}));
}

TEST_F(ConsoleTest, BadPositionsAndColoursAreIllegalFunctionCalls) {
  const auto expectIllegal = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no failure raised";
    } catch (const FatalError& e) {
      EXPECT_STREQ(e.what(), "Illegal function call");
    }
  };
  expectIllegal([&] { console.moveTo(0, 1); });
  expectIllegal([&] { console.moveTo(26, 1); });
  expectIllegal([&] { console.moveTo(1, 81); });
  expectIllegal([&] { console.setColor(32, 0); });
  expectIllegal([&] { console.setColor(7, 16); });
  expectIllegal([&] { console.setColor(-1, 0); });
  EXPECT_NO_THROW(console.setColor(31, 15));
  EXPECT_NO_THROW(console.moveTo(25, 80));
}

TEST_F(ConsoleTest, PollDeliversBoundTextsBeforeOtherKeys) {
  console.bindFunctionKey(1, "Q");
  console.bindFunctionKey(3, "abc");
  terminal.type("<F1><F2><F3>x<F4>");
  // The key values as the PC spells them: F2 is character 0 and scan code 60.
  const std::string values[] = {"Q", std::string{'\0', 60}, "a", "b", "c", "x", std::string{'\0', 62}, ""};
  for (const std::string& value : values) EXPECT_EQ(keyValueText(console.pollKey()), value);
}

TEST_F(ConsoleTest, BindingIsCutToFifteenCharactersAndAnEmptyTextUnbinds) {
  console.bindFunctionKey(2, "0123456789abcdefgh");
  terminal.type("<F2>");
  std::string delivered;
  for (Key key = console.pollKey(); !key.empty(); key = console.pollKey()) delivered += keyValueText(key);
  EXPECT_EQ(delivered, "0123456789abcde");
  console.bindFunctionKey(2, "");
  terminal.type("<F2>");
  EXPECT_EQ(console.pollKey(), keys::f2);
}

TEST_F(ConsoleTest, AnEmptyPollShowsEverythingWritten) {
  console.print("hello");
  EXPECT_EQ(terminal.frames(), 0);
  terminal.type("k");
  EXPECT_EQ(console.pollKey(), Key('k'));  // a key waiting: nothing needs showing yet
  EXPECT_EQ(console.pollKey(), Key{});
  EXPECT_EQ(terminal.frames(), 1);
  EXPECT_EQ(terminal.shown().textAt(1, 1, 5), "hello");
  EXPECT_EQ(console.pollKey(), Key{});
  EXPECT_EQ(terminal.frames(), 1);  // nothing changed, nothing sent
}

// A show carries the rows written since the last one, and only those: the
// terminal, which takes only those rows, then shows exactly the model.
TEST_F(ConsoleTest, AShowMarksExactlyTheRowsThatChanged) {
  struct Case {
    const char* what;
    void (*act)(Console&);
    int firstRow;  // the rows marked, first..last; 0 for none
    int lastRow;
  };
  const Case cases[] = {
      {"a character",
       [](Console& c) {
         c.moveTo(5, 3);
         c.print("x");
       },
       5, 5},
      {"a cursor move alone", [](Console& c) { c.moveTo(9, 9); }, 0, 0},
      {"a text that wraps",
       [](Console& c) {
         c.moveTo(7, 1);
         c.print(std::string(100, 'w'));
       },
       7, 8},
      {"blanks to a column",
       [](Console& c) {
         c.moveTo(12, 70);
         c.spaces(5);
       },
       12, 12},
      {"a line end that scrolls",
       [](Console& c) {
         c.moveTo(24, 1);
         c.lineEnd();
       },
       1, 24},
      {"a clear", [](Console& c) { c.clear(); }, 1, 25},
      {"the fatal report on row 25",
       [](Console& c) {
         c.moveTo(25, 1);
         c.writeFatalReport(FatalError("x", {}));
       },
       1, 25},
  };
  markRows();
  console.flush();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    test.act(console);
    console.flush();
    RowMarks expected;
    if (test.firstRow > 0) expected.markRows(test.firstRow, test.lastRow);
    EXPECT_EQ(terminal.lastChangedRows(), expected);
    EXPECT_EQ(terminal.shown(), console.screen());
  }
}

// Line input echoes and edits in place: what the terminal shows stays the model.
TEST_F(ConsoleTest, LineInputShowsEveryEditOnItsRows) {
  markRows();
  console.moveTo(10, 75);
  terminal.type("abcdefgh<Left><Left><Ins>XY<Del><BS><Enter>");
  console.readLine();
  console.flush();
  EXPECT_EQ(terminal.shown(), console.screen());
}

TEST_F(ConsoleTest, TheBellShowsTheScreenFirst) {
  console.print("x");
  console.beep();
  EXPECT_EQ(terminal.beeps(), 1);
  EXPECT_EQ(terminal.shown().textAt(1, 1, 1), "x");
}

TEST(FatalReport, NamesTheModuleAndThePlace) {
  EXPECT_EQ(fatalReportLine(FatalError("Path not found", {0x0F02, 0x003A})),
            "Path not found in module MOSAI    at address 0F02:003A");
}

// The report and the exit key's message take the colours of the cells they
// land on, except a cell whose colours hide them, which becomes white on black.
TEST_F(ConsoleTest, FatalReportIsWrittenInTheColoursTheCellsHaveUnlessTheyHideIt) {
  struct Case {
    int fg;
    int bg;
    Cell shown;  // the report's first cell
  };
  const Case cases[] = {
      {7, 1, {'D', 7, 1, false}},  {14, 4, {'D', 14, 4, false}},
      {8, 0, {'D', 8, 0, false}},   // dark grey on black can be read
      {0, 0, {'D', 7, 0, false}},   // the restart point's black on black
      {1, 1, {'D', 7, 0, false}},   // blue on blue
      {23, 7, {'D', 7, 0, false}},  // blinking white on white
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg));
    console.setColor(c.fg, c.bg);
    console.clear();
    console.moveTo(5, 10);
    console.setColor(color::black, color::black);
    console.writeFatalReport(FatalError("Disk full", {0x0F02, 0x0001}));
    EXPECT_EQ(console.screen().textAt(6, 1, 49), "Disk full in module MOSAI    at address 0F02:0001");
    EXPECT_EQ(console.screen().at(6, 1), c.shown);
    EXPECT_EQ(console.cursor(), (Pos{7, 1}));
    EXPECT_EQ(console.screen().at(7, 1).fg, c.fg & 15)
        << "a cell the report does not reach keeps its colours";
    EXPECT_EQ(terminal.shown(), console.screen());
    terminal.typeAfterDiscard("z");
    console.waitForExitKey();
    EXPECT_EQ(console.screen().textAt(8, 1, 31), "Hit any key to return to system");
    EXPECT_EQ(console.screen().at(8, 1), (Cell{'H', c.shown.fg, c.shown.bg, false}));
  }
}

TEST_F(ConsoleTest, FatalReportOnTheLastRowScrollsTheWholeScreen) {
  markRows();
  console.moveTo(25, 1);
  console.writeFatalReport(FatalError("Device timeout", {0x0B03, 0x0002}));
  EXPECT_EQ(console.screen().textAt(23, 1, 5), "row25");
  EXPECT_EQ(console.screen().textAt(24, 1, 14), "Device timeout");
  EXPECT_EQ(console.cursor(), (Pos{25, 1}));
}

TEST_F(ConsoleTest, ExitKeyWaitCountsOnlyAKeyPressedAfterTheMessage) {
  terminal.type("abc");            // typed ahead: thrown away
  terminal.typeAfterDiscard("z");  // pressed after the message
  console.moveTo(10, 1);
  console.waitForExitKey();
  EXPECT_EQ(console.screen().textAt(11, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(terminal.keysLeft(), 0);
  EXPECT_EQ(console.cursor(), (Pos{12, 1}));
}

}  // namespace
}  // namespace lm
