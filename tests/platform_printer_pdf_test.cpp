/*
 * Runs print jobs whose target is a PDF and checks which numbered file each job leaves, then
 * checks what failing printers of several kinds write to PRINTER.LOG. A job is an open, some
 * writes and a close; the bytes go to a converter command, and the PDF is looked at only after the
 * close has succeeded. PrintJob drives the jobs that should print, while PrintReport drives the
 * failing ones, trying the open again at each step as a report does. Files go into a TempDir of
 * the test's own, so the numbering depends only on what that test put there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "lpt2pdf/pdf_pages.h"
#include "platform/printer.h"
#include "tests/command_support.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// The converter can be replaced, so that a command such as "false" takes the place of the real
// one. No logPath is set here; a test that reads the log sets it itself.
Printer PdfPrinterTo(const fs::path& target, const std::string& converter = HXL_LPT2PDF_BINARY) {
    Printer printer;
    printer.target = target.string();
    printer.pdfConverter = converter;
    return printer;
}

bool PrintJob(Printer& printer, const std::string& bytes) {
    // The chain stops at the first step that fails, so after a failed write the close is not
    // reached. That suits jobs expected to print; PrintReport is the one that closes in every
    // case.
    return OpenPrinter(printer) && PrinterWrite(printer, bytes) && ClosePrinter(printer);
}

struct TargetCase {
    // Becomes the last part of the gtest name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    std::string name;
    std::string target;
    bool pdf;
};

class PdfPrinterTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(PdfPrinterTarget, IsAPdfPrinterOnlyForAFileEndingInPdf) {
    Printer printer;
    printer.target = GetParam().target;
    EXPECT_EQ(IsPdfPrinter(printer), GetParam().pdf);
}

// The ending counts in either case, and only at the very end of the name. A leading "|" decides
// first: the last target ends in ".pdf" too, yet it is a command that writes its own file.
INSTANTIATE_TEST_SUITE_P(Targets, PdfPrinterTarget,
                         testing::Values(TargetCase{"LowerCase", "/out/standings.pdf", true},
                                         TargetCase{"UpperCase", "/out/REPORT.PDF", true},
                                         TargetCase{"PlainFile", "/out/LPT1.TXT", false},
                                         TargetCase{"PdfInsideTheName", "/out/report.pdf.txt", false},
                                         TargetCase{"CommandWritingAPdf", "|lpt2pdf -o standings.pdf", false}),
                         [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(PdfPrinter, TheNextNumberFollowsTheHighestOfTheSameName) {
    TempDir dir;
    // With no numbered file in the folder the count starts at 001.
    EXPECT_EQ(NextPdfName(dir.path / "report.pdf"), dir.path / "report-001.pdf");
    for (const char* name : {"report-001.pdf", "report-007.pdf", "report-x.pdf", "report-12.pdf", "other-050.pdf",
                             "report-009.txt", "report.pdf"})
        WriteFileText(dir.path / name, "");
    // 007 is the highest that counts, so 008 follows and the gap from 002 to 006 stays open. Were
    // the two-digit report-12.pdf counted, the answer would be 013; "x", another name and another
    // extension do not count either.
    EXPECT_EQ(NextPdfName(dir.path / "report.pdf"), dir.path / "report-008.pdf");
    WriteFileText(dir.path / "report-999.pdf", "");
    // Three digits are the least width, not a limit: after 999 the number simply grows to four.
    EXPECT_EQ(NextPdfName(dir.path / "report.pdf"), dir.path / "report-1000.pdf");
    // The name is compared with its case, so other-050.pdf does not push OTHER.PDF to 051, and the
    // extension is kept as it was spelled.
    EXPECT_EQ(NextPdfName(dir.path / "OTHER.PDF"), dir.path / "OTHER-001.PDF");
}

TEST(PdfPrinter, EachJobWritesTheNextNumberedPdfAndLeavesTheOthersAlone) {
    TempDir dir;
    // A file already numbered 002 makes the first job take 003. Its text is no PDF, so any
    // overwriting would show in the later check.
    WriteFileText(dir.path / "standings-002.pdf", "NOT MINE");
    Printer printer = PdfPrinterTo(dir.path / "standings.pdf");
    // The form feed ends the page. The line end after it is not text, so the page lists below hold
    // one page and not two.
    ASSERT_TRUE(PrintJob(printer, "FIRST JOB\r\n\x0c\r\n")) << printer.lastError;
    EXPECT_EQ(printer.pdfFile, (dir.path / "standings-003.pdf").string());
    ASSERT_TRUE(PrintJob(printer, "SECOND JOB\r\n\x0c\r\n")) << printer.lastError;
    // The same Printer serves both jobs: the number is looked up anew for each one, and pdfFile
    // names the latest.
    EXPECT_EQ(printer.pdfFile, (dir.path / "standings-004.pdf").string());
    EXPECT_EQ(ReadFileText(dir.path / "standings-002.pdf"), "NOT MINE");
    EXPECT_FALSE(fs::exists(dir.path / "standings.pdf"));
    EXPECT_EQ(PdfPageTexts(dir.path / "standings-003.pdf", normalCharPoints),
              (std::vector<std::vector<std::string>>{{"FIRST JOB"}}));
    EXPECT_EQ(PdfPageTexts(dir.path / "standings-004.pdf", normalCharPoints),
              (std::vector<std::vector<std::string>>{{"SECOND JOB"}}));
}

TEST(PdfPrinter, AConverterThatFailsIsAFailedJobAndLeavesNoFile) {
    TempDir dir;
    // The command "false" reads nothing and ends with status 1, which only the close can report.
    Printer printer = PdfPrinterTo(dir.path / "report.pdf", "false");
    EXPECT_TRUE(OpenPrinter(printer));
    // The answer is not checked, because the job must fail at the close whether or not this write
    // was taken.
    PrinterWrite(printer, "TEXT\r\n");
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_NE(printer.lastError.find("ended with status 1"), std::string::npos) << printer.lastError;
    // An empty folder rules out a half-made PDF as well as a finished one.
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(PdfPrinter, TheConvertersMessageIsKeptOffTheScreenForTheError) {
    // The script lives in a second folder, so that the check for an empty target folder at the end
    // does not find it.
    TempDir dir, bin;
    fs::path converter = bin.path / "lpt2pdf";
    // The script puts a font that does not exist before the printer's own arguments, which "$@"
    // hands on unchanged. Through exec the converter's status becomes the script's status.
    WriteFileText(converter, std::string("#!/bin/sh\nexec '") + HXL_LPT2PDF_BINARY + "' --font /nonexistent.ttf \"$@\"\n");
    fs::permissions(converter, fs::perms::owner_all);
    Printer printer = PdfPrinterTo(dir.path / "report.pdf", converter.string());
    ASSERT_TRUE(OpenPrinter(printer));
    PrinterWrite(printer, "TEXT\r\n");
    // Copied before the close, so that the check for the deleted file does not depend on what the
    // close leaves in this field.
    std::string messages = printer.pdfMessages;
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_NE(printer.lastError.find("ended with status 1 (lpt2pdf: cannot load the font /nonexistent.ttf"), std::string::npos)
        << printer.lastError;
    EXPECT_FALSE(fs::exists(messages));
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// HXL_PRINTER=reports/2026/standings.pdf in a start folder that has no reports/ yet.
TEST(PdfPrinter, AMissingFolderIsMadeAndTheJobPrints) {
    TempDir dir;
    Printer printer = PdfPrinterTo(dir.path / "reports" / "2026" / "standings.pdf");
    printer.logPath = (dir.path / "PRINTER.LOG").string();
    ASSERT_TRUE(PrintJob(printer, "STANDINGS\r\n\x0c\r\n")) << printer.lastError;
    EXPECT_EQ(printer.pdfFile, (dir.path / "reports" / "2026" / "standings-001.pdf").string());
    EXPECT_EQ(PdfPageTexts(printer.pdfFile, normalCharPoints), (std::vector<std::vector<std::string>>{{"STANDINGS"}}));
    EXPECT_EQ(ReadFileText(dir.path / "PRINTER.LOG"), "") << "a job that printed is not logged";
}

// Every kind of printer that fails leaves one line in PRINTER.LOG for each print job, however
// many of its steps failed: the time, the target and the host's reason. "@" stands for the
// test's start folder.
struct FailureCase {
    std::string name;
    std::string target;
    std::string converter;           // for a PDF target; empty: the real lpt2pdf
    std::string fileInTheWay;        // a regular file made first, where a folder should be
    std::vector<std::string> cause;  // what the line says, beside the target
};

class PrinterFailureLog : public testing::TestWithParam<FailureCase> {};

std::string InStartFolder(std::string text, const fs::path& dir) {
    // The search goes on behind the inserted folder. Starting again at the same place would find
    // an "@" in the folder's own path and replace it without end.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + dir.string().size()))
        text.replace(at, 1, dir.string());
    return text;
}

// As a report prints: the printer is opened, every step tries it again while it is closed, and
// the job ends with the close. Each step is more than a pipe holds, so that a command that has
// ended fails the writes before its status is known.
bool PrintReport(Printer& printer, int steps) {
    const std::string step(1 << 20, 'x');
    bool printed = OpenPrinter(printer);
    for (int s = 0; s < steps; ++s) {
        // A closed printer is opened again before the write, so with 5 steps a target that never
        // opens fails 6 times in one job. The log must still gain a single line.
        bool sent = (printer.handle != nullptr || OpenPrinter(printer)) && PrinterWrite(printer, step);
        printed = printed && sent;
    }
    // The close stands first so that it runs even when a step failed. Its answer alone is not
    // enough: closing a printer that never opened gives true.
    return ClosePrinter(printer) && printed;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end still counts, while a closing line end adds no empty
        // line: "a\nb" and "a\nb\n" both give two lines, and an empty text gives none.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST_P(PrinterFailureLog, EachFailedJobLeavesOneLineWithItsCause) {
    const FailureCase& c = GetParam();
    TempDir dir;
    if (!c.fileInTheWay.empty()) WriteFileText(InStartFolder(c.fileInTheWay, dir.path), "NOT A FOLDER");
    Printer printer;
    printer.target = InStartFolder(c.target, dir.path);
    printer.pdfConverter = c.converter.empty() ? std::string(HXL_LPT2PDF_BINARY) : InStartFolder(c.converter, dir.path);
    printer.logPath = (dir.path / "PRINTER.LOG").string();

    // Two jobs on one Printer must give two lines, so whatever holds a job to one line has to
    // start afresh with the next job.
    EXPECT_FALSE(PrintReport(printer, 5));
    EXPECT_FALSE(PrintReport(printer, 5));

    std::vector<std::string> lines = LinesOf(ReadFileText(dir.path / "PRINTER.LOG"));
    ASSERT_EQ(lines.size(), 2u) << ReadFileText(dir.path / "PRINTER.LOG");
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::regex_search(line, std::regex("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} "))) << line;
        // The line names the target with "@" already replaced, as the printer was given it.
        EXPECT_NE(line.find("print job to " + printer.target + " failed: "), std::string::npos) << line;
        for (const std::string& words : c.cause)
            EXPECT_NE(line.find(InStartFolder(words, dir.path)), std::string::npos) << line << "\nlacks: " << words;
    }
}

// A missing folder is a failure only for the plain file. A PDF target makes its folders, so those
// cases need a regular file in the way. Status 127 is the shell's answer for a command it cannot
// find.
INSTANTIATE_TEST_SUITE_P(
    Printer, PrinterFailureLog,
    testing::Values(
        FailureCase{"PlainFileInAMissingFolder", "@/NOFOLDER/LPT1.TXT", "", "",
                    {"cannot open printer file @/NOFOLDER/LPT1.TXT: No such file or directory"}},
        FailureCase{"PlainFileThatTakesNoBytes", "/dev/full", "", "",
                    {"cannot write to the printer /dev/full: No space left on device"}},
        FailureCase{"CommandEndingWithAStatus", "|cat >/dev/null; exit 3", "", "",
                    {"printer command \"cat >/dev/null; exit 3\" ended with status 3"}},
        FailureCase{"ConverterMissing", "@/standings.pdf", "@/bin/lpt2pdf", "",
                    {"ended with status 127", "@/bin/lpt2pdf: not found"}},
        // It reads nothing, so the writes meet its closed pipe; its status is the cause.
        FailureCase{"ConverterEndingWithAStatus", "@/standings.pdf", "false", "", {"\"false -o @/standings-00", "ended with status 1"}},
        FailureCase{"FolderWithAFileInTheWay", "@/reports/standings.pdf", "", "@/reports",
                    {"cannot make the folder @/reports: Not a directory"}},
        FailureCase{"FolderBelowAFileInTheWay", "@/reports/2026/standings.pdf", "", "@/reports",
                    {"cannot make the folder @/reports/2026: Not a directory"}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
