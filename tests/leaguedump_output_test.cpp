/*
 * Runs leaguedump on a three-team league against many kinds of output target and checks what
 * becomes of each. A table of cases makes the target (a missing or old file, a symlink, a FIFO, a
 * device, a socket, a folder), the dump runs with --sqlite or --csv, and the test then checks the
 * kind of the target, the cities read back from it, or the exact error line. Dumps that must run
 * out of room do so in a child under a file-size limit. The target, and the reader of a FIFO, must
 * be there before the dump starts.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/leaguedump_support.h"
#include "tests/output_target_support.h"
#include "tests/league_builder.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

using namespace outputtest;

// Planted before a dump: a dump that succeeds must leave none of it in the file, and one that
// fails at the size limit must leave exactly this.
const std::string oldContent = "LAST WEEK'S DUMP";

// EAST: Phila, Boston; WEST: Denver.
struct SmallLeague : ShellFixture {
    fs::path out = dir.path / "out";
    SmallLeague() {
        BuildOrganization(*this, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2}, {"Boston", 2}}},
                                                    DivisionSpec{"WEST", {{"Denver", 1}}}}}});
        // The symlink cases point into "real", so it has to exist before a link is written
        // through.
        fs::create_directories(out / "real");
    }
    DumpRun Dump(const std::string& option, const fs::path& target) {
        return RunDump({option, target.string(), "C:\\DATA\\"}, dir.path);
    }
};

// The team cities of a database file, in record order.
std::vector<std::string> DatabaseCities(const fs::path& file) {
    std::vector<std::string> cities;
    sqlite3* db = nullptr;
    // Opened read-only so that a missing file is not created by the check itself. A file that will
    // not open gives an empty list, which then fails the comparison with the expected cities.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT cityName FROM teams ORDER BY teamRecord", -1, &statement, nullptr);
        // A failed prepare leaves the statement null, so a file without a teams table also ends as
        // an empty list.
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW)
            cities.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    // SQLite may hand out a handle even when the open fails, so the close stands outside the if.
    sqlite3_close(db);
    return cities;
}

std::vector<std::string> CsvCities(const std::string& text) {
    std::vector<std::vector<std::string>> rows = ParseCsv(text);
    std::vector<std::string> cities;
    if (rows.empty()) return cities;
    // The column is found by its header, so the order of the columns does not matter. Without such
    // a header the index is one past the last, and at() throws on a row as wide as the header.
    auto column = std::find(rows[0].begin(), rows[0].end(), "cityName") - rows[0].begin();
    for (std::size_t r = 1; r < rows.size(); ++r) cities.push_back(rows[r].at(static_cast<std::size_t>(column)));
    return cities;
}

// Record order runs through the divisions as they are built: EAST's two teams, then WEST's one.
const std::vector<std::string> cities = {"Phila", "Boston", "Denver"};


// Side files and SQLite journals anywhere under the folder.
std::vector<std::string> LeftBehind(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // Matched anywhere in the name, not only at its end, so a side file with something added
        // after ".part" is found too.
        if (name.find(".part") != std::string::npos || name.find("-journal") != std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

// leaguedump in a child under a file-size limit, SIGXFSZ ignored as main() ignores it.
DumpRun DumpUnderFileSizeLimit(const std::vector<std::string>& args, const fs::path& startDir, rlim_t bytes) {
    // The limit would bind the test process as well, so the dump runs in a child. Only its status
    // and error text come back; the run's other fields keep their defaults.
    ChildRun child = UnderFileSizeLimit(bytes, [&] {
        DumpRun run = RunDump(args, startDir);
        return ChildRun{run.status, run.err};
    });
    DumpRun run;
    run.status = child.status;
    run.err = child.err;
    return run;
}

// A database target that is one of the system's nodes is written as SystemNode says.
DumpRun DumpGuarded(SmallLeague& f, const std::string& option, const fs::path& target) {
    bool guarded = option == "--sqlite" && SystemNode(target);
    if (!guarded) return f.Dump(option, target);
    // With a limit of 0 bytes no regular file can grow, while writes to a character device are not
    // limited. The dump can therefore reach the device but cannot put a regular file with content
    // in its place.
    return DumpUnderFileSizeLimit({option, target.string(), "C:\\DATA\\"}, f.dir.path, 0);
}

// Where the output can be read back after the dump.
enum class Arrives { atName, atLinkTarget, fromFifo, nowhere };

struct TargetCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    std::string name;
    // Makes the kind of target at the name given (or names one of its own) and returns it.
    std::function<fs::path(const fs::path& at)> make;
    fs::file_type typeAfter;   // of that name, its links not followed
    // Tells Arrived where to read; fromFifo needs a reader started before the dump.
    Arrives arrives;
    bool hadFile;              // a file with old content and permissions 0640 is replaced
};

fs::path OldFile(const fs::path& file) {
    WriteFileText(file, oldContent);
    // Set explicitly, so the umask has no say in it. Under the common umask 022 a new file would
    // get 0644, which the check for 0640 tells apart.
    fs::permissions(file, fs::perms(0640));
    return file;
}

fs::path LinkTo(const fs::path& at, const fs::path& to) {
    // The arguments are the other way round from LinkTo's: first what the link points to, then the
    // link. The target need not exist.
    fs::create_symlink(to, at);
    return at;
}

// The host path of what the relative links point to: out/league.db links to "real/league.db",
// which is resolved from the link's own folder and so gives out/real/league.db.
fs::path LinkTarget(const fs::path& at) { return at.parent_path() / "real" / at.filename(); }

// Checks the kind of the target after a dump and reads back what arrived.
std::optional<std::string> Arrived(const TargetCase& kind, const fs::path& target, FifoReader* reader) {
    // The link itself is looked at, so a dump that replaced a symlink with a regular file fails
    // here even if its content is right.
    EXPECT_EQ(fs::symlink_status(target).type(), kind.typeAfter);
    if (kind.arrives == Arrives::nowhere) return std::nullopt;
    if (kind.arrives == Arrives::fromFifo) return reader->Finish();
    fs::path file = kind.arrives == Arrives::atLinkTarget ? LinkTarget(target) : target;
    // For a symlink case this is the file behind it, which must be a regular file itself and not
    // another link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
    if (kind.hadFile) {
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640)) << file;
    }
    std::string bytes = ReadFileText(file);
    // Searched for rather than compared, so old bytes left at any place in the new output are
    // found.
    EXPECT_EQ(bytes.find(oldContent), std::string::npos);
    return bytes;
}

const std::vector<TargetCase> fileKinds = {
    {"MissingFile", [](const fs::path& at) { return at; }, fs::file_type::regular, Arrives::atName, false},
    {"RegularFile", [](const fs::path& at) { return OldFile(at); }, fs::file_type::regular, Arrives::atName, true},
    {"SymlinkToAFile",
     [](const fs::path& at) {
         // The old file is made behind the link, not at the name given, so the dump has to follow
         // the link to replace it.
         OldFile(LinkTarget(at));
         return LinkTo(at, fs::path("real") / at.filename());
     },
     fs::file_type::symlink, Arrives::atLinkTarget, true},
    {"SymlinkToNothingYet", [](const fs::path& at) { return LinkTo(at, fs::path("real") / at.filename()); },
     fs::file_type::symlink, Arrives::atLinkTarget, false},
    {"Fifo",
     [](const fs::path& at) {
         mkfifo(at.c_str(), 0600);
         return at;
     },
     fs::file_type::fifo, Arrives::fromFifo, false},
};

// The database takes the five kinds the CSV tables take and two that end in /dev/null, from which
// nothing can be read back.
std::vector<TargetCase> SqliteKinds() {
    std::vector<TargetCase> kinds = fileKinds;
    kinds.push_back({"SymlinkToDevNull", [](const fs::path& at) { return LinkTo(at, "/dev/null"); },
                     fs::file_type::symlink, Arrives::nowhere, false});
    kinds.push_back({"DevNull", [](const fs::path&) { return fs::path("/dev/null"); }, fs::file_type::character,
                     Arrives::nowhere, false});
    return kinds;
}

std::string KindName(const testing::TestParamInfo<TargetCase>& info) { return info.param.name; }

class LeagueDumpSqliteTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(LeagueDumpSqliteTargets, GetTheDatabaseAndKeepTheirKind) {
    SmallLeague f;
    fs::path target = GetParam().make(f.out / "league.db");
    std::unique_ptr<FifoReader> reader;
    // Opening a FIFO for writing waits until somebody reads it, so the reader is started before
    // the dump. For the other kinds it stays null, and Arrived does not touch it.
    if (fs::is_fifo(fs::symlink_status(target))) reader = std::make_unique<FifoReader>(target);

    DumpRun run = DumpGuarded(f, "--sqlite", target);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    if (std::optional<std::string> database = Arrived(GetParam(), target, reader.get())) {
        // SQLite needs a file it can seek in, so the bytes are put into one whether they came from
        // a file or a FIFO.
        WriteFileText(f.dir.path / "arrived.db", *database);
        EXPECT_EQ(DatabaseCities(f.dir.path / "arrived.db"), cities);
    }
    EXPECT_EQ(LeftBehind(f.dir.path), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeagueDumpSqliteTargets, testing::ValuesIn(SqliteKinds()), KindName);

// Each table file of the CSV folder follows the same rules; teams.csv is the one made odd. (The
// system's devices are left to the database, which can be written under the guard above.)
class LeagueDumpCsvTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(LeagueDumpCsvTargets, GetTheirTableAndKeepTheirKind) {
    SmallLeague f;
    // Only the one table file is made odd; the option is still given the folder, f.out.
    fs::path target = GetParam().make(f.out / "teams.csv");
    std::unique_ptr<FifoReader> reader;
    if (fs::is_fifo(fs::symlink_status(target))) reader = std::make_unique<FifoReader>(target);

    DumpRun run = f.Dump("--csv", f.out);
    ASSERT_EQ(run.status, 0) << run.err;
    if (std::optional<std::string> csv = Arrived(GetParam(), target, reader.get())) {
        EXPECT_EQ(CsvCities(*csv), cities);
    }
    // Three teams with two rows each make 6 rows, which shows that the other tables were written
    // around the odd one.
    EXPECT_EQ(CsvCities(ReadFileText(f.out / "standings.csv")).size(), 2 * cities.size());   // actual and league
    EXPECT_EQ(LeftBehind(f.dir.path), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeagueDumpCsvTargets, testing::ValuesIn(fileKinds), KindName);

struct RefusedCase {
    std::string name;
    std::string option;
    std::function<fs::path(const fs::path& out)> make;   // the name given to the option
    std::string message;                                 // NAME stands for the name given
    fs::path odd;                                        // what is made odd, whose kind stays
    fs::file_type typeAfter;
};

// Puts the name in for every NAME: "cannot write NAME: ...; NAME was not made" takes it twice. The
// search starts again from the front each time, so the name must not contain NAME itself.
std::string Named(std::string message, const std::string& name) {
    for (std::size_t at; (at = message.find("NAME")) != std::string::npos;) message.replace(at, 4, name);
    return message;
}

class LeagueDumpRefusedTargets : public testing::TestWithParam<RefusedCase> {};

TEST_P(LeagueDumpRefusedTargets, SayWhyAndWhatStands) {
    SmallLeague f;
    fs::path target = GetParam().make(f.out);
    DumpRun run = DumpGuarded(f, GetParam().option, target);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "leaguedump: " + Named(GetParam().message, target.string()) + "\n");
    // A relative entry such as "league.db" lies under the out folder, while "/dev/full" is taken
    // as it stands.
    fs::path odd = GetParam().odd.is_absolute() ? GetParam().odd : f.out / GetParam().odd;
    EXPECT_EQ(fs::symlink_status(odd).type(), GetParam().typeAfter);
    EXPECT_EQ(LeftBehind(f.dir.path), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LeagueDumpRefusedTargets,
    testing::Values(
        // /dev/full is only ever opened for writing: a full disk that stays a device.
        RefusedCase{"DevFull", "--sqlite", [](const fs::path&) { return fs::path("/dev/full"); },
                    "cannot write NAME: No space left on device; nothing was written to NAME", "/dev/full",
                    fs::file_type::character},
        RefusedCase{"Socket", "--sqlite",
                    [](const fs::path& out) {
                        MakeSocket(out / "league.db");
                        return out / "league.db";
                    },
                    "cannot write NAME: it is a socket; NAME is as it was", "league.db", fs::file_type::socket},
        RefusedCase{"SymlinkIntoAMissingFolder", "--sqlite",
                    [](const fs::path& out) { return LinkTo(out / "league.db", "nofolder/league.db"); },
                    "cannot write NAME: No such file or directory; NAME was not made", "league.db",
                    fs::file_type::symlink},
        RefusedCase{"TableFileIsAFolder", "--csv",
                    [](const fs::path& out) {
                        // NAME is the folder here, so the message adds "/teams.csv" itself to name
                        // the file that could not be written.
                        fs::create_directory(out / "teams.csv");
                        return out;
                    },
                    "cannot write NAME/teams.csv: Is a directory; NAME/teams.csv is as it was, and the tables "
                    "before it were written",
                    "teams.csv", fs::file_type::directory},
        RefusedCase{"CsvFolderIsAFile", "--csv",
                    [](const fs::path& out) {
                        WriteFileText(out / "tables", oldContent);
                        return out / "tables";
                    },
                    "cannot make the folder NAME: Not a directory; nothing was written", "tables",
                    fs::file_type::regular}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

struct LimitCase {
    std::string name;
    std::string option;
    std::string target;    // under the out folder
    // Decides whether old content is planted first and must still be there afterwards.
    bool existing;         // the database is there from before
    std::string stands;    // NAME stands for the file that failed
};

class LeagueDumpFileSizeLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(LeagueDumpFileSizeLimit, FailsAsAFullDiskWouldAndLeavesNothingBehind) {
    SmallLeague f;
    fs::path target = f.out / GetParam().target;
    // Written by the test process before the limited child starts, so the limit does not touch it.
    if (GetParam().existing) WriteFileText(target, oldContent);
    // 1024 bytes are too few for the database and for at least one CSV table, so the write fails
    // part way and not at the open.
    DumpRun run = DumpUnderFileSizeLimit({GetParam().option, target.string(), "C:\\DATA\\"}, f.dir.path, 1024);
    EXPECT_EQ(run.status, 1);
    std::string prefix = "leaguedump: cannot write ";
    // rfind from position 0 can only match at the start, so this is a test for the prefix. It is
    // an ASSERT because the next line cuts the text on the strength of it.
    ASSERT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    // The failed file is taken from the message, between the prefix and the next ": ", because the
    // CSV case does not say beforehand which table is the first not to fit. The whole line is then
    // rebuilt from that name and compared.
    std::string failed = run.err.substr(prefix.size(), run.err.find(": ", prefix.size()) - prefix.size());
    EXPECT_EQ(run.err, prefix + failed + ": File too large; " + Named(GetParam().stands, failed) + "\n");
    if (GetParam().existing) {
        // The old database must survive byte for byte, so the new one may not be written over it
        // until it is complete.
        EXPECT_EQ(ReadFileText(target), oldContent);
    }
    EXPECT_EQ(LeftBehind(f.dir.path), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, LeagueDumpFileSizeLimit,
    testing::Values(LimitCase{"NewDatabase", "--sqlite", "league.db", false, "NAME was not made"},
                    LimitCase{"OldDatabase", "--sqlite", "league.db", true, "NAME is as it was"},
                    // The small tables come first and fit; the first that does not is named.
                    LimitCase{"CsvTables", "--csv", "csv", false,
                              "NAME was not made, and the tables before it were written"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}  // namespace
