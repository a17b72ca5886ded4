#pragma once

// The lock that keeps the updates of record files in one directory one at a
// time, on a descriptor of that directory opened by the caller (flock: the
// lock goes with the descriptor and ends when it is closed).

#include <chrono>

namespace lm {

enum class LockOutcome {
  held,         // this descriptor holds the lock
  timedOut,     // another process held it for the whole wait
  unavailable,  // the file system gives no locks
};

// How long an update waits for another one before it goes on without the lock.
inline constexpr std::chrono::milliseconds kLockWait{5000};

// Takes the exclusive lock on `directory`, waiting at most `limit` for a
// holder to let go. A signal that interrupts the wait goes to the stop check,
// so that a signal that ends the program ends the wait. Any other failure
// throws FatalError with RecordFile's message for it.
LockOutcome lockWithin(int directory, std::chrono::milliseconds limit = kLockWait);

}  // namespace lm
