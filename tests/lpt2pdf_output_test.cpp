/*
 * Checks what the converter does to the place named by -o: which kinds of target receive the PDF,
 * which are refused, and what is left behind after a failure. Most tests call RunConverter within
 * the test program through Convert; a target that is a system node, or a test of a full disk, goes
 * through a child process with a file-size limit. Two tests run the built binary through a shell
 * instead, for its signal handling and its real standard output. The checks share the rule that no
 * side file, one with ".part" in its name, may remain afterwards.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lpt2pdf/converter.h"
#include "tests/command_support.h"
#include "tests/output_target_support.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

using namespace outputtest;

// One printed line and a closing form feed, which makes a single sheet.
const std::string printJob = "OUTPUT TARGETS\r\n\x0c\r\n";
// Put into a target beforehand, so that a test can tell whether it was replaced or left alone.
const std::string oldContent = "THE REPORT OF LAST WEEK";

struct Converted {
    // Neither 0 nor 1, the two results the tests expect, so a run that never set it cannot pass.
    int status = -1;
    std::string err;
};

// Runs the converter in this process on printJob. What it sends to standard output is dropped;
// only the status and the error text come back.
Converted Convert(const std::string& output) {
    std::istringstream in(printJob);
    std::ostringstream out, err;
    Converted run;
    run.status = RunConverter({"-o", output}, HXL_PRINT_FONT, in, out, err);
    run.err = err.str();
    return run;
}

// Asks for the header at the very start and the end marker somewhere after it, so a PDF cut short
// before its marker does not pass.
bool IsPdf(const std::string& bytes) { return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF") != std::string::npos; }


// Searches the subfolders too, because a target that is a link may have its side file in the
// folder the link leads to.
std::vector<std::string> SideFiles(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().find(".part") != std::string::npos) found.push_back(entry.path().string());
    return found;
}

// The converter in a child under a file-size limit, SIGXFSZ ignored as main() ignores it.
Converted ConvertUnderFileSizeLimit(const fs::path& output, rlim_t bytes) {
    // The limit is set in a child so that it does not stay on the test process, which still has
    // files to write. The result travels back as a ChildRun and is turned into a Converted again.
    ChildRun child = UnderFileSizeLimit(bytes, [&] {
        Converted run = Convert(output.string());
        return ChildRun{run.status, run.err};
    });
    return Converted{child.status, child.err};
}

// A target that is one of the system's nodes is written as SystemNode says.
Converted ConvertGuarded(const fs::path& output) {
    bool guarded = SystemNode(output);
    // With a limit of 0 no regular file can grow by a single byte, while writes to a device are
    // not limited. A converter that tried to put a file in place of /dev/null would thus fail
    // instead of replacing the node.
    return guarded ? ConvertUnderFileSizeLimit(output, 0) : Convert(output.string());
}

struct TargetCase {
    std::string name;
    // Sets the target up inside dir, or names a system node, and returns the path to convert to.
    std::function<fs::path(const fs::path& dir)> make;   // the name given to -o
    fs::file_type typeAfter;                             // of that name, its links not followed
    std::string pdfAt;                                   // where the PDF is read back, "" for none
};

class Lpt2pdfTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(Lpt2pdfTargets, GetThePdfAndKeepTheirKind) {
    TempDir dir;
    // Must exist before make() runs, since the link cases point into it.
    fs::create_directories(dir.path / "real");
    fs::path target = GetParam().make(dir.path);
    std::unique_ptr<FifoReader> reader;
    // Opening a fifo for writing waits until someone reads it, so the reader has to be there
    // before the conversion starts.
    if (fs::is_fifo(fs::symlink_status(target))) reader = std::make_unique<FifoReader>(target);

    Converted run = ConvertGuarded(target);
    // Collected before the first assertion that can leave the test, so the reader is finished even
    // when the conversion failed.
    std::string received = reader ? reader->Finish() : "";
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Looks at the name itself: a link must still be a link, not a file that took its place.
    EXPECT_EQ(fs::symlink_status(target).type(), GetParam().typeAfter);
    if (reader) {
        EXPECT_TRUE(IsPdf(received)) << received.size() << " bytes";
    }
    if (!GetParam().pdfAt.empty()) {
        fs::path pdf = dir.path / GetParam().pdfAt;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pdf)));
        std::string written = ReadFileText(pdf);
        EXPECT_TRUE(IsPdf(written));
        // A PDF written over a longer file without cutting it would leave some old text behind;
        // none of it may be found whole.
        EXPECT_EQ(written.find(oldContent), std::string::npos);
    }
    EXPECT_EQ(SideFiles(dir.path), std::vector<std::string>{});
}

// Creates a report to be replaced and returns its path, so that a case can make and name its
// target in one step.
fs::path OldReport(const fs::path& file) {
    WriteFileText(file, oldContent);
    fs::permissions(file, fs::perms(0640));
    return file;
}

// In the link cases the PDF is looked for at real/out.pdf, where the link leads, while the name
// given to -o must stay a link. The fifo and /dev/null leave no file to read back, so their pdfAt
// is empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Lpt2pdfTargets,
    testing::Values(
        TargetCase{"MissingFile", [](const fs::path& dir) { return dir / "out.pdf"; }, fs::file_type::regular, "out.pdf"},
        TargetCase{"RegularFile", [](const fs::path& dir) { return OldReport(dir / "out.pdf"); }, fs::file_type::regular,
                   "out.pdf"},
        TargetCase{"SymlinkToAFile",
                   [](const fs::path& dir) {
                       OldReport(dir / "real" / "out.pdf");
                       // A relative link is resolved from the folder that holds it, so this leads
                       // to dir/real/out.pdf.
                       fs::create_symlink("real/out.pdf", dir / "out.pdf");
                       return dir / "out.pdf";
                   },
                   fs::file_type::symlink, "real/out.pdf"},
        TargetCase{"SymlinkToNothingYet",
                   [](const fs::path& dir) {
                       fs::create_symlink("real/out.pdf", dir / "out.pdf");
                       return dir / "out.pdf";
                   },
                   fs::file_type::symlink, "real/out.pdf"},
        TargetCase{"Fifo",
                   [](const fs::path& dir) {
                       mkfifo((dir / "out.pdf").c_str(), 0600);
                       return dir / "out.pdf";
                   },
                   fs::file_type::fifo, ""},
        TargetCase{"DevNull", [](const fs::path&) { return fs::path("/dev/null"); }, fs::file_type::character, ""}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(Lpt2pdfTargets, AReplacedFileKeepsItsPermissions) {
    TempDir dir;
    fs::path pdf = OldReport(dir.path / "out.pdf");
    ASSERT_EQ(Convert(pdf.string()).status, 0);
    // Under the common umask 022 a newly created file would come out as 0644, so 0640 shows that
    // the old mode was carried over.
    EXPECT_EQ(fs::status(pdf).permissions(), fs::perms(0640));
}

// Selects the end of the error message, which tells the user the state of the target after the
// failure.
enum class Stands { asItWas, notMade, nothingWritten };

struct RefusedCase {
    std::string name;
    std::function<fs::path(const fs::path& dir)> make;
    std::string reason;
    Stands stands;
    fs::file_type typeAfter;
};

class Lpt2pdfRefusedTargets : public testing::TestWithParam<RefusedCase> {};

TEST_P(Lpt2pdfRefusedTargets, SayWhyAndWhatStands) {
    TempDir dir;
    fs::path target = GetParam().make(dir.path);
    Converted run = ConvertGuarded(target);
    EXPECT_EQ(run.status, 1);
    const std::string name = target.string();
    std::string stands = GetParam().stands == Stands::asItWas   ? name + " is as it was"
                         : GetParam().stands == Stands::notMade ? name + " was not made"
                                                                : "nothing was written to " + name;
    // Compares the whole text, for instance "lpt2pdf: cannot write /dev/full: No space left on
    // device; nothing was written to /dev/full" and a line end.
    EXPECT_EQ(run.err, "lpt2pdf: cannot write " + name + ": " + GetParam().reason + "; " + stands + "\n");
    EXPECT_EQ(fs::symlink_status(target).type(), GetParam().typeAfter);
    EXPECT_EQ(SideFiles(dir.path), std::vector<std::string>{});
}

// The socket has a reason worded by the converter; the others carry the system's error text. For
// the link into a missing folder the message names the link, not the file it leads to, and the
// link itself remains.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Lpt2pdfRefusedTargets,
    testing::Values(
        // /dev/full is only ever opened for writing: a full disk that stays a device.
        RefusedCase{"DevFull", [](const fs::path&) { return fs::path("/dev/full"); }, "No space left on device",
                    Stands::nothingWritten, fs::file_type::character},
        RefusedCase{"Socket",
                    [](const fs::path& dir) {
                        MakeSocket(dir / "out.pdf");
                        return dir / "out.pdf";
                    },
                    "it is a socket", Stands::asItWas, fs::file_type::socket},
        RefusedCase{"Folder",
                    [](const fs::path& dir) {
                        fs::create_directory(dir / "out.pdf");
                        return dir / "out.pdf";
                    },
                    "Is a directory", Stands::asItWas, fs::file_type::directory},
        RefusedCase{"SymlinkIntoAMissingFolder",
                    [](const fs::path& dir) {
                        fs::create_symlink("nofolder/out.pdf", dir / "out.pdf");
                        return dir / "out.pdf";
                    },
                    "No such file or directory", Stands::notMade, fs::file_type::symlink}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(Lpt2pdfFileSizeLimit, FailsAsAFullDiskWouldAndLeavesNoSideFile) {
    for (bool existing : {false, true}) {
        TempDir dir;
        fs::path pdf = dir.path / "out.pdf";
        if (existing) WriteFileText(pdf, oldContent);
        // The case relies on the PDF being larger than 4096 bytes. The old content is written
        // before this call, outside the limit.
        Converted run = ConvertUnderFileSizeLimit(pdf, 4096);
        EXPECT_EQ(run.status, 1) << "existing " << existing;
        EXPECT_EQ(run.err, "lpt2pdf: cannot write " + pdf.string() + ": File too large; " + pdf.string() +
                               (existing ? " is as it was\n" : " was not made\n"));
        EXPECT_EQ(fs::exists(pdf), existing);
        if (existing) {
            EXPECT_EQ(ReadFileText(pdf), oldContent);
        }
        EXPECT_EQ(SideFiles(dir.path), std::vector<std::string>{});
    }
}

TEST(Lpt2pdfFileSizeLimit, DoesNotKillTheConverter) {
    TempDir dir;
    WriteFileText(dir.path / "job.prn", printJob);
    // The limit counts blocks: 8 of 512 bytes make 4096, though some shells count 1024 bytes to a
    // block. Changing to the folder first keeps the name in the message short.
    ShellResult run = RunShell("cd " + Quoted(dir.path) + " && ulimit -f 8 && " + HXL_LPT2PDF_BINARY +
                               " -o out.pdf < job.prn");
    // By default SIGXFSZ ends a process that writes past the limit, so a status of 1 with a
    // message shows that the binary lived to report the error.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "lpt2pdf: cannot write out.pdf: File too large; out.pdf was not made\n");
    EXPECT_EQ(SideFiles(dir.path), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir.path / "out.pdf"));
}

TEST(Lpt2pdfTargets, StandardOutputIsWrittenWhereItLeads) {
    for (const std::string output : {"-", "/dev/stdout"}) {
        TempDir dir;
        WriteFileText(dir.path / "job.prn", printJob);
        // No file may grow, as the system's /dev/stdout is not to be replaced by one.
        ShellResult run = RunShell("cd " + Quoted(dir.path) + " && ulimit -f 0 && " + HXL_LPT2PDF_BINARY + " -o " +
                                   output + " < job.prn | cat");
        EXPECT_TRUE(IsPdf(run.output)) << output << ": " << run.output.substr(0, 200);
        // The folder may hold nothing but the job: no file called "-" and no side file.
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path), fs::directory_iterator()),
                  std::vector<fs::path>{dir.path / "job.prn"});
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("/dev/stdout")));
}

}  // namespace
