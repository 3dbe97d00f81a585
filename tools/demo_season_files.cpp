/*
 * Writes a built season into a folder. League, division, team and player records are encoded into
 * fixed-length binary files by WriteRecords, while the other files go through a DosFiles whose
 * start folder is the target. The steps are chained with &&, so the first failure skips the rest
 * and gives false; files written before it stay in the folder.
 */
#include "tools/demo_season.h"

#include <fstream>
#include <string>
#include <vector>

#include "config/config_codec.h"
#include "platform/dos_files.h"
#include "records/record_book.h"

namespace {

constexpr int scheduleSlots = 15;

// A whole random-access file: its records one after another, nothing else.
template <typename Record, typename Encode>
bool WriteRecords(const std::filesystem::path& file, const std::vector<Record>& records, std::size_t length,
                  Encode encode) {
    // Record r of the vector starts at byte r * length, and encode gets just that stretch, already
    // zeroed.
    std::vector<std::uint8_t> bytes(records.size() * length, 0);
    for (std::size_t r = 0; r < records.size(); ++r)
        encode(records[r], std::span<std::uint8_t>(bytes.data() + r * length, length));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a late write error still counts; a file that
    // did not open also gives false.
    out.close();
    return static_cast<bool>(out);
}

// The text files go through the program's own writer, so they come out exactly as the
// organizer would write them (CR LF line ends, quoted texts).
DosFiles FolderAsStartFolder(const std::filesystem::path& folder) {
    DosFiles files;
    files.startDir = folder;
    return files;
}

std::vector<std::string> EmptyScheduleLines() {
    std::vector<std::string> lines{"0"};
    for (int k = 1; k <= scheduleSlots; ++k) lines.emplace_back("0,0,0,0,0,0,0,0,0,0");
    return lines;
}

std::vector<std::string> EmptyScheduleNameLines() {
    std::string line = QuoteItem(" ");
    // Starts at 2 because the line already holds the first of its eight quoted blanks.
    for (int field = 2; field <= 8; ++field) line += "," + QuoteItem(" ");
    return std::vector<std::string>(scheduleSlots, line);
}

}  // namespace

bool WriteEmptyGameModuleFiles(const std::filesystem::path& folder) {
    const DosFiles files = FolderAsStartFolder(folder);
    RecordBook book;
    ResetRecordBook(book);
    return WriteRecordBook(files, "", book) && WriteTextLines(files, "AUTO.SKD", EmptyScheduleLines()) &&
           WriteTextLines(files, "AUTO.NMS", EmptyScheduleNameLines());
}

bool WriteDemoSeason(const DemoSeason& season, const std::filesystem::path& folder) {
    // Leaves out the unused index 0, so that league record 1 lands at the start of the file.
    const std::vector<LeagueRecord> leagues(season.leagues.begin() + 1, season.leagues.end());
    bool written = WriteRecords(folder / "LEAGUE.DAT", leagues, leagueRecordSize, EncodeLeague) &&
                   WriteRecords(folder / "DIVISON.DAT", season.divisions, divisionRecordSize, EncodeDivision) &&
                   WriteRecords(folder / "TEAM.DAT", season.teams, teamRecordSize, EncodeTeam) &&
                   WriteRecords(folder / "PLAYERS.DAT", season.players, playerRecordSize, EncodePlayer);
    const DosFiles files = FolderAsStartFolder(folder);
    // The parameters take the player count, which must match the records just written to
    // PLAYERS.DAT.
    written = written && WriteTextLines(files, "PARAM.HXL", ParameterLines(static_cast<int>(season.players.size())));
    return written && WriteEmptyGameModuleFiles(folder);
}
