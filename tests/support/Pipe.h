#pragma once

// Pipes between a test and its children, their ends owned.

#include <chrono>
#include <string>
#include <string_view>

#include "devices/FileDescriptor.h"

namespace lm::test {

// Both ends are closed on exec; a child that needs one dup2s it into place.
struct Pipe {
  FileDescriptor readEnd;
  FileDescriptor writeEnd;
};

Pipe openPipe();

// What comes through `fd` until every writer has closed its end, or until
// `limit` has passed.
std::string readUntilClosed(const FileDescriptor& fd, std::chrono::milliseconds limit);

// Writes all of `bytes`; false when the descriptor refuses them.
bool writeAll(const FileDescriptor& fd, std::string_view bytes);

}  // namespace lm::test
