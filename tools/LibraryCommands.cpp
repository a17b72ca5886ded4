#include "LibraryCommands.h"

#include "BuiltinSource.h"
#include "FileAccess.h"
#include "LibraryReport.h"
#include "QuoteText.h"

namespace lm {
namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  lettermosaic-library build QUOTES.txt -o mosai.dat [--cpp FILE.cpp]\n"
    "  lettermosaic-library list [--text] mosai.dat\n"
    "  lettermosaic-library check mosai.dat\n"
    "  lettermosaic-library --help | --version\n";

constexpr const char* kHelp =
    "Makes and inspects quote libraries for Lettermosaic.\n"
    "\n"
    "The game draws every puzzle from mosai.dat in its working directory: records\n"
    "of five lines of 26 characters and an author of 30, in code page 437.\n"
    "\n"
    "build QUOTES.txt -o mosai.dat\n"
    "    Turns a text of quotes into a library. The text is UTF-8: quotes are\n"
    "    separated by blank lines; a quote is one or more lines, joined by\n"
    "    blanks, and a last line \"-- Author\"; lines starting with \"#\" are\n"
    "    comments. Each quote is word-wrapped into the five lines. A quote that\n"
    "    does not fit, an author over 30 characters, a quote without a letter or\n"
    "    a character that code page 437 lacks is reported with its line number,\n"
    "    and then nothing is written. --cpp FILE.cpp also writes the library as\n"
    "    the C++ source of the game's built-in library.\n"
    "\n"
    "list [--text] mosai.dat\n"
    "    Shows every record with its number as the board lays it out, a run of\n"
    "    records of zero bytes as one line; with --text, as the text that build\n"
    "    turns into the same records. A record that no text gives is left out\n"
    "    and named, with the reason, on standard error; the status is then 1.\n"
    "    The library is read as it goes: any size takes little memory.\n"
    "\n"
    "check mosai.dat\n"
    "    Reports what the game cannot use: a trailing partial record, records\n"
    "    without a letter. Notes the characters that show as marks, with no\n"
    "    cell to solve (letters A to Z are solved; blanks and . , ; ' : are\n"
    "    marks; anything else shows as itself).\n"
    "\n"
    "Exit status: 0 on success, 1 when an input is refused or check finds a\n"
    "problem, 2 on a usage error.\n";

int usageError(std::ostream& err, const std::string& message) {
  err << "lettermosaic-library: " << message << "\n" << kUsage;
  return kToolUsage;
}

int build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string input, output, cppOutput;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg == "--cpp") {
      if (i + 1 == args.size()) return usageError(err, arg + " needs a file name");
      (arg == "-o" ? output : cppOutput) = args[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return usageError(err, "unknown option " + arg);
    } else if (input.empty()) {
      input = arg;
    } else {
      return usageError(err, "build takes one text of quotes");
    }
  }
  if (input.empty()) return usageError(err, "build needs a text of quotes");
  if (output.empty()) return usageError(err, "build needs -o and the library to write");

  const LibraryText library = parseQuoteText(readWholeFile(input));
  if (!library.errors.empty()) {
    for (const TextError& e : library.errors) err << input << ":" << e.line << ": " << e.reason << "\n";
    err << "lettermosaic-library: " << library.errors.size()
        << (library.errors.size() == 1 ? " error" : " errors") << "; nothing written\n";
    return kToolRejected;
  }
  writeFileAtomically(output, library.records);
  if (!cppOutput.empty()) {
    const std::string origin = input.substr(input.find_last_of('/') + 1);
    writeFileAtomically(cppOutput, builtinLibrarySource(library.records, origin));
  }
  out << output << ": " << library.quoteCount() << (library.quoteCount() == 1 ? " quote\n" : " quotes\n");
  return kToolOk;
}

int list(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool asText = false;
  std::string path;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--text") {
      asText = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return usageError(err, "unknown option " + args[i]);
    } else if (path.empty()) {
      path = args[i];
    } else {
      return usageError(err, "list takes one library");
    }
  }
  if (path.empty()) return usageError(err, "list needs a library");
  if (asText) {
    LibraryTextListing listing(out, err);
    visitLibraryFile(path, listing);
    const std::int64_t leftOut = listing.finish();
    if (leftOut == 0) return kToolOk;
    err << "lettermosaic-library: " << leftOut << (leftOut == 1 ? " record" : " records")
        << " left out of the text\n";
    return kToolRejected;
  }
  LibraryListing listing(out);
  listing.finish(visitLibraryFile(path, listing));
  return kToolOk;
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || (!args[1].empty() && args[1][0] == '-'))
    return usageError(err, "check takes one library");
  LibraryChecker checker;
  const LibraryCheck result = checker.finish(visitLibraryFile(args[1], checker));
  out << args[1] << ": " << result.records << (result.records == 1 ? " record" : " records") << "\n";
  for (const std::string& problem : result.problems) out << "problem: " << problem << "\n";
  for (const std::string& note : result.notes) out << "note: " << note << "\n";
  if (result.problems.empty()) out << "no problems found\n";
  return result.problems.empty() ? kToolOk : kToolRejected;
}

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usageError(err, "a command is needed");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage << "\n" << kHelp;
    return kToolOk;
  }
  if (command == "--version") {
    out << "lettermosaic-library " << LM_VERSION << "\n";
    return kToolOk;
  }
  if (command == "build") return build(args, out, err);
  if (command == "list") return list(args, out, err);
  if (command == "check") return check(args, out, err);
  return usageError(err, "unknown command " + command);
}

}  // namespace

// A file that cannot be read or written ends any command the same way.
int runLibraryTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    return runCommand(args, out, err);
  } catch (const ToolFailure& failure) {
    err << "lettermosaic-library: " << failure.what() << "\n";
    return kToolRejected;
  }
}

}  // namespace lm
