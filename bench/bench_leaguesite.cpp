// leaguesite on a full league set: 5 leagues of 30 teams (150 teams), a pool of 32,767 players
// as the start-up benchmark's data, and an archive of 1,230 games per league among its own teams
// and their rostered players, ARCHIVE\LEAGUE1.ARC to LEAGUE5.ARC, as the archive writer lays
// them out.
//
//   bench_leaguesite [runs]
//   bench_leaguesite --write DIR     the data only (and DIR/pages.pack), to profile with
//   bench_leaguesite --site DIR      one leaguesite run on DIR into DIR/site (--plain DIR: the
//                                    plain program into DIR/plainsite, --floor DIR: the floor
//                                    into DIR/floorsite; both read DIR/pages.pack, which
//                                    --pack DIR makes)
//
// Each run is a fresh child process, so that its peak memory (ru_maxrss) and CPU time are its
// own, and a site is already there from the run before, as it is for a league whose site is
// made again after every day of games. The measured run is leaguesite's library entry point,
// RunLeagueSite, whole: the lock, the reads, the pages, the side folder and the swap.
//
// The plain program makes leaguesite's calls in leaguesite's order with nothing between them:
// the same looks for the drive map, lock and journal, the same stats, the same opens (the same
// flags) and reads in the same sizes, the same listings where a name is looked for in any case,
// then the pages' bytes (made before its clock starts, in leaguesite's order, into pages.pack)
// written each with one writev into a side folder that is swapped in the same way. The floor is
// the least that work needs: the data folder held open and every file there opened relative to
// it and read in one read, the lock, the journal and each missing file looked for once, then each
// page opened relative to the held side folder, written in one write, and the same swap.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/archived_season.h"
#include "bench/bench_figures.h"
#include "bench/full_league.h"
#include "data/season_history.h"
#include "import/game_archive.h"
#include "leaguesite/site_command.h"
#include "leaguesite/site_league.h"
#include "leaguesite/site_pages.h"
#include "platform/transaction.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int leagues = maxLeagues;
constexpr int teamsPerLeague = maxTeamsPerLeague;
constexpr int seasonGames = 1230;
constexpr double targetMs = 2000.0;
constexpr double targetRatio = 2.0;
constexpr long targetPeakKb = 64 * 1024;
constexpr const char* dataPath = "C:\\DATA\\";
constexpr const char* when = "2026-12-25T14:30:05";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

fs::path DataDir(const fs::path& root) { return root / "C" / "DATA"; }
fs::path ArchivePath(const fs::path& root, int league) {
    return DataDir(root) / std::string(archiveFolderName) / ("LEAGUE" + std::to_string(league) + ".ARC");
}

void WriteData(const fs::path& root) {
    // The start-up benchmark's data set; leaguesite needs none of the program's own files.
    const fs::path noProgramFiles = root / "no-program-files";
    fs::create_directories(noProgramFiles);
    bench::WriteFullDataSet(root, noProgramFiles);
    fs::remove(noProgramFiles);
    fs::create_directories(ArchivePath(root, 1).parent_path());
    bench::SeasonMaker maker;
    for (int league = 1; league <= leagues; ++league)
        bench::WriteText(ArchivePath(root, league),
                         bench::SeasonArchive(maker, (league - 1) * teamsPerLeague, teamsPerLeague, seasonGames, when));
}

// HXL_DRIVE_C as the README's examples set it, so that the DOS names go through the drive map.
void UseDriveC(const fs::path& root) { setenv("HXL_DRIVE_C", (root / "C").c_str(), 1); }

// ---- the pages, in the order leaguesite makes them

using Pages = std::vector<std::pair<std::string, std::string>>;

// Each page as its name, a newline, its size, a newline and its bytes.
bool WritePack(const fs::path& root, const Pages& pages) {
    std::string pack;
    for (const auto& [name, bytes] : pages) pack += name + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
    bench::WriteText(root / "pages.pack", pack);
    return fs::file_size(root / "pages.pack") == pack.size();
}

// The pages as views of the pack, which is held whole.
struct Pack {
    std::string bytes;
    std::vector<std::pair<std::string, std::string_view>> pages;
};

std::optional<Pack> ReadPack(const fs::path& root) {
    std::FILE* in = std::fopen((root / "pages.pack").c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    Pack pack;
    std::error_code failed;
    pack.bytes.reserve(static_cast<std::size_t>(fs::file_size(root / "pages.pack", failed)));
    char chunk[1 << 16];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) pack.bytes.append(chunk, got);
    std::fclose(in);
    const std::string& all = pack.bytes;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t nameEnd = all.find('\n', at), sizeEnd = all.find('\n', nameEnd + 1);
        if (nameEnd == std::string::npos || sizeEnd == std::string::npos) return std::nullopt;
        const std::size_t size = std::stoul(all.substr(nameEnd + 1, sizeEnd - nameEnd - 1));
        pack.pages.emplace_back(all.substr(at, nameEnd - at), std::string_view(all).substr(sizeEnd + 1, size));
        at = sizeEnd + 1 + size;
    }
    return pack;
}

// leaguesite's pages made in-process, in its order; nullopt on a warning or failure.
std::optional<Pages> MakePages(const fs::path& root) {
    UseDriveC(root);
    SiteRead read = ReadSiteData(ResolveDataSource(dataPath, root));
    if (!read.data || !read.data->warnings.empty()) return std::nullopt;
    Pages pages;
    BuildSitePages(*read.data, [&](const std::string& name, std::string bytes) { pages.emplace_back(name, std::move(bytes)); });
    return pages;
}

// ---- children

int RunSite(const fs::path& root) {
    UseDriveC(root);
    std::ostringstream out, err;
    Clock::time_point start = Clock::now();
    const int status = RunLeagueSite({"--out", "site", dataPath}, root, out, err);
    const double ms = Ms(Clock::now() - start);
    // A warning would mean a league the site did not show whole: the figure would not count.
    if (status != 0 || !err.str().empty()) {
        std::fprintf(stderr, "bench_leaguesite: leaguesite ended with %d: %s", status, err.str().c_str());
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

bool Exists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

// What a look for a name in any case costs where the name is not there as it is written: each
// folder of the way from the drive's folder stated, the missing part's folder listed.
void LookInAnyCase(const fs::path& root, const std::vector<std::string>& parts) {
    struct stat info{};
    std::string path = (root / "C").string();
    ::stat(path.c_str(), &info);
    for (const std::string& part : parts) {
        path += "/" + part;
        if (::lstat(path.c_str(), &info) != 0) break;
        ::stat(path.c_str(), &info);
    }
    const fs::path folder = fs::path(path).parent_path();
    std::error_code failed;
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
    }
}

// Opened with `flags`, stated when withStat, read in reads of `chunk` bytes to the end.
bool ReadInChunks(const std::string& path, int flags, bool withStat, std::size_t chunk, std::string& bytes) {
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    struct stat info{};
    if (withStat) ::fstat(fd, &info);
    std::vector<char> buffer(chunk);
    for (ssize_t n; (n = ::read(fd, buffer.data(), chunk)) > 0;) bytes.append(buffer.data(), static_cast<std::size_t>(n));
    return ::close(fd) == 0;
}

// A game archive as leaguesite reads it: opened, then read through a stream in 64 KiB pieces.
bool ReadArchive(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info{};
    ::fstat(fd, &info);
    std::FILE* in = ::fdopen(fd, "rb");
    if (in == nullptr) return false;
    std::vector<char> buffer(1 << 16);
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) bytes.append(buffer.data(), got);
    return std::fclose(in) == 0;
}

// leaguesite's reads, made the same way in the same order; the bytes are kept to the end as its are.
bool PlainReads(const fs::path& root, const fs::path& target, std::vector<std::string>& kept) {
    const fs::path dataFolder = DataDir(root);
    const std::string data = dataFolder.string() + "/";
    struct stat info{};
    int drives = ::open((root / ".hooplex-drives").c_str(), O_RDONLY);
    if (drives >= 0) ::close(drives);
    Exists(data + "LEAGUE.DAT");
    Exists(dataFolder.string());
    // Neither folder may hold the other.
    std::error_code failed;
    for (const fs::path& folder : {target, dataFolder, dataFolder, target}) (void)fs::weakly_canonical(folder, failed);
    Exists(target.string());
    Exists(target.string());
    for (std::string_view name : {lockFileName, journalFileName}) {
        int fd = ::open((data + std::string(name)).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    auto text = [&](const char* name) {
        kept.emplace_back();
        return Exists(data + name) && ReadInChunks(data + name, O_RDONLY | O_CLOEXEC, true, 8192, kept.back());
    };
    auto records = [&](const char* name) {
        kept.emplace_back();
        return Exists(data + name) && ReadInChunks(data + name, O_RDONLY, false, 8191, kept.back());
    };
    if (!text("PARAM.HXL") || !records("LEAGUE.DAT") || !records("DIVISON.DAT") || !records("TEAM.DAT") ||
        !text("RECORDS.HXL"))
        return false;
    const std::string archive(archiveFolderName);
    // LEAGUE0.ARC, of teams of no league, is looked for and not there.
    Exists(ArchivePath(root, 0).string());
    LookInAnyCase(root, {"DATA", archive, "LEAGUE0.ARC"});
    Exists(ArchivePath(root, 0).string());
    for (int league = 1; league <= leagues; ++league) {
        const std::string path = ArchivePath(root, league).string();
        for (int look = 0; look < 3; ++look) Exists(path);
        kept.emplace_back();
        if (!ReadArchive(path, kept.back())) return false;
    }
    if (!records("PLAYERS.DAT")) return false;
    for (const char* name : {"AUTO.SKD", "AUTO.NMS"}) {
        Exists(data + name);
        LookInAnyCase(root, {"DATA", name});
        if (::open((data + name).c_str(), O_RDONLY | O_CLOEXEC) >= 0) return false;   // this data has no schedule
        Exists(dataFolder.string());
    }
    const std::string history(historyFolderName);
    for (int league = 1; league <= leagues; ++league) {
        const std::string past = data + history + "/LEAGUE" + std::to_string(league);
        Exists(past);
        LookInAnyCase(root, {"DATA", history});
        if (::stat(past.c_str(), &info) == 0) return false;   // this data has no past seasons
    }
    return true;
}

bool PlainWrites(const fs::path& target, const Pack& pack) {
    const fs::path side = target.string() + ".new", old = target.string() + ".old";
    std::error_code failed;
    fs::remove_all(side, failed);
    fs::create_directories(side, failed);
    if (failed) return false;
    const std::string prefix = side.string() + "/";
    for (const auto& [name, bytes] : pack.pages) {
        int fd = ::open((prefix + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0) return false;
        // As a stream writes a page it holds nothing of yet: its empty buffer, then the page.
        std::array<iovec, 2> parts{{{nullptr, 0}, {const_cast<char*>(bytes.data()), bytes.size()}}};
        const ssize_t put = ::writev(fd, parts.data(), 2);
        if (::close(fd) != 0 || put != static_cast<ssize_t>(bytes.size())) return false;
    }
    fs::remove_all(old, failed);
    const bool hadOld = fs::exists(target, failed);
    if (hadOld) fs::rename(target, old, failed);
    if (!failed) fs::rename(side, target, failed);
    if (!failed && hadOld) fs::remove_all(old, failed);
    return !failed;
}

// The floor's reads: the data folder held, each file opened relative to it and read whole in one
// read; the lock, the journal and each file that is not there looked for once.
bool FloorReads(const fs::path& root, std::vector<std::string>& kept) {
    int data = ::open(DataDir(root).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (data < 0) return false;
    auto readWhole = [&](const std::string& name) {
        int fd = ::openat(data, name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat info{};
        bool ok = ::fstat(fd, &info) == 0;
        kept.emplace_back(ok ? static_cast<std::size_t>(info.st_size) : 0, '\0');
        ok = ok && ::read(fd, kept.back().data(), kept.back().size()) == static_cast<ssize_t>(kept.back().size());
        return ::close(fd) == 0 && ok;
    };
    auto absent = [&](const std::string& name) { return ::openat(data, name.c_str(), O_RDONLY | O_CLOEXEC) < 0; };
    const std::string archive = std::string(archiveFolderName) + "/LEAGUE";
    bool ok = absent(std::string(lockFileName)) && absent(std::string(journalFileName));
    for (const char* name : {"PARAM.HXL", "LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT", "RECORDS.HXL"}) ok = ok && readWhole(name);
    ok = ok && absent(archive + "0.ARC");
    for (int league = 1; league <= leagues; ++league) ok = ok && readWhole(archive + std::to_string(league) + ".ARC");
    ok = ok && readWhole("PLAYERS.DAT") && absent("AUTO.SKD") && absent("AUTO.NMS");
    struct stat info{};
    ok = ok && ::fstatat(data, std::string(historyFolderName).c_str(), &info, 0) != 0;   // no past seasons
    ::close(data);
    return ok;
}

bool FloorWrites(const fs::path& target, const Pack& pack) {
    const fs::path side = target.string() + ".new", old = target.string() + ".old";
    std::error_code failed;
    fs::remove_all(side, failed);
    if (::mkdir(side.c_str(), 0777) != 0) return false;
    int folder = ::open(side.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    bool ok = true;
    for (const auto& [name, bytes] : pack.pages) {
        int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::close(fd) == 0;
        if (!ok) break;
    }
    ::close(folder);
    if (!ok) return false;
    const bool hadOld = ::rename(target.c_str(), old.c_str()) == 0;
    if (::rename(side.c_str(), target.c_str()) != 0) return false;
    if (hadOld) fs::remove_all(old, failed);
    return !failed;
}

// mode "--plain" the plain program, "--floor" the floor.
int RunPlain(const fs::path& root, bool plain) {
    std::optional<Pack> pages = ReadPack(root);
    if (!pages) {
        std::fprintf(stderr, "bench_leaguesite: no pages.pack to take the bytes from\n");
        return 1;
    }
    const fs::path target = root / (plain ? "plainsite" : "floorsite");
    std::vector<std::string> kept;
    Clock::time_point start = Clock::now();
    const bool ok = plain ? PlainReads(root, target, kept) && PlainWrites(target, *pages)
                          : FloorReads(root, kept) && FloorWrites(target, *pages);
    const double ms = Ms(Clock::now() - start);
    if (!ok) {
        std::fprintf(stderr, "bench_leaguesite: the %s failed: %s\n", plain ? "plain program" : "floor", std::strerror(errno));
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// ---- parent

using bench::ChildResult;
using bench::RunChild;

std::optional<Pages> LoadSite(const fs::path& folder) {
    Pages pages;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed)) pages.emplace_back(entry.path().filename().string(), "");
    if (failed) return std::nullopt;
    std::sort(pages.begin(), pages.end());
    for (auto& [name, bytes] : pages) {
        std::FILE* in = std::fopen((folder / name).c_str(), "rb");
        if (in == nullptr) return std::nullopt;
        char chunk[1 << 16];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.append(chunk, got);
        std::fclose(in);
    }
    return pages;
}

// The plain program and the floor count only when they made leaguesite's site, file for file.
bool SameSite(const fs::path& a, const fs::path& b, std::size_t& files, std::uintmax_t& bytes) {
    std::optional<Pages> left = LoadSite(a), right = LoadSite(b);
    if (!left || !right || *left != *right) return false;
    files = left->size();
    bytes = 0;
    for (const auto& page : *left) bytes += page.second.size();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The drive folders are taken from the start folder: a relative DIR must not be taken twice.
    if (argc == 3 && std::string(argv[1]) == "--site") return RunSite(fs::absolute(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--plain") return RunPlain(fs::absolute(argv[2]), true);
    if (argc == 3 && std::string(argv[1]) == "--floor") return RunPlain(fs::absolute(argv[2]), false);
    if (argc == 3 && (std::string(argv[1]) == "--write" || std::string(argv[1]) == "--pack")) {
        const fs::path root = fs::absolute(argv[2]);
        if (std::string(argv[1]) == "--write") WriteData(root);
        std::optional<Pages> pages = MakePages(root);
        if (!pages || !WritePack(root, *pages)) return 1;
        std::printf("0\n");
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::string pattern = (fs::temp_directory_path() / "hxl-bench-site-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    const fs::path root = pattern;
    WriteData(root);
    std::uintmax_t archiveBytes = 0;
    for (int league = 1; league <= leagues; ++league) archiveBytes += fs::file_size(ArchivePath(root, league));
    const fs::path self = fs::canonical("/proc/self/exe");
    // Made in a child of its own: a child of a large parent would start with the parent's memory.
    if (!RunChild(self.c_str(), "--pack", root)) {
        std::fprintf(stderr, "bench_leaguesite: the pages of the data could not be made\n");
        fs::remove_all(root);
        return 1;
    }
    std::array<bench::TimedProgram, 3> programs{{{"--site", "leaguesite, whole", {}, {}, {}, 0},
                                                 {"--plain", "plain, same calls", {}, {}, {}, 0},
                                                 {"--floor", "floor, least calls", {}, {}, {}, 0}}};
    bool failed = false;
    // Run 0 is not counted: it leaves each program the site of the run before, as every later run has.
    for (int run = 0; run <= runs && !failed; ++run) {
        for (bench::TimedProgram& program : programs) {
            std::optional<ChildResult> result = RunChild(self.c_str(), program.mode.c_str(), root);
            if (!result) {
                std::fprintf(stderr, "bench_leaguesite: %s failed in run %d\n", program.label.c_str(), run);
                failed = true;
                break;
            }
            if (run > 0) bench::AddRun(program, *result);
        }
    }
    std::size_t files = 0, floorFiles = 0;
    std::uintmax_t siteBytes = 0, floorBytes = 0;
    if (!failed && (!SameSite(root / "site", root / "plainsite", files, siteBytes) ||
                    !SameSite(root / "site", root / "floorsite", floorFiles, floorBytes))) {
        std::fprintf(stderr, "bench_leaguesite: the plain program's or the floor's site is not leaguesite's\n");
        failed = true;
    }
    fs::remove_all(root);
    if (failed) return 1;

    const double siteMedian = bench::Median(programs[0].ms);
    const long peakKb = programs[0].peakKb;
    const bool fast = siteMedian < targetMs, small = peakKb < targetPeakKb;
    std::printf("leaguesite on a full league set: %d leagues, %d teams, %d players, %d games (%ju archive bytes); "
                "site of %zu files, %ju bytes; %d runs\n",
                leagues, leagues * teamsPerLeague, bench::fullPoolCount, leagues * seasonGames, archiveBytes, files,
                siteBytes, runs);
    for (const bench::TimedProgram& program : programs) bench::PrintFigures(program);
    const bool near = bench::PrintRatio("leaguesite / plain", siteMedian / bench::Median(programs[1].ms), targetRatio);
    bench::PrintRatio("leaguesite / floor", siteMedian / bench::Median(programs[2].ms), 0,
                      "the pages made, the name looks, the reads and writes in pieces");
    std::printf("  leaguesite median            %.1f ms   target < %.0f ms: %s\n", siteMedian, targetMs, fast ? "PASS" : "FAIL");
    std::printf("  leaguesite peak memory       %ld KB   target < %ld KB: %s\n", peakKb, targetPeakKb, small ? "PASS" : "FAIL");
    const bool ok = fast && near && small;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
