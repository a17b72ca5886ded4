#pragma once

// What a quote library's bytes hold, as the game will draw and show them.

#include <string>
#include <string_view>
#include <vector>

namespace lm {

// Every whole record with its number, its five lines framed as they are laid
// out on the board (a control character shows as a blank) and its author;
// then the trailing piece of a partial record, if any.
std::string listLibrary(std::string_view bytes);

// Every whole record in the text form of the library tool, separated by blank
// lines: the text that builds the same library again.
std::string libraryAsText(std::string_view bytes);

struct LibraryCheck {
  int records = 0;                    // whole records
  std::vector<std::string> problems;  // what the game cannot use as written
  std::vector<std::string> notes;     // what shows other than a player may expect
};

// Problems: no whole record, a trailing partial record, a record without a
// letter. Notes: the characters that show as marks with no cell, and records
// with control characters, which show as blanks.
LibraryCheck checkLibrary(std::string_view bytes);

}  // namespace lm
