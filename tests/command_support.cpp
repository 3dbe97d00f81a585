/*
 * Runs external commands for the tests and turns the text of a PDF or of a raw print stream into
 * comparable pages. PdfPageTexts and PdfPageCount go through RunShell with a quoted path, while
 * StreamPageTexts works on a string alone. Both page readers share SplitPages and TrimmedPage, so
 * their results can be compared line by line.
 */
#include "tests/command_support.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "lpt2pdf/pdf_pages.h"

ShellResult RunShell(const std::string& commandLine) {
    ShellResult result;
    std::FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    // Reading to the end first keeps the command from blocking on a full pipe. pclose then waits
    // for it, and a command ended by a signal counts as -1.
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Single quotes keep blanks and $ literal for the shell; the path itself must contain no single
// quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

namespace {

std::vector<std::string> TrimmedPage(std::vector<std::string> lines) {
    // A line of blanks gives npos, and npos + 1 is 0, so the whole line is erased.
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

std::vector<std::vector<std::string>> SplitPages(const std::string& text, const std::string& lineEnd) {
    std::vector<std::vector<std::string>> pages;
    std::stringstream pageStream(text);
    std::string page;
    // getline gives no empty page after a final form feed: "A\fB\f" makes two pages.
    while (std::getline(pageStream, page, '\f')) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < page.size()) {
            std::size_t end = page.find(lineEnd, at);
            if (end == std::string::npos) end = page.size();
            lines.push_back(page.substr(at, end - at));
            at = end + lineEnd.size();
        }
        pages.push_back(TrimmedPage(lines));
    }
    return pages;
}

}  // namespace

std::vector<std::vector<std::string>> PdfPageTexts(const std::filesystem::path& pdf, double pitchPoints) {
    auto left = static_cast<int>(LeftMarginPoints(Paper::letter));
    auto width = static_cast<int>(lineWidthPoints);
    auto height = static_cast<int>(PaperHeightPoints(Paper::letter));
    // pdftotext works at 72 dpi by default, so points serve as its pixel units. -q keeps messages
    // out of the text, since RunShell mixes in standard error.
    std::ostringstream command;
    command << "pdftotext -q -layout -fixed " << pitchPoints << " -x " << left << " -y 0 -W " << width << " -H "
            << height << " " << Quoted(pdf) << " -";
    ShellResult text = RunShell(command.str());
    if (text.status != 0) return {};
    std::vector<std::vector<std::string>> pages = SplitPages(text.output, "\n");
    // pdftotext ends every page, the last included, with a form feed.
    if (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

std::vector<std::vector<std::string>> StreamPageTexts(const std::string& stream) {
    // Condensed print on and off take no room on the paper.
    std::string text = stream;
    std::erase_if(text, [](char c) { return c == '\x0f' || c == '\x12'; });
    std::vector<std::vector<std::string>> pages = SplitPages(text, "\r\n");
    // The stream's closing form feed starts no page.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

int PdfPageCount(const std::filesystem::path& pdf) {
    ShellResult info = RunShell("pdfinfo " + Quoted(pdf));
    std::size_t at = info.output.find("Pages:");
    if (info.status != 0 || at == std::string::npos) return -1;
    // Skips the six characters of the label; stoi passes over the blanks and stops at the line
    // end.
    return std::stoi(info.output.substr(at + 6));
}
