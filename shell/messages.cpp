/*
 * Shows notices that hold the program until Return, turns the result of a save into a yes or no,
 * and ends the program on errors it cannot go on from. The ordinary messages use row 25 and clear
 * it afterwards; the abort paths write from row 1 and pass the same lines to EndProgram, so that
 * main can print them again once the terminal is handed back.
 */
#include "shell/messages.h"

#include <string>
#include <vector>

#include "platform/program_end.h"
#include "shell/screen_toolkit.h"

// Other keys are read and dropped.
void WaitForReturn(Console& console) {
    while (ReadKey(console) != keyReturn) {
    }
}

void ShowMessage(Console& console, std::string_view message) {
    Beep(console);
    PromptOnRow25(console, std::string(message) + "...  Press [RETURN] to Continue");
    WaitForReturn(console);
    ClearRows(console, 25, 25);
}

// Clears the whole screen after Return, unlike ShowMessage, which clears only row 25; the caller
// has to draw again.
void PressReturnClear(Console& console) {
    ClearRows(console, 25, 25);
    PrintAt(console, "<<<Press [RETURN] to Continue>>>", 25, 23);
    WaitForReturn(console);
    ClearScreen(console);
}

// True only for a committed change. The other outcomes are reported here and wait for Return, so
// the caller need not show a message of its own.
bool ChangeSaved(Console& console, const CommitResult& result) {
    switch (result.outcome) {
        case CommitOutcome::committed: return true;
        case CommitOutcome::busy: {
            // The program's name alone, so that the message and its prompt fit row 25.
            std::string holder = result.detail.substr(0, result.detail.find(' ')).substr(0, 11);
            // The fixed text takes 24 + 12 characters and ShowMessage adds 31, so a name of 11
            // makes 78, which fits the 80 columns. An empty name becomes "Another".
            ShowMessage(console, "*** ERROR *** In Use By " + (holder.empty() ? std::string("Another") : holder) + " - Not Saved");
            return false;
        }
        case CommitOutcome::changedMeanwhile: ShowMessage(console, "*** NOTICE *** Changed Meanwhile - Not Saved"); return false;
        case CommitOutcome::failed:
            // Keeps what follows the last backslash or colon, so a name like B:\DATA\X.HXL shows
            // as X.HXL. With neither in the name, npos + 1 wraps to 0 and the whole name is shown.
            ShowMessage(console, "*** ERROR *** " + result.failedFile.substr(result.failedFile.find_last_of("\\:") + 1) +
                                     " Could Not Be Written");
            return false;
    }
    return false;
}

void ShowRecoveryNotices(Console& console, const std::vector<std::string>& notices) {
    // One message for each notice, each needing its own Return. The text of the notices is not
    // shown, only their number counts.
    for (std::size_t k = 0; k < notices.size(); ++k) ShowMessage(console, "*** NOTICE *** Unfinished Update Put Back");
}

// Leaves the prompt and the screen as they are.
void PressReturnCorner(Console& console) {
    PrintAt(console, "[RETURN] to Continue", 25, 58);
    WaitForReturn(console);
}

namespace {
constexpr std::string_view switchDisks = "*** ABORT *** You did not switch disks when prompted to...";
}

void AbortOnDiskError(Console& console, DiskCheck variant, bool diskette) {
    // Only the setup variant starts from an empty screen; otherwise the report is printed over
    // what is there.
    if (variant == DiskCheck::setup) ClearScreen(console);
    std::vector<std::string> report;
    if (diskette) {
        report = {std::string(switchDisks)};
    } else {
        report = {"*** ABORT *** Path error, check setup directory names",
                  "Does your sub-directory end with a (\\)?  Please note:",
                  "if path is not a subdirectory, you don't need the (\\)."};
    }
    for (std::size_t i = 0; i < report.size(); ++i) PrintAt(console, report[i], static_cast<int>(i) + 1, 1);
    // Brings the text to the terminal before the program ends. The report is moved only
    // afterwards, when the loop no longer needs it.
    Present(console);
    EndProgram(exitAbort, std::move(report));
}

void AbortWithMessage(Console& console, std::string_view message) {
    ClearScreen(console);
    PrintAt(console, message, 1, 1);
    Present(console);
    EndProgram(exitAbort, {std::string(message)});
}

// Returns with a cleared screen, since PressReturnClear wipes the title after Return.
void ShowTitleScreen(Console& console) {
    ClearScreen(console);
    DrawBox(console, 2, 14, 19, 66);
    PrintAt(console, "HOOPLEX 3.02", 5, 27);
    PrintAt(console, "(Organization and Reports Module)", 6, 23);
    PrintAt(console, "Game Design and Statistics", 9, 28);
    PrintAt(console, "Marlow D. Quince", 10, 28);
    PrintAt(console, "Organization and Reports", 12, 28);
    PrintAt(console, "Tavia N. Brooke", 13, 28);
    PrintAt(console, "For use with the HOOPLEX game module only", 16, 17);
    PressReturnClear(console);
}
