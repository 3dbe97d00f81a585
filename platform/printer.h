#pragma once
// LPT1: on a host. HXL_PRINTER names a file that each report is appended to (a relative name is
// in the start folder), or "|command" to pipe each report to that command (e.g. "|lp"): the
// command starts at OpenPrinter and must end with status 0 at ClosePrinter. Unset or empty,
// reports are appended to LPT1.TXT in the start folder. Bytes go out as given (CR LF and the
// control codes are the caller's), each write flushed so that its failure shows at once; a
// command that stops reading fails the write instead of ending the program.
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
