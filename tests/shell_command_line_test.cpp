/*
 * Checks the organizer's command line by passing argument lists to AnswerCommandLine and comparing
 * the status and both output streams, then checks that the usage text is complete and fits the
 * terminal width.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/version.h"

namespace {

// A status of nullopt means that the command line settles nothing and the program should start. A
// number means the run ends there with that exit status.
struct LineCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<int> status;
    std::string out;   // expected at the start of standard output ("" : nothing there)
    std::string err;   // expected within standard error ("" : nothing there)
};

TEST(OrganizerCommandLine, AnswersHelpAndVersionAndRefusesTheRest) {
    const LineCase cases[] = {
        {"no arguments start the program", {}, std::nullopt, "", ""},
        {"help", {"--help"}, 0, "usage: organizer\n", ""},
        {"short help", {"-h"}, 0, "usage: organizer\n", ""},
        {"version", {"--version"}, 0, VersionLine("organizer") + "\n", ""},
        {"unknown option", {"--fast"}, exitUsage, "", "organizer: unknown option --fast\nTry 'organizer --help'.\n"},
        {"a word", {"LEAGUE.DAT"}, exitUsage, "", "takes no arguments, not \"LEAGUE.DAT\""},
        {"help with more", {"--help", "x"}, exitUsage, "", "organizer: --help stands alone, not with \"x\""},
        {"version twice", {"--version", "--version"}, exitUsage, "", "--version stands alone"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh streams for each case, so text from one cannot satisfy or spoil the next.
        std::ostringstream out, err;
        EXPECT_EQ(AnswerCommandLine(c.args, out, err), c.status);
        // An empty text is a prefix of everything, so expecting silence needs its own exact
        // comparison. The same holds for the search in standard error below.
        if (c.out.empty()) {
            EXPECT_EQ(out.str(), "");
        } else {
            EXPECT_TRUE(out.str().starts_with(c.out)) << out.str();
        }
        if (c.err.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        }
    }
}

// The usage is all a user has before the program takes the terminal over.
TEST(OrganizerCommandLine, UsageNamesTheStartFolderAndTheEnvironment) {
    std::string usage = OrganizerUsage();
    for (const char* word : {"CONFIG.HXL", "HXL_DRIVE_A .. HXL_DRIVE_Z", "HXL_PRINTER", "NO_COLOR", "TERM",
                             "xterm-256color", "--version"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    std::istringstream lines(usage);
    // getline drops the line end, so the limit of 80 applies to the visible text alone.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
