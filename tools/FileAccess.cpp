#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "devices/FileDescriptor.h"

namespace lm {
namespace {

std::string reasonOf(const std::string& path, int error) { return path + ": " + std::strerror(error); }

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string& error) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) {
    error = reasonOf(path, errno);
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    error = reasonOf(path, errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    error = path + ": not a regular file";
    return std::nullopt;
  }
  std::string content;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = reasonOf(path, errno);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return content;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temp = path + ".XXXXXX";
  FileDescriptor fd(::mkstemp(temp.data()));
  if (!fd.valid()) return reasonOf(temp, errno);

  // The temporary file goes again on every way out but the rename.
  struct Remover {
    const std::string* name;
    ~Remover() {
      if (name != nullptr) ::unlink(name->c_str());
    }
  } remover{&temp};

  // mkstemp makes the file private; the library gets ordinary permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd.get(), 0666 & ~mask) != 0) return reasonOf(temp, errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return reasonOf(temp, errno);
    }
    done += static_cast<std::size_t>(put);
  }
  if (::fsync(fd.get()) != 0) return reasonOf(temp, errno);
  if (fd.reset() != 0) return reasonOf(temp, errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return reasonOf(path, errno);
  remover.name = nullptr;
  return std::nullopt;
}

}  // namespace lm
