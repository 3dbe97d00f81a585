#pragma once
// Running the converters and PDF checkers the tests read their results through.
#include <filesystem>
#include <string>
#include <vector>

struct ShellResult {
    int status = -1;       // exit status, -1 when the command could not run
    std::string output;    // standard output and standard error together
};
ShellResult RunShell(const std::string& commandLine);
std::string Quoted(const std::filesystem::path& path);

// The text of each page of a US Letter PDF of printed pages, as `pdftotext -layout` reads it
// with the given character pitch and the sheet cropped to the printed 8-inch line: one entry per
// page, its lines without trailing blanks, blank lines at the top and bottom of a page left off.
std::vector<std::vector<std::string>> PdfPageTexts(const std::filesystem::path& pdf, double pitchPoints);
// The lines of a print stream (CR LF lines; form feeds between pages, condensed print switched
// on and off, no other control codes), trimmed as PdfPageTexts trims, one entry per page.
std::vector<std::vector<std::string>> StreamPageTexts(const std::string& stream);
int PdfPageCount(const std::filesystem::path& pdf);
