// Import of a full season: 30 teams of 12 players in one league and an export file of 1,230
// games among them, every game answered "Update".
//
//   bench_import_season [runs]
//   bench_import_season --write DIR      the season's files only, to profile with
//   bench_import_season --import DIR     one import of DIR (--plain DIR: the plain program;
//                                        --floor DIR: the floor)
//
// Each run starts from the same pristine data in a fresh child process, so that its peak memory
// (ru_maxrss) is the import's own; the programs run in turn, and each figure is the median. The
// runs are made on the temporary folder's disk and again on a tmpfs (/dev/shm), where a sync
// costs nothing: there the ratios show the work above durability. The real import runs
// RunImportMenu on a scripted console: "Begin", the name, "Update" to every game, "Done".
//
// The plain program makes the import's calls with raw POSIX calls: it reads the export file and,
// for every game, opens TEAM.DAT and PLAYERS.DAT read-write relative to the held folder handle
// (once each for the game), reads both teams for the display and the listed players in runs for
// the check, looks at the game archive (its identity and length, and the watch on it) and at the
// season history's folder, takes the folder's lock on the lock file kept open and reads the head
// of the kept journal, reads each team and listed player again under the lock, then commits as
// the organizer does: the journal of their old bytes and of the archive's length written over the
// ended journal and synced, the new bytes written to each file in runs and synced, the game
// appended to the kept archive and synced, the journal's head overwritten (ended) and synced, the
// lock let go of, a last look at the archive, both record files closed. The floor does the same
// reads and the same syncs with both record files kept open for the whole import too, and no lock
// and no looks.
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

#include "bench/bench_figures.h"
#include "bench/child_run.h"
#include "bench/full_league.h"
#include "bench/import_keys.h"
#include "bench/kept_calls.h"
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
// The import makes the plain program's calls, and costs at most a little more than it; above the
// least a durable archived game needs it may cost at most 30%.
constexpr double targetPlainRatio = 1.1;
constexpr double targetFloorRatio = 1.3;
constexpr const char* exportName = "SEASON";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path DataDir(const fs::path& root) { return root / "C" / "DATA"; }

// One league of six divisions of five teams; team t has players 12(t-1)+1 .. 12t.
void WriteLeague(const fs::path& data) {
    // Its game archive's folder, its lock file and its ended journal are there, as after the
    // league's first game.
    fs::create_directories(data / "ARCHIVE");
    bench::WriteText(data / "HOOPLEX.LCK", "");
    bench::WriteText(data / "HOOPLEX.JNL", std::string("HXLJNL00") + std::string(16, '\0'));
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

// A league's folders, as an import finds them, were last changed a while ago (the import trusts
// what it saw of a folder only once the folder has stood still for three seconds).
void CopyData(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(to))
        if (entry.is_directory()) fs::last_write_time(entry.path(), anHourAgo);
    fs::last_write_time(to, anHourAgo);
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

// ---- child: the plain program and the floor

void Check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::exit(1);
    }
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

void ReadAt(int fd, std::size_t length, long recordNo, std::uint8_t* bytes, std::size_t count = 1) {
    Check(pread(fd, bytes, length * count, static_cast<off_t>((recordNo - 1) * static_cast<long>(length))) >= 0, "plain read");
}

// The records a game changes, by file: their old bytes for the journal, their new ones to write.
struct GameWrites {
    std::vector<std::pair<long, std::vector<std::uint8_t>>> teams, players;
};

// As long as the organizer's journal of a game: a head, the writer, each file's name and old
// length, each record's number and old bytes, and the archive's old length.
std::string JournalBytes(const GameWrites& game, long long archiveLength) {
    std::string bytes(24, '\0');
    bytes += std::string(64, 'w');   // the writer and the names of the files
    for (const auto* list : {&game.teams, &game.players})
        for (const auto& [recordNo, old] : *list) {
            bytes.append(reinterpret_cast<const char*>(&recordNo), 4);
            bytes.append(4, '\0');
            bytes.append(reinterpret_cast<const char*>(old.data()), old.size());
        }
    bytes.append(reinterpret_cast<const char*>(&archiveLength), sizeof archiveLength);
    bytes.resize(bytes.size() + 900, '\0');   // the file entries' heads and the archive's name
    return bytes;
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


using bench::QuietLook;
using bench::TakeWatch;

enum class PlainKind { plain, floor };

int RunPlain(const fs::path& root, PlainKind kind) {
    const fs::path data = DataDir(root);
    const std::string dataSlash = data.string() + "/", archivePath = (data / "ARCHIVE" / "LEAGUE1.ARC").string(),
                      teamPath = (data / "TEAM.DAT").string(), playerPath = (data / "PLAYERS.DAT").string();
    // The folder handle the organizer holds for the record files, and the data folder's own files
    // it keeps open from game to game: the folder, its lock file, its journal, the archive.
    const int folder = ::open(dataSlash.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int keptFolder = ::open(dataSlash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(folder >= 0 && keptFolder >= 0, "plain folder");
    ::mkdir((data / "ARCHIVE").c_str(), 0777);
    int archiveFd = ::open(archivePath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    Check(archiveFd >= 0 && fsync(archiveFd) == 0, "plain archive");
    const int lock = ::openat(keptFolder, "HOOPLEX.LCK", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const int journal = ::openat(keptFolder, "HOOPLEX.JNL", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const int watch = bench::WatchArchive(archivePath.c_str());
    Check(lock >= 0 && journal >= 0 && watch >= 0, "plain kept files");
    long long archiveLength = 0;
    // The floor keeps the record files open for the whole run too.
    int teamFd = -1, playerFd = -1;
    if (kind == PlainKind::floor) {
        teamFd = ::openat(folder, "TEAM.DAT", O_RDWR | O_CLOEXEC);
        playerFd = ::openat(folder, "PLAYERS.DAT", O_RDWR | O_CLOEXEC);
        Check(teamFd >= 0 && playerFd >= 0, "floor open");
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
    const char* cursor = text.c_str();
    auto nextValue = [&](float& value) {
        while (*cursor == ',' || *cursor == ' ' || *cursor == '\r' || *cursor == '\n') ++cursor;
        if (*cursor == '\0') return false;
        char* end = nullptr;
        value = std::strtof(cursor, &end);
        cursor = end;
        return true;
    };

    std::array<float, gameExportValues> values{};
    std::vector<std::uint8_t> runBytes;
    std::string archived;
    const std::string archiveLine(120, 'A');   // the line of the archive's own after each game
    for (;;) {
        int got = 0;
        const char* gameStart = cursor;
        while (got < gameExportValues && nextValue(values[static_cast<std::size_t>(got)])) ++got;
        if (got < gameExportValues) break;
        archived.assign(gameStart, cursor);
        archived += "\r\n" + archiveLine + "\r\n";
        const int half = gameExportValues / 2;
        const long visitor = std::lround(values[0]), home = std::lround(values[static_cast<std::size_t>(half)]);
        std::vector<long> listed;
        for (int base : {0, half})
            for (int row = 0; row < playerRowsPerTeam; ++row) {
                long recordNo = std::lround(values[static_cast<std::size_t>(base + 20 + row * 26 + 25)]);
                if (recordNo > 0) listed.push_back(recordNo);
            }
        const bool plain = kind == PlainKind::plain;
        struct stat info {};
        // The game's two record files, opened once to write and kept to its end; the folder
        // handle checked after the wait for a key (the kept folder's check takes its look).
        if (plain) {
            ::stat(dataSlash.c_str(), &info);
            teamFd = ::openat(folder, "TEAM.DAT", O_RDWR | O_CLOEXEC);
            Check(teamFd >= 0 && QuietLook(teamFd, "", AT_EMPTY_PATH) == 0, "plain open");
        }
        std::uint8_t teamBytes[teamRecordSize], playerBytes[playerRecordSize];
        ReadAt(teamFd, teamRecordSize, visitor, teamBytes);   // the display, and the check
        ReadAt(teamFd, teamRecordSize, home, teamBytes);
        if (plain) {
            playerFd = ::openat(folder, "PLAYERS.DAT", O_RDWR | O_CLOEXEC);
            Check(playerFd >= 0 && QuietLook(playerFd, "", AT_EMPTY_PATH) == 0, "plain open");
        }
        for (auto [first, last] : Runs(listed, 4)) {
            runBytes.resize(static_cast<std::size_t>(last - first + 1) * playerRecordSize);
            ReadAt(playerFd, playerRecordSize, first, runBytes.data(), static_cast<std::size_t>(last - first + 1));
        }
        if (plain) {
            // Was it archived before? The archive looked at and its watch read; the season
            // history's folders unchanged.
            QuietLook(AT_FDCWD, archivePath.c_str(), 0);
            TakeWatch(watch);
            ::stat(data.c_str(), &info);
            // The lock on the kept lock file, still the folder's; it names its holder, rewritten
            // only when it names another.
            Check(flock(lock, LOCK_EX | LOCK_NB) == 0 && QuietLook(keptFolder, "HOOPLEX.LCK", AT_SYMLINK_NOFOLLOW) == 0,
                  "plain lock");
            char named[64];
            (void)::getpid();
            if (pread(lock, named, sizeof named, 0) != 8) Check(ftruncate(lock, 0) == 0 && pwrite(lock, "plain 1\n", 8, 0) == 8, "plain lock");
            // A journal left behind? The kept one, still the folder's; its head says.
            char head[8];
            Check(QuietLook(keptFolder, "HOOPLEX.JNL", AT_SYMLINK_NOFOLLOW) == 0 && pread(journal, head, sizeof head, 0) >= 0,
                  "plain journal");
            (void)::getpid();
            // The archive under the lock, for the game's sequence number; the kept record files
            // checked after the wait for a key.
            QuietLook(AT_FDCWD, archivePath.c_str(), 0);
            TakeWatch(watch);
            QuietLook(AT_FDCWD, teamPath.c_str(), 0), QuietLook(AT_FDCWD, playerPath.c_str(), 0);
        }
        // The game's loads: each team and listed player read again, one by one.
        GameWrites game;
        for (long t : {visitor, home}) {
            ReadAt(teamFd, teamRecordSize, t, teamBytes);
            game.teams.push_back({t, std::vector<std::uint8_t>(teamBytes, teamBytes + teamRecordSize)});
        }
        for (long recordNo : listed) {
            ReadAt(playerFd, playerRecordSize, recordNo, playerBytes);
            game.players.push_back({recordNo, std::vector<std::uint8_t>(playerBytes, playerBytes + playerRecordSize)});
        }
        for (auto* list : {&game.teams, &game.players})
            for (auto& [recordNo, bytes] : *list) bytes[0] ^= 1;
        // The commit: the journal written over the ended one and synced, each file's runs written
        // and synced, the game appended to the archive and synced, the journal ended and synced.
        if (plain) {
            QuietLook(teamFd, "", AT_EMPTY_PATH), QuietLook(playerFd, "", AT_EMPTY_PATH);
            QuietLook(AT_FDCWD, archivePath.c_str(), 0);
            QuietLook(keptFolder, "HOOPLEX.JNL", 0);
        }
        const std::string journalBytes = JournalBytes(game, archiveLength);
        Check(pwrite(journal, journalBytes.data(), journalBytes.size(), 0) == static_cast<ssize_t>(journalBytes.size()) &&
                  fdatasync(journal) == 0,
              "plain journal");
        WriteRuns(teamFd, teamRecordSize, game.teams);
        Check(fdatasync(teamFd) == 0, "plain sync");
        WriteRuns(playerFd, playerRecordSize, game.players);
        Check(fdatasync(playerFd) == 0, "plain sync");
        Check(pwrite(archiveFd, archived.data(), archived.size(), archiveLength) == static_cast<ssize_t>(archived.size()) &&
                  fdatasync(archiveFd) == 0,
              "plain archive");
        archiveLength += static_cast<long long>(archived.size());
        Check(pwrite(journal, endedHead, sizeof endedHead, 0) == sizeof endedHead && fdatasync(journal) == 0, "plain journal");
        if (plain) {
            Check(flock(lock, LOCK_UN) == 0, "plain unlock");
            QuietLook(AT_FDCWD, archivePath.c_str(), 0);   // what the archive holds now; the watch told of it
            TakeWatch(watch);
            ::close(teamFd);
            ::close(playerFd);
        } else {
            TakeWatch(watch);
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

// The figures of each program on the file system of base: runs in turn, each from the same
// pristine data in a fresh child process. False when a run fails.
bool Measure(const fs::path& base, int runs, std::vector<bench::TimedProgram>& programs, std::size_t& exportBytes) {
    std::string pattern = (base / "hxl-bench-import-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    fs::path dir = pattern;
    fs::path pristine = dir / "pristine", work = dir / "work";
    WriteLeague(DataDir(pristine));
    std::string exportText = SeasonExport();
    bench::WriteText(DataDir(pristine) / (std::string(exportName) + ".EXP"), exportText);
    exportBytes = exportText.size();
    fs::path self = fs::canonical("/proc/self/exe");
    for (int run = 0; run < runs; ++run) {
        for (bench::TimedProgram& program : programs) {
            CopyData(pristine, work);
            std::optional<ChildResult> result = RunChild(self.c_str(), program.mode.c_str(), work);
            if (!result || (program.mode == "--import" && !SeasonArrived(work))) {
                std::fprintf(stderr, "bench_import_season: %s failed in run %d\n", program.label.c_str(), run + 1);
                fs::remove_all(dir);
                return false;
            }
            bench::AddRun(program, *result);
        }
    }
    fs::remove_all(dir);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The drive folders are taken from the start folder: a relative DIR must not be taken twice.
    if (argc == 3 && std::string(argv[1]) == "--import") return RunImport(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]), PlainKind::plain);
    if (argc == 3 && std::string(argv[1]) == "--floor") return RunPlain(fs::absolute(argv[2]), PlainKind::floor);
    if (argc == 3 && std::string(argv[1]) == "--write") {
        WriteLeague(DataDir(argv[2]));
        bench::WriteText(DataDir(argv[2]) / (std::string(exportName) + ".EXP"), SeasonExport());
        return 0;
    }
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    // The disk the temporary folder is on, where a sync costs what it costs, then a tmpfs, where
    // it costs nothing: there the ratios show the work above durability.
    std::vector<fs::path> bases{fs::temp_directory_path()};
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && !fs::equivalent(bases[0], "/dev/shm", ec)) bases.push_back("/dev/shm");
    bool ok = true;
    for (std::size_t b = 0; b < bases.size(); ++b) {
        std::vector<bench::TimedProgram> programs{{"--import", "import (RunImportMenu)", {}, {}, {}, 0},
                                                  {"--plain", "plain, the import's calls", {}, {}, {}, 0},
                                                  {"--floor", "floor, files kept open", {}, {}, {}, 0}};
        std::size_t exportBytes = 0;
        if (!Measure(bases[b], runs, programs, exportBytes)) return 1;
        const bool judged = b == 0;
        std::printf("Import of a season in %s: %d games, %d teams, %d players, export file %zu bytes; %d runs%s\n",
                    bases[b].c_str(), seasonGames, teams, players, exportBytes, runs, judged ? "" : " (tmpfs: syncs cost nothing)");
        for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
        const double import = bench::Median(programs[0].ms);
        ok = bench::PrintRatio("import / plain", import / bench::Median(programs[1].ms), judged ? targetPlainRatio : 0) && ok;
        ok = bench::PrintRatio("import / floor", import / bench::Median(programs[2].ms), judged ? targetFloorRatio : 0) && ok;
    }
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
