#pragma once
// The lpt2pdf command line, apart from main() so that the tests read it too.
#include <optional>
#include <string>
#include <vector>

#include "lpt2pdf/pdf_pages.h"

struct ConverterArgs {
    bool help = false;
    std::string output;   // "-" for standard output
    PdfOptions pdf;
};

// nullopt, with the reason in error, when the command line is not understood.
std::optional<ConverterArgs> ParseConverterArgs(const std::vector<std::string>& args, const std::string& defaultFont,
                                                std::string& error);
std::string ConverterUsage();
