#pragma once

#include <string>

#include "devices/PrinterPort.h"

namespace lm {

// The printer of the page: each printout goes, as text, to the browser's
// print dialog, which prints it or saves it as PDF. Nothing here fails.
class WebPrinterPort final : public PrinterPort {
 public:
  void open() override {}
  void send(std::uint8_t byte) override { job_.push_back(static_cast<char>(byte)); }
  void endJob() override;
  void close() noexcept override { job_.clear(); }

 private:
  std::string job_;  // the printer bytes of the printout so far
};

}  // namespace lm
