#pragma once

// A game installed setgid games runs with the group games as its effective
// and saved group, so that it can write the shared score tables. It opens
// them first, and then gives the group up for good, before it reads the
// environment's paths, touches the terminal or starts a program.

#include <stdexcept>
#include <string>

#include "devices/FileDescriptor.h"

namespace lm {

// The group could not be given up: the program must end before it does
// anything else.
class GroupNotDropped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens a shared table for reading and writing, never through a symbolic
// link, and only when it is a regular file. Not valid when it cannot be had;
// `whyNot` then tells why.
FileDescriptor openSharedTable(const std::string& path, std::string& whyNot);

// Real, effective and saved group all become the player's (the real group),
// checked after the call. Throws GroupNotDropped. The process stays
// undumpable as the kernel made it.
void dropGroupForGood();

}  // namespace lm
