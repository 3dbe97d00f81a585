/*
 * Drives a printer through open, write and close, with a file or a shell command as its target,
 * and checks the bytes that arrive and the reason given when something fails. Writes may be held
 * and a command's status is known only when it has ended, so much of a job's result comes from the
 * close and not from the writes. PrinterTo makes a bare printer and CommandPrinter adds the log
 * that takes what a command says. The stop cases hand the printer a function that reports a
 * signal, so the test process itself is sent none.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/printer.h"
#include "platform/program_end.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

Printer PrinterTo(std::string target) {
    Printer printer;
    printer.target = std::move(target);
    return printer;
}

TEST(Printer, TheEnvironmentChoosesTheTarget) {
    const char* old = std::getenv("HXL_PRINTER");
    // The text behind getenv may change with the next setenv or unsetenv, so it is copied now.
    // Later the pointer only tells a variable that was unset from one that was empty.
    std::string saved = old ? old : "";
    fs::path start = "/start";
    unsetenv("HXL_PRINTER");
    EXPECT_EQ(PrinterFromEnvironment(start).target, "/start/LPT1.TXT");
    setenv("HXL_PRINTER", "|lp -d office", 1);
    Printer piped = PrinterFromEnvironment(start);
    // A command is kept as given, while a relative file name is placed in the start folder and an
    // absolute one stays as it is.
    EXPECT_EQ(piped.target, "|lp -d office");
    EXPECT_TRUE(piped.isPipe);
    setenv("HXL_PRINTER", "out/REPORT.PRN", 1);
    EXPECT_EQ(PrinterFromEnvironment(start).target, "/start/out/REPORT.PRN");
    setenv("HXL_PRINTER", "/var/PRN", 1);
    EXPECT_FALSE(PrinterFromEnvironment(start).isPipe);
    EXPECT_EQ(PrinterFromEnvironment(start).target, "/var/PRN");
    // The environment belongs to the whole process, so later tests would see the change. The
    // checks above are EXPECTs, which carry on after a failure, so this part is reached; an ASSERT
    // would leave before it.
    if (old) {
        setenv("HXL_PRINTER", saved.c_str(), 1);
    } else {
        unsetenv("HXL_PRINTER");
    }
}

TEST(Printer, ReportsAreAppendedToTheFileByteForByte) {
    TempDir tmp;
    Printer printer = PrinterTo((tmp.path / "LPT1.TXT").string());
    ASSERT_TRUE(OpenPrinter(printer)) << printer.lastError;
    // The escape \x0f ends at the "S" only because "S" is no hex digit; a text starting with A to
    // F would be swallowed by it.
    ASSERT_TRUE(PrinterWrite(printer, "\x0fSTANDINGS\r\n"));
    ASSERT_TRUE(ClosePrinter(printer)) << printer.lastError;
    ASSERT_TRUE(OpenPrinter(printer));
    // The length is given because the last byte is a zero, where a plain C string would end.
    ASSERT_TRUE(PrinterWrite(printer, std::string("\x12\x0c\0", 3)));
    ASSERT_TRUE(ClosePrinter(printer));
    // The second open must append: 12 bytes from the first job and 3 from the second make 15.
    EXPECT_EQ(ReadFileText(tmp.path / "LPT1.TXT"), std::string("\x0fSTANDINGS\r\n\x12\x0c\0", 15));
}

TEST(Printer, ReportsArePipedToTheCommand) {
    TempDir tmp;
    // The quotes keep the shell from splitting a temporary path that has a space in it.
    Printer printer = PrinterTo("|cat > '" + (tmp.path / "piped.txt").string() + "'");
    ASSERT_TRUE(OpenPrinter(printer)) << printer.lastError;
    EXPECT_TRUE(printer.isPipe);
    ASSERT_TRUE(PrinterWrite(printer, "LINE 1\r\n"));
    ASSERT_TRUE(PrinterWrite(printer, "LINE 2\r\n\x0c"));
    ASSERT_TRUE(ClosePrinter(printer)) << printer.lastError;
    // This can be read at once only because the close waits for the command; otherwise cat might
    // still be writing.
    EXPECT_EQ(ReadFileText(tmp.path / "piped.txt"), "LINE 1\r\nLINE 2\r\n\x0c");
}

TEST(Printer, FailuresAreReportedWithTheirReason) {
    TempDir tmp;
    Printer missing = PrinterTo((tmp.path / "nope" / "LPT1.TXT").string());
    EXPECT_FALSE(OpenPrinter(missing));
    EXPECT_NE(missing.lastError.find((tmp.path / "nope" / "LPT1.TXT").string()), std::string::npos) << missing.lastError;
    EXPECT_NE(missing.lastError.find("No such file"), std::string::npos) << missing.lastError;
    // Writing to a printer whose open failed is refused with false.
    EXPECT_FALSE(PrinterWrite(missing, "x"));

    Printer folder = PrinterTo(tmp.path.string());
    EXPECT_FALSE(OpenPrinter(folder));
    EXPECT_FALSE(folder.lastError.empty());

    // cat takes all the input first, so the write succeeds and status 3 comes to light only at the
    // close.
    Printer failing = PrinterTo("|cat > /dev/null; exit 3");
    ASSERT_TRUE(OpenPrinter(failing));
    EXPECT_TRUE(PrinterWrite(failing, "x"));
    EXPECT_FALSE(ClosePrinter(failing));
    EXPECT_NE(failing.lastError.find("status 3"), std::string::npos) << failing.lastError;

    // A bar with nothing after it names no command, and the open already refuses it.
    Printer none = PrinterTo("|");
    EXPECT_FALSE(OpenPrinter(none));
}

// Writes are held until a form feed or the end of the job; a held write the printer does not
// take fails the close, so that a caller with one write and no form feed still hears of it.
TEST(Printer, HeldWritesGoOutAtTheEndAndOneLostFailsTheClose) {
    TempDir tmp;
    Printer printer = PrinterTo((tmp.path / "LPT1.TXT").string());
    printer.logPath = (tmp.path / "PRINTER.LOG").string();
    FileFaults faults{FileStep::write, 1};
    // The printer keeps only a pointer, so faults must live until the close has sent the held
    // writes.
    printer.faults = &faults;
    ASSERT_TRUE(OpenPrinter(printer));
    EXPECT_TRUE(PrinterWrite(printer, "LOST\r\n"));
    EXPECT_TRUE(PrinterWrite(printer, "KEPT\r\n"));
    // Still 0 after two writes: neither has reached the host yet.
    EXPECT_EQ(faults.seen, 0);
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_NE(printer.lastError.find("No space left"), std::string::npos) << printer.lastError;
    // The held writes go out one by one, so the loss of the first does not take the second with
    // it.
    EXPECT_EQ(ReadFileText(tmp.path / "LPT1.TXT"), "KEPT\r\n");
    EXPECT_NE(ReadFileText(tmp.path / "PRINTER.LOG").find("No space left"), std::string::npos);
}

TEST(Printer, ACommandThatStopsReadingFailsTheWriteWithoutEndingTheProgram) {
    Printer printer = PrinterTo("|exit 0");
    ASSERT_TRUE(OpenPrinter(printer));
    // More than a pipe holds, so the write must meet the closed end.
    std::string page(1 << 20, 'x');
    bool allWritten = true;
    // Stops at the first failed write, so that lastError still holds that write's reason. Writing
    // to a pipe nobody reads raises SIGPIPE, which by default would end the whole test program
    // here.
    for (int i = 0; i < 4 && allWritten; ++i) allWritten = PrinterWrite(printer, page);
    EXPECT_FALSE(allWritten);
    EXPECT_NE(printer.lastError.find("Broken pipe"), std::string::npos) << printer.lastError;
    // The close answers for the command, which ended with status 0. A caller that needs the whole
    // result must look at the writes as well.
    EXPECT_TRUE(ClosePrinter(printer)) << printer.lastError;
}

}  // namespace

namespace {

Printer CommandPrinter(const TempDir& tmp, const std::string& command) {
    Printer printer = PrinterTo("|" + command);
    printer.logPath = (tmp.path / "PRINTER.LOG").string();
    return printer;
}

// Stands in for the program's own check for a signal and reports SIGTERM at every call.
int AskedToStop() { return SIGTERM; }

TEST(Printer, WhatTheCommandSaysGoesToTheLogNotTheScreen) {
    TempDir tmp;
    // The last cat reads the input to its end, so the write does not meet a closed pipe.
    Printer printer = CommandPrinter(tmp, "echo to-error >&2; echo to-output; cat >/dev/null");
    ASSERT_TRUE(OpenPrinter(printer)) << printer.lastError;
    ASSERT_TRUE(PrinterWrite(printer, "LINE\r\n"));
    ASSERT_TRUE(ClosePrinter(printer)) << printer.lastError;
    std::string log = ReadFileText(tmp.path / "PRINTER.LOG");
    EXPECT_NE(log.find("to-error"), std::string::npos) << log;
    EXPECT_NE(log.find("to-output"), std::string::npos) << log;
}

TEST(Printer, ACommandThatCannotRunIsAFailedPrinter) {
    TempDir tmp;
    Printer printer = CommandPrinter(tmp, "nosuchcmd-hxl");
    // The open succeeds because the shell itself starts; that it cannot find the command shows
    // only in its status, 127.
    ASSERT_TRUE(OpenPrinter(printer)) << printer.lastError;
    PrinterWrite(printer, "LINE\r\n");   // may already meet the closed end
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_NE(printer.lastError.find("status 127"), std::string::npos) << printer.lastError;
    EXPECT_NE(ReadFileText(tmp.path / "PRINTER.LOG").find("not found"), std::string::npos);
}

// PRINTER.LOG is a help, not part of the printer: a log that cannot be written (its folder
// missing, or a folder in its place) leaves every printer's answer as it is, and makes nothing.
TEST(Printer, ALogThatCannotBeWrittenChangesNothing) {
    TempDir tmp;
    fs::create_directory(tmp.path / "PRINTER.LOG");
    for (const fs::path& log : {tmp.path / "NOFOLDER" / "PRINTER.LOG", tmp.path / "PRINTER.LOG"}) {
        Printer off = PrinterTo((tmp.path / "OFF" / "LPT1.TXT").string());
        off.logPath = log.string();
        EXPECT_FALSE(OpenPrinter(off));
        EXPECT_NE(off.lastError.find("No such file"), std::string::npos) << off.lastError;
        // Closing a printer that never opened is no failure of its own.
        EXPECT_TRUE(ClosePrinter(off));

        Printer failing = PrinterTo("|cat >/dev/null; exit 3");
        failing.logPath = log.string();
        ASSERT_TRUE(OpenPrinter(failing));
        EXPECT_TRUE(PrinterWrite(failing, "x"));
        EXPECT_FALSE(ClosePrinter(failing));
        EXPECT_NE(failing.lastError.find("status 3"), std::string::npos) << failing.lastError;
    }
    // Neither the log's folder nor the target's folder may be made on the way to a failure.
    EXPECT_FALSE(fs::exists(tmp.path / "NOFOLDER"));
    EXPECT_FALSE(fs::exists(tmp.path / "OFF"));
    EXPECT_TRUE(fs::is_empty(tmp.path / "PRINTER.LOG"));
}

// A signal that asks the program to end, while it waits for the command to end or to read:
// the command gets the signal, and the program ends with the signal's status.
struct StopCase {
    const char* name;
    std::size_t bytes;   // written before the close; more than a pipe holds makes the write wait
};

struct PrinterStop : testing::TestWithParam<StopCase> {};

TEST_P(PrinterStop, PassesTheSignalOnAndEndsTheProgram) {
    TempDir tmp;
    // The command never reads and never ends by itself, so only the signal can stop it. A shell
    // runs its trap after the current command has ended, and the short sleeps keep that wait
    // small.
    Printer printer =
        CommandPrinter(tmp, "trap 'echo got-term; exit 1' TERM; echo ready; while :; do sleep 0.05; done");
    ASSERT_TRUE(OpenPrinter(printer)) << printer.lastError;
    // The signal must not come before the command has set its trap.
    while (ReadFileText(tmp.path / "PRINTER.LOG").find("ready") == std::string::npos) usleep(10000);
    printer.pendingStopSignal = AskedToStop;
    int status = 0;
    try {
        // With many bytes the program's end comes out of this write and the close is not reached;
        // with none it comes out of the close.
        if (GetParam().bytes > 0) PrinterWrite(printer, std::string(GetParam().bytes, 'x'));
        ClosePrinter(printer);
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    // A program ended by a signal is given 128 plus the signal's number. The status would still be
    // 0 had no ProgramEnd come.
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(printer.command, -1);
    EXPECT_NE(ReadFileText(tmp.path / "PRINTER.LOG").find("got-term"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Printer, PrinterStop,
                         testing::Values(StopCase{"WaitingForTheEnd", 0}, StopCase{"WaitingToWrite", 1 << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
