#include "screens/TitleScreen.h"

// Placeholder until the title screen lands.
namespace lm {

void showTitleScreen(Console& console) {
  console.clear();
  console.moveTo(4, 34);
  console.print("Lettermosaic");
  console.setColor(0, 0);
  console.waitKey();
  console.clear();
}

}  // namespace lm
