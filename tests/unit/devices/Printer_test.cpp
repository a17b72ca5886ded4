#include "devices/Printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/MemoryPrinterPort.h"

namespace lm {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string letters(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

// The stream's own rules: what a few operations send, and the position after.
TEST(Printer, SendsByTheRulesOfTheStream) {
  struct Case {
    const char* name;
    std::function<void(Printer&)> act;
    std::string sent;
    int position;
  };
  const Case cases[] = {
      {"a line end is CR LF", [](Printer& p) { p.print("ab", LineEnd::Yes); }, "ab\r\n", 0},
      {"an empty text sends nothing", [](Printer& p) { p.print(""); }, "", 0},
      {"an empty text with a line end sends the line end", [](Printer& p) { p.print("", LineEnd::Yes); },
       "\r\n", 0},
      {"80 characters, then a line end at once", [](Printer& p) { p.print(letters(80)); },
       letters(80) + "\r\n", 0},
      {"a line end asked right after 80 gives an empty line",
       [](Printer& p) { p.print(letters(80), LineEnd::Yes); }, letters(80) + "\r\n\r\n", 0},
      {"a text that does not fit at 77 starts a new line",
       [](Printer& p) {
         p.print(letters(77));
         p.print("abcde");
       },
       letters(77) + "\r\nabcde", 5},
      {"a text that just fits at 77 stays on the line",
       [](Printer& p) {
         p.print(letters(77));
         p.print("abc");
       },
       letters(77) + "abc\r\n", 0},
      {"a text too long for any line is sent at 0 as it is, wrapping at 80",
       [](Printer& p) { p.print(letters(85)); }, letters(80) + "\r\n" + letters(5), 5},
      {"a number skips the fit step",
       [](Printer& p) {
         p.print(letters(79));
         p.printNumber(42, NumberFormat::TwoDigits);
       },
       letters(79) + "4\r\n2", 1},
      {"numbers take the console's layouts",
       [](Printer& p) {
         p.printNumber(7, NumberFormat::TwoDigits);
         p.printNumber(1234, NumberFormat::Thousands);
         p.printNumber(1000, NumberFormat::ThreeDigits, LineEnd::Yes);
       },
       " 71,234%1000\r\n", 0},
      {"a tab from 0 to column 34 sends 33 blanks", [](Printer& p) { p.tab(34); }, blanks(33), 33},
      {"a tab to the column of the position sends nothing",
       [](Printer& p) {
         p.print("abc");
         p.tab(4);
       },
       "abc", 3},
      {"a tab left of the position ends the line first",
       [](Printer& p) {
         p.print("abcdef");
         p.tab(3);
       },
       "abcdef\r\n" + blanks(2), 2},
      {"a tab beyond 80 is taken modulo 80, and 0 as 1",
       [](Printer& p) {
         p.tab(85);
         p.tab(160);
       },
       blanks(4) + "\r\n", 0},
      {"a carriage return in a text is followed by a line feed", [](Printer& p) { p.print("ab\rc"); },
       "ab\r\nc", 1},
      {"a backspace takes one off, never below 0",
       [](Printer& p) {
         p.print("\b");
         p.print("ab\b");
       },
       "\bab\b", 1},
      {"other control bytes go out as they are and leave the position",
       [](Printer& p) { p.print("a\x1b\x07\n"); }, "a\x1b\x07\n", 1},
      {"a form feed is byte 12 alone and keeps the position",
       [](Printer& p) {
         p.print("ab");
         p.formFeed();
       },
       "ab\f", 2},
      {"after a line end and a form feed a tab counts from column 1",
       [](Printer& p) {
         p.print("ab", LineEnd::Yes);
         p.formFeed();
         p.tab(34);
       },
       "ab\r\n\f" + blanks(33), 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MemoryPrinterPort port;
    Printer printer(port);
    c.act(printer);
    EXPECT_EQ(port.pending, c.sent);
    EXPECT_EQ(printer.position(), c.position);
  }
}

TEST(Printer, OpensTheDeviceAtTheFirstCharacterAndKeepsItOpen) {
  test::MemoryPrinterPort port;
  {
    Printer printer(port);
    printer.print("");
    printer.tab(1);
    printer.endJob();
    EXPECT_EQ(port.opens, 0);
    EXPECT_EQ(port.jobCount, 0);  // nothing was sent, so there is no job

    printer.print("a", LineEnd::Yes);
    printer.endJob();
    printer.print("b");
    printer.endJob();
    EXPECT_EQ(port.opens, 1);
    EXPECT_EQ(port.closes, 0);
    EXPECT_EQ(port.jobs, (std::vector<std::string>{"a\r\n", "b"}));
    EXPECT_EQ(printer.position(), 1);  // the position outlives a job

    printer.close();
    EXPECT_EQ(port.closes, 1);
    printer.print("c");
    EXPECT_EQ(port.opens, 2);
  }
  EXPECT_EQ(port.closes, 2);  // the stream closes the device when it goes
}

TEST(Printer, AFailingDeviceStopsTheStream) {
  test::MemoryPrinterPort port;
  port.failAtByte = 3;
  Printer printer(port);
  try {
    printer.print("abcdef");
    FAIL() << "no failure";
  } catch (const FatalError& failure) {
    EXPECT_STREQ(failure.what(), "Out of paper");
    EXPECT_EQ(failure.place().segment, segment::printer);
  }
  EXPECT_EQ(port.pending, "abc");  // what went out before stays sent

  test::MemoryPrinterPort closed;
  closed.failOpen = "Device unavailable";
  Printer unavailable(closed);
  EXPECT_THROW(unavailable.print("a"), FatalError);
  EXPECT_EQ(closed.sentCount, 0);
}

}  // namespace
}  // namespace lm
