#include "host/GroupPrivileges.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lm {

FileDescriptor openSharedTable(const std::string& path, std::string& whyNot) {
  // O_NONBLOCK so that a FIFO in a table's place cannot hold the start.
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat status {};
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
    whyNot = path + ": " + std::strerror(errno);
    return {};
  }
  if (!S_ISREG(status.st_mode)) {
    whyNot = path + ": not a regular file";
    return {};
  }
  whyNot.clear();
  return fd;
}

void dropGroupForGood() {
  const gid_t player = ::getgid();
  if (::setresgid(player, player, player) != 0) {
    throw GroupNotDropped(std::string("cannot give up the game's group: ") + std::strerror(errno));
  }
  gid_t real = 0;
  gid_t effective = 0;
  gid_t saved = 0;
  if (::getresgid(&real, &effective, &saved) != 0 || real != player || effective != player ||
      saved != player) {
    throw GroupNotDropped("the game's group is still held after giving it up");
  }
}

}  // namespace lm
