#include "host/LpStatus.h"

#include <linux/lp.h>

#include "devices/PrinterPort.h"

namespace lm {

const char* lpStatusMessage(std::optional<int> status, bool noAnswer) {
  const bool known = status.has_value();
  const int bits = status.value_or(0);
  if (known && (bits & LP_POUTPA) != 0) return printerMessage::outOfPaper;
  if (noAnswer || (known && (bits & LP_PSELECD) == 0)) return printerMessage::timeout;
  // The error line is active low.
  if (known && (bits & LP_PERRORP) == 0) return printerMessage::fault;
  return printerMessage::ioError;
}

}  // namespace lm
