#pragma once

// An update of a record file that is all or nothing, and one at a time.
//
// Rules of an update:
// - open() first waits until no other process updates a file in the same
//   directory: the lock is on the directory, which no update replaces (a lock
//   on the file itself would be left behind on the old file by the rename).
//   Then it opens the file as RecordFile::open does, with the same refusals,
//   messages and creation of a missing file.
// - Reads through file() see the file as it is at that moment. Writes go to a
//   new version, a copy of the whole file made beside it (".NAME.new" in the
//   directory of the file itself, also when NAME is a symbolic link), so that
//   every byte the update does not write stays as it was.
// - commit() puts the new version on disk and then in the file's place in one
//   step, with the file's permissions and owner; a symbolic link stays a link
//   to it. From then on file() is the new file. An update that ends without a
//   commit, by a failure or a kill, leaves the file as it was; a new version
//   left behind by a kill is replaced by the next update.
// - Where no new version can be made beside the file (a directory that may
//   not be written, a file that may not be written, one owned by another user
//   that this process cannot give back to them, one with further hard links),
//   the writes go into the file itself, as RecordFile's own do.
// - A held file (a shared table, RecordFilePlace::heldOpen) is updated
//   through its descriptor alone: the lock is on the held file, the writes go
//   into it, and commit() syncs them to disk. A player's own table not made
//   yet gets its directories (0700) here, at its first write.
// - Every failure throws FatalError with RecordFile's message for it. The lock
//   ends with close() or the object; hold neither across a wait for the player.

#include <initializer_list>
#include <string>
#include <string_view>

#include "devices/FileDescriptor.h"
#include "devices/RecordFile.h"

namespace lm {

class RecordFileUpdate {
 public:
  RecordFileUpdate() = default;
  RecordFileUpdate(const RecordFileUpdate&) = delete;
  RecordFileUpdate& operator=(const RecordFileUpdate&) = delete;
  // Without a commit the new version is removed: the file stays as it was.
  ~RecordFileUpdate();

  // Takes the lock, opens `name` as RecordFile::open would and prepares the
  // new version.
  void open(std::string_view name, int recordLength, std::initializer_list<int> fieldWidths);
  // The same for the file of `place`, which must be a file.
  void openAt(const RecordFilePlace& place, int recordLength, std::initializer_list<int> fieldWidths);
  // The record file of the update: reads and writes as RecordFile's.
  RecordFile& file() { return file_; }
  // The new version, on disk, becomes the file.
  void commit();
  // Closes the file and ends the lock.
  void close();

  // Whether the writes go into the file itself (see the rules above).
  bool writesInPlace() const { return inPlace_; }

 private:
  // Makes the new version beside the file that `name` reaches, unless it
  // cannot be made there.
  void prepareNewVersion(const std::string& name);
  void removeNewVersion();
  void unlockHeld();

  FileDescriptor directory_;  // locked while the update lasts
  int lockedHeld_ = -1;       // or the held file, locked while the update lasts
  std::string directoryPath_;
  RecordFile file_;
  std::string target_;      // the path the new version replaces
  std::string newVersion_;  // empty when writing in place, or once committed
  bool inPlace_ = true;
};

}  // namespace lm
