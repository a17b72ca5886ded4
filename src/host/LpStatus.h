#pragma once

// What the status lines of the parallel port (LPGETSTATUS) say about a write
// that failed or did not finish in time.

#include <optional>

namespace lm {

// The printer message for `status`, the port's status byte, or nullopt when
// it could not be read; `noAnswer` when the write ran out of time. The first
// that applies: paper out "Out of paper"; not selected, off line or no
// answer "Device timeout"; the error line "Device fault"; anything else
// "Device I/O error".
const char* lpStatusMessage(std::optional<int> status, bool noAnswer);

}  // namespace lm
