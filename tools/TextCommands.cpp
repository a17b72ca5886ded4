#include "TextCommands.h"

#include <unistd.h>

#include <optional>
#include <vector>

#include "BuiltinSource.h"
#include "FileAccess.h"
#include "LibraryCommands.h"
#include "MessageText.h"
#include "OutputFile.h"
#include "QuoteText.h"
#include "TextAudit.h"
#include "devices/PathParts.h"

namespace lm {
namespace {

std::string located(const std::string& name, const TextError& error) {
  std::string text = name + ":" + std::to_string(error.line);
  if (error.column > 0) text += ":" + std::to_string(error.column);
  return text + ": " + error.reason;
}

std::string counted(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Each quote of the text, reported as it comes: every error named on the
// report stream, the records handed on while there is none.
class TextReport : public QuoteTextVisitor {
 public:
  TextReport(const std::string& name, std::ostream& report, bool audit) : name_(name), report_(report) {
    if (audit) audit_.emplace();
  }

  void quote(const TextQuote& quote) override {
    ++quotes_;
    if (audit_) {
      for (const TextError& problem : audit_->check(quote)) error(problem);
    }
    if (errors_ == 0 && !quote.record.empty()) accepted(quote.record);
  }
  void error(const TextError& error) override {
    ++errors_;
    report_ << located(name_, error) << "\n";
  }

  std::int64_t quotes() const { return quotes_; }
  std::int64_t errors() const { return errors_; }

 protected:
  virtual void accepted(const std::string& /*record*/) {}

 private:
  const std::string& name_;
  std::ostream& report_;
  std::optional<QuoteTextAudit> audit_;
  std::int64_t quotes_ = 0;
  std::int64_t errors_ = 0;
};

// Writes the records of a text to the library and to its C++ source.
class LibraryWriter : public TextReport {
 public:
  LibraryWriter(const std::string& name, std::ostream& err, bool strict, OutputFile& library,
                OutputFile* source)
      : TextReport(name, err, strict), library_(library), source_(source) {}

 private:
  void accepted(const std::string& record) override {
    library_.write(record);
    if (source_ != nullptr) source_->write(builtinSourceRecord(record));
  }
  OutputFile& library_;
  OutputFile* source_;
};

// The outputs name files of their own, apart from the input and each other:
// a library written over its text would lose the text.
std::string sameFileError(const BuildRequest& request, const FileTextSource& input) {
  struct Named {
    std::string what;
    FileIdentity identity;
  };
  std::vector<Named> files = {{"the input " + input.name(), input.identity()},
                              {"-o " + shownInMessage(request.output), identityOfPath(request.output)}};
  if (!request.cppOutput.empty()) {
    files.push_back({"--cpp " + shownInMessage(request.cppOutput), identityOfPath(request.cppOutput)});
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (files[i].identity == files[j].identity)
        return files[i].what + " and " + files[j].what + " are the same file";
    }
  }
  return {};
}

}  // namespace

int buildLibrary(const BuildRequest& request, std::ostream& out, std::ostream& err) {
  FileTextSource input(request.input);
  if (const std::string same = sameFileError(request, input); !same.empty()) {
    err << "lettermosaic-library: " << same << "; nothing written\n";
    return kToolUsage;
  }
  OutputFile library(request.output);
  std::optional<OutputFile> source;
  if (!request.cppOutput.empty()) {
    source.emplace(request.cppOutput);
    const std::string& path = request.input;
    source->write(builtinSourceHead(path == "-" ? input.name() : std::string(baseNameOf(path))));
  }
  LibraryWriter writer(input.name(), err, request.strict, library, source ? &*source : nullptr);
  readQuoteText(input, writer);
  if (writer.errors() > 0) {
    err << "lettermosaic-library: " << counted(writer.errors(), "error", "errors") << "; nothing written\n";
    return kToolRejected;
  }
  if (source) source->write(builtinSourceTail());
  // Both new files are whole before either replaces an old one.
  library.finish();
  if (source) source->finish();
  library.commit();
  if (source) source->commit();
  // The summary stays out of a library written to standard output.
  const FileIdentity standardOutput = identityOfDescriptor(STDOUT_FILENO);
  const bool intoOutput = identityOfPath(request.output) == standardOutput ||
                          (!request.cppOutput.empty() && identityOfPath(request.cppOutput) == standardOutput);
  (intoOutput ? err : out) << shownInMessage(request.output) << ": "
                           << counted(writer.quotes(), "quote", "quotes") << "\n";
  return kToolOk;
}

int checkText(const std::string& input, std::ostream& out) {
  FileTextSource text(input);
  TextReport report(text.name(), out, true);
  readQuoteText(text, report);
  out << text.name() << ": " << counted(report.quotes(), "quote", "quotes") << "; "
      << (report.errors() == 0 ? "no problems found" : counted(report.errors(), "problem", "problems"))
      << "\n";
  return report.errors() == 0 ? kToolOk : kToolRejected;
}

}  // namespace lm
