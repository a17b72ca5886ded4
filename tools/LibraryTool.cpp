// lettermosaic-library: builds, lists and checks quote libraries.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "LibraryCommands.h"
#include "StandardOutput.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Standard output through a buffer of our own, whose write errors (a full
  // disk, a closed descriptor) have their reason.
  lm::DescriptorOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  const int status = lm::runLibraryTool(args, out, std::cerr);
  if (status != lm::kToolOk) return status;
  if (!output.close()) {
    std::cerr << "lettermosaic-library: standard output: " << lm::outputFailureReason(out) << "\n";
    return lm::kToolRejected;
  }
  return status;
}
