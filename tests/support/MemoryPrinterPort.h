#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devices/FatalError.h"
#include "devices/Printer.h"
#include "devices/PrinterPort.h"

namespace lm::test {

// A printer port that keeps what it is sent: the bytes of the job in progress
// and every job handed over. It can be told to fail at a given byte.
class MemoryPrinterPort : public PrinterPort {
 public:
  void open() override {
    if (failOpen) throw FatalError(*failOpen, {segment::printer, 0x0001});
    ++opens;
    if (onOpen) onOpen();
  }
  void send(std::uint8_t byte) override {
    if (failAtByte && sentCount == *failAtByte) throw FatalError(failMessage, {segment::printer, 0x0002});
    ++sentCount;
    if (keepJobs) pending.push_back(static_cast<char>(byte));
  }
  void endJob() override {
    ++jobCount;
    if (keepJobs) jobs.push_back(std::move(pending));
    pending.clear();
  }
  void close() noexcept override { ++closes; }

  // Settings
  bool keepJobs = true;  // off for long runs, where only the counts matter
  std::optional<std::string> failOpen;
  std::optional<long> failAtByte;  // fails when sending the byte of this index
  std::string failMessage = "Out of paper";
  std::function<void()> onOpen;  // runs as the device opens

  // What happened
  std::string pending;  // sent since the last job was handed over
  std::vector<std::string> jobs;
  long sentCount = 0;
  int jobCount = 0;
  int opens = 0;
  int closes = 0;
};

// A printer stream over a memory port, for the devices of a test.
struct MemoryPrinter {
  MemoryPrinterPort port;
  Printer printer{port};
};

}  // namespace lm::test
