// A season of 30 teams (1,230 games in 82 days) played by playgames: the simulation alone (the
// schedule and every game, nothing written; target under 0.5 s), `season --update` beside a
// plain program and a floor (target: at most 1.3x the floor on the disk), and `season --export` followed by the organizer's import of that
// file (shown for context). Each figure is the median of several runs in turn, each in a fresh
// child process on fresh data; the runs are made on the temporary folder's disk and again on a
// tmpfs (/dev/shm), where a sync costs nothing.
//
//   bench_playgames_season [runs]
//   bench_playgames_season --update DIR | --plain DIR | --floor DIR | --export DIR   one run on DIR
//   bench_playgames_season --write DIR   the season's data only, to profile with
//
// The plain program plays the same games with playgames' own simulation and makes, day by day,
// the file calls of `season --update`: the data folder held for the whole run with its journal
// and archive kept open (the archive watched); the day's two record files opened relative to the
// held folder handle, read-write, once for the day; for each game its teams and its listed
// players read in runs for the check (what the day read before is not read again: the update
// takes the check's reads) and a look at the archive; the record book and the progress file read;
// then the day's commit: the journal written over the ended one and synced, each record file's
// runs written and synced, the games appended to the archive and synced, the record book and the
// progress file each written over in place and synced, the journal ended and synced. The floor
// makes the same reads and the same syncs of the day's transaction with every file kept open for
// the whole season, and no looks.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "bench/bench_figures.h"
#include "bench/child_run.h"
#include "bench/full_league.h"
#include "bench/import_keys.h"
#include "bench/kept_calls.h"
#include "import/export_text.h"
#include "import/game_check.h"
#include "import/import_menu.h"
#include "platform/program_end.h"
#include "platform/scripted_console.h"
#include "playgames/game_data.h"
#include "playgames/playgames_run.h"
#include "playgames/season_schedule.h"
#include "shell/organizer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double simulationTargetMs = 500;
// `season --update` at most 30% above the least a durable day needs. Against the plain program
// of its own calls the ratio is shown, not judged: what lies above it is playgames' own work on
// each game (the checks, the record book, the archive's lines), not its file calls.
constexpr double targetFloorRatio = 1.3;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::exit(1);
    }
}

// The league's season, simulated as playgames simulates it, day by day.
struct SimulatedSeason {
    std::vector<std::vector<GameExportRecord>> days;
    double ms = 0;
};

SimulatedSeason Simulate(DosFiles& files) {
    GameData data = OpenGameData(files);
    const LeagueRecord& league = data.leagues.leagueTable[1];
    std::vector<int> records(league.teamRecord.begin() + 1, league.teamRecord.begin() + 1 + league.teamCount);
    std::map<int, GameTeam> teams;
    for (int record : records) teams[record] = LoadGameTeam(data, record);
    const GameRules rules = RulesOf(league);
    SimulatedSeason season;
    Clock::time_point start = Clock::now();
    std::vector<SeasonDay> days = BalancedSchedule(records, league.seasonLength, 1);
    std::uint64_t index = 0;
    for (const SeasonDay& day : days) {
        season.days.emplace_back();
        for (const Pairing& p : day) {
            GameRandom random = GameStream(1, index++);
            season.days.back().push_back(SimulateGame(teams.at(p.visitor), teams.at(p.home), rules, random).record);
        }
    }
    season.ms = Ms(Clock::now() - start);
    if (index != 1230) std::fprintf(stderr, "unexpected season: %llu games\n", static_cast<unsigned long long>(index));
    return season;
}

// ---- children

int RunSimulation(const fs::path& root) {
    setenv("HXL_DRIVE_C", (root / "C").c_str(), 1);
    DosFiles files = DosFilesFromEnvironment(root);
    std::printf("%.3f\n", Simulate(files).ms);
    return 0;
}

int RunPlaygamesChild(const fs::path& root, const std::vector<std::string>& args, bool thenImport) {
    setenv("HXL_DRIVE_C", (root / "C").c_str(), 1);
    DosFiles files = DosFilesFromEnvironment(root);
    std::ostringstream out, err;
    Clock::time_point start = Clock::now();
    if (RunPlaygames(files, args, out, err) != 0) {
        std::fprintf(stderr, "playgames failed: %s\n", err.str().c_str());
        return 1;
    }
    double ms = Ms(Clock::now() - start);
    if (thenImport) {
        Printer printer;
        ScriptedBackend keys;
        Console console{{}, keys};
        Organizer app{console, files, printer};
        app.config.activePath = 1;
        app.config.pathTable[1] = "C:\\DATA\\";
        app.setup.playerRecordCount = bench::fullPoolCount;
        LoadLeagues(files, DataPath(app), app.leagues);
        bench::TypeImportKeys(keys, "BENCH", 1230);
        start = Clock::now();
        RunImportMenu(app);
        ms = Ms(Clock::now() - start);
    }
    std::printf("%.3f\n", ms);
    return 0;
}

using RecordWrites = std::map<long, std::vector<std::uint8_t>>;

void WriteRuns(int fd, std::size_t length, const RecordWrites& records) {
    for (auto k = records.begin(); k != records.end();) {
        std::vector<std::uint8_t> run;
        long first = k->first, next = first;
        for (; k != records.end() && k->first == next; ++k, ++next) run.insert(run.end(), k->second.begin(), k->second.end());
        Check(pwrite(fd, run.data(), run.size(), static_cast<off_t>((first - 1) * static_cast<long>(length))) ==
                  static_cast<ssize_t>(run.size()),
              "plain write");
    }
}

constexpr char endedHead[24] = {'H', 'X', 'L', 'J', 'N', 'L', '0', '0'};

std::string ReadWhole(const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// A text file written over in place, as the transaction writes one that is there.
void WriteOver(int dir, const std::string& name, const std::string& text) {
    int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);   // the progress file is new on day 1
    Check(fd >= 0 && pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) && fdatasync(fd) == 0 &&
              ::close(fd) == 0,
          "plain text");
}

// The listed players of a game, sorted, in runs of records at most 4 apart, as the check reads
// them.
constexpr long largestGapInOneRead = 4;
std::vector<std::pair<long, long>> PlayerRuns(std::vector<long> recordNos) {
    std::sort(recordNos.begin(), recordNos.end());
    recordNos.erase(std::unique(recordNos.begin(), recordNos.end()), recordNos.end());
    std::vector<std::pair<long, long>> runs;
    for (long r : recordNos) {
        if (!runs.empty() && r - runs.back().second <= largestGapInOneRead) runs.back().second = r;
        else runs.push_back({r, r});
    }
    return runs;
}

using bench::QuietLook;
using bench::TakeWatch;

int RunPlain(const fs::path& root, bool floor) {
    setenv("HXL_DRIVE_C", (root / "C").c_str(), 1);
    DosFiles files = DosFilesFromEnvironment(root);
    // Timed from the start, as playgames is: its loads and its simulation are part of the run.
    Clock::time_point start = Clock::now();
    const SimulatedSeason season = Simulate(files);
    const std::string folder = (root / "C" / "DATA").string() + "/";
    const std::string archive = folder + "ARCHIVE/LEAGUE1.ARC", records = "RECORDS.HXL", progress = "SEASON1.PLY";
    const int handle = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    Check(handle >= 0 && ::mkdir((folder + "ARCHIVE").c_str(), 0777) == 0, "plain folder");
    // The data folder held for the whole run, and its own files kept open: the folder, the
    // journal, the archive (watched).
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int journalFd = ::openat(dirFd, "HOOPLEX.JNL", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const int archiveFd = ::open(archive.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const int watch = bench::WatchArchive(archive.c_str());
    Check(dirFd >= 0 && journalFd >= 0 && archiveFd >= 0 && fsync(archiveFd) == 0 && watch >= 0, "plain kept files");
    int teamFd = -1, playerFd = -1, recordsFd = -1, progressFd = -1;
    std::string book = ReadWhole(folder + records);
    if (floor) {
        teamFd = ::openat(handle, "TEAM.DAT", O_RDWR | O_CLOEXEC);
        playerFd = ::openat(handle, "PLAYERS.DAT", O_RDWR | O_CLOEXEC);
        recordsFd = ::openat(dirFd, records.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        progressFd = ::openat(dirFd, progress.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        Check(teamFd >= 0 && playerFd >= 0 && recordsFd >= 0 && progressFd >= 0, "floor open");
    } else {
        int lock = ::open((folder + "HOOPLEX.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        Check(lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0 && ftruncate(lock, 0) == 0 && pwrite(lock, "plain 1\n", 8, 0) == 8,
              "plain lock");
    }
    long long archiveLength = 0;
    std::string seasonText(1400, 'S');
    std::uint8_t team[teamRecordSize];
    std::vector<std::uint8_t> run;
    for (const std::vector<GameExportRecord>& day : season.days) {
        struct stat info {};
        if (!floor) {
            teamFd = ::openat(handle, "TEAM.DAT", O_RDWR | O_CLOEXEC);
            playerFd = ::openat(handle, "PLAYERS.DAT", O_RDWR | O_CLOEXEC);
            Check(teamFd >= 0 && playerFd >= 0, "plain open");
            QuietLook(teamFd, "", AT_EMPTY_PATH), QuietLook(playerFd, "", AT_EMPTY_PATH);
        }
        RecordWrites teams, players;
        std::map<long, std::vector<std::uint8_t>> oldTeams, oldPlayers;
        std::string appended;
        for (const GameExportRecord& game : day) {
            std::vector<long> listed;
            for (const PlayerGameRows* rows : {&game.visitorPlayerRows, &game.homePlayerRows})
                for (int row = 1; row <= playerRowsPerTeam; ++row)
                    if (long r = RowPlayerRecord((*rows)[static_cast<std::size_t>(row)]); r > 0) listed.push_back(r);
            // The check: both teams, then the listed players in runs. The day's transaction holds
            // what it read: the update reads none of them again, and a record the day read
            // before is not read again.
            for (long t : {static_cast<long>(game.visitorTeamRecord), static_cast<long>(game.homeTeamRecord)}) {
                if (oldTeams.count(t)) continue;
                Check(pread(teamFd, team, teamRecordSize, (t - 1) * static_cast<long>(teamRecordSize)) >= 0, "plain read");
                oldTeams[t].assign(team, team + teamRecordSize);
            }
            for (auto [first, last] : PlayerRuns(listed)) {
                run.resize(static_cast<std::size_t>(last - first + 1) * playerRecordSize);
                Check(pread(playerFd, run.data(), run.size(), (first - 1) * static_cast<long>(playerRecordSize)) >= 0, "plain read");
                for (long r = first; r <= last; ++r)
                    if (!oldPlayers.count(r))
                        oldPlayers[r].assign(run.begin() + (r - first) * static_cast<long>(playerRecordSize),
                                             run.begin() + (r - first + 1) * static_cast<long>(playerRecordSize));
            }
            if (!floor) {
                // Was it archived before? The archive's identity and length, and its watch.
                QuietLook(AT_FDCWD, archive.c_str(), 0);
                TakeWatch(watch);
            }
            for (long t : {static_cast<long>(game.visitorTeamRecord), static_cast<long>(game.homeTeamRecord)}) {
                if (!teams.count(t)) teams[t] = oldTeams[t];
                teams[t][40] ^= 1;
            }
            for (long r : listed) {
                if (!players.count(r)) players[r] = oldPlayers[r];
                players[r][40] ^= 1;
            }
            appended += ExportGameText(game) + std::string(120, 'A') + "\r\n";
        }
        book += "x";
        if (!floor) {
            ::stat((folder + records).c_str(), &info), ::stat((folder + records).c_str(), &info);
            QuietLook(teamFd, "", AT_EMPTY_PATH), QuietLook(playerFd, "", AT_EMPTY_PATH);
            QuietLook(AT_FDCWD, archive.c_str(), 0);
            ReadWhole(folder + records), ReadWhole(folder + progress);
            QuietLook(dirFd, "HOOPLEX.JNL", 0);
        }
        // The journal: the old bytes of every record written, the old texts, the archive's old length.
        std::string journal(24, '\0');
        for (const auto* old : {&oldTeams, &oldPlayers})
            for (const auto& [recordNo, bytes] : *old)
                if (teams.count(recordNo) || players.count(recordNo)) journal.append(8, '\0').append(bytes.begin(), bytes.end());
        journal += book + seasonText;
        journal.append(reinterpret_cast<const char*>(&archiveLength), sizeof archiveLength);
        Check(pwrite(journalFd, journal.data(), journal.size(), 0) == static_cast<ssize_t>(journal.size()) && fdatasync(journalFd) == 0,
              "plain journal");
        WriteRuns(teamFd, teamRecordSize, teams);
        Check(fdatasync(teamFd) == 0, "plain sync");
        WriteRuns(playerFd, playerRecordSize, players);
        Check(fdatasync(playerFd) == 0, "plain sync");
        Check(pwrite(archiveFd, appended.data(), appended.size(), archiveLength) == static_cast<ssize_t>(appended.size()) &&
                  fdatasync(archiveFd) == 0,
              "plain archive");
        archiveLength += static_cast<long long>(appended.size());
        if (floor) {
            // Written in place: the journal keeps their old texts.
            for (auto [fd, text] : {std::pair{recordsFd, &book}, std::pair{progressFd, &seasonText}})
                Check(pwrite(fd, text->data(), text->size(), 0) == static_cast<ssize_t>(text->size()) && fdatasync(fd) == 0,
                      "floor text");
        } else {
            WriteOver(dirFd, records, book);
            WriteOver(dirFd, progress, seasonText);
        }
        Check(pwrite(journalFd, endedHead, sizeof endedHead, 0) == sizeof endedHead && fdatasync(journalFd) == 0, "plain journal");
        // The day's appends, told by the watch.
        TakeWatch(watch);
        if (!floor) {
            QuietLook(AT_FDCWD, archive.c_str(), 0);
            ::close(teamFd), ::close(playerFd);
        }
    }
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

// ---- parent

bool Measure(const fs::path& base, int runs, std::vector<bench::TimedProgram>& programs) {
    const fs::path dir = base / ("hxl-bench-playgames-" + std::to_string(getpid()));
    const fs::path pristine = dir / "pristine", work = dir / "work";
    fs::remove_all(dir);
    fs::create_directories(pristine / "programs");
    bench::WriteFullDataSet(pristine, pristine / "programs");
    const fs::path self = fs::canonical("/proc/self/exe");
    for (int run = 0; run < runs; ++run)
        for (bench::TimedProgram& program : programs) {
            fs::remove_all(work);
            fs::copy(pristine, work, fs::copy_options::recursive);
            std::optional<bench::ChildResult> result = bench::RunChild(self.c_str(), program.mode.c_str(), work);
            if (!result) {
                std::fprintf(stderr, "bench_playgames_season: %s failed in run %d\n", program.label.c_str(), run + 1);
                fs::remove_all(dir);
                return false;
            }
            bench::AddRun(program, *result);
        }
    fs::remove_all(dir);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string mode = argv[1];
        const fs::path root = fs::absolute(argv[2]);
        if (mode == "--write") {
            fs::create_directories(root / "programs");
            bench::WriteFullDataSet(root, root / "programs");
            return 0;
        }
        // playgames and the organizer find CONFIG.HXL in the folder they start in.
        if (::chdir(root.c_str()) != 0) return 1;
        if (mode == "--simulation") return RunSimulation(root);
        if (mode == "--update") return RunPlaygamesChild(root, {"season", "--league", "1", "--seed", "1", "--update"}, false);
        if (mode == "--export") return RunPlaygamesChild(root, {"season", "--league", "1", "--seed", "1", "--export", "BENCH"}, false);
        if (mode == "--import") return RunPlaygamesChild(root, {"season", "--league", "1", "--seed", "1", "--export", "BENCH"}, true);
        if (mode == "--plain") return RunPlain(root, false);
        if (mode == "--floor") return RunPlain(root, true);
        std::fprintf(stderr, "bench_playgames_season: unknown mode %s\n", argv[1]);
        return 64;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<fs::path> bases{fs::temp_directory_path()};
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && !fs::equivalent(bases[0], "/dev/shm", ec)) bases.push_back("/dev/shm");
    bool ok = true;
    for (std::size_t b = 0; b < bases.size(); ++b) {
        std::vector<bench::TimedProgram> programs{{"--simulation", "simulation (schedule, games)", {}, {}, {}, 0},
                                                  {"--update", "playgames season --update", {}, {}, {}, 0},
                                                  {"--plain", "plain, the same calls", {}, {}, {}, 0},
                                                  {"--floor", "floor, files kept open", {}, {}, {}, 0},
                                                  {"--export", "playgames season --export", {}, {}, {}, 0},
                                                  {"--import", "organizer import of the export", {}, {}, {}, 0}};
        if (!Measure(bases[b], runs, programs)) return 1;
        const bool judged = b == 0;
        std::printf("A season of 30 teams, 1,230 games, in %s; %d runs%s\n", bases[b].c_str(), runs,
                    judged ? "" : " (tmpfs: syncs cost nothing)");
        for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
        const double simulation = bench::Median(programs[0].ms), update = bench::Median(programs[1].ms);
        const bool fast = simulation < simulationTargetMs;
        std::printf("  simulation %.1f ms   target < %.0f ms: %s\n", simulation, simulationTargetMs, fast ? "PASS" : "FAIL");
        ok = fast && ok;
        ok = bench::PrintRatio("update / plain", update / bench::Median(programs[2].ms), 0) && ok;
        ok = bench::PrintRatio("update / floor", update / bench::Median(programs[3].ms), judged ? targetFloorRatio : 0) && ok;
    }
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
