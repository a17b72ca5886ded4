#pragma once

// The command line of one command of the library tool. Options and operands
// may come in any order; "--" ends the options; "-" is an operand (standard
// input, where a text is read). An option's value never starts with "-": a
// file of such a name is given as "./-name".

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lm {

struct KnownOptions {
  std::set<std::string> flags;   // options alone: --text
  std::set<std::string> valued;  // options with a file name: -o FILE
};

struct ToolArguments {
  std::vector<std::string> operands;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  bool help = false;  // --help or -h among the options

  bool has(const std::string& flag) const { return flags.count(flag) != 0; }
  // The option's file name, or "" when it was not given.
  std::string value(const std::string& option) const;
};

// The arguments after the command; the reason they break the rules, or ""
// when they do not.
std::string parseToolArguments(const std::vector<std::string>& args, const KnownOptions& known,
                               ToolArguments& parsed);

}  // namespace lm
