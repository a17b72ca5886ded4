#include "screens/InstructionsScreen.h"

// Placeholder until the instructions screen lands.
namespace lm {

std::optional<GameMode> showInstructions(Devices& devices) {
  Console& console = devices.console;
  console.setColor(7, 1);
  console.clear();
  console.print("E or H, ESC to exit");
  console.setColor(0, 0);
  for (;;) {
    const KeyValue key = console.waitKey();
    if (key[0] == code::escape) {
      console.setColor(7, 0);
      console.clear();
      return std::nullopt;
    }
    if (key == "E" || key == "e") return GameMode::Easy;
    if (key == "H" || key == "h") return GameMode::Hard;
  }
}

}  // namespace lm
