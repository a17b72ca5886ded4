#include "screens/ScreenHeader.h"

namespace lm {

void drawScreenHeader(Console& console, Clock& clock) {
  console.setColor(3, 1);
  console.moveTo(1, 34);
  console.print("Lettermosaic", LineEnd::Yes);
  console.setColor(2, 1);
  console.moveTo(2, 35);
  console.print(clock.dateText(), LineEnd::Yes);
  console.setColor(4, 1);
  console.moveTo(25, 1);
  console.print("ESC to exit");
}

}  // namespace lm
