#pragma once

// A file the tool writes, so that no user's file is lost on the way:
// - a regular file, or a new one, is written as a temporary file beside it
//   (through symbolic links, beside their target), with the mode of the file
//   it replaces, and renamed over it by commit;
// - anything else (a device, a pipe, /dev/stdout) is written directly, by
//   finish, from a copy gathered in an unnamed temporary file;
// - a read-only file is refused at once, and nothing is replaced before every
//   output of a command is finished.
// Messages name the path as it was given, never the temporary file.

#include <optional>
#include <string>
#include <string_view>

#include "TemporaryFiles.h"
#include "devices/FileDescriptor.h"

namespace lm {

class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() = default;

  void write(std::string_view bytes);
  // Everything written is on the disk; a file that is not regular gets it now.
  void finish();
  // Puts the new file in the place of the old one; after finish.
  void commit();

 private:
  void flush();
  [[noreturn]] void fail(int error) const;
  std::string shown_;                       // the path as messages show it
  std::string target_;                      // the path, its links followed
  std::optional<TemporaryFile> temporary_;  // for a regular file
  FileDescriptor copy_;                     // for any other: the unnamed copy
  std::string buffer_;
};

}  // namespace lm
