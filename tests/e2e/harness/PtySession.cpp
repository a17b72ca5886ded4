#include "PtySession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace lm::e2e {
namespace {

using Clock = std::chrono::steady_clock;

std::runtime_error systemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

std::filesystem::path makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lettermosaic-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw systemError("mkdtemp");
  return pattern;
}

// The environment of the program: ours, without what would override the
// terminal, with the session's own settings on top.
std::vector<std::string> childEnvironment(const SessionOptions& options) {
  std::vector<std::pair<std::string, std::string>> settings{{"TERM", options.term}, {"LC_ALL", "C.UTF-8"}};
  settings.insert(settings.end(), options.env.begin(), options.env.end());
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string name(text.substr(0, text.find('=')));
    bool replaced = name == "LINES" || name == "COLUMNS";
    for (const auto& setting : settings) replaced = replaced || setting.first == name;
    if (!replaced) env.emplace_back(text);
  }
  for (const auto& [name, value] : settings) env.push_back(name + "=" + value);
  return env;
}

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

bool ExitStatus::exited() const { return WIFEXITED(raw); }
int ExitStatus::code() const { return WEXITSTATUS(raw); }
bool ExitStatus::signaled() const { return WIFSIGNALED(raw); }
int ExitStatus::signal() const { return WTERMSIG(raw); }

std::string ExitStatus::describe() const {
  if (exited()) return "exit status " + std::to_string(code());
  if (signaled()) return std::string("killed by signal ") + strsignal(signal());
  return "raw status " + std::to_string(raw);
}

PtySession::PtySession(const std::string& program, SessionOptions options)
    : screen_(options.rows, options.cols), workDir_(options.workDir) {
  if (workDir_.empty()) {
    workDir_ = makeTempDir();
    ownsWorkDir_ = true;
  }
  // Everything the child needs is built before the fork.
  const std::vector<std::string> env = childEnvironment(options);
  std::vector<char*> envp;
  for (const auto& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  // Absolute: the program starts in its own working directory.
  std::string programCopy = std::filesystem::absolute(program).string();
  std::vector<char*> argv{programCopy.data()};
  for (auto& arg : options.args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string dir = workDir_.string();

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.cols);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw systemError("forkpty");
  if (pid_ == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  modesFd_ = fcntl(master_, F_DUPFD_CLOEXEC, 0);
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

PtySession::~PtySession() {
  if (!exit_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (pidFd_ >= 0) close(pidFd_);
  if (master_ >= 0) close(master_);
  if (modesFd_ >= 0) close(modesFd_);
  if (ownsWorkDir_) {
    std::error_code ignored;
    std::filesystem::remove_all(workDir_, ignored);
  }
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        pollfd out{master_, POLLOUT, 0};
        poll(&out, 1, 100);
        continue;
      }
      throw systemError("write to pty");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtySession::pump(std::chrono::milliseconds timeout) {
  if (master_ < 0) return false;
  pollfd in{master_, POLLIN, 0};
  if (poll(&in, 1, static_cast<int>(timeout.count())) <= 0) return false;
  bool got = false;
  char buffer[8192];
  for (;;) {
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) break;  // EAGAIN: all taken; EIO: the program's side is closed
    got = true;
    lastOutputAt_ = Clock::now();
    bytesReceived_ += static_cast<std::size_t>(count);
    output_.append(buffer, static_cast<std::size_t>(count));
    screen_.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
  }
  const std::string replies = screen_.takeReplies();
  if (!replies.empty()) send(replies);
  if (!got && (in.revents & (POLLHUP | POLLERR)) != 0) {
    // Nothing more will come; keep later polls from returning at once.
    close(master_);
    master_ = -1;
  }
  return got;
}

bool PtySession::waitUntil(const std::function<bool(const VtScreen&)>& done,
                           std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    if (done(screen_)) return true;
    const int left = remainingMs(deadline);
    if (left == 0) return false;
    if (!pump(std::chrono::milliseconds(left)) && master_ < 0) return done(screen_);
  }
}

bool PtySession::waitForText(std::string_view utf8, std::chrono::milliseconds limit) {
  return waitUntil([utf8](const VtScreen& screen) { return screen.contains(utf8); }, limit);
}

void PtySession::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (remainingMs(deadline) > 0 && master_ >= 0) {
    if (!pump(std::min(quiet, std::chrono::milliseconds(remainingMs(deadline))))) return;
  }
}

std::size_t PtySession::readSome(std::chrono::milliseconds limit) {
  const std::size_t before = bytesReceived_;
  pump(limit);
  return bytesReceived_ - before;
}

void PtySession::resize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  screen_.resize(rows, cols);
  if (master_ >= 0 && ioctl(master_, TIOCSWINSZ, &size) != 0) throw systemError("TIOCSWINSZ");
}

void PtySession::closeTerminal() {
  if (master_ >= 0) close(master_);
  master_ = -1;
  if (modesFd_ >= 0) close(modesFd_);
  modesFd_ = -1;
}

void PtySession::sendSignal(int signo) { kill(pid_, signo); }

std::optional<termios> PtySession::modes() const {
  termios modes{};
  if (modesFd_ < 0 || tcgetattr(modesFd_, &modes) != 0) return std::nullopt;
  return modes;
}

std::optional<ExitStatus> PtySession::waitForExit(std::chrono::milliseconds limit) {
  if (exit_) return exit_;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    ExitStatus status;
    const pid_t done = wait4(pid_, &status.raw, WNOHANG, &status.usage);
    if (done == pid_) {
      // Whatever the program wrote last is still in the pty.
      while (pump(std::chrono::milliseconds(0))) {
      }
      exit_ = status;
      return exit_;
    }
    const int left = remainingMs(deadline);
    if (left == 0) return std::nullopt;
    pollfd fds[2] = {{pidFd_, POLLIN, 0}, {master_, POLLIN, 0}};
    // Without a pidfd (an old kernel) the end is noticed by looking again soon.
    poll(fds, 2, pidFd_ >= 0 ? left : std::min(left, 10));
    if ((fds[1].revents & POLLIN) != 0)
      pump(std::chrono::milliseconds(0));
    else if ((fds[1].revents & (POLLHUP | POLLERR)) != 0 && master_ >= 0)
      pump(std::chrono::milliseconds(0));
  }
}

}  // namespace lm::e2e
