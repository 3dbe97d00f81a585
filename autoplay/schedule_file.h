#pragma once
// AUTO.SKD and AUTO.NMS: the games the game module plays unattended, with the players kept out
// of each. The game module reads both files, so their layout is kept byte for byte:
//
//   AUTO.SKD, 16 lines: scheduledGameCount, then per slot 1..15 its ten numbers
//     visitorTeamRecord,homeTeamRecord,statsMode,hardcopy,visitorOutSlots 1..3,homeOutSlots 1..3
//   AUTO.NMS, 15 lines: per slot its eight quoted texts
//     visitorAbbreviation,homeAbbreviation,visitorOutNames 1..3,homeOutNames 1..3
//
// Every line ends with CR LF and all 15 slots are always written, a cleared one as ten zeros
// and eight quoted single spaces. Tables are indexed from 1 as the files are; index 0 is never used.
#include <array>
#include <optional>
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

// The first item of a file that could not be read, as the file is laid out (AUTO.SKD's line 1
// is the count, AUTO.NMS's line 1 the first slot); line 0 when every item was read.
struct ScheduleItemPlace {
    int line = 0;
    int item = 0;
    bool fileEnded = false;   // the file ended there: that item and all after it are missing
};

struct ScheduleLoad {
    ScheduleFileState games = ScheduleFileState::loaded;   // AUTO.SKD
    ScheduleFileState names = ScheduleFileState::loaded;   // AUTO.NMS
    // The first fault found, naming the file and the item ("AUTO.SKD line 3: ..."); empty when
    // both files were read whole.
    std::string problem;
    // What was mended, so that the user can be told: the count as the file held it when it was
    // cut to 0..15, and the first item of each file that could not be read.
    std::optional<int> gameCountRead;
    ScheduleItemPlace gamesCleared;
    ScheduleItemPlace namesCleared;
};

// Reads dataPath + "AUTO.SKD", then dataPath + "AUTO.NMS". The schedule is cleared first, so a
// missing file gives free slots. Every value read is kept as the file holds it, also one outside
// its range (a team record that is not 1..150, an out slot that is not 0..12, a stats mode that
// is not 0..3, figures left in a free slot), so that saving an unchanged schedule writes the
// same bytes: whoever uses such a value as an index checks it there. Only what would run past
// the tables is mended: a count outside 0..15 is cut to 0 or 15. An item that is not a number,
// and the items missing from a short file, keep their cleared values. Each mend marks its file
// damaged.
ScheduleLoad LoadSchedule(const DosFiles& files, const std::string& dataPath, AutoPlaySchedule& schedule);

// The row-25 notices of what the load mended, one for each mend, naming its file; none when
// nothing was. Each leaves room on the row for ShowMessage's Return prompt.
std::vector<std::string> ScheduleNotices(const ScheduleLoad& load);

// The lines of each file, without their line ends.
std::vector<std::string> ScheduleGameLines(const AutoPlaySchedule& schedule);   // AUTO.SKD, 16 lines
std::vector<std::string> ScheduleNameLines(const AutoPlaySchedule& schedule);   // AUTO.NMS, 15 lines

enum class ScheduleSave { saved, gamesNotWritten, namesNotWritten };
// Replaces AUTO.SKD, then AUTO.NMS, each atomically. On any failure (also one after a file was
// already replaced, such as its folder's sync) both files are put back as they were, so the two
// always belong together.
ScheduleSave SaveSchedule(const DosFiles& files, const std::string& dataPath, const AutoPlaySchedule& schedule);
