#include "devices/StopCheck.h"

#include <utility>

namespace lm {
namespace {

std::function<void()>& installedCheck() {
  static std::function<void()> check;
  return check;
}

}  // namespace

void setStopCheck(std::function<void()> check) { installedCheck() = std::move(check); }

void checkForStop() {
  if (const auto& check = installedCheck()) check();
}

}  // namespace lm
