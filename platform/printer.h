#pragma once
// LPT1: on a host. HXL_PRINTER names a file that each report is appended to, or "|command" to
// pipe each report to that command; unset, reports are appended to LPT1.TXT in the start folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

struct Printer {
    std::string target;          // file path, or "|command"
    std::FILE* handle = nullptr;
    bool isPipe = false;
    std::string lastError;       // why the last open, write or close failed
};

Printer PrinterFromEnvironment(const std::filesystem::path& startDir);
// Each returns false and sets lastError on failure; nothing is swallowed.
bool OpenPrinter(Printer& printer);
bool PrinterWrite(Printer& printer, std::string_view bytes);
bool ClosePrinter(Printer& printer);
