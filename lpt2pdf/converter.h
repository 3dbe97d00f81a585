#pragma once
// The lpt2pdf program's steps, apart from main() so that the tests run them: the command line,
// and writing the finished PDF so that a reader never sees half a file.
#include <filesystem>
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

// Writes beside the target and renames it over the target, so that a failure leaves no partial
// PDF behind. Empty on success, else why it failed.
std::string WriteFileWhole(const std::filesystem::path& target, const std::string& bytes);
