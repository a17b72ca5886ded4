// lettermosaic-library: builds, lists and checks quote libraries.

#include <iostream>
#include <string>
#include <vector>

#include "LibraryCommands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return lm::runLibraryTool(args, std::cout, std::cerr);
}
