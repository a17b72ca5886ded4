#pragma once

// The library tool's files. Every failure throws ToolFailure with the file's
// name and the reason; the commands report it and exit with status 1.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lm {

struct ToolFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole content of a (small) text file.
std::string readWholeFile(const std::string& path);

// Writes the file through a temporary file beside it that is renamed over it
// at the end, so that the file is either written in full or left as it was.
void writeFileAtomically(const std::string& path, std::string_view bytes);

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
