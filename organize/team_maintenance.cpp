/*
 * Edits the teams of the current league, which are held in several places at once: the team's own
 * record, the league's list of record numbers, one division's list, and a city list that runs
 * parallel to the league's. Creating and deleting touch all of them, moving only the divisions,
 * and renaming only the team record and its city. The record number ties them together, and
 * FindTeamDivision leads from it back to a division and position. Each function makes its refusals
 * first, so a refused edit leaves lists and files as they were.
 */
#include "organize/team_maintenance.h"

#include <algorithm>
#include <string>

#include "data/league_lists.h"
#include "organize/division_maintenance.h"
#include "shell/edit_field.h"
#include "shell/main_screen.h"
#include "shell/messages.h"
#include "shell/pickers.h"
#include "shell/screen_toolkit.h"

namespace {

// The tables are indexed from 1 with int values. The cast does no range check, so an index must
// already be within the table.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

const LeagueRecord& LeagueOf(const Organizer& app) { return app.leagues.leagueTable[At(app.menu.currentLeague)]; }

// The lists as the files gave them are trusted only within the tables' bounds: a count or a
// record number beyond them would make the edits below write outside the lists or past the pool
// of team records. Shows the refusal when the lists cannot be edited safely.
bool RefuseCorruptLists(Organizer& app) {
    ListFault fault = CheckLeagueLists(LeagueOf(app), app.leagues.divisionTable);
    if (fault == ListFault::none) return false;
    ShowMessage(app.console, FaultMessage(fault));
    return true;
}

// A record the pool calls free but some league still lists would end up shared by two teams.
bool IsListedByAnyLeague(const Organizer& app, int record) {
    // All leagues are searched, not just the current one, because they draw on the same pool of
    // team records.
    for (int l = 1; l <= LeagueCount(app.leagues); ++l) {
        const LeagueRecord& league = app.leagues.leagueTable[At(l)];
        for (int k = 1; k <= TeamCount(league); ++k)
            if (league.teamRecord[At(k)] == record) return true;
    }
    return false;
}

// The division menu bar can only give back a division of the league, but a stray answer must
// still not index past the table.
int PickLeagueDivision(Organizer& app) {
    // The inner max keeps the upper limit at 1 or more, since std::clamp is undefined when the
    // upper limit is below the lower. With 3 divisions an answer of 5 becomes 3 and 0 becomes 1.
    return std::clamp(PickDivision(app), 1, std::max(DivisionCount(LeagueOf(app)), 1));
}

// Positions p + 1 to 12 move up one, and position 12 is emptied.
void RemoveFromDivision(DivisionRecord& division, int p) {
    // The position must be one that FindTeamDivision returned, between 1 and the team count.
    division.teamCount -= 1;
    for (int k = p; k < maxTeamsPerDivision; ++k) division.teamRecord[At(k)] = division.teamRecord[At(k + 1)];
    division.teamRecord[At(maxTeamsPerDivision)] = 0;
}

// Callers check for room first, as nothing here does: with 4 teams the record goes to position 5,
// but with 12 it would go past the last position.
void AppendToDivision(DivisionRecord& division, int record) {
    division.teamCount += 1;
    division.teamRecord[At(division.teamCount)] = record;
}

// The checks that Delete and Rename share, and the corrupt-list refusal after them.
bool LeagueHasTeamsToEdit(Organizer& app) {
    const LeagueRecord& league = LeagueOf(app);
    if (league.divisionCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Divisions In This League");
        return false;
    }
    if (league.teamCount <= 0) {
        ShowMessage(app.console, "*** ERROR *** No Teams In This League");
        return false;
    }
    return !RefuseCorruptLists(app);
}

// Shared by MoveTeam and DeleteTeam, which both need the team's division before they change
// anything.
constexpr std::string_view teamNotInDivision = "*** ERROR *** Team Is Not In Any Division";

}  // namespace

// Prints all three labels first, then takes the fields in turn, with brackets standing only around
// the one being typed. The names go into app.team alone; saving them and updating the city list is
// left to the caller.
void EnterTeamNames(Organizer& app) {
    // The columns of the two brackets enclose exactly the field's length: 12 and 25 leave columns
    // 13 to 24 for 12 characters, and 45 and 49 leave three.
    struct NameField {
        int text;
        int length;
        int open;
        int close;
    };
    static constexpr NameField fields[] = {
        {teamText::cityName, 12, 12, 25}, {teamText::cityAbbreviation, 3, 45, 49}, {teamText::nickname, 12, 66, 79}};
    Console& console = app.console;
    PromptOnRow25(console, "City Name: ");
    PrintAt(console, "City Abbrevation: ", 25, 27);
    PrintAt(console, "Team Nickname: ", 25, 51);
    for (const NameField& field : fields) {
        PrintAt(console, "[", 25, field.open);
        PrintAt(console, "]", 25, field.close);
        app.team.teamText[At(field.text)] = EditField(console, FieldMode::textAndDigits, field.length, 25, field.open + 1);
        PrintAt(console, " ", 25, field.open);
        PrintAt(console, " ", 25, field.close);
    }
}

// Returns the first place that lists the record. Divisions count from 1, so the default result
// with division 0 can serve as "not found".
TeamPlace FindTeamDivision(const Organizer& app, int record) {
    const LeagueRecord& league = app.leagues.leagueTable[At(app.menu.currentLeague)];
    for (int d = 1; d <= DivisionCount(league); ++d) {
        const DivisionRecord& division = app.leagues.divisionTable[At(d)];
        // Entries past the division's count are stale: a team found only there is not in it.
        for (int p = 1; p <= TeamCount(division); ++p)
            if (division.teamRecord[At(p)] == record) return {d, p};
    }
    return {};
}

void CreateTeam(Organizer& app) {
    Console& console = app.console;
    LeagueRecord& league = CurrentLeague(app);
    if (league.divisionCount <= 0) {
        ShowMessage(console, "*** NOTICE *** No Divisions In This League");
        return;
    }
    // Checked before any division is picked or counted, because the steps below index the tables
    // by these counts.
    if (RefuseCorruptLists(app)) return;
    FreeTeamResult free = FindFreeTeamRecord(app.files, DataPath(app));
    if (!free.freeTeamFound) {
        ShowMessage(console, "*** NOTICE *** Team Data File Is Full");
        return;
    }
    const int record = free.freeTeamRecord;
    if (IsListedByAnyLeague(app, record)) {
        ShowMessage(console, "*** ERROR *** Free Team Record Is Still Listed");
        return;
    }
    // A reused record keeps what it held; a deleted or never-used one holds zeros.
    LoadTeam(app.files, DataPath(app), app.team, record);
    DivisionRecord& division = app.leagues.divisionTable[At(PickLeagueDivision(app))];
    // Both limits are tested before either count goes up, so a full league cannot leave the team
    // added to a division only.
    if (division.teamCount >= maxTeamsPerDivision) {
        ShowMessage(console, "*** NOTICE *** Division Is Full");
        return;
    }
    if (league.teamCount >= maxTeamsPerLeague) {
        ShowMessage(console, "*** NOTICE *** League Is Full");
        return;
    }
    // The new team goes last in the league's list, and its city is stored below under the same
    // position, which keeps the two lists parallel.
    league.teamCount += 1;
    league.teamRecord[At(league.teamCount)] = record;
    AppendToDivision(division, record);
    EnterTeamNames(app);
    app.leagues.teamCityList[At(league.teamCount)] = app.team.teamText[teamText::cityName];
    app.team.teamValues[teamValue::inUse] = 1.0f;
    app.team.teamValues[teamValue::value8] = 600.0f;
    app.team.teamValues[teamValue::value9] = 400.0f;
    // The team record is saved before the division and league lists that refer to it.
    SaveTeam(app.files, DataPath(app), app.team, record);
    SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
    SaveLeagues(app.files, DataPath(app), app.leagues);
}

// The team keeps its record number and its place in the league's list, so only the divisions are
// saved.
void MoveTeam(Organizer& app) {
    Console& console = app.console;
    const LeagueRecord& league = LeagueOf(app);
    if (league.divisionCount < 2) {
        ShowMessage(console, "*** NOTICE *** Two Divisions Must Be Present");
        return;
    }
    if (league.teamCount <= 0) {
        ShowMessage(console, "*** ERROR *** No Teams In This League");
        return;
    }
    if (RefuseCorruptLists(app)) return;
    PromptOnRow25(app.console, "Select a team to move");
    // The pick is a position in the league's list; the record number is what finds the team in its
    // division, where its position may differ.
    const int record = league.teamRecord[At(PickTeam(app))];
    const TeamPlace from = FindTeamDivision(app, record);
    if (from.division == 0) {
        ShowMessage(console, teamNotInDivision);
        return;
    }
    DivisionRecord& oldDivision = app.leagues.divisionTable[At(from.division)];
    PromptOnRow25(app.console, "Team currently in:  " + oldDivision.divisionName);
    PrintAt(console, "...Select New Division", 25, 33);
    // Waits so that the current division can be read before the division menu is answered.
    PressReturnCorner(console);
    DivisionRecord& newDivision = app.leagues.divisionTable[At(PickLeagueDivision(app))];
    // Counted before the team leaves: a full division stays refused even when it is the team's own.
    if (newDivision.teamCount >= maxTeamsPerDivision) {
        ShowMessage(console, "*** NOTICE *** Division Is Full");
        return;
    }
    // Both references may name the same division. The team then moves to its end: records 5, 8, 9
    // become 8, 9, 5 when 5 is moved.
    RemoveFromDivision(oldDivision, from.position);
    AppendToDivision(newDivision, record);
    SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
}

void DeleteTeam(Organizer& app) {
    Console& console = app.console;
    if (!LeagueHasTeamsToEdit(app)) return;
    LeagueRecord& league = CurrentLeague(app);
    PromptOnRow25(app.console, "Select a team to delete");
    const int picked = PickTeam(app);
    const int record = league.teamRecord[At(picked)];
    LoadTeam(app.files, DataPath(app), app.team, record);
    // Looking at slot 1 is enough, because ReleasePlayer closes gaps and so keeps the filled slots
    // in front.
    if (app.team.teamValues[At(teamValue::rosterBase + 1)] != 0.0f) {
        ShowMessage(console, "*** NOTICE *** Team Still Contains Players");
        return;
    }
    // Looked up before the record is cleared, so that a team without a division is refused with
    // its data intact.
    const TeamPlace place = FindTeamDivision(app, record);
    if (place.division == 0) {
        ShowMessage(console, teamNotInDivision);
        return;
    }
    ClearTeamForDelete(app.team);
    SaveTeam(app.files, DataPath(app), app.team, record);

    RemoveFromDivision(app.leagues.divisionTable[At(place.division)], place.position);
    SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);

    league.teamCount -= 1;
    // Later teams move up one place: deleting position 2 of 4 brings 3 to 2 and 4 to 3. The last
    // entry has no successor and is set to 0.
    for (int k = picked; k < maxTeamsPerLeague; ++k) league.teamRecord[At(k)] = league.teamRecord[At(k + 1)];
    league.teamRecord[At(maxTeamsPerLeague)] = 0;
    SaveLeagues(app.files, DataPath(app), app.leagues);

    auto& cities = app.leagues.teamCityList;
    // The city names shift exactly as the record numbers did, so position k still means the same
    // team in both lists.
    for (int k = picked; k < maxTeamsPerLeague; ++k) cities[At(k)] = cities[At(k + 1)];
    cities[At(maxTeamsPerLeague)].clear();
}

void RenameTeam(Organizer& app) {
    Console& console = app.console;
    if (!LeagueHasTeamsToEdit(app)) return;
    const LeagueRecord& league = LeagueOf(app);
    PromptOnRow25(app.console, "Select a team to rename");
    const int picked = PickTeam(app);
    const int record = league.teamRecord[At(picked)];
    // The whole record is loaded first, so saving it after the entry keeps everything but the
    // three names.
    LoadTeam(app.files, DataPath(app), app.team, record);
    const auto& text = app.team.teamText;
    PromptOnRow25(app.console, "Previous Team Name: ");
    // At full length the city and abbreviation take 12 + 2 + 3 + 1 = 18 columns, 22 to 39, and so
    // end before the nickname at 42.
    PrintAt(console, text[teamText::cityName] + " [" + text[teamText::cityAbbreviation] + "]", 25, 22);
    PrintAt(console, text[teamText::nickname], 25, 42);
    PressReturnCorner(console);
    EnterTeamNames(app);
    // The lists hold record numbers, which a new name does not alter, so the divisions and leagues
    // need no saving.
    app.leagues.teamCityList[At(picked)] = app.team.teamText[teamText::cityName];
    SaveTeam(app.files, DataPath(app), app.team, record);
}
