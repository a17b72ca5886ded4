#include "devices/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cerrno>
#include <limits>
#include <utility>

#include "devices/FailureSites.h"
#include "devices/FatalError.h"
#include "devices/PathParts.h"

namespace lm {
namespace {

namespace site = failureSite::recordFile;

// Record files open in the program; the game keeps it at one at most.
int openRecordFiles = 0;

[[noreturn]] void fail(const std::string& message, std::uint16_t where) {
  throw FatalError(message, FailurePlace{segment::recordFile, where});
}

// Characters that the name of a record file may not hold.
bool isRefusedNameCharacter(unsigned char c) {
  constexpr std::string_view kRefused = "\"+,:;<=>[]|";
  return c < 32 || kRefused.find(static_cast<char>(c)) != std::string_view::npos;
}

// An open that the file itself refuses, so that a narrower access may still work.
bool worthANarrowerOpen(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EISDIR || error == ETXTBSY;
}

// Nothing is there by that name (a dangling link counts as nothing).
bool isMissing(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace

std::string recordFileMessage(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "Path not found";
    case EMFILE:
    case ENFILE: return "Too many files";
    case EAGAIN:  // a lease or mandatory lock held by another program
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETXTBSY:
    case EBUSY:
    case EDEADLK:
    case ENOLCK: return "Permission denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "Disk full";
    case ENAMETOOLONG: return "Bad file name";
    default: return "Path/File access error";
  }
}

void failRecordFile(int error, std::uint16_t site) {
  throw FatalError(recordFileMessage(error), FailurePlace{segment::recordFile, site});
}

RecordFile::~RecordFile() { drop(); }

void RecordFile::open(std::string_view name, int recordLength, std::initializer_list<int> fieldWidths,
                      WhenMissing whenMissing, Links links) {
  assert(!isOpen() && openRecordFiles == 0 && "at most one record file is open at a time");
  assert(recordLength >= 1);
  const std::string_view fileName = baseNameOf(name);
  if (fileName.empty()) fail("Bad file name", site::name);
  for (unsigned char c : fileName) {
    if (isRefusedNameCharacter(c)) fail("Bad file name", site::name);
  }

  const std::string path(name);
  // O_NONBLOCK so that a FIFO or device in the file's place cannot hold the
  // open; only regular files pass the check below.
  int common = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int create = whenMissing == WhenMissing::leaveMissing ? 0 : O_CREAT;
  struct stat link {};
  bool isLink = false;
  if (links == Links::ownOnly) {
    if (::lstat(path.c_str(), &link) == 0) {
      isLink = S_ISLNK(link.st_mode);
    } else if (errno != ENOENT) {
      fail(recordFileMessage(errno), site::open);
    }
    // Through a link only an existing file is reached, and it is looked at
    // before it is opened (opening a device can act); a name that was no
    // link a moment ago must not have become one.
    if (isLink) {
      struct stat target {};
      if (link.st_uid != ::geteuid() || ::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode) ||
          target.st_uid != ::geteuid()) {
        fail("Path/File access error", site::link);
      }
      create = 0;
    } else {
      common |= O_NOFOLLOW;
    }
  }
  FileDescriptor fd(::open(path.c_str(), O_RDWR | create | common, 0666));
  const int firstError = errno;
  const bool readsAndWrites = fd.valid();
  if (!fd.valid() && whenMissing == WhenMissing::leaveMissing && firstError == ENOENT && !isLink) return;
  if (!fd.valid() && worthANarrowerOpen(firstError)) {
    fd.reset(::open(path.c_str(), O_WRONLY | common));
    if (!fd.valid()) fd.reset(::open(path.c_str(), O_RDONLY | common));
  }
  if (!fd.valid() && whenMissing == WhenMissing::createIfPossible && isMissing(path)) return;
  // A dangling link is refused as a link that leads elsewhere is.
  if (!fd.valid() && isLink) fail("Path/File access error", site::link);
  // The first refusal tells best why the file could not be had.
  if (!fd.valid()) fail(recordFileMessage(firstError), site::open);

  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) fail(recordFileMessage(errno), site::kind);
  if (!S_ISREG(status.st_mode)) fail("Path/File access error", site::kind);
  if (isLink) {
    // The file must be this user's too, and the link the one checked above.
    struct stat again {};
    if (status.st_uid != ::geteuid() || ::lstat(path.c_str(), &again) != 0 || again.st_ino != link.st_ino ||
        again.st_dev != link.st_dev) {
      fail("Path/File access error", site::link);
    }
  }
  adopt(std::move(fd), recordLength, fieldWidths, readsAndWrites);
}

void RecordFile::openAt(const RecordFilePlace& place, int recordLength,
                        std::initializer_list<int> fieldWidths, Links links) {
  if (place.isHeld()) {
    assert(!isOpen() && openRecordFiles == 0 && "at most one record file is open at a time");
    // A copy, so that closing this file leaves the held one open.
    FileDescriptor fd(::fcntl(place.held, F_DUPFD_CLOEXEC, 0));
    if (!fd.valid()) fail(recordFileMessage(errno), site::open);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) fail(recordFileMessage(errno), site::kind);
    if (!S_ISREG(status.st_mode)) fail("Path/File access error", site::kind);
    const int access = ::fcntl(fd.get(), F_GETFL);
    adopt(std::move(fd), recordLength, fieldWidths, access >= 0 && (access & O_ACCMODE) == O_RDWR);
    return;
  }
  if (!place.isFile()) return;
  switch (place.creation) {
    case Creation::onOpen: open(place.path, recordLength, fieldWidths, WhenMissing::create, links); break;
    case Creation::ifPossible:
      open(place.path, recordLength, fieldWidths, WhenMissing::createIfPossible, links);
      break;
    case Creation::never:
    case Creation::atFirstWrite:
      open(place.path, recordLength, fieldWidths, WhenMissing::leaveMissing, links);
      break;
  }
}

void RecordFile::adopt(FileDescriptor fd, int recordLength, std::initializer_list<int> fieldWidths,
                       bool readsAndWrites) {
  int offset = 0;
  fields_.clear();
  for (int width : fieldWidths) {
    assert(width >= 1);
    fields_.push_back(Field{offset, width});
    offset += width;
  }
  assert(offset <= recordLength && "the fields must fit in the record");
  recordLength_ = recordLength;
  buffer_.assign(static_cast<std::size_t>(recordLength), '\0');
  heldBytes_ = 0;
  held_.clear();
  readsAndWrites_ = readsAndWrites;
  fd_ = std::move(fd);
  ++openRecordFiles;
}

std::int64_t RecordFile::length() {
  assert(isOpen());
  struct stat status {};
  if (::fstat(fd_.get(), &status) != 0) failAndClose(errno, site::length);
  return std::max(static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(held_.size()));
}

void RecordFile::holdWrites(std::int64_t bytes) {
  assert(isOpen() && heldBytes_ == 0 && bytes > 0 && bytes % recordLength_ == 0);
  const std::int64_t records = bytes / recordLength_;
  std::string held;
  for (std::int64_t n = 1; n <= records; ++n) {
    read(n);
    held += buffer_;
  }
  // As long as the file is, no longer: a short file stays short until written.
  held.resize(static_cast<std::size_t>(std::min(bytes, length())));
  held_ = std::move(held);
  heldBytes_ = bytes;
}

std::string RecordFile::releaseWrites() {
  heldBytes_ = 0;
  return std::exchange(held_, std::string());
}

bool RecordFile::isHeld(std::int64_t n) const { return n >= 1 && n * recordLength_ <= heldBytes_; }

void RecordFile::read(std::int64_t n) {
  const auto offset = static_cast<off_t>(offsetOf(n));
  buffer_.assign(static_cast<std::size_t>(recordLength_), '\0');
  if (isHeld(n)) {
    const auto start = static_cast<std::size_t>(offset);
    if (start < held_.size()) held_.copy(buffer_.data(), buffer_.size(), start);
    return;
  }
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t got =
        ::pread(fd_.get(), buffer_.data() + done, buffer_.size() - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      failAndClose(errno, site::read);
    }
    if (got == 0) break;  // the end of the file: the rest stays zero bytes
    done += static_cast<std::size_t>(got);
  }
}

std::int64_t RecordFile::nextRecordWithData(std::int64_t n) {
  const auto offset = static_cast<off_t>(offsetOf(n));
  const off_t data = ::lseek(fd_.get(), offset, SEEK_DATA);
  if (data >= 0) return data / recordLength_ + 1;
  if (errno == ENXIO) return 0;
  // No hole support: the file tells nothing, so every record may hold data.
  return offset < static_cast<off_t>(length()) ? n : 0;
}

void RecordFile::write(std::int64_t n) {
  const auto offset = static_cast<off_t>(offsetOf(n));
  if (isHeld(n)) {
    const auto start = static_cast<std::size_t>(offset);
    // A record past the end leaves zero bytes before it, as the file would.
    if (held_.size() < start + buffer_.size()) held_.resize(start + buffer_.size(), '\0');
    held_.replace(start, buffer_.size(), buffer_);
    return;
  }
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t put =
        ::pwrite(fd_.get(), buffer_.data() + done, buffer_.size() - done, offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      failAndClose(errno, site::write);
    }
    // A disk that takes nothing more of the record is full; what it took stays.
    if (put == 0) failAndClose(ENOSPC, site::write);
    done += static_cast<std::size_t>(put);
  }
}

void RecordFile::setText(int field, std::string_view text) {
  const Field& f = fieldAt(field);
  const std::size_t width = static_cast<std::size_t>(f.width);
  const std::size_t kept = std::min(text.size(), width);
  char* out = buffer_.data() + f.offset;
  std::copy_n(text.data(), kept, out);
  std::fill(out + kept, out + width, ' ');
}

void RecordFile::setSingle(int field, float value) {
  const Field& f = fieldAt(field);
  assert(f.width >= 4);
  const auto bits = std::bit_cast<std::uint32_t>(value);
  char* out = buffer_.data() + f.offset;
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  std::fill(out + 4, out + f.width, ' ');
}

std::string RecordFile::getText(int field) const {
  const Field& f = fieldAt(field);
  return buffer_.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width));
}

float RecordFile::getSingle(int field) const {
  const Field& f = fieldAt(field);
  assert(f.width >= 4);
  std::uint32_t bits = 0;
  const auto offset = static_cast<std::size_t>(f.offset);
  for (std::size_t i = 0; i < 4; ++i) {
    bits |= std::uint32_t{static_cast<unsigned char>(buffer_[offset + i])} << (8 * i);
  }
  return std::bit_cast<float>(bits);
}

void RecordFile::close() {
  assert(isOpen());
  heldBytes_ = 0;
  held_.clear();
  --openRecordFiles;
  // The descriptor is gone whatever close says; a late write error still counts.
  if (fd_.reset() != 0 && errno != EINTR) fail(recordFileMessage(errno), site::close);
}

FileDescriptor RecordFile::redirect(FileDescriptor file) {
  assert(isOpen() && file.valid());
  std::swap(fd_, file);
  return file;
}

const RecordFile::Field& RecordFile::fieldAt(int field) const {
  assert(field >= 1 && static_cast<std::size_t>(field) <= fields_.size());
  return fields_[static_cast<std::size_t>(field - 1)];
}

std::int64_t RecordFile::offsetOf(std::int64_t n) {
  assert(isOpen());
  // A record beyond any possible file is refused like one below 1.
  if (n < 1 || n - 1 > std::numeric_limits<off_t>::max() / recordLength_ - 1) {
    drop();
    fail("Bad record number", site::recordNumber);
  }
  return (n - 1) * recordLength_;
}

void RecordFile::drop() {
  heldBytes_ = 0;
  held_.clear();
  if (fd_.valid()) {
    fd_.reset();
    --openRecordFiles;
  }
}

void RecordFile::failAndClose(int error, std::uint16_t where) {
  drop();
  fail(recordFileMessage(error), where);
}

}  // namespace lm
