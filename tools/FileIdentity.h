#pragma once

// Which file a path names, so that the tool never writes over the file it
// reads, nor writes one file twice.

#include <sys/types.h>

#include <string>

namespace lm {

// A file by its device and inode; a file that is not there yet by its
// directory's and its name.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // empty for a file that exists
  bool operator==(const FileIdentity&) const = default;
};

// The file the path leads to, through symbolic links.
FileIdentity identityOfPath(const std::string& path);
// The file an open descriptor is.
FileIdentity identityOfDescriptor(int fd);

// The path with its symbolic links followed to the last one's target, which
// may not exist yet (writing through a dangling link creates its target).
// Throws ToolFailure on a loop of links.
std::string followLinks(const std::string& path);

}  // namespace lm
