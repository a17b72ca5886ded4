#pragma once

#include <clocale>
#include <string>

namespace lm::test {

// Sets the process's locale while it lives and puts the one before back when
// it goes. A locale the system lacks leaves everything as it was: ok() tells.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

}  // namespace lm::test
