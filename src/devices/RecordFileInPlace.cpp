#include "devices/RecordFileInPlace.h"

#include <unistd.h>

#include <cerrno>

#include "devices/FailureSites.h"
#include "devices/RecordFile.h"

namespace lm {
namespace {

namespace site = failureSite::recordFile;

}  // namespace

void syncToDisk(int fd, std::uint16_t where) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL || errno == EROFS) return;
    failRecordFile(errno, where);
  }
}

void writeInPlace(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      failRecordFile(errno, site::inPlaceWrite);
    }
    if (put == 0) failRecordFile(ENOSPC, site::inPlaceWrite);
    done += static_cast<std::size_t>(put);
  }
  syncToDisk(fd, site::inPlaceSync);
}

}  // namespace lm
