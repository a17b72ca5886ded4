// The real program in a pseudo-terminal: how it starts, reads keys, follows
// the terminal's size and hands the terminal back on every way out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "GameEnds.h"
#include "game/BoardLayout.h"
#include "host/TerminalColors.h"
#include "support/ChildProcess.h"
#include "support/Pipe.h"
#include "support/PtySession.h"
#include "support/Quotes.h"

namespace lm::e2e {
namespace {

const int kBlue = cursesColor(color::blue);  // as the terminal shows it

bool titleShown(const VtScreen& screen) { return screen.text(4, 34, 12) == "Lettermosaic"; }

// The instructions screen is blue all over (its texts are still changing).
bool instructionsShown(const VtScreen& screen) {
  return screen.cell(12, 40).bg == kBlue && screen.cell(25, 80).bg == kBlue;
}

class GameTerminal : public ::testing::Test {
 protected:
  PtySession& start(SessionOptions options = {}) {
    session_.emplace(LM_GAME_BINARY, std::move(options));
    return *session_;
  }
  // Starts the program and takes it past the title to the instructions.
  PtySession& startAtInstructions(SessionOptions options = {}) {
    PtySession& game = start(std::move(options));
    EXPECT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
    game.send(" ");
    EXPECT_TRUE(game.waitUntil(instructionsShown)) << game.screen().dump();
    return game;
  }

  std::optional<PtySession> session_;
};

TEST_F(GameTerminal, StartsOnTheTitleWithTheCursorHiddenAndLeavesByEscapeOnTheInstructions) {
  PtySession& game = start();
  ASSERT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
  EXPECT_TRUE(game.screen().altScreen());
  EXPECT_FALSE(game.screen().cursorVisible());

  game.send(" ");
  ASSERT_TRUE(game.waitUntil(instructionsShown)) << game.screen().dump();
  expectEndByEscape(game);
}

// Each terminal family, from its own F1 (a key like any other on the title)
// to a clean end.
TEST_F(GameTerminal, EachTerminalFamilyRunsFromItsFunctionKeyToACleanEnd) {
  struct Case {
    const char* term;
    const char* f1;
  };
  for (const Case& c :
       {Case{"xterm-256color", "\033OP"}, Case{"linux", "\033[[A"}, Case{"screen", "\033OP"}}) {
    SCOPED_TRACE(c.term);
    SessionOptions options;
    options.term = c.term;
    PtySession& game = start(options);
    ASSERT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
    game.send(c.f1);
    ASSERT_TRUE(game.waitUntil(instructionsShown)) << game.screen().dump();
    expectEndByEscape(game);
  }
}

TEST_F(GameTerminal, ASmallTerminalAsksToBeEnlargedAndTheScreenComesBackWhenItIs) {
  PtySession& game = startAtInstructions();
  game.resize(20, 60);
  ASSERT_TRUE(game.waitForText("Please enlarge the terminal to at least 80x25")) << game.screen().dump();
  EXPECT_FALSE(game.screen().cursorVisible());

  game.resize(25, 80);
  EXPECT_TRUE(game.waitUntil([](const VtScreen& s) {
    return instructionsShown(s) && !s.contains("Please enlarge");
  })) << game.screen().dump();

  // Larger than needed: the screen keeps to the top left. Shrunk first, so
  // that the instructions coming back show the larger size was taken.
  game.resize(20, 60);
  ASSERT_TRUE(game.waitForText("Please enlarge")) << game.screen().dump();
  game.resize(30, 100);
  ASSERT_TRUE(game.waitUntil([](const VtScreen& s) {
    return instructionsShown(s) && !s.contains("Please enlarge");
  })) << game.screen().dump();
  EXPECT_NE(game.screen().cell(12, 90).bg, kBlue);
  EXPECT_NE(game.screen().cell(28, 40).bg, kBlue);
  expectEndByEscape(game);  // keys are still read after the resizes
}

TEST_F(GameTerminal, StartingTooSmallShowsTheRequestFirst) {
  SessionOptions options;
  options.rows = 24;
  PtySession& game = start(options);
  ASSERT_TRUE(game.waitForText("(it is 80x24 now)")) << game.screen().dump();
  game.resize(25, 80);
  EXPECT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
}

TEST_F(GameTerminal, TerminatingSignalsRestoreTheTerminalAndEndByTheSignal) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signo));
    PtySession& game = startAtInstructions();
    game.sendSignal(signo);
    const auto status = game.waitForExit();
    ASSERT_TRUE(status) << game.screen().dump();
    EXPECT_TRUE(status->signaled() && status->signal() == signo) << status->describe();
    expectTerminalRestored(game.screen());
  }
}

// Closing the terminal window: the program must end (a spinning read loop
// would keep it alive for ever) and quietly.
TEST_F(GameTerminal, AClosedTerminalEndsTheProgram) {
  PtySession& game = startAtInstructions();
  game.closeTerminal();
  const auto status = game.waitForExit();
  ASSERT_TRUE(status) << "still running after its terminal was closed";
  EXPECT_TRUE((status->signaled() && status->signal() == SIGHUP) ||
              (status->exited() && status->code() == 129))
      << status->describe();
}

TEST_F(GameTerminal, CtrlCIsAKeyNotAnInterrupt) {
  PtySession& game = start();
  ASSERT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
  game.send("\003");
  ASSERT_TRUE(game.waitUntil(instructionsShown)) << game.screen().dump();
  expectEndByEscape(game);
}

// Ctrl+Z hands the terminal back for the shell and takes it again with a full
// repaint. (Here no job-control shell is around, so the process is not
// actually stopped.) It is not a key: the title still waits.
TEST_F(GameTerminal, CtrlZSuspendsAndRepaintsOnReturn) {
  PtySession& game = start();
  ASSERT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
  ASSERT_EQ(game.screen().altScreenEntries(), 1);
  game.send("\032");
  ASSERT_TRUE(game.waitUntil([](const VtScreen& s) { return s.altScreenEntries() == 2 && titleShown(s); }))
      << game.screen().dump();
  EXPECT_FALSE(game.screen().cursorVisible());
  game.send(" ");
  EXPECT_TRUE(game.waitUntil(instructionsShown)) << game.screen().dump();
}

// Text from a file is shown, never obeyed: an author made of escape sequences
// (clear the screen, set the window title, an 8-bit CSI) shows as glyphs.
TEST_F(GameTerminal, EscapeSequencesInTheQuoteLibraryShowAsGlyphs) {
  const std::string record = test::quoteRecord({"Well begun is half done."}, "\033[2J\033]2;pwned\033\\\x9b");

  PtySession& game = start();
  std::ofstream(game.workDir() / "mosai.dat", std::ios::binary) << record;
  ASSERT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
  game.send(" ");
  ASSERT_TRUE(game.waitUntil(instructionsShown)) << game.screen().dump();
  game.send("e");
  ASSERT_TRUE(game.waitUntil([](const VtScreen& s) {
    return s.contains("←[2J←]2;pwned←\\¢") && s.contains("ESC - quit");
  })) << game.screen().dump();
  // The board is still there: nothing was cleared.
  EXPECT_EQ(game.screen().text(board::answerRow(1), 1, 6), " _  _ ") << game.screen().dump();
}

// A quote library that cannot be opened stops the game: the report on the
// screen, a key, exit status 255, and the report again in the shell.
TEST_F(GameTerminal, TheFatalStopReportsOnTheScreenAndAgainAfterTheTerminalIsRestored) {
  PtySession& game = start();
  std::filesystem::create_directory(game.workDir() / "mosai.dat");
  ASSERT_TRUE(game.waitUntil(titleShown)) << game.screen().dump();
  game.send(" ");
  ASSERT_TRUE(game.waitUntil([](const VtScreen& s) {
    return s.contains("Hit any key to return to system") && s.contains(" in module MOSAI    at address ");
  })) << game.screen().dump();
  EXPECT_TRUE(game.screen().altScreen());

  // Keys typed during the short pause after the message are thrown away, so
  // press until one counts.
  std::optional<ExitStatus> status;
  for (int press = 0; press < 50 && !status; ++press) {
    game.send("x");
    status = game.waitForExit(200ms);
  }
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited() && status->code() == 255) << status->describe();
  expectTerminalRestored(game.screen());
  // On the normal screen now, where the shell's scrollback keeps it.
  EXPECT_TRUE(game.screen().contains("Path/File access error in module MOSAI    at address "))
      << game.screen().dump();
}

TEST_F(GameTerminal, AnUnknownTerminalTypeIsRefusedWithAMessage) {
  SessionOptions options;
  options.term = "no-such-terminal";
  PtySession& game = start(options);
  const auto status = game.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited() && status->code() == 1) << status->describe();
  EXPECT_TRUE(game.screen().contains("lettermosaic: cannot use a terminal of type \"no-such-terminal\""))
      << game.screen().dump();
}

// Run with its input from a file (a pipe, cron): a message on standard error
// and status 1, without touching the terminal.
TEST(GameWithoutTerminal, RefusesToStartWithAOneLineMessage) {
  test::Pipe errors = test::openPipe();
  std::string program = LM_GAME_BINARY;
  char* argv[] = {program.data(), nullptr};
  char* envp[] = {const_cast<char*>("TERM=xterm-256color"), nullptr};
  const int errorEnd = errors.writeEnd.get();
  test::ChildProcess game = test::ChildProcess::fork([&] {
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(errorEnd, 2) < 0) ::_exit(126);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
  });
  errors.writeEnd.reset();
  EXPECT_EQ(test::readUntilClosed(errors.readEnd, 10s),
            "lettermosaic: standard input and output must be a terminal\n");
  const auto status = game.waitFor(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited() && status->code() == 1) << status->describe();
}

}  // namespace
}  // namespace lm::e2e
