#pragma once
// The single-line field editor, and the plain line reader of the first-run questions.
#include <string>

#include "platform/console.h"

enum class FieldMode { text = 1, number = 2, textAndDigits = 3 };

// Starts empty at (row, col); only characters of the mode's classes are taken, up to maxLength.
// Returns exactly what was typed, without case change or trimming.
std::string EditField(Console& console, FieldMode mode, int maxLength, int row, int col);

// Shows "? " at the cursor and reads a line up to Return, with Backspace; any printable
// character is taken, as long as it fits on the row.
std::string LineInput(Console& console);
