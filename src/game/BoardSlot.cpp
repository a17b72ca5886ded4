#include "game/BoardSlot.h"

#include "devices/NumberFormat.h"
#include "game/InertText.h"
#include "game/Puzzle.h"

namespace lm {

std::string slotText(int code, SlotRow row) {
  if (const auto mark = markCharOf(code)) return inertText(std::string{*mark, ' ', ' '});
  if (row == SlotRow::Blank) return " _ ";
  return formatNumber(code, NumberFormat::TwoDigits) + " ";
}

}  // namespace lm
