#include "host/SystemPrinterPort.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "devices/FailureSites.h"
#include "devices/FatalError.h"
#include "host/LpDevicePort.h"
#include "host/SpoolerPort.h"

namespace lm {
namespace {

// PATH as the program got it; unset, the system's standard search path.
std::string programSearchPath() {
  if (const char* path = std::getenv("PATH")) return path;
  std::string standard(confstr(_CS_PATH, nullptr, 0), '\0');
  if (!standard.empty()) confstr(_CS_PATH, standard.data(), standard.size());
  if (!standard.empty()) standard.pop_back();  // confstr's terminating zero
  return standard;
}

}  // namespace

SystemPrinterPort::SystemPrinterPort(std::string& messages, std::string devicePath,
                                     std::optional<std::string> searchPath)
    : messages_(messages), devicePath_(std::move(devicePath)), searchPath_(std::move(searchPath)) {}

void SystemPrinterPort::open() {
  if (FileDescriptor device = openPrinterDevice(devicePath_); device.valid()) {
    chosen_ = std::make_unique<LpDevicePort>(std::move(device));
  } else if (const auto lp = findProgram("lp", searchPath_ ? *searchPath_ : programSearchPath())) {
    chosen_ = std::make_unique<SpoolerPort>(*lp, messages_);
  } else {
    throw FatalError(printerMessage::unavailable, {segment::printer, failureSite::printer::noPrinter});
  }
  chosen_->open();
}

void SystemPrinterPort::close() noexcept {
  if (chosen_) chosen_->close();
  chosen_.reset();
}

std::optional<std::string> findProgram(std::string_view name, std::string_view searchPath) {
  while (true) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view dir = searchPath.substr(0, colon);
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate(dir);
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    if (colon == std::string_view::npos) return std::nullopt;
    searchPath.remove_prefix(colon + 1);
  }
}

}  // namespace lm
