#pragma once
// Row-25 messages, the Return prompts, the fatal diskette report and the title screen.
#include <string_view>

#include "platform/console.h"

// Reads keys until Return; every other key is dropped without a sound.
void WaitForReturn(Console& console);
void ShowMessage(Console& console, std::string_view message);
void PressReturnClear(Console& console);
void PressReturnCorner(Console& console);

enum class DiskCheck { setup, configuration };
// Ends the program with the wrong-diskette or the path-error report; nothing is written.
[[noreturn]] void AbortOnDiskError(Console& console, DiskCheck variant, bool diskette);
// Clears the screen, prints one abort line at row 1 and ends the program.
[[noreturn]] void AbortWithMessage(Console& console, std::string_view message);

void ShowTitleScreen(Console& console);
