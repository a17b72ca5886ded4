#include "devices/RecordFileUpdate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "devices/FatalError.h"
#include "devices/StopCheck.h"

namespace lm {
namespace {

// Sites of the fatal report within the record-file segment.
namespace site {
constexpr std::uint16_t newVersion = 0x0110;
constexpr std::uint16_t copy = 0x0120;
constexpr std::uint16_t permissions = 0x0130;
constexpr std::uint16_t sync = 0x0140;
constexpr std::uint16_t replace = 0x0150;
constexpr std::uint16_t syncDirectory = 0x0160;
}  // namespace site

[[noreturn]] void fail(int error, std::uint16_t where) {
  throw FatalError(recordFileMessage(error), FailurePlace{segment::recordFile, where});
}

// A refusal to make the new version that sends the writes into the file itself.
bool isAccessRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Where a symbolic link leads, or the name itself.
std::string resolvedPath(const std::string& name) {
  struct stat link {};
  if (::lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return name;
  char* real = ::realpath(name.c_str(), nullptr);
  if (real == nullptr) return name;
  std::string path(real);
  std::free(real);
  return path;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Waits for the lock, also through signals that interrupt the wait, unless
// the signal ends the program: the stop check acts on it. False when the file
// system has no locks to give.
bool lockExclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
    checkForStop();
  }
  return true;
}

// File systems that cannot sync a directory say EINVAL; that is no failure.
void syncToDisk(int fd, std::uint16_t where) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL || errno == EROFS) return;
    fail(errno, where);
  }
}

// Copies every byte of `from` into the empty file `to`.
void copyContents(int from, int to) {
  std::vector<char> chunk(std::size_t{64} * 1024);
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(from, chunk.data(), chunk.size(), offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(errno, site::copy);
    }
    if (got == 0) return;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put =
          ::pwrite(to, chunk.data() + done, static_cast<std::size_t>(got - done), offset + done);
      if (put < 0) {
        if (errno == EINTR) continue;
        fail(errno, site::copy);
      }
      if (put == 0) fail(ENOSPC, site::copy);
      done += put;
    }
    offset += got;
  }
}

}  // namespace

RecordFileUpdate::~RecordFileUpdate() {
  removeNewVersion();
  unlockHeld();
}

void RecordFileUpdate::open(std::string_view name, int recordLength, std::initializer_list<int> fieldWidths) {
  assert(!file_.isOpen());
  const std::string path(name);
  directoryPath_ = directoryOf(resolvedPath(path));
  directory_.reset(::open(directoryPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Without a lock, two updates could clash over the new version: write in place.
  const bool locked = directory_.valid() && lockExclusive(directory_.get());
  file_.open(name, recordLength, fieldWidths);
  inPlace_ = true;
  if (locked) prepareNewVersion(path);
}

void RecordFileUpdate::openAt(const RecordFilePlace& place, int recordLength,
                              std::initializer_list<int> fieldWidths) {
  assert(!file_.isOpen() && place.isFile());
  if (!place.isHeld()) {
    if (place.creation == Creation::atFirstWrite) makeDirectoriesFor(place.path);
    open(place.path, recordLength, fieldWidths);
    return;
  }
  // The lock belongs to the held file's open description, which outlives
  // this update: close() gives it back.
  if (lockExclusive(place.held)) lockedHeld_ = place.held;
  file_.openAt(place, recordLength, fieldWidths);
  inPlace_ = true;
}

void RecordFileUpdate::prepareNewVersion(const std::string& name) {
  const int original = file_.descriptor();
  const int access = ::fcntl(original, F_GETFL);
  // A file that refuses reading or writing: its refusal comes at the write.
  if (access < 0 || (access & O_ACCMODE) != O_RDWR) return;
  struct stat opened {};
  if (::fstat(original, &opened) != 0 || opened.st_nlink != 1) return;

  // The path that the open reached, seen again now that the file exists: a
  // link made dangling or a name swapped meanwhile is written in place.
  const std::string target = resolvedPath(name);
  struct stat named {};
  if (directoryOf(target) != directoryPath_ || ::lstat(target.c_str(), &named) != 0 ||
      named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
    return;
  }

  const std::string fresh = directoryPath_ + "/." + baseOf(target) + ".new";
  // Left behind by an update that was killed; under the lock no update uses it.
  if (::unlink(fresh.c_str()) != 0 && errno != ENOENT) {
    if (isAccessRefusal(errno)) return;
    fail(errno, site::newVersion);
  }
  FileDescriptor copy(::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!copy.valid()) {
    if (isAccessRefusal(errno)) return;
    fail(errno, site::newVersion);
  }
  newVersion_ = fresh;
  target_ = target;
  // The owner first: a change of owner clears the set-id bits of the mode.
  if ((opened.st_uid != ::geteuid() || opened.st_gid != ::getegid()) &&
      ::fchown(copy.get(), opened.st_uid, opened.st_gid) != 0) {
    removeNewVersion();  // the file would change hands: write into it instead
    return;
  }
  copyContents(original, copy.get());
  if (::fchmod(copy.get(), opened.st_mode & 07777) != 0) fail(errno, site::permissions);
  file_.redirect(std::move(copy));
  inPlace_ = false;
}

void RecordFileUpdate::commit() {
  assert(file_.isOpen());
  syncToDisk(file_.descriptor(), site::sync);
  if (newVersion_.empty()) return;
  if (::rename(newVersion_.c_str(), target_.c_str()) != 0) fail(errno, site::replace);
  newVersion_.clear();
  syncToDisk(directory_.get(), site::syncDirectory);
}

void RecordFileUpdate::close() {
  removeNewVersion();
  file_.close();
  directory_.reset();
  unlockHeld();
}

void RecordFileUpdate::unlockHeld() {
  if (lockedHeld_ >= 0) ::flock(std::exchange(lockedHeld_, -1), LOCK_UN);
}

void RecordFileUpdate::removeNewVersion() {
  if (newVersion_.empty()) return;
  ::unlink(newVersion_.c_str());
  newVersion_.clear();
}

}  // namespace lm
