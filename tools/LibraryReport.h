#pragma once

// What a quote library's records hold, as the game will draw and show them.
// Each report takes the records as they are read (RecordVisitor), so that a
// library of any size is reported in constant memory; `finish` gets the
// library's length in bytes.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "FileAccess.h"

namespace lm {

// Gathers the records of zero bytes that follow each other, read or skipped
// as holes, into runs: a run of more than one is handed on as one, a single
// one as a record.
class ZeroRunGatherer : public RecordVisitor {
 public:
  void record(std::int64_t number, std::string_view bytes) final;
  void zeroRecords(std::int64_t first, std::int64_t count) final;

 protected:
  virtual void wholeRecord(std::int64_t number, std::string_view bytes) = 0;
  virtual void zeroRun(std::int64_t first, std::int64_t count) = 0;
  // Hands on the run gathered so far; at the end of the library.
  void flushZeroRun();

 private:
  std::int64_t zeroFirst_ = 0;
  std::int64_t zeroCount_ = 0;
};

// Every whole record with its number, its five lines framed as they are laid
// out on the board (a control character shows as a blank) and its author; a
// run of records of zero bytes in one line; then the trailing piece of a
// partial record, if any.
class LibraryListing : public ZeroRunGatherer {
 public:
  explicit LibraryListing(std::ostream& out) : out_(out) {}
  void finish(std::int64_t length);

 private:
  void wholeRecord(std::int64_t number, std::string_view bytes) override;
  void zeroRun(std::int64_t first, std::int64_t count) override;
  void startEntry();
  std::ostream& out_;
  bool any_ = false;
};

// Every whole record in the text form of the library tool, separated by blank
// lines: the text that builds the same records again. A record that text
// cannot give (its lines not laid out as build wraps them, no letter, a first
// line that reads as a comment) is left out and named on `err` with the
// reason, and so is a trailing partial record.
class LibraryTextListing : public ZeroRunGatherer {
 public:
  LibraryTextListing(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  // At the end of a library `length` bytes long, which is named on `err`
  // when it ends in a partial record; false when anything was left out.
  bool finish(std::int64_t length);
  std::int64_t leftOut() const { return leftOut_; }

 private:
  void wholeRecord(std::int64_t number, std::string_view bytes) override;
  void zeroRun(std::int64_t first, std::int64_t count) override;
  std::ostream& out_;
  std::ostream& err_;
  bool any_ = false;
  std::int64_t leftOut_ = 0;
};

struct LibraryCheck {
  std::int64_t records = 0;           // whole records
  std::vector<std::string> problems;  // what the game cannot use as written
  std::vector<std::string> notes;     // what shows other than a player may expect
};

// Problems: no whole record, a trailing partial record, records without a
// letter. Notes, of the records that can be drawn: the characters that show
// as marks with no cell, control characters (which show as blanks) in the
// lines or in the author, an author that shows nothing. Record numbers are listed
// the first few at a time, so that the check of any library stays short.
class LibraryChecker : public RecordVisitor {
 public:
  void record(std::int64_t number, std::string_view bytes) override;
  void zeroRecords(std::int64_t first, std::int64_t count) override;
  LibraryCheck finish(std::int64_t length) const;

  // The first few record numbers of a kind, and how many there are.
  struct Numbers {
    std::vector<std::int64_t> first;
    std::int64_t count = 0;
    void add(std::int64_t number, std::int64_t more = 1);
  };

 private:
  Numbers letterless_;
  Numbers withControls_;
  Numbers authorWithControls_;
  Numbers authorless_;
  std::vector<Numbers> shownMarks_ = std::vector<Numbers>(256);
};

// The reports of a library held in memory.
void visitRecords(std::string_view bytes, RecordVisitor& visitor);
std::string listLibrary(std::string_view bytes);
std::string libraryAsText(std::string_view bytes);
LibraryCheck checkLibrary(std::string_view bytes);

}  // namespace lm
