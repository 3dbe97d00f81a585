// Import of a full season: 30 teams of 12 players in one league and an export file of 1,230
// games among them, every game answered "Update".
//
//   bench_import_season [runs]
//   bench_import_season --write DIR      the season's files only, to profile with
//   bench_import_season --import DIR     one import of DIR (--plain DIR: the plain program;
//                                        --before DIR: the plain program of the import before
//                                        games were archived; --floor DIR: the floor)
//
// Each run starts from the same pristine data in a fresh child process, so that its peak memory
// (ru_maxrss) is the import's own. The real import runs RunImportMenu on a scripted console:
// "Begin", the name, "Update" to every game, "Done". A plain program then does the same file
// operations with raw POSIX calls: it reads the export file and, for every game, opens, reads
// and closes each team twice for the display, reads the listed players in one open for the check
// that the game fits, looks at the game archive for the game, then makes the game's transaction
// as the organizer does: the folder's lock, a look for a journal left behind, a look at the
// archive's length, each team and listed player opened, read and closed, the journal of their
// old bytes and of the archive's length written over the ended journal and synced, the new bytes
// written to each file in runs and synced, the game appended to the archive and synced, the
// journal's head overwritten (ended) and synced, a last look at the archive. The plain program of the import before
// the archive makes the calls it made: no archive, a journal made and synced with its folder, and
// removed with the folder synced. A floor program does the least a durable archived game needs:
// both files, the archive, the journal and the folder kept open, the journal written and synced,
// the records written and both files synced, the game appended and synced, the journal ended
// and synced.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_run.h"
#include "bench/full_league.h"
#include "bench/import_keys.h"
#include "data/codec.h"
#include "import/export_file.h"
#include "import/import_menu.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/scripted_console.h"
#include "shell/organizer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int teams = maxTeamsPerLeague;
constexpr int players = teams * bench::playersPerTeam;
constexpr int seasonGames = 1230;
constexpr int gamesPerTeam = 2 * seasonGames / teams;   // 82
// The import makes the opens and closes of the plain program and must cost no more than it, and
// archiving each game may cost at most a tenth of the import before it.
constexpr double targetRatio = 1.0;
constexpr double targetBeforeRatio = 1.1;
constexpr const char* exportName = "SEASON";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path DataDir(const fs::path& root) { return root / "C" / "DATA"; }

// One league of six divisions of five teams; team t has players 12(t-1)+1 .. 12t.
void WriteLeague(const fs::path& data) {
    fs::create_directories(data);
    bench::WriteText(data / "PARAM.HXL", std::to_string(players) + "\r\n");
    bench::WriteRecords(data / "LEAGUE.DAT", leagueRecordSize, maxLeagues, [](int n, std::span<std::uint8_t> b) {
        EncodeLeague(n == 1 ? bench::FullLeague(1) : EmptyLeagueSlot(), b);
    });
    bench::WriteRecords(data / "DIVISON.DAT", divisionRecordSize, bench::divisionsPerLeague,
                        [](int n, std::span<std::uint8_t> b) { EncodeDivision(bench::FullDivision(n), b); });
    bench::WriteRecords(data / "TEAM.DAT", teamRecordSize, teams,
                        [](int n, std::span<std::uint8_t> b) { EncodeTeam(bench::FullTeam(n), b); });
    bench::WriteRecords(data / "PLAYERS.DAT", playerRecordSize, players,
                        [](int n, std::span<std::uint8_t> b) { EncodePlayer(bench::FullPlayer(n), b); });
}

struct SeasonWriter {
    std::mt19937 random{20240611};
    std::string text;

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    void Line(const std::vector<int>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
        text += "\r\n";
    }

    // The game module's layout: the team's number and line, then its twelve player rows. Ten
    // players take part; the two others sit out, now and then with an injury.
    void Side(int team, int points) {
        int threesMade = Between(2, 9), fieldGoals = (points - 3 * threesMade - 12) / 2 + threesMade;
        int freeThrows = points - 2 * fieldGoals - threesMade;
        int offensive = Between(8, 16), defensive = Between(25, 38);
        Line({team, 240, fieldGoals, fieldGoals * 2 + Between(0, 10), 0, threesMade, threesMade + Between(8, 16), 0,
              freeThrows, freeThrows + Between(0, 8), 0, offensive, defensive, offensive + defensive, Between(15, 30),
              Between(15, 28), Between(4, 12), Between(8, 20), Between(2, 9), points});
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            int record = (team - 1) * bench::playersPerTeam + row;
            if (row > 10) {
                Line({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      Between(0, 10) == 0 ? Between(1, 5) : 0, record});
                continue;
            }
            int scored = Between(0, 30), made = scored / 3, threes = Between(0, 2), ft = Between(0, 6);
            int off = Between(0, 4), def = Between(0, 8);
            Line({1, Between(5, 40), made, made + Between(0, 9), 0, threes, threes + Between(0, 3), 0, ft,
                  ft + Between(0, 2), 0, off, def, off + def, Between(0, 10), Between(0, 5), Between(0, 3),
                  Between(0, 4), Between(0, 3), scored, 0, 0, 0, 0, 0, record});
        }
    }
};

// Each team is at home 41 times and on the road 41 times; no game is tied.
std::string SeasonExport() {
    SeasonWriter writer;
    for (int game = 0; game < seasonGames; ++game) {
        int home = game % teams + 1;
        int offset = 1 + (game / teams) % (teams - 1);
        int visitor = (home - 1 + offset) % teams + 1;
        int homePoints = writer.Between(80, 130), visitorPoints = writer.Between(80, 130);
        if (visitorPoints == homePoints) ++visitorPoints;
        writer.Side(visitor, visitorPoints);
        writer.Side(home, homePoints);
    }
    return writer.text;
}

void CopyData(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// ---- child: the real import

int RunImport(const fs::path& root) {
    setenv("HXL_DRIVE_C", (root / "C").c_str(), 1);
    DosFiles files = DosFilesFromEnvironment(root);
    Printer printer;
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};
    app.config.activePath = 1;
    app.config.pathTable[1] = "C:\\DATA\\";
    app.setup.playerRecordCount = players;
    LoadLeagues(files, DataPath(app), app.leagues);
    app.menu.currentLeague = 1;
    LoadDivisions(files, DataPath(app), app.leagues, 1);
    LoadTeamCityList(files, DataPath(app), app.leagues, 1);

    bench::TypeImportKeys(keys, exportName, seasonGames);

    Clock::time_point start = Clock::now();
    try {
        RunImportMenu(app);
    } catch (const ProgramEnd& end) {
        for (const std::string& line : end.report) std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    } catch (const ScriptExhausted&) {
        std::fprintf(stderr, "the import asked for more keys than the season has games\n");
        return 1;
    }
    double ms = Ms(Clock::now() - start);
    if (!keys.script.empty()) {
        std::fprintf(stderr, "the import left %zu keys unread\n", keys.script.size());
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// ---- child: the plain program

// Opened for every record by its path, as the organizer must; or, for the floor program, once
// for the whole run (keptFd).
struct PlainFile {
    std::string path;
    std::size_t recordLength;
    int keptFd = -1;
};

int OpenPlain(const PlainFile& file) {
    return file.keptFd >= 0 ? file.keptFd : ::open(file.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}
void ClosePlain(const PlainFile& file, int fd) {
    if (fd != file.keptFd) ::close(fd);
}

void ReadOne(const PlainFile& file, long recordNo, std::uint8_t* bytes) {
    int fd = OpenPlain(file);
    if (fd < 0 || pread(fd, bytes, file.recordLength, static_cast<off_t>((recordNo - 1) * static_cast<long>(file.recordLength))) < 0) {
        std::perror("plain read");
        std::exit(1);
    }
    ClosePlain(file, fd);
}

// Runs of records in one open: each run [first, last] read with one pread, as the organizer reads
// the players for its check before a game and the records it keeps before it writes a game.
void ReadRuns(const PlainFile& file, const std::vector<std::pair<long, long>>& runs, std::vector<std::uint8_t>& bytes) {
    int fd = OpenPlain(file);
    for (auto [first, last] : runs) {
        bytes.resize(static_cast<std::size_t>(last - first + 1) * file.recordLength);
        if (fd < 0 || pread(fd, bytes.data(), bytes.size(), static_cast<off_t>((first - 1) * static_cast<long>(file.recordLength))) < 0) {
            std::perror("plain read");
            std::exit(1);
        }
    }
    ClosePlain(file, fd);
}

// Sorted record numbers grouped into runs whose neighbours lie at most gap apart.
std::vector<std::pair<long, long>> Runs(std::vector<long> recordNos, long gap) {
    std::sort(recordNos.begin(), recordNos.end());
    recordNos.erase(std::unique(recordNos.begin(), recordNos.end()), recordNos.end());
    std::vector<std::pair<long, long>> runs;
    for (long r : recordNos) {
        if (!runs.empty() && r - runs.back().second <= gap) {
            runs.back().second = r;
        } else {
            runs.push_back({r, r});
        }
    }
    return runs;
}


// The records a game changes, by file: their old bytes for the journal, their new ones to write.
struct GameWrites {
    std::vector<std::pair<long, std::vector<std::uint8_t>>> teams, players;
};

std::string JournalBytes(const GameWrites& game) {
    std::string bytes(32, '\0');   // a header, as the organizer's journal has one
    for (const auto* list : {&game.teams, &game.players})
        for (const auto& [recordNo, old] : *list) {
            bytes.append(reinterpret_cast<const char*>(&recordNo), sizeof recordNo);
            bytes.append(reinterpret_cast<const char*>(old.data()), old.size());
        }
    return bytes;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::exit(1);
    }
}

// Records that follow each other in one write, as the commit writes them.
void WriteRuns(int fd, std::size_t length, const std::vector<std::pair<long, std::vector<std::uint8_t>>>& records) {
    std::vector<std::pair<long, const std::vector<std::uint8_t>*>> sorted;
    for (const auto& [recordNo, bytes] : records) sorted.push_back({recordNo, &bytes});
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 0; k < sorted.size();) {
        std::vector<std::uint8_t> run;
        long first = sorted[k].first, next = first;
        while (k < sorted.size() && sorted[k].first == next) run.insert(run.end(), sorted[k].second->begin(), sorted[k].second->end()), ++next, ++k;
        Check(pwrite(fd, run.data(), run.size(), static_cast<off_t>((first - 1) * static_cast<long>(length))) ==
                  static_cast<ssize_t>(run.size()),
              "plain write");
    }
}

// What ends a journal: its head overwritten, the file kept for the next game's journal.
constexpr char endedHead[24] = {'H', 'X', 'L', 'J', 'N', 'L', '0', '0'};

// Each record file opened in the folder, the game's records written in runs, synced and closed.
void WriteGameRecords(int dir, const PlainFile& team, const PlainFile& player, const GameWrites& game) {
    for (auto [file, records] : {std::pair{&team, &game.teams}, std::pair{&player, &game.players}}) {
        int fd = ::openat(dir, fs::path(file->path).filename().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        Check(fd >= 0, "plain open");
        std::vector<std::pair<long, std::vector<std::uint8_t>>> changed = *records;
        for (auto& [recordNo, bytes] : changed) bytes[0] ^= 1;
        WriteRuns(fd, file->recordLength, changed);
        fdatasync(fd);
        ::close(fd);
    }
}

struct PlainArchive {
    std::string path;
    long long length = 0;
    int keptFd = -1;
};

long long ArchiveLength(const PlainArchive& archive) {
    struct stat info {};
    return ::stat(archive.path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// The organizer's transaction of one game, call for call: the journal stays, empty, between games.
void CommitPlain(const fs::path& data, const PlainFile& team, const PlainFile& player, PlainArchive& archive,
                 const std::string& archived, const GameWrites& game) {
    int dir = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(dir >= 0, "plain folder");
    struct stat info {};
    ::stat(team.path.c_str(), &info);
    ::stat(player.path.c_str(), &info);
    const long long oldLength = ArchiveLength(archive);
    std::string journal = JournalBytes(game);
    journal.append(reinterpret_cast<const char*>(&oldLength), sizeof oldLength);
    const bool there = ::fstatat(dir, "HOOPLEX.JNL", &info, 0) == 0;
    int j = ::openat(dir, "HOOPLEX.JNL", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    Check(j >= 0 && pwrite(j, journal.data(), journal.size(), 0) == static_cast<ssize_t>(journal.size()) && fdatasync(j) == 0,
          "plain journal");
    if (!there) fsync(dir);
    WriteGameRecords(dir, team, player, game);
    int a = ::open(archive.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    Check(a >= 0 && pwrite(a, archived.data(), archived.size(), oldLength) == static_cast<ssize_t>(archived.size()) &&
              fdatasync(a) == 0,
          "plain archive");
    ::close(a);
    Check(pwrite(j, endedHead, sizeof endedHead, 0) == sizeof endedHead && fdatasync(j) == 0, "plain journal");
    ::close(j);
    ::close(dir);
}

// The transaction of the import before games were archived: a journal made and removed each game.
void CommitBefore(const fs::path& data, const PlainFile& team, const PlainFile& player, const GameWrites& game) {
    int dir = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(dir >= 0, "plain folder");
    struct stat info {};
    ::stat(team.path.c_str(), &info);
    ::stat(player.path.c_str(), &info);
    std::string journal = JournalBytes(game);
    int j = ::openat(dir, "HOOPLEX.JNL", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Check(j >= 0 && pwrite(j, journal.data(), journal.size(), 0) == static_cast<ssize_t>(journal.size()) && fdatasync(j) == 0,
          "plain journal");
    ::close(j);
    fsync(dir);
    WriteGameRecords(dir, team, player, game);
    unlinkat(dir, "HOOPLEX.JNL", 0);
    fsync(dir);
    ::close(dir);
}

// The floor of a durable archived game: everything kept open, the journal only emptied.
void CommitFloor(int journalFd, const PlainFile& team, const PlainFile& player, PlainArchive& archive,
                 const std::string& archived, const GameWrites& game) {
    std::string journal = JournalBytes(game);
    journal.append(reinterpret_cast<const char*>(&archive.length), sizeof archive.length);
    Check(pwrite(journalFd, journal.data(), journal.size(), 0) == static_cast<ssize_t>(journal.size()) && fdatasync(journalFd) == 0,
          "floor journal");
    for (auto [file, records] : {std::pair{&team, &game.teams}, std::pair{&player, &game.players}}) {
        std::vector<std::pair<long, std::vector<std::uint8_t>>> changed = *records;
        for (auto& [recordNo, bytes] : changed) bytes[0] ^= 1;
        WriteRuns(file->keptFd, file->recordLength, changed);
        fdatasync(file->keptFd);
    }
    Check(pwrite(archive.keptFd, archived.data(), archived.size(), archive.length) == static_cast<ssize_t>(archived.size()) &&
              fdatasync(archive.keptFd) == 0,
          "floor archive");
    archive.length += static_cast<long long>(archived.size());
    Check(pwrite(journalFd, endedHead, sizeof endedHead, 0) == sizeof endedHead && fdatasync(journalFd) == 0, "floor journal");
}

enum class PlainKind { plain, before, floor };

int RunPlain(const fs::path& root, PlainKind kind) {
    const bool keepOpen = kind == PlainKind::floor;
    fs::path data = DataDir(root);
    // The archive is made, with its folder, before the first game, as the organizer makes it.
    PlainArchive archive{(data / "ARCHIVE" / "LEAGUE1.ARC").string()};
    if (kind != PlainKind::before) {
        ::mkdir((data / "ARCHIVE").c_str(), 0777);
        archive.keptFd = ::open(archive.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        Check(archive.keptFd >= 0 && fsync(archive.keptFd) == 0, "plain archive");
        if (!keepOpen) ::close(archive.keptFd), archive.keptFd = -1;
    }
    const std::string lockPath = (data / "HOOPLEX.LCK").string(), journalPath = (data / "HOOPLEX.JNL").string();
    int journalFd = keepOpen ? ::open(journalPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666) : -1;
    PlainFile team{(data / "TEAM.DAT").string(), teamRecordSize};
    PlainFile player{(data / "PLAYERS.DAT").string(), playerRecordSize};
    if (keepOpen) {
        team.keptFd = OpenPlain(PlainFile{team.path, team.recordLength});
        player.keptFd = OpenPlain(PlainFile{player.path, player.recordLength});
    }
    std::string exportPath = (data / (std::string(exportName) + ".EXP")).string();

    Clock::time_point start = Clock::now();
    // The export file is read the plain way too: in chunks, each value taken by strtof.
    std::FILE* in = std::fopen(exportPath.c_str(), "rb");
    if (in == nullptr) return 1;
    std::string text;
    char chunk[64 * 1024];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, got);
    std::fclose(in);
    const char* at = text.c_str();
    auto nextValue = [&](float& value) {
        while (*at == ',' || *at == ' ' || *at == '\r' || *at == '\n') ++at;
        if (*at == '\0') return false;
        char* end = nullptr;
        value = std::strtof(at, &end);
        at = end;
        return true;
    };

    std::array<float, gameExportValues> values{};
    std::array<std::uint8_t, teamRecordSize> teamBytes{};
    std::array<std::uint8_t, playerRecordSize> playerBytes{};
    std::vector<std::uint8_t> runBytes;
    std::string archived;
    const std::string archiveLine(120, 'A');   // the line of the archive's own after each game
    for (;;) {
        int read = 0;
        const char* gameStart = at;
        while (read < gameExportValues && nextValue(values[static_cast<std::size_t>(read)])) ++read;
        if (read < gameExportValues) break;
        archived.assign(gameStart, at);
        archived += "\r\n" + archiveLine + "\r\n";
        int half = gameExportValues / 2;
        long visitor = std::lround(values[0]), home = std::lround(values[static_cast<std::size_t>(half)]);
        std::vector<long> listed;
        for (int base : {0, half})
            for (int row = 0; row < playerRowsPerTeam; ++row) {
                long recordNo = std::lround(values[static_cast<std::size_t>(base + 20 + row * 26 + 25)]);
                if (recordNo > 0) listed.push_back(recordNo);
            }
        ReadOne(team, visitor, teamBytes.data());   // the display
        ReadOne(team, home, teamBytes.data());
        ReadRuns(player, Runs(listed, 4), runBytes);   // the check that the game fits
        if (kind == PlainKind::plain) ArchiveLength(archive), ArchiveLength(archive);   // was it archived before?
        int lock = -1;
        if (!keepOpen) {
            lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            Check(lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0, "plain lock");
            Check(ftruncate(lock, 0) == 0 && pwrite(lock, "plain 1\n", 8, 0) == 8, "plain lock");
            int left = ::open(journalPath.c_str(), O_RDONLY | O_CLOEXEC);   // a journal left behind?
            if (left >= 0) ::close(left);
        }
        // The archive's length, under the lock, for the game's sequence number.
        if (kind == PlainKind::plain) ArchiveLength(archive), ArchiveLength(archive), ArchiveLength(archive);
        GameWrites game;
        for (long t : {visitor, home}) {
            ReadOne(team, t, teamBytes.data());
            game.teams.push_back({t, std::vector<std::uint8_t>(teamBytes.begin(), teamBytes.end())});
        }
        for (int base : {0, half}) {
            for (int row = 0; row < playerRowsPerTeam; ++row) {
                long recordNo = std::lround(values[static_cast<std::size_t>(base + 20 + row * 26 + 25)]);
                if (recordNo <= 0) continue;
                ReadOne(player, recordNo, playerBytes.data());
                game.players.push_back({recordNo, std::vector<std::uint8_t>(playerBytes.begin(), playerBytes.end())});
            }
        }
        if (kind == PlainKind::floor) {
            CommitFloor(journalFd, team, player, archive, archived, game);
        } else if (kind == PlainKind::before) {
            CommitBefore(data, team, player, game);
            ::close(lock);
        } else {
            CommitPlain(data, team, player, archive, archived, game);
            ::close(lock);
            ArchiveLength(archive), ArchiveLength(archive);   // what the archive holds now
        }
    }
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

// ---- parent

using bench::ChildResult;
using bench::RunChild;

// The import really took the season in: every team has 82 league games, and the wins add up.
bool SeasonArrived(const fs::path& root) {
    DosFiles files = DosFilesForTest(root);
    int wins = 0, losses = 0;
    for (int t = 1; t <= teams; ++t) {
        TeamArrays team;
        LoadTeam(files, "C:\\DATA\\", team, t);
        if (team.teamValues[teamValue::offenseGames] != gamesPerTeam) return false;
        wins += static_cast<int>(team.teamValues[12]);
        losses += static_cast<int>(team.teamValues[15]);
    }
    return wins == seasonGames && losses == seasonGames;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // The drive folders are taken from the start folder: a relative DIR must not be taken twice.
    if (argc == 3 && std::string(argv[1]) == "--import") return RunImport(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]), PlainKind::plain);
    if (argc == 3 && std::string(argv[1]) == "--before") return RunPlain(fs::absolute(argv[2]), PlainKind::before);
    if (argc == 3 && std::string(argv[1]) == "--floor") return RunPlain(fs::absolute(argv[2]), PlainKind::floor);
    if (argc == 3 && std::string(argv[1]) == "--write") {
        WriteLeague(DataDir(argv[2]));
        bench::WriteText(DataDir(argv[2]) / (std::string(exportName) + ".EXP"), SeasonExport());
        return 0;
    }
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    std::string pattern = (fs::temp_directory_path() / "hxl-bench-import-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    fs::path dir = pattern;
    fs::path pristine = dir / "pristine", work = dir / "work";
    WriteLeague(DataDir(pristine));
    std::string exportText = SeasonExport();
    bench::WriteText(DataDir(pristine) / (std::string(exportName) + ".EXP"), exportText);
    std::size_t exportBytes = exportText.size();
    exportText = std::string();

    fs::path self = fs::canonical("/proc/self/exe");
    struct Program {
        const char* mode;
        const char* label;
        std::vector<double> ms, user, system;
        long peakKb = 0;
    };
    std::array<Program, 4> programs{{{"--import", "import (RunImportMenu)", {}, {}, {}, 0},
                                     {"--plain", "plain, open per record", {}, {}, {}, 0},
                                     {"--before", "plain, before the archive", {}, {}, {}, 0},
                                     {"--floor", "floor, files kept open", {}, {}, {}, 0}}};
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            CopyData(pristine, work);
            std::optional<ChildResult> result = RunChild(self.c_str(), program.mode, work);
            if (!result || (program.mode == programs[0].mode && !SeasonArrived(work))) {
                std::fprintf(stderr, "bench_import_season: %s failed in run %d\n", program.label, run + 1);
                fs::remove_all(dir);
                return 1;
            }
            program.ms.push_back(result->ms);
            program.user.push_back(result->userMs);
            program.system.push_back(result->systemMs);
            program.peakKb = std::max(program.peakKb, result->maxRssKb);
        }
    }
    fs::remove_all(dir);

    const double importMedian = Median(programs[0].ms), plainMedian = Median(programs[1].ms);
    const double beforeMedian = Median(programs[2].ms), floorMedian = Median(programs[3].ms);
    const double ratio = importMedian / plainMedian, beforeRatio = importMedian / beforeMedian;
    const bool ratioOk = ratio <= targetRatio, beforeOk = beforeRatio <= targetBeforeRatio;
    std::printf("Import of a season: %d games, %d teams, %d players, export file %zu bytes; %d runs\n", seasonGames,
                teams, players, exportBytes, runs);
    for (const Program& program : programs) {
        std::printf("  %-26s min %7.1f ms  median %7.1f ms  CPU user/system %4.0f / %4.0f ms  peak %ld KB\n",
                    program.label, *std::min_element(program.ms.begin(), program.ms.end()), Median(program.ms),
                    Median(program.user), Median(program.system), program.peakKb);
    }
    std::printf("  ratio import / plain       %.2fx   target <= %.1fx: %s\n", ratio, targetRatio, ratioOk ? "PASS" : "FAIL");
    std::printf("  ratio import / before      %.2fx   target <= %.1fx: %s (each game archived, against the import before it)\n",
                beforeRatio, targetBeforeRatio, beforeOk ? "PASS" : "FAIL");
    std::printf("  ratio import / floor       %.2fx   (the opens and closes of every load, and the looks at the archive)\n",
                importMedian / floorMedian);
    std::printf("%s\n", ratioOk && beforeOk ? "PASS" : "FAIL");
    return ratioOk && beforeOk ? 0 : 1;
}
