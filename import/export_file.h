#pragma once
// Game export files ("*.EXP"), written by the game module: a flat stream of decimal numbers,
// read one game of 664 values at a time.
//
// Values are separated by commas, blanks (spaces, tabs) or line ends (CR LF or LF); a run of
// separators counts as one, and how the values are spread over lines means nothing. A value is
// an optional sign, digits with an optional decimal point, and optionally an exponent (E or D,
// as BASIC writes them). A DOS end-of-file mark (Ctrl-Z) ends the text. The file may end only
// between two games.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

inline constexpr int teamLineItems = 19;
inline constexpr int playerLineItems = 26;
inline constexpr int playerRowsPerTeam = 12;
inline constexpr int gameExportValues = 2 * (1 + teamLineItems + playerRowsPerTeam * playerLineItems);   // 664

using TeamGameLine = std::array<float, teamLineItems + 1>;                  // items 1..19
using PlayerGameLine = std::array<float, playerLineItems + 1>;              // items 1..26
using PlayerGameRows = std::array<PlayerGameLine, playerRowsPerTeam + 1>;   // rows 1..12

// One game as the file holds it, in this order.
struct GameExportRecord {
    int visitorTeamRecord = 0;   // rounded to the nearest integer, halves to even
    TeamGameLine visitorTeamLine{};
    PlayerGameRows visitorPlayerRows{};
    int homeTeamRecord = 0;
    TeamGameLine homeTeamLine{};
    PlayerGameRows homePlayerRows{};
};

// Items of a TeamGameLine. Minutes and the three percentages are not used.
namespace teamLine {
inline constexpr int minutes = 1, fieldGoalsMade = 2, fieldGoalsAttempted = 3, fieldGoalPct = 4,
                     threePointersMade = 5, threePointersAttempted = 6, threePointPct = 7, freeThrowsMade = 8,
                     freeThrowsAttempted = 9, freeThrowPct = 10, offensiveRebounds = 11, defensiveRebounds = 12,
                     totalRebounds = 13, assists = 14, personalFouls = 15, steals = 16, turnovers = 17, blocks = 18,
                     points = 19;
}

// Items of a PlayerGameLine. The percentages and the four spares are not used.
namespace playerLine {
inline constexpr int played = 1, minutes = 2, fieldGoalsMade = 3, fieldGoalsAttempted = 4, fieldGoalPct = 5,
                     threePointersMade = 6, threePointersAttempted = 7, threePointPct = 8, freeThrowsMade = 9,
                     freeThrowsAttempted = 10, freeThrowPct = 11, offensiveRebounds = 12, defensiveRebounds = 13,
                     totalRebounds = 14, assists = 15, personalFouls = 16, steals = 17, turnovers = 18, blocks = 19,
                     points = 20, spare21 = 21, spare22 = 22, spare23 = 23, spare24 = 24, injuryGames = 25,
                     playerRecord = 26;
}

// An export file open for reading, or a text held in memory. It keeps only a read-ahead chunk.
struct ExportFile {
    std::FILE* handle = nullptr;   // null for a text given in memory
    std::string dosName;
    std::string hostPath;
    std::string chunk;
    std::size_t at = 0;
    std::uintmax_t chunkStart = 0;   // where the chunk begins in the file
    bool endOfText = false;   // the end of the file or a Ctrl-Z has been met
    int gamesRead = 0;
    std::string token;        // a value that runs on from one chunk into the next
    const DosFiles* files = nullptr;   // whose file-work hook runs before each read from the disk

    ExportFile() = default;
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;
    ~ExportFile();
};

// False when the file cannot be opened for reading: a missing file or folder, a name the DOS
// layer refuses, a folder of that name.
bool OpenExportFile(const DosFiles& files, std::string_view dosName, ExportFile& file);
// The same, from a byte offset on (a reader that has read the bytes before it already).
bool OpenExportFileAt(const DosFiles& files, std::string_view dosName, std::uintmax_t offset, ExportFile& file);
// The same stream from a text, for callers that hold it already.
void OpenExportText(std::string text, ExportFile& file);
void CloseExportFile(ExportFile& file);   // harmless when nothing is open

enum class ExportRead {
    game,              // a whole game was read
    endOfFile,         // the file ended cleanly before another game began
    endsInsideGame,    // the file ended after some values of a game
    textInNumber,      // a value is not a decimal number
    numberOutOfRange,  // nan, inf, or a number too large for a single-precision real
};

struct ExportReadResult {
    ExportRead status = ExportRead::endOfFile;
    int game = 0;   // the game read or broken, counted from 1 in the file
};

// Reads the next game into game. After anything but ExportRead::game the stream is done with.
ExportReadResult ReadExportGame(ExportFile& file, GameExportRecord& game);

// The next value as the text it is, for files of our own that put words among the numbers;
// false at the end of the text.
bool ReadExportToken(ExportFile& file, std::string& token);
// Where the stream stands in the file: just past the last value read.
inline std::uintmax_t ExportFileOffset(const ExportFile& file) { return file.chunkStart + file.at; }

enum class ExportNumber { number, text, outOfRange };
// One value of the stream, as a single-precision real.
ExportNumber ParseExportNumber(std::string_view token, float& value);
