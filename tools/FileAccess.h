#pragma once

// The library tool's inputs. Every failure throws ToolFailure with the file's
// name and the reason; the commands report it and exit with status 1.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FileIdentity.h"
#include "QuoteText.h"
#include "devices/FileDescriptor.h"

namespace lm {

struct ToolFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text of quotes read from a file, or from standard input for "-". Any file
// but a directory will do: a pipe or a terminal is read as it comes.
class FileTextSource : public TextSource {
 public:
  explicit FileTextSource(const std::string& path);
  std::size_t read(char* buffer, std::size_t size) override;
  // The name for messages: the path as it can be shown, or "standard input".
  const std::string& name() const { return name_; }
  FileIdentity identity() const { return identityOfDescriptor(fd()); }

 private:
  int fd() const { return owned_.valid() ? owned_.get() : 0; }
  FileDescriptor owned_;  // none for standard input
  std::string name_;
};

// Takes a library's whole records in order, numbered from 1. A run of records
// of zero bytes may come as one call (a sparse file's holes are never read).
class RecordVisitor {
 public:
  virtual ~RecordVisitor() = default;
  virtual void record(std::int64_t number, std::string_view bytes) = 0;
  virtual void zeroRecords(std::int64_t first, std::int64_t count) = 0;
};

// Hands the library file's whole records to `visitor` as they are read, a
// buffer at a time, never the whole file; returns the file's length in bytes.
std::int64_t visitLibraryFile(const std::string& path, RecordVisitor& visitor);

}  // namespace lm
