#pragma once

// The tool's temporary files go on every way out: when their owner goes, and
// when a signal ends the tool first (Ctrl+C, a hang-up, SIGTERM, a file size
// limit). While one exists, each signal that would end the tool and has its
// default action gets a handler that removes them and then ends the tool as
// the signal would. A signal that was ignored stays ignored.

#include <string>

#include "devices/FileDescriptor.h"

namespace lm {

class TemporaryFile {
 public:
  // Creates a new file from a mkstemp pattern ("dir/.name-XXXXXX"), with
  // permissions 0600; its name is registered in the same step, with the
  // signals held back, so that no signal can leave it behind. Throws
  // ToolFailure naming `shownAs` when it cannot be created.
  TemporaryFile(std::string pattern, const std::string& shownAs);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Removes the file, unless it was kept.
  ~TemporaryFile();

  const std::string& path() const { return path_; }
  FileDescriptor& descriptor() { return fd_; }
  // The file was renamed into place: it stays.
  void keep();

 private:
  std::string path_;
  FileDescriptor fd_;
  int slot_ = -1;
};

}  // namespace lm
