#include "web/WebPrinterPort.h"

#include "web/PageBridge.h"
#include "web/PrintoutText.h"

namespace lm {

void WebPrinterPort::endJob() {
  page::print(printoutText(job_));
  job_.clear();
}

}  // namespace lm
