/*
 * Lists the whole player pool, one line a record, either on the screen or as a print job. Both
 * routes read the records in order through a pool scan, decode each into one reused PlayerRatings
 * and build its text in one reused string. They differ in how they count lines into groups and
 * pages. The scan is closed after the last record, and the printed route also ends its last page
 * and closes the job.
 */
#include "reports/ratings.h"

#include <string>
#include <string_view>

#include "data/player_pool.h"
#include "reports/picture_format.h"
#include "reports/ratings_line.h"
#include "reports/report_output.h"
#include "shell/main_screen.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

constexpr std::string_view ratingsTitle = "PLAYER RATINGS";
constexpr std::string_view ratingsHeading1 = "                   FG   3PT  FT   - REBOUNDS -";
constexpr std::string_view ratingsHeading2 = "NAME          POS  PCT  PCT  PCT  OFF  DEF  TOT  PR  DR  BK STL  FOUL  DURA STA";
constexpr std::size_t ratingsRuleLength = 79;

// The group breaks in the two loops below are written out as line numbers (6 and 11; 11, 21, 31
// and 41), so a change to either count needs a change there too.
constexpr int playersPerScreen = 15;
constexpr int playersPerPage = 50;

void DrawRatingsHeading(Organizer& app) {
    Console& console = app.console;
    ClearScreen(console);
    PrintAt(console, ratingsTitle, 1, 33);
    PrintAt(console, ratingsHeading1, 3, 1);
    PrintAt(console, ratingsHeading2, 4, 1);
    PrintAt(console, std::string(ratingsRuleLength, '-'), 5, 1);
}

// Three groups of five on rows 6 to 10, 12 to 16 and 18 to 22.
void ShowRatingsScreen(Organizer& app) {
    Console& console = app.console;
    DrawRatingsHeading(app);
    int ratingsLine = 1;
    int row = 6;   // the rule fills row 5, so the first player line starts on the next row
    PlayerPoolScan scan = OpenPlayerPoolScan(app.files, DataPath(app), app.setup.playerRecordCount);
    PlayerRatings ratings;
    std::string line;
    for (int r = 1; r <= scan.playerRecordCount; ++r) {
        ReadPoolRatings(scan, r, ratings);
        // The test comes before the line is written, so a new screen starts only when a record is
        // waiting for it: 15 records give one screen and 16 give two.
        if (ratingsLine > playersPerScreen) {
            PressReturnClear(console);
            ratingsLine = 1;
            row = 6;
            DrawRatingsHeading(app);
        }
        if (ratingsLine == 6 || ratingsLine == 11) ++row;   // the empty line before the group
        // AppendRatingsLine adds to the end of the string, so without this the earlier players
        // would stay in front.
        line.clear();
        AppendRatingsLine(line, ratings);
        PrintAt(console, line, row, 1);
        ++row;
        ++ratingsLine;
    }
    // Holds the last screen, full or not, until Return. An empty pool shows the heading alone and
    // waits here as well.
    PressReturnClear(console);
    ClosePlayerPoolScan(scan);
}

void PrintRatingsHeading(PrintJob& job, int ratingsPage) {
    // The feed ends the page before, so page 1 goes without one; the last page gets its feed from
    // PrintRatings.
    if (ratingsPage > 1) FormFeed(job);
    PrintLine(job, "");
    // The title's 14 characters, 50 blanks and the 9 of the page picture make 73, within the
    // normal width of 80.
    PrintLine(job, std::string(ratingsTitle) + std::string(50, ' ') + Picture(ratingsPage, "Page ####"));
    PrintLine(job, "");
    PrintLine(job, "");
    PrintLine(job, ratingsHeading1);
    PrintLine(job, ratingsHeading2);
    PrintLine(job, std::string(ratingsRuleLength, '-'));
}

// Five groups of ten a page, each page under its own heading.
void PrintRatings(Organizer& app) {
    ShowPrintingStatus(app);
    PrintJob job = ArmPrinterErrors(app);
    int ratingsPage = 1;
    // The first heading does not depend on the records, so an empty pool still prints one page.
    PrintRatingsHeading(job, ratingsPage);
    PlayerPoolScan scan = OpenPlayerPoolScan(app.files, DataPath(app), app.setup.playerRecordCount);
    int ratingsLine = 1;
    PlayerRatings ratings;
    std::string line;
    for (int r = 1; r <= scan.playerRecordCount; ++r) {
        ReadPoolRatings(scan, r, ratings);
        if (ratingsLine > playersPerPage) {
            ratingsLine = 1;
            ++ratingsPage;
            PrintRatingsHeading(job, ratingsPage);
        }
        // A full page is 7 heading lines, 50 players and these 4 empty lines, 61 in all.
        if (ratingsLine == 11 || ratingsLine == 21 || ratingsLine == 31 || ratingsLine == 41) PrintLine(job, "");
        line.clear();
        AppendRatingsLine(line, ratings);
        PrintLine(job, line);
        ++ratingsLine;
    }
    ClosePlayerPoolScan(scan);
    // The feed is an output step of the job, so it has to come before the job is closed.
    FormFeed(job);
    DisarmPrinterErrors(job);
}

}  // namespace

void ShowRatings(Organizer& app) {
    if (ChooseDevice(app) == reportScreen) {
        ShowRatingsScreen(app);
        // The main screen comes back here: the menu that started the report redraws nothing.
        PrintLines(app.console, app.setup.openingScreen, 1, 1, 24);
        ShowLeaguePanel(app);
    } else {
        PrintRatings(app);
    }
}
