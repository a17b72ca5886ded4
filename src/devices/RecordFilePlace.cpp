#include "devices/RecordFilePlace.h"

#include <sys/stat.h>

#include <cerrno>

#include "devices/FailureSites.h"
#include "devices/RecordFile.h"

namespace lm {

void makeDirectoriesFor(const std::string& path) {
  // Every directory above the file, from the top down; those that exist stay
  // as they are.
  for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string directory = path.substr(0, slash);
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
      failRecordFile(errno, failureSite::recordFile::makeDirectory);
    }
  }
}

}  // namespace lm
