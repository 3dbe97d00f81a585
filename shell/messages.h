#pragma once
// Row-25 messages, the Return prompts, the fatal diskette report and the title screen.
#include <string_view>

#include "platform/console.h"
#include "platform/dos_files.h"

// Reads keys until Return; every other key is dropped without a sound.
void WaitForReturn(Console& console);
void ShowMessage(Console& console, std::string_view message);
void PressReturnClear(Console& console);
// True for a change that was saved; else the row-25 message of why not (another program held
// the data folder, or changed what the change would write over) and false.
bool ChangeSaved(Console& console, const CommitResult& result);
// The lines of updates a dead writer left and that were put back, one message each.
void ShowRecoveryNotices(Console& console, const std::vector<std::string>& notices);
void PressReturnCorner(Console& console);

enum class DiskCheck { setup, configuration };
// Ends the program with the wrong-diskette or the path-error report; nothing is written.
[[noreturn]] void AbortOnDiskError(Console& console, DiskCheck variant, bool diskette);
// Clears the screen, prints one abort line at row 1 and ends the program.
[[noreturn]] void AbortWithMessage(Console& console, std::string_view message);

void ShowTitleScreen(Console& console);
