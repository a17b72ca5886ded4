#pragma once

// Huge files for the tests and the benchmark that take no disk.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "devices/FileDescriptor.h"

namespace lm::test {

// A file of `bytes` zero bytes, all a hole, with `data` written at `offset`;
// false when the file system cannot hold a file that large.
inline bool writeSparseFile(const std::filesystem::path& path, std::int64_t bytes, std::int64_t offset,
                            std::string_view data) {
  const FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  return fd.valid() && ::ftruncate(fd.get(), static_cast<off_t>(bytes)) == 0 &&
         ::pwrite(fd.get(), data.data(), data.size(), static_cast<off_t>(offset)) ==
             static_cast<ssize_t>(data.size());
}

// The one quote of the huge libraries: a record of "Found in the haystack."
// by Needle.
inline std::string needleRecord() {
  std::string record = "Found in the haystack.";
  record.resize(130, ' ');
  record += "Needle";
  record.resize(160, ' ');
  return record;
}

// A quote library of `bytes` bytes, zero but for the needle in record `quoteAt`.
inline bool writeNeedleLibrary(const std::filesystem::path& path, std::int64_t bytes, std::int64_t quoteAt) {
  return writeSparseFile(path, bytes, (quoteAt - 1) * 160, needleRecord());
}

}  // namespace lm::test
