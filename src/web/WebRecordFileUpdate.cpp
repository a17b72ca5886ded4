// The update of a record file in the browser, in place of the POSIX one: the
// same contract, over the page's storage. The file in the in-memory file
// system is the working copy; IndexedDB holds the file that counts. Opening
// takes the file's Web Lock and reads the copy afresh; writes go into the
// copy; commit stores the whole copy in one transaction, so the stored file
// is either as it was or as it should be; an update given up puts the copy
// back as stored.

#include <cerrno>

#include "devices/FatalError.h"
#include "devices/RecordFileUpdate.h"
#include "web/WebStorage.h"

namespace lm {
namespace {

constexpr FailurePlace kStoreFailed{segment::recordFile, 0x0170};

}  // namespace

RecordFileUpdate::~RecordFileUpdate() {
  try {
    close();
  } catch (...) {
    // Closing an in-memory file does not fail; nothing to report on the way out.
  }
}

void RecordFileUpdate::open(std::string_view name, int recordLength, std::initializer_list<int> fieldWidths) {
  target_ = std::string(name);
  webStorage::beginUpdate(target_);
  newVersion_ = target_;  // the copy holds what is not stored yet
  try {
    file_.open(name, recordLength, fieldWidths);
  } catch (...) {
    close();
    throw;
  }
}

void RecordFileUpdate::commit() {
  if (!webStorage::store(target_)) throw FatalError(recordFileMessage(ENOSPC), kStoreFailed);
  newVersion_.clear();
}

void RecordFileUpdate::close() {
  file_.close();
  if (target_.empty()) return;
  webStorage::endUpdate(target_, newVersion_.empty());
  newVersion_.clear();
  target_.clear();
}

void RecordFileUpdate::prepareNewVersion(const std::string&) {}

void RecordFileUpdate::removeNewVersion() {}

}  // namespace lm
