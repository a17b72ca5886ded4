#include "screens/ScreenHeader.h"

namespace lm {

void drawScreenHeader(Console& console, Clock& clock) {
  console.setColor(color::cyan, color::blue);
  console.moveTo(1, 34);
  console.print("Lettermosaic", LineEnd::Yes);
  console.setColor(color::green, color::blue);
  console.moveTo(2, 35);
  console.print(clock.dateText(), LineEnd::Yes);
  console.setColor(color::red, color::blue);
  console.moveTo(25, 1);
  console.print("ESC to exit");
}

}  // namespace lm
