#pragma once
// The lpt2pdf command, apart from main() so that the tests run it in-process.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "lpt2pdf/pdf_pages.h"

struct ConverterArgs {
    bool help = false;
    bool version = false;
    std::string output;   // "-" for standard output
    PdfOptions pdf;
};

// nullopt, with the reason in error, when the command line is not understood.
std::optional<ConverterArgs> ParseConverterArgs(const std::vector<std::string>& args, const std::string& defaultFont,
                                                std::string& error);
std::string ConverterUsage();
inline constexpr int converterUsageStatus = 64;   // a command line that is not understood

// Reads the print job from in and writes the PDF; the exit status (0 done, 1 failed,
// converterUsageStatus), with any message on err and the help or version text on out.
// "-o -" is the process's standard output itself, whatever out is, so that a failed write
// can say why.
int RunConverter(const std::vector<std::string>& args, const std::string& defaultFont, std::istream& in,
                 std::ostream& out, std::ostream& err);
