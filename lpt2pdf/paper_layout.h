#pragma once
// How a parallel printer lays the bytes of a print job on continuous paper: 66 lines to a page,
// 80 characters to a line in normal print and 136 in condensed print, over the same width.
//
//   CR      back to the start of the line
//   LF      down one line and back to its start (a lone LF, as a host text file has it, works
//           as CR LF)
//   12      form feed: the next character starts a new page
//   15, 18  condensed print on, off (it stays on across lines and pages until 18)
//   8, 9    backspace one character; tab to the next stop of 8 characters
//   32..255 a character, code page 437 above 127; one that does not fit the line any more
//           goes to the start of the next, as the printer port wraps a long line
// Every other control code is ignored. A line past the 66th continues at the top of the next
// page. A form feed on a page that nothing has been printed on since the paper rolled over
// from a full page feeds no blank sheet, and the page the stream ends on is only kept when
// something was printed on it, so a report that ends with a form feed has no empty last page.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int linesPerPage = 66;
inline constexpr int normalColumns = 80;
inline constexpr int condensedColumns = 136;
// Positions across a line in 1/170 inch: a normal character takes 17 (10 to the inch), a
// condensed one 10 (17 to the inch), and 80 normal or 136 condensed characters fill the line.
inline constexpr int normalPitch = 17;
inline constexpr int condensedPitch = 10;
inline constexpr int lineUnits = normalColumns * normalPitch;
static_assert(lineUnits == condensedColumns * condensedPitch);

struct PrintedChar {
    int x = 0;                // from the left edge of the line, in 1/170 inch
    std::uint8_t code = 0;    // code page 437, never a blank
    bool condensed = false;
};

struct PrintedPage {
    std::array<std::vector<PrintedChar>, linesPerPage + 1> lines;   // lines 1..66
};

// The paper as a print job moves it: where the head stands and the page being printed. A job
// is fed in pieces as it arrives, and each page goes out as soon as it is finished, so that a
// job of any length needs no more than one page in memory.
struct Carriage {
    PrintedPage page;
    bool pagePrinted = false;   // a character has been put on the current page
    bool rolledOver = false;    // the current page was begun by running off the last one
    bool anyPage = false;       // a page has gone out
    int line = 1;
    int x = 0;
    bool condensed = false;
};
using PageOut = std::function<void(const PrintedPage&)>;

void FeedCarriage(Carriage& carriage, std::string_view bytes, const PageOut& pageOut);
// The page the job ends on, when it is kept (an empty job gives one blank page).
void EndPrintJob(Carriage& carriage, const PageOut& pageOut);

// The pages of a whole print job at once; an empty job gives one blank page.
std::vector<PrintedPage> LayOutPrintJob(std::string_view bytes);

// Line n of a page as characters in columns of one pitch (condensed or normal), blanks where
// nothing is printed and no trailing blanks: what a reader of the sheet sees.
std::string PrintedLineText(const PrintedPage& page, int line, bool condensed = false);
