#include "ToolArguments.h"

#include "MessageText.h"

namespace lm {

std::string ToolArguments::value(const std::string& option) const {
  const auto found = values.find(option);
  return found == values.end() ? std::string() : found->second;
}

std::string parseToolArguments(const std::vector<std::string>& args, const KnownOptions& known,
                               ToolArguments& parsed) {
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options || arg == "-" || arg.empty() || arg[0] != '-') {
      parsed.operands.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (known.flags.count(arg) != 0) {
      if (!parsed.flags.insert(arg).second) return arg + " is given twice";
    } else if (known.valued.count(arg) != 0) {
      if (i + 1 == args.size()) return arg + " needs a file name";
      const std::string& value = args[++i];
      if (value.empty() || value[0] == '-') {
        return arg + " needs a file name, not \"" + shownInMessage(value) +
               "\" (a file whose name starts with \"-\" is ./" + shownInMessage(value) + ")";
      }
      if (!parsed.values.emplace(arg, value).second) return arg + " is given twice";
    } else {
      return "unknown option " + shownInMessage(arg);
    }
  }
  return {};
}

}  // namespace lm
