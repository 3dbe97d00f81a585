#pragma once
// A season's game archive for the benchmarks: 1,230 games among 30 teams of 12 players, each
// team at home 41 times and on the road 41 times, numbered 1 to 1,230 as an import of
// SEASON.EXP archives them. Ten players of a side take part, the two others sit out, now and
// then injured; the percentages are real quotients, so the archive holds decimals as a played
// season's does, and each team line is the sum of its player lines.
#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "bench/full_league.h"
#include "import/game_archive.h"

namespace bench {

inline float Pct(int made, int attempted) {
    return attempted > 0 ? static_cast<float>(made) / static_cast<float>(attempted) : 0.0f;
}

struct SeasonMaker {
    std::mt19937 random{20240611};

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void Side(int team, TeamGameLine& line, PlayerGameRows& rows) {
        std::array<int, 19> sum{};
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            PlayerGameLine& p = rows[static_cast<std::size_t>(row)];
            p[playerLine::playerRecord] = static_cast<float>((team - 1) * playersPerTeam + row);
            if (row > 10) {
                p[playerLine::injuryGames] = static_cast<float>(Between(0, 10) == 0 ? Between(1, 5) : 0);
                continue;
            }
            const int fga = Between(2, 20), fgm = Between(0, fga), tpa = Between(0, 6), tpm = Between(0, std::min(tpa, fgm));
            const int fta = Between(0, 8), ftm = Between(0, fta), off = Between(0, 4), def = Between(0, 8);
            const int box[19] = {Between(5, 40), fgm, fga, 0, tpm, tpa, 0, ftm, fta, 0, off, def, off + def,
                                 Between(0, 10), Between(0, 5), Between(0, 3), Between(0, 4), Between(0, 3),
                                 2 * fgm + tpm + ftm};
            p[playerLine::played] = 1;
            for (int item = playerLine::minutes; item <= playerLine::points; ++item)
                p[static_cast<std::size_t>(item)] = static_cast<float>(box[item - playerLine::minutes]);
            p[playerLine::fieldGoalPct] = Pct(fgm, fga);
            p[playerLine::threePointPct] = Pct(tpm, tpa);
            p[playerLine::freeThrowPct] = Pct(ftm, fta);
            for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += box[k];
        }
        for (int item = teamLine::minutes; item <= teamLine::points; ++item)
            line[static_cast<std::size_t>(item)] = static_cast<float>(sum[static_cast<std::size_t>(item - 1)]);
        line[teamLine::fieldGoalPct] = Pct(sum[1], sum[2]);
        line[teamLine::threePointPct] = Pct(sum[4], sum[5]);
        line[teamLine::freeThrowPct] = Pct(sum[7], sum[8]);
    }
};

// The archive's text of a season among the teams firstTeam + 1 to firstTeam + teams.
inline std::string SeasonArchive(SeasonMaker& maker, int firstTeam, int teams, int games, const std::string& when) {
    std::string text;
    for (int g = 0; g < games; ++g) {
        ArchivedGame entry;
        GameExportRecord& game = entry.game;
        const int offset = 1 + (g / teams) % (teams - 1);
        const int home = g % teams;
        game.homeTeamRecord = firstTeam + home + 1;
        game.visitorTeamRecord = firstTeam + (home + offset) % teams + 1;
        maker.Side(game.visitorTeamRecord, game.visitorTeamLine, game.visitorPlayerRows);
        maker.Side(game.homeTeamRecord, game.homeTeamLine, game.homePlayerRows);
        entry.note.sequence = g + 1;
        entry.note.when = when;
        entry.note.identity = GameIdentity(game);
        entry.note.source = GameSource{GameSourceKind::import, "SEASON.EXP", g + 1, 0, 0, 0};
        text += ArchiveEntryText(entry);
    }
    return text;
}

}  // namespace bench
