// LEAGUE.DAT, DIVISON.DAT, TEAM.DAT and PLAYERS.DAT as a damaged disk may leave them: every
// record decodes, and loading the leagues, their divisions, team lists and rosters either
// works or ends the program with a report; nothing reads or writes out of bounds. A league whose
// lists pass the check holds only counts and record numbers the tables can take, and every
// fault the check finds has its message.
#include <algorithm>
#include <cstdint>

#include "data/league_file.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "platform/program_end.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The input cut into the four files: the league slots, the division pool, a few teams, and
// what is left for the players.
constexpr std::size_t leagueBytes = maxLeagues * leagueRecordSize;
constexpr std::size_t divisionBytes = divisionRecordPool * divisionRecordSize;
constexpr std::size_t teamBytes = 8 * teamRecordSize;

std::string Piece(const std::string& all, std::size_t from, std::size_t length) {
    return from < all.size() ? all.substr(from, length) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string all = fuzz::Text(data, size);
    std::string league = Piece(all, 0, leagueBytes);
    std::string division = Piece(all, leagueBytes, divisionBytes);
    std::string team = Piece(all, leagueBytes + divisionBytes, teamBytes);
    std::string player = Piece(all, leagueBytes + divisionBytes + teamBytes, std::string::npos);

    auto bytes = [](const std::string& s) { return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); };
    DecodeLeague(bytes(league));
    DecodeDivision(bytes(division));
    TeamArrays decoded = DecodeTeam(bytes(team));
    DecodePlayer(bytes(player));
    RosterCount(decoded);

    fuzz::Scratch& scratch = fuzz::TheScratch();
    scratch.Write("C/DATA/LEAGUE.DAT", league);
    scratch.Write("C/DATA/DIVISON.DAT", division);
    scratch.Write("C/DATA/TEAM.DAT", team);
    scratch.Write("C/DATA/PLAYERS.DAT", player);
    const std::string path = "C:\\DATA\\";
    try {
        LeagueTables tables;
        LoadLeagues(scratch.files, path, tables);
        for (int current = 1; current <= maxLeagues; ++current) {
            LoadDivisions(scratch.files, path, tables, current);
            LoadTeamCityList(scratch.files, path, tables, current);
            const LeagueRecord& checked = tables.leagueTable[static_cast<std::size_t>(current)];
            const ListFault fault = CheckLeagueLists(checked, tables.divisionTable);
            if (FaultMessage(fault).empty() != (fault == ListFault::none)) std::abort();
            if (fault == ListFault::none) {
                if (DivisionCount(checked) != checked.divisionCount || TeamCount(checked) != checked.teamCount) std::abort();
                for (int k = 1; k <= TeamCount(checked); ++k)
                    if (!IsTeamRecordNo(checked.teamRecord[static_cast<std::size_t>(k)])) std::abort();
            }
        }
        for (int recordNo = 1; recordNo <= 8; ++recordNo) {
            TeamArrays loaded;
            LoadTeam(scratch.files, path, loaded, recordNo);
            RosterTables roster;
            LoadRoster(scratch.files, path, roster, loaded);
        }
    } catch (const ProgramEnd&) {
    }
    return 0;
}
