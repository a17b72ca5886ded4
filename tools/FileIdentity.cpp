#include "FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "FileAccess.h"
#include "MessageText.h"
#include "devices/PathParts.h"

namespace lm {
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

}  // namespace

std::string followLinks(const std::string& path) {
  std::string target = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    std::vector<char> link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4095) + 1);
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return target;
    const std::string next(link.data(), static_cast<std::size_t>(length));
    if (next.front() == '/') {
      target = next;
    } else {
      target = std::string(directoryOf(target)).append("/").append(next);
    }
  }
  throw ToolFailure(shownInMessage(path) + ": " + std::strerror(ELOOP));
}

FileIdentity identityOfPath(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) return {status.st_dev, status.st_ino, {}};
  const std::string target = followLinks(path);
  if (::stat(std::string(directoryOf(target)).c_str(), &status) == 0)
    return {status.st_dev, status.st_ino, std::string(baseNameOf(target))};
  return {0, 0, target};
}

FileIdentity identityOfDescriptor(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return {0, 0, "descriptor " + std::to_string(fd)};
  return {status.st_dev, status.st_ino, {}};
}

}  // namespace lm
