/*
 * Turns entries of the record book into the texts that the screen and the printer show, and lays
 * out which entries share a page. An entry number selects the title, the kind and the figures
 * alike, so the tables and number lists here must keep the numbering of the book. The kind decides
 * the number picture and the spacing, and with the entry number it decides whether a value counts
 * as a record at all. Nothing here changes the book.
 */
#include "records/record_book_lines.h"

#include "reports/picture_format.h"

namespace {

// Indexed by entry number, with an empty text at 0 because entries start at 1. The position is the
// only link between a title and its record, so a title moved here would stand over another
// record's figures.
constexpr std::array<std::string_view, individualRecordCount + 1> individualTitles{
    "",
    "Most Minutes, Game",
    "Most Field Goals Made, Game",
    "Most Field Goals Attempted, Game",
    "Field Goal Percentage, Game (Minimum: 10 Shots Made)",
    "Most Three Point Field Goals Made, Game",
    "Most Three Point Field Goals Attempted, Game",
    "Three Point Field Goal Percentage, Game (Minimum: 3 Shots Made)",
    "Most Free Throws Made, Game",
    "Most Free Throws Attempted, Game",
    "Free Throw Percentage, Game (Minimum: 10 Shots Made)",
    "Most Offensive Rebounds, Game",
    "Most Defensive Rebounds, Game",
    "Most Total Rebounds, Game",
    "Most Assists, Game",
    "Most Personal Fouls, Game",
    "Most Steals, Game",
    "Most Turnovers, Game",
    "Most Blocked Shots, Game",
    "Most Points, Game",
    "Most Points, Quarter",
    "Most Assists, Quarter",
    "Most Rebounds, Quarter",
};

// Entries 1 to 21 are highest values and 22 to 42 are fewest-allowed ones. The empty texts at 38
// and 40 must stay, or the titles after them would slip to the wrong entries.
constexpr std::array<std::string_view, teamRecordCount + 1> teamTitles{
    "",
    "Most Field Goals Made, Game",
    "Most Field Goals Attempted, Game",
    "Field Goal Percentage, Game",
    "Most Three Point Field Goals Made, Game",
    "Most Three Point Field Goals Attempted, Game",
    "Three Point Field Goal Percentage, Game",
    "Most Free Throws Made, Game",
    "Most Free Throws Attempted, Game",
    "Free Throw Percentage, Game",
    "Most Offensive Rebounds, Game",
    "Most Defensive Rebounds, Game",
    "Most Total Rebounds, Game",
    "Most Assists, Game",
    "Most Personal Fouls, Game",
    "Most Steals, Game",
    "Most Turnovers, Game",
    "Most Blocked Shots, Game",
    "Most Points, Game",
    "Offense, Most Points, Quarter",
    "Offense, Most Assists, Quarter",
    "Offense, Most Rebounds, Quarter",
    "Defense, Fewest Points Allowed, Quarter (Overtime Excluded)",
    "Defense, Fewest Assists Allowed, Quarter (Overtime Excluded)",
    "Defense, Fewest Rebounds Allowed, Quarter (Overtime Excluded)",
    "Defense, Fewest Field Goals Allowed, Game",
    "Defense, Fewest Field Goals Attempts Allowed, Game",
    "Defense, Lowest Opponent's Field Goal Percentage, Game",
    "Defense, Fewest Three Point Field Goals Allowed, Game",
    "Defense, Fewest Three Point Field Goals Attempts Allowed, Game",
    "Defense, Lowest Opponent's Three Point Field Goal Percentage, Game",
    "Defense, Fewest Free Throws Allowed, Game",
    "Defense, Fewest Free Throws Attempts Allowed, Game",
    "Defense, Lowest Opponent's Free Throw Percentage, Game",
    "Defense, Fewest Offensive Rebounds Allowed, Game",
    "Defense, Fewest Defensive Rebounds Allowed, Game",
    "Defense, Fewest Total Rebounds Allowed, Game",
    "Defense, Fewest Assists Allowed, Game",
    "",   // 38: the personal-fouls position, kept but never shown
    "Defense, Fewest Steals Allowed, Game",
    "",   // 40: the turnovers position, kept but never shown
    "Defense, Fewest Blocked Shots Allowed, Game",
    "Defense, Fewest Points Allowed, Game",
};

bool IsPercentage(RecordKind kind) {
    return kind == RecordKind::individualPercentage || kind == RecordKind::teamPercentage;
}

// The figures of one entry, whichever table it is in.
struct EntryFigures {
    float value = 0;
    float count = 0;
    std::string shortHolder;   // the text shown after the count when several share the record
    std::string holders;       // the texts shown for one holder
};

// Brings both tables to one form so the callers need not tell them apart. The entry number is used
// as an index without a check, so it must be 1 to 22 for an individual and 1 to 42 for a team.
EntryFigures FiguresOf(const RecordBook& book, RecordRef ref) {
    if (!ref.team) {
        const IndividualRecordEntry& e = book.individualRecords[static_cast<std::size_t>(ref.entry)];
        return {e.recordValue, e.holderCount, e.holderText1, e.holderText1 + " " + e.holderText2 + "   " + e.holderText3};
    }
    const TeamRecordEntry& e = book.teamRecords[static_cast<std::size_t>(ref.entry)];
    // Team entries show their second text first, and it is also the one shown beside a shared
    // count; individual entries lead with the first text.
    return {e.recordValue, e.holderCount, e.holderText2, e.holderText2 + "   " + e.holderText1};
}

// An empty highest-value entry holds 0; an empty fewest-allowed team entry holds its sentinel,
// and there 0 is a real record.
bool HoldsNoValue(RecordKind kind, int entry, float value) {
    switch (kind) {
        case RecordKind::individualCount:
        case RecordKind::individualPercentage: return value == 0;
        // The entry number matters only for 0: entry 5 with 0 is empty, entry 25 with 0 is a
        // record. The sentinel means empty for any entry.
        case RecordKind::teamCount: return (entry <= 21 && value == 0) || value == fewestCountSentinel;
        case RecordKind::teamPercentage: return (entry <= 21 && value == 0) || value == fewestPctSentinel;
    }
    return false;
}

// The picture is five characters wide for a percentage and three for a count; the holder columns
// below depend on these widths.
std::string_view ValuePicture(RecordKind kind) { return IsPercentage(kind) ? "#.###" : "###"; }

// Entries as {entry, title row}.
RecordPage ScreenPage(std::string_view heading, bool team, std::vector<std::array<int, 2>> entries) {
    RecordPage page{heading, {}};
    for (auto [entry, row] : entries) page.entries.push_back({{team, entry}, row});
    return page;
}

RecordPage PrintedPage(std::string_view heading, bool team, std::vector<int> entries) {
    RecordPage page{heading, {}};
    // Printed pages run from top to bottom line by line, so the title row is left at 0.
    for (int entry : entries) page.entries.push_back({{team, entry}, 0});
    return page;
}

}  // namespace

// The view points into the constant tables, so it stays valid for the whole run.
std::string_view RecordTitle(RecordRef ref) {
    return ref.team ? teamTitles[static_cast<std::size_t>(ref.entry)]
                    : individualTitles[static_cast<std::size_t>(ref.entry)];
}

RecordKind KindOfRecord(RecordRef ref) {
    if (!ref.team) {
        bool pct = ref.entry == 4 || ref.entry == 7 || ref.entry == 10;
        return pct ? RecordKind::individualPercentage : RecordKind::individualCount;
    }
    // The first three are the team's own percentages, the last three the opponents' lowest. The
    // last three must match the entries that ResetRecordBook gives the sentinel 2, or an empty one
    // would be shown as a record.
    bool pct = ref.entry == 3 || ref.entry == 6 || ref.entry == 9 || ref.entry == 27 || ref.entry == 30 || ref.entry == 33;
    return pct ? RecordKind::teamPercentage : RecordKind::teamCount;
}

bool HoldsNoRecord(const RecordBook& book, RecordRef ref) {
    return HoldsNoValue(KindOfRecord(ref), ref.entry, FiguresOf(book, ref).value);
}

RecordValueLine ScreenRecordLine(const RecordBook& book, RecordRef ref) {
    RecordKind kind = KindOfRecord(ref);
    EntryFigures f = FiguresOf(book, ref);
    RecordValueLine line;
    if (HoldsNoValue(kind, ref.entry, f.value)) {
        // The other fields stay at their defaults, so a caller has to look at this flag first.
        line.none = true;
        return line;
    }
    line.value = Picture(f.value, ValuePicture(kind));
    // Both columns leave two blanks after the value: a percentage fills columns 1 to 5 and its
    // holder starts at 8, a count fills 1 to 3 and its holder starts at 6.
    line.holderColumn = IsPercentage(kind) ? 8 : 6;
    // A shared record shows the number of holders and one short text; otherwise the full holder
    // texts are shown.
    line.holder = f.count > 1 ? Picture(f.count, "#####") + f.shortHolder : f.holders;
    return line;
}

std::string PrintedRecordLine(const RecordBook& book, RecordRef ref) {
    RecordKind kind = KindOfRecord(ref);
    EntryFigures f = FiguresOf(book, ref);
    if (HoldsNoValue(kind, ref.entry, f.value)) return "   None";
    std::string line = Picture(f.value, ValuePicture(kind));
    if (f.count > 1) {
        // The blanks inside the picture set the gap on paper, seven after a percentage and five
        // after a count, and the five-place number follows them.
        line += Picture(f.count, IsPercentage(kind) ? "       #####" : "     #####") + f.shortHolder;
    } else {
        // Paper leaves a wider gap than the screen: 8 or 6 blanks after the value instead of two.
        line += std::string(IsPercentage(kind) ? 8 : 6, ' ') + f.holders;
    }
    return line;
}

// Each entry takes a title row, the value row below it and an empty row, hence the steps of three.
// A page with a heading starts its titles at row 3, the others at row 2. The lowest title stands
// at row 21, with its value on 22. Team entries 38 and 40 are left out, and the quarter records 19
// to 24 come last.
std::vector<RecordPage> RecordScreenPages() {
    return {
        ScreenPage("INDIVIDUAL RECORDS", false, {{1, 3}, {2, 6}, {3, 9}, {4, 12}, {5, 15}, {6, 18}, {7, 21}}),
        ScreenPage("", false, {{8, 2}, {9, 5}, {10, 8}, {11, 11}, {12, 14}, {13, 17}, {14, 20}}),
        ScreenPage("", false, {{15, 2}, {16, 5}, {17, 8}, {18, 11}, {19, 14}}),
        ScreenPage("", false, {{20, 2}, {21, 5}, {22, 8}}),
        ScreenPage("TEAM RECORDS", true, {{1, 3}, {2, 6}, {3, 9}, {4, 12}, {5, 15}, {6, 18}}),
        ScreenPage("", true, {{7, 2}, {8, 5}, {9, 8}, {10, 11}, {11, 14}, {12, 17}, {13, 20}}),
        ScreenPage("", true, {{14, 2}, {15, 5}, {16, 8}, {17, 11}, {18, 14}}),
        ScreenPage("", true, {{25, 2}, {26, 5}, {27, 8}, {28, 11}, {29, 14}, {30, 17}}),
        ScreenPage("", true, {{31, 2}, {32, 5}, {33, 8}, {34, 11}, {35, 14}, {36, 17}, {37, 20}}),
        ScreenPage("", true, {{39, 2}, {41, 5}, {42, 8}}),
        ScreenPage("", true, {{19, 2}, {20, 5}, {21, 8}, {22, 11}, {23, 14}, {24, 17}}),
    };
}

// Team entries keep the order of the screen pages, again without 38 and 40. A page holds at most
// 15 entries: at three lines each, and four for the heading, that makes 49 lines.
std::vector<RecordPage> RecordPrintedPages() {
    return {
        PrintedPage("INDIVIDUAL RECORDS", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
        PrintedPage("INDIVIDUAL RECORDS (continued)", false, {16, 17, 18, 19, 20, 21, 22}),
        PrintedPage("TEAM RECORDS", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
        PrintedPage("TEAM RECORDS (continued)", true, {16, 17, 18, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}),
        PrintedPage("TEAM RECORDS (continued)", true, {37, 39, 41, 42, 19, 20, 21, 22, 23, 24}),
    };
}
