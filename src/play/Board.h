#pragma once

// The board of one game. Quote line L has its code row on row 5L - 4 in brown
// on blue and, two rows below, its answer slots in white on blue; each
// position has three columns, so column k of a line covers screen columns
// 3k - 2 to 3k and its letter cell sits in column 3k - 1. Row 24 names the
// author, row 25 holds the status line and, from column 40, the key count.

#include "devices/Console.h"
#include "game/Puzzle.h"

namespace lm {

// Clears the screen, draws the coded quote, the author line and the status
// line, and sets the play state: cursor and previous cell 1, counts 0. Reads
// nothing from the keyboard.
void drawBoard(Console& console, Puzzle& puzzle);

// "ESC - quit              F1 - print" in red on blue at (25, 1).
void drawStatusLine(Console& console);

// "You've pressed ", the count as "###", " keys so far." in cyan on blue from
// (25, 40). From 1000 on the count takes "%" and all its digits.
void drawKeyCount(Console& console, int keyCount);

// The cell's shown character at its row and column, in the given colours.
void paintCell(Console& console, const LetterCell& cell, int foreground, int background);

}  // namespace lm
