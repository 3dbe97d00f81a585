/*
 * Checks that whatever is shown on row 25 leaves room for the Return prompt. The prompt is read
 * once from a real ShowMessage call, and message lengths are added to its length. The texts come
 * from three sources: a fixed list, the functions that build messages from numbers at their
 * extremes, and a regex scan of the program's sources. Refusals to save are measured on the
 * finished row instead, because ChangeSaved builds and shows its text in one call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/schedule_file.h"
#include "data/league_lists.h"
#include "import/import_menu.h"
#include "shell/messages.h"
#include "tests/shell_fixture.h"

namespace fs = std::filesystem;

// ShowMessage puts its message and the Return prompt on row 25. Writing column 80 of the last
// row would scroll a DOS screen, and the clear afterwards leaves columns 79 and 80 as they were,
// so every message with its prompt must end by column 79.

namespace {

constexpr std::size_t lastColumn = 79;

// Row text is padded with blanks to the full width, so the length of a message is known only after
// these are dropped. Blanks at the end of the shown text itself go too.
std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Row 25 as ShowMessage leaves it while it waits for Return.
std::string ShownRow(const std::function<void(ShellFixture&)>& show) {
    ShellFixture f;
    std::string row;
    // The row is copied during the wait because the message is cleared once Return is read. The
    // hook must be set before show runs, and one Return is scripted, so show may wait for one key
    // only.
    f.keys.onWait = [&](const ScreenBuffer& screen) { row = RowText(screen, 25); };
    f.Type(keyReturn);
    show(f);
    return TrimmedRight(row);
}

// Taken from ShowMessage itself, so that a longer prompt is caught too.
const std::string& Prompt() {
    // An empty message leaves the prompt alone on the row. The static keeps the result, so the
    // screen is drawn for it only once.
    static const std::string prompt = ShownRow([](ShellFixture& f) { ShowMessage(f.console, ""); });
    return prompt;
}

// The prompt has 31 characters, which leaves 48 for the message. "*** NOTICE *** No Players For
// Statistics Display" has exactly 48 and ends with its prompt on column 79. Blanks at the end of a
// message count here, since they push the prompt to the right.
void ExpectFits(const std::string& message) {
    EXPECT_LE(message.size() + Prompt().size(), lastColumn) << '"' << message << "\" is " << message.size() << " characters";
}

// Guards the other tests: a prompt read as empty would let messages of up to 79 characters pass.
TEST(MessageWidth, ThePromptIsReadFromTheScreen) { EXPECT_EQ(Prompt(), "...  Press [RETURN] to Continue"); }

// Every fixed text the organizer shows through ShowMessage.
const char* const fixedMessages[] = {
    "*** NOTICE *** No Players For Statistics Display",
    "*** NOTICE *** RECORDS.HXL Missing - Book Empty",
    "*** NOTICE *** RECORDS.HXL Damaged - Book Empty",
    "*** ERROR *** RECORDS.HXL Could Not Be Written",
    "*** ERROR *** Free Team Record Is Still Listed",
    "*** NOTICE *** No More Divisions Can Be Added",
    "*** NOTICE *** Two Divisions Must Be Present",
    "*** NOTICE *** Division Still Contains Teams",
    "*** NOTICE *** Changed Meanwhile - Not Saved",
    "*** ERROR *** Home Team The Same As Visitors",
    "Make sure the ORG/RPTs disk is in drive A: ",
    "*** NOTICE *** You need to Re-Activate Path",
    "*** ERROR *** AUTO.SKD Could Not Be Written",
    "*** ERROR *** AUTO.NMS Could Not Be Written",
    "*** NOTICE *** Team Still Contains Players",
    "*** NOTICE *** No Divisions In This League",
    "*** NOTICE *** No AutoLoad Games Scheduled",
    "*** ERROR *** No More Leagues Can Be Added",
    "Remove data disk and insert ORG/RPTs disk",
    "Remove ORG/RPTs disk and insert data disk",
    "*** NOTICE *** Unfinished Update Put Back",
    "*** NOTICE *** No Division In This League",
    "*** NOTICE *** AUTO.SKD Contains 15 Games",
    "*** ERROR *** Team Is Not In Any Division",
    "Make sure the data disk is in drive A: ",
    "*** NOTICE *** No Teams In This League",
    "*** NOTICE *** Division(s) Not Deleted",
    "*** NOTICE *** Team Data File Is Full",
    "*** ERROR *** No Teams In This League",
    "*** ERROR *** No Free Division Record",
    "*** ERROR *** Maximum players out: 3",
    "*** NOTICE *** No Free Agents Found",
    "*** ERROR *** No Players To Release",
    "*** NOTICE *** No Divisions Exist",
    "*** ERROR *** No Power To Printer",
    "*** ERROR *** File Does Not Exist",
    "*** ERROR *** No Players To Swap",
    "*** NOTICE *** Division Is Full",
    "*** ERROR *** This Team Is Full",
    "*** ERROR *** No Leagues Exist",
    "*** NOTICE *** No Free Agents",
    "*** NOTICE *** League Is Full",
};

TEST(MessageWidth, EveryFixedMessageFits) {
    for (const char* message : fixedMessages) ExpectFits(message);
    for (ListFault fault : {ListFault::badDivisionCount, ListFault::badTeamCount, ListFault::badTeamRecord,
                            ListFault::badDivisionRecord, ListFault::badDivisionTeamCount, ListFault::badPlayerRecord}) {
        ExpectFits(std::string(FaultMessage(fault)));
    }
}

// The longest forms of the messages built from numbers: five-digit game numbers, and the
// schedule's counts and places at their extremes.
TEST(MessageWidth, MessagesBuiltFromNumbersFitAtTheirLongest) {
    for (ExportRead status : {ExportRead::endsInsideGame, ExportRead::textInNumber, ExportRead::numberOutOfRange}) {
        ExpectFits(BrokenGameMessage(status, 99999));
    }
    for (GameRefusal refusal : {GameRefusal::badTeamNumber, GameRefusal::badPlayerNumber, GameRefusal::impossibleFigure,
                                GameRefusal::figureTooLarge}) {
        ExpectFits(RefusalMessage(refusal, 99999));
    }
    std::vector<ScheduleLoad> loads;
    // "*** NOTICE *** AUTO.SKD Game Count 100 Cut To 15" has 48 characters and just fits, as does
    // the notice for -100 cut to 0. In the same wording 9999 would make 49, so such counts have to
    // be shown without their number, as INT_MIN is in the wording test below.
    for (int count : {INT_MIN, -100, -3, 16, 100, 9999, INT_MAX}) {
        ScheduleLoad load;
        load.gameCountRead = count;
        loads.push_back(load);
    }
    for (bool ended : {false, true}) {
        ScheduleLoad load;
        // One line past the last game with item 10, and the last line of names with item 8, give
        // the widest places. Both values of ended are tried because "Cleared" and "Ends At"
        // notices differ in length.
        load.gamesCleared = {maxScheduledGames + 1, 10, ended};
        load.namesCleared = {maxScheduledGames, 8, ended};
        loads.push_back(load);
    }
    for (const ScheduleLoad& load : loads) {
        std::vector<std::string> notices = ScheduleNotices(load);
        // Each of these loads has something to report. Without this check an empty list would pass
        // with nothing measured.
        ASSERT_FALSE(notices.empty());
        for (const std::string& notice : notices) ExpectFits(notice);
    }
}

// A refusal to save names the program that holds the folder, or the file that failed.
TEST(MessageWidth, RefusalsToSaveFitWithLongNames) {
    CommitResult busy{CommitOutcome::busy, "HOOPLEXPLAYGAMES pid 123456 on host", ""};
    CommitResult failed{CommitOutcome::failed, "", "C:\\LONGPATH\\DATA\\ABCDEFGH.EXP"};
    CommitResult meanwhile{CommitOutcome::changedMeanwhile, "TEAM.DAT record 150", ""};
    for (const CommitResult& result : {busy, failed, meanwhile}) {
        std::string row = ShownRow([&](ShellFixture& f) { ChangeSaved(f.console, result); });
        // Must come before the subtraction below: the sizes are unsigned, so a row shorter than
        // the prompt would wrap to a huge position and substr would throw.
        ASSERT_GE(row.size(), Prompt().size()) << row;
        // Finding the prompt at the end of the row shows that it was neither cut off nor pushed to
        // another row by a long name.
        EXPECT_EQ(row.substr(row.size() - Prompt().size()), Prompt()) << row;
        EXPECT_LE(row.size(), lastColumn) << row;
    }
}

// The notices of a damaged schedule as the menu shows them, wording included.
TEST(MessageWidth, ScheduleNoticesNameWhatWasMended) {
    struct Case {
        // An empty count leaves gameCountRead unset, and a place written as {} stands for a file
        // with nothing mended. The three numbers of a place are line, item and whether the file
        // ended there.
        std::optional<int> count;
        ScheduleItemPlace games, names;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {17, {}, {}, {"*** NOTICE *** AUTO.SKD Game Count 17 Cut To 15"}},
        {-3, {}, {}, {"*** NOTICE *** AUTO.SKD Game Count -3 Cut To 0"}},
        {INT_MIN, {}, {}, {"*** NOTICE *** AUTO.SKD Game Count Cut To 0"}},
        {std::nullopt, {3, 2, false}, {}, {"*** NOTICE *** AUTO.SKD Line 3 Item 2 Cleared"}},
        {std::nullopt, {}, {4, 1, true}, {"*** NOTICE *** AUTO.NMS Ends At Line 4 Item 1"}},
        {20, {5, 9, false}, {1, 1, true},
         {"*** NOTICE *** AUTO.SKD Game Count 20 Cut To 15", "*** NOTICE *** AUTO.SKD Line 5 Item 9 Cleared",
          "*** NOTICE *** AUTO.NMS Ends At Line 1 Item 1"}},
        {std::nullopt, {}, {}, {}},
    };
    for (const Case& c : cases) {
        ScheduleLoad load;
        load.gameCountRead = c.count;
        load.gamesCleared = c.games;
        load.namesCleared = c.names;
        // Whole lists are compared, so order counts as well as wording: the game count first, then
        // AUTO.SKD, then AUTO.NMS. A load with no damage must give an empty list.
        EXPECT_EQ(ScheduleNotices(load), c.notices);
    }
}

// The organizer's sources, so that a message added later is held to the same width.
std::vector<std::string> MessageLiteralsInTheSources() {
    // Takes a literal passed directly as the second argument of ShowMessage. A literal with a
    // backslash in it is not matched, and of a text joined from pieces only the first literal is
    // seen, so messages built from numbers need their own test above.
    const std::regex shown(R"re(ShowMessage\(\s*[\w.]+\s*,\s*"([^"\\]*)")re");
    // Takes any literal that starts with the NOTICE or ERROR banner, wherever it stands, which
    // also finds texts kept in constants or returned by functions. A banner passed straight to
    // ShowMessage is found by both patterns, and the duplicate does no harm.
    const std::regex constant(R"re("(\*\*\* (?:NOTICE|ERROR) \*\*\*[^"\\]*)")re");
    std::vector<std::string> found;
    // The folders are listed by hand and read without their subfolders, so a new source folder
    // must be added here. The tests folder is left out, so the list above cannot satisfy the
    // search for known texts.
    for (const char* folder : {"shell", "config", "autoplay", "organize", "records", "reports", "import", "data"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(HXL_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterators point into this string, so it needs a name and must outlive the
            // loops below.
            const std::string source = text.str();
            for (const std::regex* pattern : {&shown, &constant}) {
                for (std::sregex_iterator m(source.begin(), source.end(), *pattern), end; m != end; ++m) {
                    found.push_back((*m)[1].str());
                }
            }
        }
    }
    return found;
}

TEST(MessageWidth, EveryMessageTextInTheSourcesFits) {
    const std::vector<std::string> found = MessageLiteralsInTheSources();
    // Two known texts prove that the scan found something. The second has no banner, so only the
    // ShowMessage pattern can find it.
    EXPECT_NE(std::find(found.begin(), found.end(), "*** ERROR *** No Leagues Exist"), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "Make sure the data disk is in drive A: "), found.end());
    for (const std::string& message : found) ExpectFits(message);
}

}  // namespace
