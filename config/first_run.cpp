/*
 * Runs a one-time yes/no dialogue at the console and turns its answers into the program-drive
 * setting. The number read from INIT.HXL decides whether it runs: zero means ask, anything else
 * returns at once. The marker is rewritten before the first question, and a failed write ends the
 * program. A single no is enough to change the drive setting and save the configuration.
 */
#include "config/first_run.h"

#include <array>
#include <string>
#include <string_view>

#include "config/config_codec.h"
#include "config/config_file.h"
#include "platform/program_end.h"
#include "shell/edit_field.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr const char* initFile = "INIT.HXL";
constexpr std::string_view initNotFound = "*** ABORT *** INIT.HXL File Not Found!";

struct Question {
    int row;
    std::string_view text;
    int answerColumn;
};

// Each text is printed from column 1 and the answer is typed into its trailing blanks. The first
// text is 46 characters long up to (y/n), so column 48 leaves one blank before the answer; a
// changed wording needs its column changed too.
constexpr std::array<Question, 3> questions{{
    {6, "Will your program reside on the A: drive (y/n)       ", 48},
    {7, "Will your data disk reside on the A: drive (y/n)       ", 50},
    {9, "Are you using a 5.25 inch/360K disk drive  (y/n)       ", 50},
}};

// Asks until the answer is one of y, n, Y, N; returns whether it was yes.
bool AskYesNo(Console& console, const Question& q) {
    for (;;) {
        MoveCursor(console, q.row, q.answerColumn);
        // Wipes a rejected answer, which may reach beyond the trailing blanks of the reprinted
        // text.
        ClearToLineEnd(console);
        PrintAt(console, q.text, q.row, 1);
        MoveCursor(console, q.row, q.answerColumn);
        std::string answer = LineInput(console);
        // The whole line must be the one letter: "yes" or an empty line asks again.
        if (answer == "y" || answer == "Y") return true;
        if (answer == "n" || answer == "N") return false;
    }
}

// The marker could not be rewritten: the abort line, and below it what the host said, so that
// the user can tell a full disk from a missing file.
[[noreturn]] void AbortWithReason(Console& console, const std::string& reason) {
    // The full line goes to EndProgram; row 2 of the screen gets it cut to screenColumns.
    std::string line = std::string("INIT.HXL could not be rewritten: ") + reason;
    ClearScreen(console);
    PrintAt(console, initNotFound, 1, 1);
    PrintAt(console, std::string_view(line).substr(0, screenColumns), 2, 1);
    Present(console);
    EndProgram(exitAbort, {std::string(initNotFound), line});
}

int ReadInitState(Organizer& app) {
    auto items = ReadTextItems(app.files, initFile);
    if (!items) AbortWithMessage(app.console, initNotFound);
    int state = 0;
    FileFault fault;
    // An absent file and an unparsable one both end the program, so a returned state was really
    // parsed.
    if (!ParseInitState(*items, state, fault)) EndOnFileFault(app.files, initFile, fault);
    return state;
}

}  // namespace

void RunFirstRunDialogue(Organizer& app) {
    Console& console = app.console;
    if (ReadInitState(app) != 0) return;
    ClearScreen(console);
    // The marker goes down before the questions, so an interrupted dialogue is not repeated.
    if (std::string reason; !WriteTextLines(app.files, initFile, InitStateLines(1), &reason)) AbortWithReason(console, reason);

    PrintAt(console, "INITIALIZE CONFIG.HXL === If you want to run this setup", 1, 1);
    PrintAt(console, "again, type COPY INIT.NEW INIT.HXL at your DOS prompt. This", 2, 1);
    PrintAt(console, "procedure will ask you where you initially use your program", 3, 1);
    PrintAt(console, "and data disk. ", 4, 1);

    bool allYes = true;
    // AskYesNo stands left of && so that the remaining questions are still asked after a no.
    // Answers y, n, y take allYes through true, false, false, and programDrive becomes 2.
    for (const Question& q : questions) allYes = AskYesNo(console, q) && allYes;
    if (!allYes) {
        app.config.programDrive = 2;
        SaveConfiguration(app);
    }

    PrintAt(console, "Setup complete. You will not be prompted again for the initialize", 13, 1);
    PrintAt(console, "routine until you copy the INIT.NEW to the INIT.HXL in this directory.", 14, 1);
    PrintAt(console, "You may now set your paths or change the program drive by using the ORGANIZE/", 15, 1);
    PrintAt(console, "SETUP option.  Always backup your original disks and please read the", 16, 1);
    PrintAt(console, "README file if one is present on your disk. If you do not know how to ", 17, 1);
    PrintAt(console, "read or print this file, refer to TYPE or PRINT commands in your DOS manual.", 18, 1);
    PressReturnClear(console);
}
