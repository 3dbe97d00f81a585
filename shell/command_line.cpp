/*
 * Answers the words after the program name before main touches the terminal. An empty list gives
 * nullopt, which lets the program start; anything else is settled here with an exit status. Help
 * and version text go to the output stream with status 0, while refusals go to the error stream
 * with exitUsage.
 */
#include "shell/command_line.h"

#include "platform/version.h"

std::string OrganizerUsage() {
    return "usage: organizer\n"
           "       organizer --help | --version\n"
           "\n"
           "The HOOPLEX 3.02 organization and reports program: leagues, divisions,\n"
           "teams, rosters, free agents, game-result import, the reports, the record\n"
           "book and the AutoPlay schedule, on an 80 x 25 screen, with the arrow keys\n"
           "and Return.\n"
           "\n"
           "Start it in the folder that holds its own files: CONFIG.HXL, OPEN.SCN,\n"
           "INIT.HXL and INIT.NEW. It takes no arguments; the data path is chosen in\n"
           "Organize / Setup.\n"
           "\n"
           "Environment:\n"
           "  HXL_DRIVE_A .. HXL_DRIVE_Z\n"
           "              host folder of that DOS drive; A: and B: may list several\n"
           "              diskette folders separated by \":\" (unset: A: is the start\n"
           "              folder, any other drive X: its folder X)\n"
           "  HXL_PRINTER where LPT1: goes: a file each report is appended to,\n"
           "              \"|command\" to pipe each report to a command, or a file name\n"
           "              ending in .pdf (unset: LPT1.TXT in the start folder)\n"
           "  NO_COLOR    any value but empty: draw in monochrome whatever colours\n"
           "              Setup holds (nothing stored changes)\n"
           "  TERM        the terminal type; it must place the cursor, as\n"
           "              xterm-256color, screen-256color (tmux) or linux do; below\n"
           "              80 x 25 the program waits for the terminal to be enlarged\n"
           "\n"
           "  --help      show this text\n"
           "  --version   show the version\n";
}

namespace {
// Tells a known option in the wrong company from an unknown one. It takes -h as well, which the
// usage text does not list.
bool IsQuestion(const std::string& arg) { return arg == "--help" || arg == "-h" || arg == "--version"; }
}  // namespace

// Tests run from the narrowest case to the widest, so each later branch can rely on what the
// earlier ones ruled out.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return std::nullopt;
    if (args.size() == 1 && args[0] == "--version") {
        out << VersionLine("organizer") << '\n';
        return 0;
    }
    // --version alone has already returned, so only --help and -h reach the usage text.
    if (args.size() == 1 && IsQuestion(args[0])) {
        out << OrganizerUsage();
        return 0;
    }
    // A single known option was answered above, so a second word exists here and args[1] can be
    // read. "--help x" is told that --help stands alone; "x --help" falls to the last branch,
    // which names x.
    if (IsQuestion(args[0])) {
        err << "organizer: " << args[0] << " stands alone, not with \"" << args[1] << "\"\n";
    } else if (args[0].starts_with("-")) {
        err << "organizer: unknown option " << args[0] << '\n';
    } else {
        err << "organizer: takes no arguments, not \"" << args[0] << "\"\n";
    }
    err << "Try 'organizer --help'.\n";
    return exitUsage;
}
