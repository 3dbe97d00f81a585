/*
 * Runs the whole conversion from command line to exit status. ParseConverterArgs settles the
 * options, then RunConverter loads the font, opens the output and feeds the job in pieces to a
 * carriage, whose finished pages go to the PDF document and from there through the writer's send
 * callback to the output. The output ends in either FinishOutput or AbandonOutput. Errors travel
 * as strings, where empty means success.
 */
#include "lpt2pdf/converter.h"

#include <cstdlib>
#include <istream>
#include <ostream>
#include <string_view>

#include "platform/output_file.h"
#include "platform/version.h"
#include "lpt2pdf/paper_layout.h"
#include "lpt2pdf/true_type_font.h"

namespace {

constexpr std::size_t inputPiece = 65536;

// An empty TMPDIR counts as unset; both give /tmp.
std::filesystem::path TemporaryFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
}

}  // namespace

std::string ConverterUsage() {
    return "Usage: lpt2pdf [--a4] [--font FILE.ttf] -o FILE.pdf\n"
           "Reads what a report sends to LPT1: on standard input and writes it as a PDF, laid out\n"
           "as a printer does: 66 lines to a US Letter page (A4 with --a4), 80 characters to the\n"
           "line, 136 in condensed print (character 15 on, 18 off), character 12 starting a new\n"
           "page. Characters above 127 are code page 437.\n"
           "\n"
           "  -o FILE.pdf    the PDF to write (\"-\" for standard output); an existing file is\n"
           "                 replaced (a symbolic link is followed), a device or a FIFO written to\n"
           "  --a4           A4 paper instead of US Letter\n"
           "  --letter       US Letter paper (the default)\n"
           "  --font FILE    a fixed-pitch TrueType font to print in (default DejaVu Sans Mono)\n"
           "  --help         this text\n"
           "  --version      the program's version\n"
           "\n"
           "As the organizer's printer: HXL_PRINTER=\"|lpt2pdf -o report.pdf\" (each report\n"
           "replaces report.pdf), or HXL_PRINTER=report.pdf (report-001.pdf, report-002.pdf, ...)\n"
           "Exit status: 0 written, 1 failed, 64 a command line that is not understood.\n";
}

// Options are taken from left to right and a later one overrides an earlier one, so "--a4
// --letter" prints on Letter. defaultFont stands unless --font replaces it.
std::optional<ConverterArgs> ParseConverterArgs(const std::vector<std::string>& args, const std::string& defaultFont,
                                                std::string& error) {
    ConverterArgs parsed;
    parsed.pdf.fontFile = defaultFont;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances i past the value, so the loop does not read it as an option. Whatever follows
        // is taken as it is: "-o --a4" names a file "--a4" and leaves the paper unchanged.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else if (arg == "--a4") {
            parsed.pdf.paper = Paper::a4;
        } else if (arg == "--letter") {
            parsed.pdf.paper = Paper::letter;
        } else if (arg == "-o" || arg == "--output") {
            if (!value(parsed.output)) return std::nullopt;
        } else if (arg == "--font") {
            if (!value(parsed.pdf.fontFile)) return std::nullopt;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Comes before the checks for output and font, so "--help" alone is accepted. An unknown
    // argument anywhere on the line has already been refused by then.
    if (parsed.help || parsed.version) return parsed;
    if (parsed.output.empty()) {
        error = "no output file: give -o FILE.pdf";
        return std::nullopt;
    }
    if (parsed.pdf.fontFile.empty()) {
        error = "no font: give --font FILE.ttf";
        return std::nullopt;
    }
    return parsed;
}

int RunConverter(const std::vector<std::string>& args, const std::string& defaultFont, std::istream& in,
                 std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<ConverterArgs> parsed = ParseConverterArgs(args, defaultFont, error);
    if (!parsed) {
        err << "lpt2pdf: " << error << "\n" << ConverterUsage();
        return converterUsageStatus;
    }
    if (parsed->help) {
        out << ConverterUsage();
        return 0;
    }
    if (parsed->version) {
        out << VersionLine("lpt2pdf") << "\n";
        return 0;
    }
    // Returns the exit status, so a failing step can report and leave in one statement.
    auto fail = [&](const std::string& message) {
        err << "lpt2pdf: " << message << "\n";
        return 1;
    };
    // The font is loaded before the output is opened, so an unusable font ends the run without
    // touching the output.
    TrueTypeFont font;
    std::string fontError = LoadTrueTypeFont(parsed->pdf.fontFile, font);
    if (!fontError.empty()) return fail(fontError);

    OutputStream output;
    if (parsed->output == "-") {
        OpenStandardOutput(output);
    } else {
        std::string opened = OpenOutput(parsed->output, output);
        if (!opened.empty()) return fail(opened);
    }
    PdfDocument doc;
    // The callback holds output by reference, and pageOut below holds doc the same way; both
    // objects must live until the document is ended.
    doc.writer.send = [&](std::string_view bytes) { return SendOutput(output, bytes); };
    // Beside a file that is replaced, as the output's own side file is; else where the system's
    // temporary files go.
    doc.writer.spillFolder = output.side.empty() ? TemporaryFolder() : output.side.parent_path();
    // parent_path() is empty for a side file named without a folder, which means the current one.
    if (doc.writer.spillFolder.empty()) doc.writer.spillFolder = ".";
    StartPdfDocument(doc, font, parsed->pdf.paper);

    // Each page goes out as it is finished; the job is read in pieces.
    Carriage carriage;
    PageOut pageOut = [&](const PrintedPage& page) { AddPdfPage(doc, page); };
    std::vector<char> piece(inputPiece);
    // The last read usually comes up short and sets the fail state, yet gcount() still tells what
    // arrived. A job of 70000 bytes comes as 65536 and then 4464, and the loop ends after the
    // second piece is used.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        auto got = static_cast<std::size_t>(in.gcount());
        // After a failure the rest of the job is still read, so that a program piping it in
        // learns of the failure from the exit status, not from a broken pipe.
        if (got > 0 && !PdfFailed(doc.writer)) FeedCarriage(carriage, std::string_view(piece.data(), got), pageOut);
    }
    // Only a real read error sets bad(); the normal end of input does not. The job is incomplete,
    // so the writer is closed and the output abandoned without finishing the pages.
    if (in.bad()) {
        ClosePdfWriter(doc.writer);
        return fail("cannot read standard input; " + AbandonOutput(output));
    }
    // The carriage ends first because it is still given pageOut and may add a page, which has to
    // happen before the document is closed.
    EndPrintJob(carriage, pageOut);
    EndPdfDocument(doc);
    // A failed output is the first reason: the writer stops at it, and what it misses follows from it.
    if (!doc.writer.error.empty() && !doc.writer.sendFailed) {
        return fail("cannot write " + output.shown + ": " + doc.writer.error + "; " + AbandonOutput(output));
    }
    // A failed send also arrives here, past the test above, and the exit status then rests on what
    // FinishOutput returns.
    std::string written = FinishOutput(output);
    return written.empty() ? 0 : fail(written);
}
