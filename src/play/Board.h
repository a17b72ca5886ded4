#pragma once

#include "devices/Console.h"
#include "game/Puzzle.h"

namespace lm {

// Clears the screen, draws the coded quote, the author line and the status
// line, and sets the play state: cursor and previous cell 1, counts 0.
void drawBoard(Console& console, Puzzle& puzzle);

// "ESC - quit              F1 - print" in red on blue at (25, 1).
void drawStatusLine(Console& console);

// "You've pressed ###  keys so far." in cyan on blue from (25, 40).
void drawKeyCount(Console& console, int keyCount);

// The cell's shown character at its place, in the given colours.
void paintCell(Console& console, const LetterCell& cell, int foreground, int background);

}  // namespace lm
