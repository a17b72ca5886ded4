#include "support/PtySession.h"

#include <poll.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <csignal>

#include "support/Deadline.h"

extern char** environ;

namespace lm::e2e {
namespace {

// The environment of the program: ours, without what would override the
// terminal or lead the game to a real home's files, with the session's own
// settings on top: a scratch HOME and XDG_DATA_HOME unless it sets them.
std::vector<std::string> childEnvironment(const SessionOptions& options, const std::filesystem::path& home) {
  std::vector<std::pair<std::string, std::string>> settings{{"TERM", options.term},
                                                            {"LC_ALL", "C.UTF-8"},
                                                            {"HOME", home.string()},
                                                            {"XDG_DATA_HOME", (home / "data").string()}};
  for (const auto& setting : options.env) {
    std::erase_if(settings, [&](const auto& own) { return own.first == setting.first; });
    settings.push_back(setting);
  }
  for (const auto& name : options.unset) {
    std::erase_if(settings, [&](const auto& own) { return own.first == name; });
  }
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string name(text.substr(0, text.find('=')));
    bool replaced = name == "LINES" || name == "COLUMNS" || name == "LETTERMOSAIC_DIR" ||
                    std::find(options.unset.begin(), options.unset.end(), name) != options.unset.end();
    for (const auto& setting : settings) replaced = replaced || setting.first == name;
    if (!replaced) env.emplace_back(text);
  }
  for (const auto& [name, value] : settings) env.emplace_back(name).append("=").append(value);
  return env;
}

}  // namespace

PtySession::PtySession(const std::string& program, SessionOptions options)
    : TerminalWindow(options.rows, options.cols), workDir_(options.workDir) {
  if (workDir_.empty()) workDir_ = ownDir_.emplace().path();
  // Everything the child needs is built before the fork.
  const std::vector<std::string> env = childEnvironment(options, home_.path());
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (const auto& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  // Absolute: the program starts in its own working directory.
  std::string programPath = std::filesystem::absolute(program).string();
  std::vector<char*> argv{programPath.data()};
  for (auto& arg : options.args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string dir = workDir_.string();
  const int terminal = pty().programFd();

  child_ = test::ChildProcess::fork([&] {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A session of its own with the pty as its controlling terminal and stdio.
    if (login_tty(terminal) != 0) _exit(125);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  });
  // The program holds its side now: when it ends, the terminal hears of it.
  pty().closeProgramSide();
}

std::optional<ExitStatus> PtySession::waitForExit(std::chrono::milliseconds limit) {
  const test::Deadline deadline(limit);
  for (;;) {
    if (const auto status = child_.poll()) {
      // Whatever the program wrote last is still in the pty.
      while (pump(0ms)) {
      }
      return status;
    }
    if (deadline.passed()) return std::nullopt;
    pollfd fds[2] = {{child_.endFd(), POLLIN, 0}, {pty().terminalFd(), POLLIN, 0}};
    // Without a pidfd the end is noticed by looking again soon.
    poll(fds, 2, child_.endFd() >= 0 ? deadline.msLeft() : std::min(deadline.msLeft(), 10));
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) pump(0ms);
  }
}

}  // namespace lm::e2e
