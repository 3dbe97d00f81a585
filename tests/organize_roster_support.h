#pragma once
// Helpers of the roster and free-agent tests: one league of teams built on the fixture's drive,
// key scripts for the pick lists, record edits on disk, and a log of the screens at key waits.
#include <functional>
#include <string>
#include <vector>

#include "organize/roster.h"
#include "tests/league_builder.h"

namespace rostertest {

inline const std::string dataPath = "C:\\DATA\\";

// One league "ALPHA" with one division "EAST" holding the given teams.
inline std::vector<LeagueSpec> OneDivision(const std::vector<TeamSpec>& teams) {
    return {LeagueSpec{"ALPHA", {DivisionSpec{"EAST", teams}}}};
}

inline void PickTeamAt(ShellFixture& f, int position) {
    for (int i = 1; i < position; ++i) f.Type(keyDown);
    f.Type(keyReturn);
}

// Keys of the player pick list for roster slot s: down the active column, then across.
inline void PickSlot(ShellFixture& f, int slot) {
    if (slot <= 12) {
        for (int i = 1; i < slot; ++i) f.Type(keyDown);
    } else {
        for (int i = 13; i < slot; ++i) f.Type(keyDown);
        f.Type(keyRight);
    }
    f.Type(keyReturn);
}

inline void Yes(ShellFixture& f) { f.Choose(1); }
inline void No(ShellFixture& f) { f.Choose(2); }

inline void EditPlayer(ShellFixture& f, int record, const std::function<void(PlayerArrays&)>& change) {
    PlayerArrays player = ReadPlayer(f, record);
    change(player);
    SavePlayer(f.files, dataPath, player, record);
}

inline void EditTeam(ShellFixture& f, int record, const std::function<void(TeamArrays&)>& change) {
    TeamArrays team = ReadTeam(f, record);
    change(team);
    SaveTeam(f.files, dataPath, team, record);
}

inline float& Value(PlayerArrays& player, int index) { return player.values[static_cast<std::size_t>(index)]; }
inline float Value(const PlayerArrays& player, int index) { return player.values[static_cast<std::size_t>(index)]; }
inline float Value(const TeamArrays& team, int index) { return team.teamValues[static_cast<std::size_t>(index)]; }
inline float& Slot(TeamArrays& team, int slot) {
    return team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)];
}

inline std::vector<int> Slots(const TeamArrays& team) {
    std::vector<int> slots;
    for (int s = 1; s <= rosterSlots; ++s)
        slots.push_back(static_cast<int>(team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + s)]));
    return slots;
}

// The 19 slots of a roster listing the given records first.
inline std::vector<int> SlotsOf(std::vector<int> records) {
    records.resize(rosterSlots, 0);
    return records;
}

// The team at a position of league 1 loaded as the Roster menu loads it.
inline RosterState EnterRoster(ShellFixture& f, int position) {
    RosterState roster;
    roster.currentTeamRecord = f.app.leagues.leagueTable[1].teamRecord[static_cast<std::size_t>(position)];
    LoadTeam(f.files, dataPath, f.app.team, roster.currentTeamRecord);
    LoadRoster(f.files, dataPath, f.app.roster, f.app.team);
    roster.rosterCount = RosterCount(f.app.team);
    return roster;
}

// Every screen the program showed while it waited for a key.
struct ScreenLog {
    std::vector<ScreenBuffer> shots;
    explicit ScreenLog(ShellFixture& f) {
        f.keys.onWait = [this](const ScreenBuffer& s) { shots.push_back(s); };
    }
    // The first screen that showed text at (row, col), nullptr if none did.
    const ScreenBuffer* Showing(int row, int col, const std::string& text) const {
        for (const ScreenBuffer& s : shots)
            if (TextAt(s, row, col, static_cast<int>(text.size())) == text) return &s;
        return nullptr;
    }
    bool ShowedMessage(const std::string& message) const {
        return Showing(25, 1, message + "...  Press [RETURN] to Continue") != nullptr;
    }
};

inline std::string At(const ScreenBuffer& s, int row, int col, int length) { return TextAt(s, row, col, length); }

}  // namespace rostertest
