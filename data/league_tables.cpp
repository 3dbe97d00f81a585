/*
 * Supplies the starting rows for empty league and division slots and finds which league lists a
 * given team.
 */
#include "data/league_tables.h"

LeagueRecord EmptyLeagueSlot() {
    LeagueRecord slot;
    slot.leagueName = "#";
    slot.threePointShot = "Y";
    slot.intentionalFoul = "N";
    slot.injuryType = "A";
    slot.seasonLength = 82;
    slot.quarterLength = 12;
    return slot;
}

DivisionRecord BlankDivisionRow() { return DivisionRecord{}; }

int LeagueOfTeam(const LeagueTables& tables, int teamRecord) {
    // Clamped counts keep both loops inside the tables; if two leagues list the team, the lower
    // slot wins.
    for (int slot = 1; slot <= LeagueCount(tables); ++slot) {
        const LeagueRecord& league = tables.leagueTable[static_cast<std::size_t>(slot)];
        for (int k = 1; k <= TeamCount(league); ++k)
            if (league.teamRecord[static_cast<std::size_t>(k)] == teamRecord) return slot;
    }
    return 0;
}
