#pragma once
// AUTO.SKD and AUTO.NMS: the games the game module plays unattended, with the players kept out
// of each. The game module reads both files, so their layout is kept byte for byte:
//
//   AUTO.SKD, 16 lines: scheduledGameCount, then per slot 1..15 its ten numbers
//     visitorTeamRecord,homeTeamRecord,statsMode,hardcopy,visitorOutSlots 1..3,homeOutSlots 1..3
//   AUTO.NMS, 15 lines: per slot its eight quoted texts
//     visitorAbbreviation,homeAbbreviation,visitorOutNames 1..3,homeOutNames 1..3
//
// Every line ends with CR LF and all 15 slots are always written, a free one as ten zeros and
// eight quoted single spaces. Tables are indexed from 1 as the files are; index 0 is never used.
#include <array>
#include <string>
#include <vector>

#include "platform/dos_files.h"

inline constexpr int maxScheduledGames = 15;
inline constexpr int maxPlayersOut = 3;
inline constexpr int maxOutRosterSlot = 12;   // out players come from the active slots 1..12

inline constexpr int statsNothing = 0, statsUpdate = 1, statsExport = 2, statsBoth = 3;

struct ScheduledGame {
    int visitorTeamRecord = 0;
    int homeTeamRecord = 0;
    int statsMode = statsNothing;
    int hardcopy = 0;                                            // 1 = print the game
    std::array<int, maxPlayersOut + 1> visitorOutSlots{};        // positions 1..3, 0 = none
    std::array<int, maxPlayersOut + 1> homeOutSlots{};
    std::string visitorAbbreviation = " ";
    std::string homeAbbreviation = " ";
    std::array<std::string, maxPlayersOut + 1> visitorOutNames{"", " ", " ", " "};   // " " = none
    std::array<std::string, maxPlayersOut + 1> homeOutNames{"", " ", " ", " "};
};

struct AutoPlaySchedule {
    int scheduledGameCount = 0;                                       // 0..15
    std::array<ScheduledGame, maxScheduledGames + 1> scheduledGames;  // slots 1..15
};
using Schedule = AutoPlaySchedule;

// Zero count, every slot free.
void ClearSchedule(AutoPlaySchedule& schedule);

enum class ScheduleFileState { loaded, missing, damaged };
struct ScheduleLoad {
    ScheduleFileState games = ScheduleFileState::loaded;   // AUTO.SKD
    ScheduleFileState names = ScheduleFileState::loaded;   // AUTO.NMS
    // The first fault found, naming the file and the item ("AUTO.SKD line 3: ..."); empty when
    // both files were read whole.
    std::string problem;
};

// Reads dataPath + "AUTO.SKD", then dataPath + "AUTO.NMS". The schedule is cleared first, so a
// missing file gives free slots. A damaged file is not followed into the tables: the count is
// clamped to 0..15, a game whose team record is not 1..150 is dropped (the later games move up),
// an out slot outside 0..12 is cleared with its name, a stats mode outside 0..3 becomes 0, and
// the free slots after the count are cleared. Items missing from a short file keep their
// cleared values.
ScheduleLoad LoadSchedule(const DosFiles& files, const std::string& dataPath, AutoPlaySchedule& schedule);

// The lines of each file, without their line ends.
std::vector<std::string> ScheduleGameLines(const AutoPlaySchedule& schedule);   // AUTO.SKD, 16 lines
std::vector<std::string> ScheduleNameLines(const AutoPlaySchedule& schedule);   // AUTO.NMS, 15 lines

enum class ScheduleSave { saved, gamesNotWritten, namesNotWritten };
// Replaces AUTO.SKD, then AUTO.NMS, each atomically. On any failure (also one after a file was
// already replaced, such as its folder's sync) both files are put back as they were, so the two
// always belong together.
ScheduleSave SaveSchedule(const DosFiles& files, const std::string& dataPath, const AutoPlaySchedule& schedule);
