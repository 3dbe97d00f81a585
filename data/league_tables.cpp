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
