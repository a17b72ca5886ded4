#pragma once

// The printer of this machine, chosen when the first byte is sent: the first
// parallel printer when it is a character device that this user may open for
// writing (openPrinterDevice), otherwise the print system's lp found on PATH,
// otherwise none ("Device unavailable"). Debian's /dev/lp0 is root:lp 0660, so
// a player outside the lp group prints through lp.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "devices/PrinterPort.h"

namespace lm {

class SystemPrinterPort : public PrinterPort {
 public:
  // `messages` collects what the print system says, for standard error.
  // `devicePath` and `searchPath` stand for /dev/lp0 and PATH in tests.
  explicit SystemPrinterPort(std::string& messages, std::string devicePath = "/dev/lp0",
                             std::optional<std::string> searchPath = std::nullopt);

  void open() override;
  void send(std::uint8_t byte) override { chosen_->send(byte); }
  void endJob() override { chosen_->endJob(); }
  void close() noexcept override;

 private:
  std::string& messages_;
  std::string devicePath_;
  std::optional<std::string> searchPath_;
  std::unique_ptr<PrinterPort> chosen_;
};

// The first executable regular file `name` in the directories of
// `searchPath` (as PATH: separated by ":"). Directories that are not
// absolute, the empty one included, are passed over, so that a program in
// the working directory can never stand in for the print system's.
std::optional<std::string> findProgram(std::string_view name, std::string_view searchPath);

}  // namespace lm
