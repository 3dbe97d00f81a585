/*
 * Runs the built lpt2pdf binary on whole print streams and reads the resulting PDF back with
 * outside tools: qpdf for its structure and the pdftotext family for text, fonts and sheet size.
 * Conversion does the run, after which a test asserts its status and compares the pages found in
 * the PDF with those expected from the stream. The last part covers the command line: statuses,
 * messages and the absence of files after a call that converts nothing. The tools must be
 * installed for the tests to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lpt2pdf/paper_layout.h"
#include "lpt2pdf/pdf_pages.h"
#include "platform/cp437.h"
#include "platform/version.h"
#include "tests/command_support.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

fs::path Golden(const std::string& name) { return fs::path(HXL_SOURCE_DIR) / "tests" / "golden" / name; }

// Runs the real converter on a stream, as a piped printer does.
struct Conversion {
    // Has to stand before pdf, which is built from its path: members are initialised in the order
    // they are declared.
    TempDir dir;
    fs::path pdf = dir.path / "out.pdf";
    ShellResult run;
    // Writes the stream to a job file and converts it at once. A failure is only recorded in run,
    // so a test should check run.status before it reads the PDF.
    explicit Conversion(const std::string& stream, const std::string& options = "") {
        WriteFileText(dir.path / "job.prn", stream);
        run = RunShell(std::string(HXL_LPT2PDF_BINARY) + " " + options + " -o " + Quoted(pdf) + " < " +
                       Quoted(dir.path / "job.prn"));
    }
};

// qpdf exits 0 only when it found neither an error nor a warning.
void ExpectCleanPdf(const fs::path& pdf) {
    ShellResult check = RunShell("qpdf --check " + Quoted(pdf));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
}

TEST(Lpt2pdf, TheGoldenStandingsReadBackLineForLine) {
    std::string golden = ReadFileText(Golden("standings_league.txt"));
    Conversion c(golden);
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    EXPECT_EQ(PdfPageCount(c.pdf), 1);
    // The expected lines are worked out from the same stream, so a change to the golden file needs
    // no change here.
    EXPECT_EQ(PdfPageTexts(c.pdf, normalCharPoints), StreamPageTexts(golden));
    ExpectCleanPdf(c.pdf);
    // The first printed line is the fifth of the sheet: four blank lines lead the division.
    ShellResult words = RunShell("pdftotext -q -bbox " + Quoted(c.pdf) + " -");
    std::size_t word = words.output.find(">DIVISION:<");
    ASSERT_NE(word, std::string::npos);
    // In the tool's output the coordinates stand in the tag before the word. The search therefore
    // goes back from the word to its yMin, then forward to the yMax of the same tag. The 6 skips
    // the name, the equals sign and the quote, and stod stops at the closing quote.
    std::size_t yMin = words.output.rfind("yMin=\"", word);
    std::size_t yMax = words.output.find("yMax=\"", yMin);
    double middle = (std::stod(words.output.substr(yMin + 6)) + std::stod(words.output.substr(yMax + 6))) / 2.0;
    // Heights are measured down from the top of the sheet, so the fifth line lies between 4 and 5
    // line pitches. The middle of the word is used because the box of a glyph may reach beyond its
    // line.
    EXPECT_GT(middle, 4 * linePitchPoints);
    EXPECT_LT(middle, 5 * linePitchPoints);
}

// The statistics sheets print condensed: 136 columns in the line.
class Lpt2pdfStatisticsSheet : public testing::TestWithParam<std::string> {};

TEST_P(Lpt2pdfStatisticsSheet, ReadsBackLineForLineInCondensedPrint) {
    std::string golden = ReadFileText(Golden("statistics_sheet_" + GetParam() + ".txt"));
    ASSERT_FALSE(golden.empty());
    Conversion c(golden);
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    EXPECT_EQ(PdfPageCount(c.pdf), 1);
    std::vector<std::vector<std::string>> expected = StreamPageTexts(golden);
    EXPECT_EQ(PdfPageTexts(c.pdf, condensedCharPoints), expected);
    // Guards expected[0] below.
    ASSERT_EQ(expected.size(), 1u);
    // The longest line must be wider than normal print allows; with shorter lines the test would
    // pass without showing that condensed print gives more room.
    EXPECT_GT(std::max_element(expected[0].begin(), expected[0].end(),
                               [](const std::string& a, const std::string& b) { return a.size() < b.size(); })->size(),
              static_cast<std::size_t>(normalColumns));
    ExpectCleanPdf(c.pdf);
}

INSTANTIATE_TEST_SUITE_P(Goldens, Lpt2pdfStatisticsSheet, testing::Values("actual", "league"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The 70 lines fill a sheet of 66 and put 4 on the next, the form feed starts the third, and the
// closing one adds none. LAST PAGE is on the second line of its sheet, yet it is the first entry
// read back, as the blank line above it is not reported.
TEST(Lpt2pdf, FormFeedsAndOverflowMakeThePages) {
    std::string stream;
    for (int i = 1; i <= 70; ++i) stream += "LINE " + std::to_string(i) + "\r\n";
    stream += "\x0c\r\nLAST PAGE\r\n\x0c\r\n";
    Conversion c(stream);
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    EXPECT_EQ(PdfPageCount(c.pdf), 3);
    std::vector<std::vector<std::string>> pages = PdfPageTexts(c.pdf, normalCharPoints);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(pages[0].size(), 66u);
    EXPECT_EQ(pages[0].back(), "LINE 66");
    EXPECT_EQ(pages[1], (std::vector<std::string>{"LINE 67", "LINE 68", "LINE 69", "LINE 70"}));
    EXPECT_EQ(pages[2], std::vector<std::string>{"LAST PAGE"});
    ExpectCleanPdf(c.pdf);
}

TEST(Lpt2pdf, CondensedPrintSetsOneHundredThirtySixColumnsInTheLine) {
    std::string wide;
    // The letters run through the alphabet again and again, so a lost, doubled or swapped column
    // changes the text, which a row of equal letters could hide.
    for (int i = 0; i < 136; ++i) wide += static_cast<char>('A' + i % 26);
    Conversion c("\x0f\r\n" + wide + "X\r\n\x12\r\n\x0c\r\n");
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    EXPECT_EQ(PdfPageCount(c.pdf), 1);
    std::vector<std::vector<std::string>> pages = PdfPageTexts(c.pdf, condensedCharPoints);
    ASSERT_EQ(pages.size(), 1u);
    // The X is the 137th character and wraps. The lines that hold only a switch to or from
    // condensed print give no text.
    EXPECT_EQ(pages[0], (std::vector<std::string>{wide, "X"}));
    ExpectCleanPdf(c.pdf);
}

TEST(Lpt2pdf, CodePage437CharactersComeOutAsTheirUnicodeCharacters) {
    // Frames, accents, shades, Greek and the house of byte 127 in one line (every printable
    // byte, 0xEA Omega and 0xF9 the bullet operator among them, is read back below).
    const std::string bytes = "\xc9\xcd\xcb\xbb\xba\xc8\xbc \x80\x81\x82\x84\x8e\x9a \xb0\xb1\xb2\xdb \xe0\xe1\xe3\xe4\xe9 \x9c\xab\xf8\x7f";
    std::string expected;
    // Taken as unsigned char, because a plain char may be signed and would turn bytes from 0x80 up
    // into negative codes.
    for (unsigned char b : bytes) expected += EncodeUtf8(Cp437ToUnicode(b));
    Conversion c("CP437 " + bytes + "\r\n");
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    std::vector<std::vector<std::string>> pages = PdfPageTexts(c.pdf, normalCharPoints);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], std::vector<std::string>{"CP437 " + expected});
    ExpectCleanPdf(c.pdf);
}

TEST(Lpt2pdf, EveryPrintableCodePage437ByteReadsBackAsItsCharacter) {
    // The text is found through the font's ToUnicode map, glyph by glyph, so that characters
    // whose glyph serves two code points (0xEA Omega, 0xF9 the bullet operator) read back right.
    std::string stream, expected;
    std::vector<std::string> lines;
    // Two lines, of bytes 128 to 191 and 192 to 254: 64 and 63 characters, both short enough not
    // to wrap at 80 columns.
    for (int first = 128; first < 256; first += 64) {
        std::string line;
        for (int code = first; code < first + 64; ++code) {
            if (code == 255) continue;   // a non-breaking space, which reads back as a blank
            line += static_cast<char>(code);
        }
        stream += line + "\r\n";
        std::string text;
        for (unsigned char b : line) text += EncodeUtf8(Cp437ToUnicode(b));
        lines.push_back(text);
    }
    Conversion c(stream);
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    EXPECT_EQ(PdfPageTexts(c.pdf, normalCharPoints), std::vector<std::vector<std::string>>{lines});
    ShellResult fonts = RunShell("pdffonts " + Quoted(c.pdf));
    // The three answers are the tool's columns for embedded, subset and Unicode map: the font is
    // in the file, whole, and its text can be searched. The match depends on the exact spacing of
    // the table.
    EXPECT_NE(fonts.output.find("CID TrueType      Identity-H       yes no  yes"), std::string::npos) << fonts.output;
}

TEST(Lpt2pdf, FortyThousandPagesAreOneCleanDocument) {
    // Past the 32,767 pages that the PDF library lpt2pdf once used could keep.
    Conversion c(std::string(39999, '\x0c') + "LAST PAGE\r\n");
    // 39,999 form feeds leave as many blank sheets, and the text after them makes the 40,000th.
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    EXPECT_EQ(PdfPageCount(c.pdf), 40000);
    ShellResult last = RunShell("pdftotext -q -f 40000 -l 40000 " + Quoted(c.pdf) + " -");
    // The tool ends a page with a form feed of its own; it does not come from the job.
    EXPECT_EQ(last.output, "LAST PAGE\n\n\f");
    ExpectCleanPdf(c.pdf);
    // The offsets the writer kept in a temporary file beside the output are gone with it.
    EXPECT_EQ(std::distance(fs::directory_iterator(c.dir.path), fs::directory_iterator()), 2);
}

TEST(Lpt2pdf, TheSameJobGivesTheSameBytes) {
    std::string golden = ReadFileText(Golden("statistics_sheet_league.txt"));
    Conversion first(golden + golden);
    // Naming the letter sheet must change nothing, which shows that it is also the default.
    Conversion second(golden + golden, "--letter");
    ASSERT_EQ(first.run.status, 0) << first.run.output;
    ASSERT_EQ(second.run.status, 0) << second.run.output;
    std::string bytes = ReadFileText(first.pdf);
    EXPECT_EQ(bytes, ReadFileText(second.pdf));
    // Two runs within the same second would agree even with a date inside, so equal bytes are not
    // proof enough and the date keys are looked for by name.
    EXPECT_EQ(bytes.find("/CreationDate"), std::string::npos);
    EXPECT_EQ(bytes.find("/ModDate"), std::string::npos);
}

TEST(Lpt2pdf, ATemporaryFolderThatCannotBeWrittenIsSaidToBeTheReason) {
    // Writing in place (here /dev/null), the page offsets past the first 4096 objects go to a
    // temporary file where TMPDIR says.
    TempDir dir;
    // The job has fewer sheets than 4096, so it relies on a sheet taking more than one object on
    // average to get past that number.
    WriteFileText(dir.path / "job.prn", std::string(3000, '\x0c'));
    // TMPDIR is set for this one command and names a folder that was never created.
    ShellResult run = RunShell("TMPDIR=" + Quoted(dir.path / "missing") + " " + HXL_LPT2PDF_BINARY +
                               " -o /dev/null < " + Quoted(dir.path / "job.prn"));
    EXPECT_EQ(run.status, 1);
    // The message is matched up to "got only the first", so the amount written before the failure
    // is left open. Part of the output has gone out by then and cannot be taken back from a
    // device.
    EXPECT_NE(run.output.find("lpt2pdf: cannot write /dev/null: cannot keep the page offsets in a temporary file in " +
                              (dir.path / "missing").string() + ": No such file or directory; /dev/null got only the first "),
              std::string::npos)
        << run.output;
}

TEST(Lpt2pdf, A4SheetsHoldTheSameLines) {
    std::string golden = ReadFileText(Golden("standings_league.txt"));
    Conversion c(golden, "--a4");
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    ShellResult info = RunShell("pdfinfo " + Quoted(c.pdf));
    // The tool adds this name when the sheet has the size of A4.
    EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;
    ShellResult text = RunShell("pdftotext -q -layout " + Quoted(c.pdf) + " -");
    EXPECT_NE(text.output.find("Seattle"), std::string::npos);
    ExpectCleanPdf(c.pdf);
}

struct BadCall {
    std::string name;
    std::string arguments;
    int status;
    // Only a part of the output, so a case can leave out the text around it.
    std::string message;
};

class Lpt2pdfCommandLine : public testing::TestWithParam<BadCall> {};

TEST_P(Lpt2pdfCommandLine, AnswersWithItsStatusAndWritesNoFile) {
    TempDir dir;
    // Runs inside the empty folder, so relative names such as nofolder/out.pdf lead into it and a
    // stray file would be seen there.
    ShellResult run = RunShell("cd " + Quoted(dir.path) + " && echo X | " + HXL_LPT2PDF_BINARY + " " + GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir.path / "out.pdf"));
    // Also catches files under other names, such as a side file left by a failed call.
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// The statuses fall into three groups: 0 for help and version, 64 for arguments that cannot be
// used, and 1 for a valid call whose font or output fails. --version is answered even when an
// output is named, and then out.pdf must not appear.
INSTANTIATE_TEST_SUITE_P(
    Calls, Lpt2pdfCommandLine,
    testing::Values(BadCall{"Help", "--help", 0, "Usage: lpt2pdf [--a4] [--font FILE.ttf] -o FILE.pdf\n"},
                    BadCall{"Version", "--version", 0, VersionLine("lpt2pdf") + "\n"},
                    BadCall{"VersionBeforeAnOutput", "--version -o out.pdf", 0, VersionLine("lpt2pdf") + "\n"},
                    BadCall{"NoOutput", "", 64, "lpt2pdf: no output file"},
                    BadCall{"NoOutputName", "-o", 64, "lpt2pdf: -o needs a value"},
                    BadCall{"UnknownOption", "--color -o out.pdf", 64, "unknown argument \"--color\""},
                    BadCall{"MissingFont", "--font /nonexistent.ttf -o out.pdf", 1, "cannot load the font /nonexistent.ttf"},
                    BadCall{"UnwritableFolder", "-o nofolder/out.pdf", 1,
                            "cannot write nofolder/out.pdf: No such file or directory; nofolder/out.pdf was not made"}),
    [](const testing::TestParamInfo<BadCall>& info) { return info.param.name; });

TEST(Lpt2pdf, HelpDescribesThePrinter) {
    ShellResult run = RunShell(std::string(HXL_LPT2PDF_BINARY) + " --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Usage: lpt2pdf"), std::string::npos);
    // The help has to mention this setting as well as the options.
    EXPECT_NE(run.output.find("HXL_PRINTER"), std::string::npos);
}

}  // namespace
