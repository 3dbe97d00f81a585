/*
 * Loads everything the pages show into one SiteData. ReadSiteData goes through the parameter file,
 * leagues, teams, record book, archived games, players, schedule and past seasons in that order,
 * because later steps rely on earlier ones: players are picked from rosters and games, and
 * ReadPastSeason compares with the players picked. Broken league structure ends the read with an
 * error, while a damaged archive, a schedule problem or a bad season note adds a warning and the
 * rest goes on. SlotPlayerRecord, SiteTeam and SitePlayer are the lookups shared with the page
 * code.
 */
#include "leaguesite/site_league.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "data/codec.h"
#include "data/league_file.h"
#include "data/league_lists.h"

namespace {

// The start of an error text, such as "TEAM.DAT record 7: ".
std::string At(std::string_view file, long record) { return std::string(file) + " record " + std::to_string(record) + ": "; }

bool SameName(const PlayerArrays& a, const PlayerArrays& b) {
    return a.text[playerText::firstName] == b.text[playerText::firstName] &&
           a.text[playerText::lastName] == b.text[playerText::lastName];
}

// The league's divisions and teams as the past season left them, and the site's players on their
// rosters. A season whose files are not there, or do not hold the league, gives none.
void ReadPastSeason(const DataSource& season, int league, const SiteData& data, SitePastSeason& past) {
    FileBytes leagues = ReadWholeFile(season, "LEAGUE.DAT");
    if (!leagues.found) return;
    const LeagueRecord record = DecodeLeague(RecordOf(leagues, league, leagueRecordSize));
    // The count drives the team loop below, so a record whose count does not hold up gives up the
    // whole season's lists rather than index by it.
    if (TeamCount(record) != record.teamCount) return;
    FileBytes divisions = ReadWholeFile(season, "DIVISON.DAT");
    // A bad division count loses the divisions alone; the teams and players are still read.
    if (DivisionCountFits(record))
        for (int d = 1; d <= record.divisionCount; ++d) {
            const int n = record.divisionRecord[static_cast<std::size_t>(d)];
            if (!IsDivisionRecordNo(n)) continue;
            SiteDivision division{n, DecodeDivision(RecordOf(divisions, n, divisionRecordSize))};
            if (TeamCount(division.division) == division.division.teamCount) past.divisions.push_back(std::move(division));
        }
    FileBytes teams = ReadWholeFile(season, "TEAM.DAT");
    FileBytes players = ReadWholeFile(season, "PLAYERS.DAT");
    for (int k = 1; k <= record.teamCount; ++k) {
        const int t = record.teamRecord[static_cast<std::size_t>(k)];
        if (!IsTeamRecordNo(t)) continue;
        // emplace keeps the entry already there when a team is listed twice, and the reference is
        // to the stored copy in either case.
        const TeamArrays& team = past.teams.emplace(t, DecodeTeam(RecordOf(teams, t, teamRecordSize))).first->second;
        for (int s = 1; s <= rosterSlots; ++s) {
            const long p = SlotPlayerRecord(team, s);
            const PlayerArrays* now = SitePlayer(data, p);
            // Takes only players the site already holds, so data.players must be filled before
            // this runs. A player found on two rosters stays with the team read first.
            if (now == nullptr || past.players.count(p)) continue;
            PlayerArrays then = DecodePlayer(RecordOf(players, p, playerRecordSize));
            // The record number alone does not show that it is the same man, since the slot may
            // have held another player in that season; without this test his figures would enter
            // the wrong career.
            if (!SameName(then, *now)) continue;
            // The city is stored with the player because it is the one he played for then, which
            // may differ from today's.
            past.players.emplace(p, SitePastPlayer{t, team.teamText[teamText::cityName], std::move(then)});
        }
    }
}

}  // namespace

// Slots count from 1 to rosterSlots, and rosterBase is the position just before the first. Callers
// take a result of 0 as an empty slot.
long SlotPlayerRecord(const TeamArrays& team, int slot) {
    return ListedRecordNo(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
}

// Records count from 1 and the vector from 0, so record 1 is element 0. A number outside the pool
// gives null, and the pointer lasts only as long as data.teams is left unchanged.
const TeamArrays* SiteTeam(const SiteData& data, long teamRecord) {
    if (!IsTeamRecordNo(teamRecord) || static_cast<std::size_t>(teamRecord) > data.teams.size()) return nullptr;
    return &data.teams[static_cast<std::size_t>(teamRecord - 1)];
}

// Null for a player the pages do not name, even if PLAYERS.DAT has his record, since just the
// named ones are kept.
const PlayerArrays* SitePlayer(const SiteData& data, long playerRecord) {
    auto found = data.players.find(playerRecord);
    return found == data.players.end() ? nullptr : &found->second;
}


// The result holds either the data with an empty error or no data and the reason.
SiteRead ReadSiteData(const SiteSource& source) {
    SiteData data;
    std::optional<std::vector<TextItem>> param = ReadTextItems(source.files, source.dataPath + "PARAM.HXL");
    if (!param) return {std::nullopt, "PARAM.HXL: not found (not a data path)"};
    // The player count is the first item. An empty file gives no count and is refused by the same
    // test as text that is not a number.
    std::optional<int> playerCount = param->empty() ? std::nullopt : ParseIntegerItem(param->front().text);
    if (!playerCount || *playerCount < 0 || *playerCount > largestListedRecordNo)
        return {std::nullopt, "PARAM.HXL: the player count is not a number from 0 to " + std::to_string(largestListedRecordNo)};

    FileBytes leagues = ReadWholeFile(source, "LEAGUE.DAT");
    if (!leagues.found) return {std::nullopt, "LEAGUE.DAT: not found"};
    FileBytes divisions = ReadWholeFile(source, "DIVISON.DAT");
    FileBytes teams = ReadWholeFile(source, "TEAM.DAT");
    data.playerCount = *playerCount;

    data.teams.reserve(teamRecordPool);
    // The whole pool is decoded, teams without a league included, so that a record number can be
    // turned straight into an index.
    for (long r = 1; r <= teamRecordPool; ++r) data.teams.push_back(DecodeTeam(RecordOf(teams, r, teamRecordSize)));
    // Runs parallel to data.teams; 0 marks a team no league lists.
    data.teamLeague.assign(teamRecordPool, 0);

    for (int r = 1; r <= maxLeagues; ++r) {
        std::vector<std::uint8_t> b = RecordOf(leagues, r, leagueRecordSize);
        // Empty slots, and records of nothing but zeros, hold no league (as the organizer loads them).
        if (b[0] == '#' || std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; })) continue;
        SiteLeague league{r, DecodeLeague(b), {}};
        // Both counts are checked before the loops below use them as bounds for the record lists,
        // which start at index 1.
        if (!DivisionCountFits(league.league) || TeamCount(league.league) != league.league.teamCount)
            return {std::nullopt, At("LEAGUE.DAT", r) + "its counts are outside a league's limits"};
        for (int k = 1; k <= league.league.teamCount; ++k) {
            int t = league.league.teamRecord[static_cast<std::size_t>(k)];
            if (!IsTeamRecordNo(t)) return {std::nullopt, At("LEAGUE.DAT", r) + "team " + std::to_string(t) + " is outside the pool"};
            data.teamLeague[static_cast<std::size_t>(t - 1)] = r;
        }
        for (int d = 1; d <= league.league.divisionCount; ++d) {
            int n = league.league.divisionRecord[static_cast<std::size_t>(d)];
            if (!IsDivisionRecordNo(n))
                return {std::nullopt, At("LEAGUE.DAT", r) + "division " + std::to_string(n) + " is outside the pool"};
            SiteDivision division{n, DecodeDivision(RecordOf(divisions, n, divisionRecordSize))};
            if (TeamCount(division.division) != division.division.teamCount)
                return {std::nullopt, At("DIVISON.DAT", n) + "its team count is outside a division's limits"};
            // A division's teams are checked here so that code following these lists later meets
            // only numbers within the pool.
            for (int s = 1; s <= division.division.teamCount; ++s)
                if (!IsTeamRecordNo(division.division.teamRecord[static_cast<std::size_t>(s)]))
                    return {std::nullopt, At("DIVISON.DAT", n) + "a team is outside the pool"};
            league.divisions.push_back(std::move(division));
        }
        data.leagues.push_back(std::move(league));
    }
    for (std::size_t t = 0; t < data.teams.size(); ++t) {
        // Rosters of teams outside the leagues are not checked, so stale numbers there do not
        // refuse the data path.
        if (data.teamLeague[t] == 0) continue;
        for (int s = 1; s <= rosterSlots; ++s) {
            long p = SlotPlayerRecord(data.teams[t], s);
            if (p != 0 && !IsPlayerRecordNo(p, *playerCount))
                return {std::nullopt, At("TEAM.DAT", static_cast<long>(t + 1)) + "roster slot " + std::to_string(s) +
                                          " names player " + std::to_string(p) + ", outside PARAM.HXL's count"};
        }
    }

    RecordBookLoad book = ReadRecordBook(source.files, source.dataPath, data.recordBook);
    if (book == RecordBookLoad::malformed) return {std::nullopt, "RECORDS.HXL: not a record book the game module writes"};
    // A book that is absent is no error; the flag tells the pages whether there is one.
    data.recordBookFound = book == RecordBookLoad::loaded;

    // Starts at 0, unlike the league loops, so one more archive than there are leagues is tried.
    for (int league = 0; league <= maxLeagues; ++league) {
        const std::string dosName = ArchiveFileName(source.dataPath, league);
        ArchiveScan scan = ReadGameArchive(source.files, dosName, [&](const ArchivedGame& archived) {
            data.games.push_back({league, archived});
        });
        // Games handed over before the damage was met stay in data.games; the warning is added
        // beside them.
        if (scan.state == ArchiveState::damaged) data.warnings.push_back(DamageText(dosName, scan));
    }

    // The players the pages name, decoded from the file's bytes one by one.
    {
        // The block lets go of the file's bytes as soon as the wanted players are decoded.
        FileBytes players = ReadWholeFile(source, "PLAYERS.DAT");
        auto keep = [&](long p) {
            // The range test drops empty slots, which are 0, and players of archived games beyond
            // the present count. The lookup saves decoding a player again for each game he appears
            // in.
            if (p >= 1 && p <= data.playerCount && !data.players.count(p))
                data.players.emplace(p, DecodePlayer(RecordOf(players, p, playerRecordSize)));
        };
        for (std::size_t t = 0; t < data.teams.size(); ++t)
            if (data.teamLeague[t] != 0)
                for (int s = 1; s <= rosterSlots; ++s) keep(SlotPlayerRecord(data.teams[t], s));
        // Players who have left the rosters are still named in archived games, so these rows are
        // searched too, which is why the archives are read first.
        for (const SiteGame& g : data.games)
            for (const PlayerGameRows* rows : {&g.archived.game.visitorPlayerRows, &g.archived.game.homePlayerRows})
                for (int r = 1; r <= playerRowsPerTeam; ++r) keep(ListedRecordNo((*rows)[static_cast<std::size_t>(r)][playerLine::playerRecord]));
    }

    {
        // LoadSchedule only reads: a data path without the files stays without them.
        AutoPlaySchedule schedule;
        ScheduleLoad load = LoadSchedule(source.files, source.dataPath, schedule);
        if (!load.problem.empty()) data.warnings.push_back(load.problem);
        // A schedule without games is not stored, so pages need not tell an empty one from none.
        if (schedule.scheduledGameCount > 0) data.schedule = std::move(schedule);
    }

    for (int league = 1; league <= maxLeagues; ++league) {
        for (int season : ArchivedSeasons(source.files, source.dataPath, league)) {
            const std::string notePath = SeasonDataPath(source.dataPath, league, season) + std::string(seasonNoteName);
            std::optional<std::vector<TextItem>> items = ReadTextItems(source.files, notePath);
            SitePastSeason past;
            std::string problem;
            // The test for items comes first because ParseSeasonNote must not be given a file that
            // was not found.
            if (!items || !ParseSeasonNote(*items, past.note, problem)) {
                data.warnings.push_back(notePath + ": " + (items ? problem : std::string("not found")) +
                                        "; the season is left out");
                continue;
            }
            // A season whose league files cannot be used is still added, with its note and empty
            // lists.
            ReadPastSeason(DataSource{source.files, SeasonDataPath(source.dataPath, league, season)}, league, data, past);
            data.pastSeasons.push_back(std::move(past));
        }
    }
    return {std::move(data), ""};
}
