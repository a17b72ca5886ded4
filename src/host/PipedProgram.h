#pragma once

// A program run beside the game, started without a shell: the game writes its
// standard input through a pipe, its standard output is thrown away and the
// last 4 KiB of what it writes to standard error are kept.
//
// The program runs in a process group of its own, and the object owns that
// group: when it is done with the program (the destructor, kill), the whole
// group gets SIGKILL — the program and everything it started — and the
// program is reaped, never left a zombie. A crash of the game ends the group
// too (childGroups), and the program itself gets SIGTERM should the game die
// by SIGKILL. The program's end is noticed without reaping it, so that the
// group's number cannot pass to another process before the group is ended.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/FileDescriptor.h"

namespace lm {

class PipedProgram {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  // How a wait on the program ended.
  enum class Wait {
    Done,         // it took the bytes, or it ended
    Closed,       // it no longer reads its input: it ended, or closed it
    Overdue,      // the deadline came first
    Interrupted,  // a signal that ends the game arrived
  };

  // Starts `program`, an absolute path, with `args` (args[0] is its name).
  // Throws std::system_error when the process cannot be made; a program that
  // cannot be run ends at once with status 127 and says why on its error text.
  PipedProgram(const std::string& program, const std::vector<std::string>& args);
  PipedProgram(const PipedProgram&) = delete;
  PipedProgram& operator=(const PipedProgram&) = delete;
  ~PipedProgram();

  // Writes all of `bytes` to its input.
  Wait write(std::string_view bytes, Deadline deadline);
  // Closes its input and waits until it ends; Done then, and status() is set.
  Wait finish(Deadline deadline);
  // Ends its whole group at once with SIGKILL and reaps it.
  void kill() noexcept;

  pid_t pid() const { return pid_; }
  // The wait status once it has ended and been reaped.
  std::optional<int> status() const { return status_; }
  // The last kErrorTextKept bytes it has written to standard error so far.
  const std::string& errorText() const { return errorText_; }

  static constexpr std::size_t kErrorTextKept = 4096;

 private:
  void readErrors();
  // True once it has ended; status() is set then, and it is not yet reaped.
  bool ended(bool block);

  pid_t pid_ = -1;
  bool reaped_ = false;
  FileDescriptor input_;
  FileDescriptor errors_;
  std::optional<int> status_;
  std::string errorText_;
};

// One line that says how a program ended, for the error text: "lp exited
// with status 1", "lp was killed by signal 9".
std::string describeEnd(std::string_view name, int waitStatus);

}  // namespace lm
