#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "devices/FileDescriptor.h"
#include "game/Puzzle.h"

namespace lm {
namespace {

constexpr std::int64_t kRecord = QuoteRecord::kRecordLength;
// Records read at a time.
constexpr std::int64_t kRecordsPerRead = 4096;

[[noreturn]] void fail(const std::string& path, int error) {
  throw ToolFailure(path + ": " + std::strerror(error));
}

// Opens a regular file for reading; a FIFO or a device is refused, never
// waited on.
FileDescriptor openRegularFile(const std::string& path, struct stat& status) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) fail(path, errno);
  if (::fstat(fd.get(), &status) != 0) fail(path, errno);
  if (!S_ISREG(status.st_mode)) throw ToolFailure(path + ": not a regular file");
  return fd;
}

// Reads up to `size` bytes at `offset`, fewer only at the end of the file.
std::size_t readAt(int fd, const std::string& path, char* buffer, std::size_t size, std::int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got =
        ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(path, errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// The offset of the first byte from `offset` on that may not be zero: the
// end of a hole, or `offset` itself where the file system cannot tell.
std::int64_t nextData(int fd, std::int64_t offset, std::int64_t length) {
  const off_t data = ::lseek(fd, static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return data;
  return errno == ENXIO ? length : offset;
}

}  // namespace

std::string readWholeFile(const std::string& path) {
  struct stat status {};
  const FileDescriptor fd = openRegularFile(path, status);
  std::string content;
  char chunk[65536];
  std::int64_t offset = 0;
  while (const std::size_t got = readAt(fd.get(), path, chunk, sizeof chunk, offset)) {
    content.append(chunk, got);
    offset += static_cast<std::int64_t>(got);
  }
  return content;
}

std::int64_t visitLibraryFile(const std::string& path, RecordVisitor& visitor) {
  struct stat status {};
  const FileDescriptor fd = openRegularFile(path, status);
  const std::int64_t length = status.st_size;
  const std::int64_t records = length / kRecord;
  std::vector<char> buffer(static_cast<std::size_t>(kRecordsPerRead * kRecord));
  std::int64_t next = 1;  // the record to hand over next
  while (next <= records) {
    const std::int64_t offset = (next - 1) * kRecord;
    // Whole records inside a hole are zero bytes without being read.
    const std::int64_t holeRecords = (nextData(fd.get(), offset, length) - offset) / kRecord;
    if (holeRecords > 0) {
      const std::int64_t count = std::min(holeRecords, records - next + 1);
      visitor.zeroRecords(next, count);
      next += count;
      continue;
    }
    const std::int64_t want = std::min(kRecordsPerRead, records - next + 1);
    const std::size_t got =
        readAt(fd.get(), path, buffer.data(), static_cast<std::size_t>(want * kRecord), offset);
    const auto whole = static_cast<std::int64_t>(got) / kRecord;
    // A file cut short meanwhile: its records are gone.
    if (whole == 0) break;
    for (std::int64_t i = 0; i < whole; ++i) {
      visitor.record(next + i,
                     std::string_view(buffer.data() + i * kRecord, static_cast<std::size_t>(kRecord)));
    }
    next += whole;
  }
  return length;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temp = path + ".XXXXXX";
  FileDescriptor fd(::mkstemp(temp.data()));
  if (!fd.valid()) fail(temp, errno);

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
  if (::fchmod(fd.get(), 0666 & ~mask) != 0) fail(temp, errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      fail(temp, errno);
    }
    done += static_cast<std::size_t>(put);
  }
  if (::fsync(fd.get()) != 0) fail(temp, errno);
  if (fd.reset() != 0) fail(temp, errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) fail(path, errno);
  remover.name = nullptr;
}

}  // namespace lm
