#pragma once

// The commands that read a text of quotes: build, and check --text.

#include <ostream>
#include <string>

namespace lm {

struct BuildRequest {
  std::string input;      // "-" for standard input
  std::string output;     // the library
  std::string cppOutput;  // the C++ source of the built-in library, or ""
  bool strict = false;    // a quote without a source line, or alike another, is an error
};

// Builds the library, or writes nothing and reports every error on `err`.
int buildLibrary(const BuildRequest& request, std::ostream& out, std::ostream& err);

// Reports on `out` every error build would find in the text, every quote
// without a source line and every quote alike an earlier one.
int checkText(const std::string& input, std::ostream& out);

}  // namespace lm
