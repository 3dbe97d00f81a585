#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lpt2pdf/pdf_pages.h"
#include "platform/printer.h"
#include "tests/command_support.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

Printer PdfPrinterTo(const fs::path& target, const std::string& converter = HXL_LPT2PDF_BINARY) {
    Printer printer;
    printer.target = target.string();
    printer.pdfConverter = converter;
    return printer;
}

bool PrintJob(Printer& printer, const std::string& bytes) {
    return OpenPrinter(printer) && PrinterWrite(printer, bytes) && ClosePrinter(printer);
}

struct TargetCase {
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

INSTANTIATE_TEST_SUITE_P(Targets, PdfPrinterTarget,
                         testing::Values(TargetCase{"LowerCase", "/out/standings.pdf", true},
                                         TargetCase{"UpperCase", "/out/REPORT.PDF", true},
                                         TargetCase{"PlainFile", "/out/LPT1.TXT", false},
                                         TargetCase{"PdfInsideTheName", "/out/report.pdf.txt", false},
                                         TargetCase{"CommandWritingAPdf", "|lpt2pdf -o standings.pdf", false}),
                         [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(PdfPrinter, TheNextNumberFollowsTheHighestOfTheSameName) {
    TempDir dir;
    EXPECT_EQ(NextPdfName(dir.path / "report.pdf"), dir.path / "report-001.pdf");
    for (const char* name : {"report-001.pdf", "report-007.pdf", "report-x.pdf", "report-12.pdf", "other-050.pdf",
                             "report-009.txt", "report.pdf"})
        WriteFileText(dir.path / name, "");
    EXPECT_EQ(NextPdfName(dir.path / "report.pdf"), dir.path / "report-008.pdf");
    WriteFileText(dir.path / "report-999.pdf", "");
    EXPECT_EQ(NextPdfName(dir.path / "report.pdf"), dir.path / "report-1000.pdf");
    EXPECT_EQ(NextPdfName(dir.path / "OTHER.PDF"), dir.path / "OTHER-001.PDF");
}

TEST(PdfPrinter, EachJobWritesTheNextNumberedPdfAndLeavesTheOthersAlone) {
    TempDir dir;
    WriteFileText(dir.path / "standings-002.pdf", "NOT MINE");
    Printer printer = PdfPrinterTo(dir.path / "standings.pdf");
    ASSERT_TRUE(PrintJob(printer, "FIRST JOB\r\n\x0c\r\n")) << printer.lastError;
    EXPECT_EQ(printer.pdfFile, (dir.path / "standings-003.pdf").string());
    ASSERT_TRUE(PrintJob(printer, "SECOND JOB\r\n\x0c\r\n")) << printer.lastError;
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
    Printer printer = PdfPrinterTo(dir.path / "report.pdf", "false");
    EXPECT_TRUE(OpenPrinter(printer));
    PrinterWrite(printer, "TEXT\r\n");
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_NE(printer.lastError.find("ended with status 1"), std::string::npos) << printer.lastError;
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(PdfPrinter, TheConvertersMessageIsKeptOffTheScreenForTheError) {
    TempDir dir, bin;
    fs::path converter = bin.path / "lpt2pdf";
    WriteFileText(converter, std::string("#!/bin/sh\nexec '") + HXL_LPT2PDF_BINARY + "' --font /nonexistent.ttf \"$@\"\n");
    fs::permissions(converter, fs::perms::owner_all);
    Printer printer = PdfPrinterTo(dir.path / "report.pdf", converter.string());
    ASSERT_TRUE(OpenPrinter(printer));
    PrinterWrite(printer, "TEXT\r\n");
    std::string messages = printer.pdfMessages;
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_NE(printer.lastError.find("ended with status 1 (lpt2pdf: cannot load the font /nonexistent.ttf"), std::string::npos)
        << printer.lastError;
    EXPECT_FALSE(fs::exists(messages));
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(PdfPrinter, AFolderThatIsMissingFailsTheOpen) {
    TempDir dir;
    Printer printer = PdfPrinterTo(dir.path / "NOFOLDER" / "report.pdf");
    EXPECT_FALSE(OpenPrinter(printer));
    EXPECT_NE(printer.lastError.find("cannot create the PDF"), std::string::npos) << printer.lastError;
    EXPECT_FALSE(fs::exists(dir.path / "NOFOLDER"));
}

}  // namespace
