#pragma once
// Positioned printing, blanking, the three colour pairs and the double-line frame. Rows and
// columns are 1-based; the cursor stays where the last print left it.
#include <array>
#include <string>
#include <string_view>

#include "config/configuration.h"
#include "platform/console.h"

void PrintAt(Console& console, std::string_view text, int row, int col);
void Print(Console& console, std::string_view text);   // at the cursor
// Columns left to right - 1 of each row top to bottom.
void ClearBlock(Console& console, int top, int left, int bottom, int right);
void ClearRows(Console& console, int first, int last);
// Row 25 blanked, then text from its column 1: the prompts, status lines and messages there.
void PromptOnRow25(Console& console, std::string_view text);
// Text from column 1 of row 24 and blanks to the row's end, for the question over a menu bar:
// whatever the background of the screen holds there must not run on behind the question. The
// cursor stays after the text.
void PromptOnRow24(Console& console, std::string_view text);
// Columns c to 78 from the cursor column c; the cursor goes back to c. Columns 79 and 80 stay.
void ClearToLineEnd(Console& console);
void PrintLines(Console& console, const std::array<std::string, openingScreenLinesKept + 1>& lines, int first,
                int column, int last);

void SetNormalColors(Console& console, const Configuration& config);    // border 0
void SetReverseColors(Console& console, const Configuration& config);
void SetBoldColors(Console& console, const Configuration& config);

void DrawBox(Console& console, int top, int left, int bottom, int right);
