#pragma once
// The pieces every page is made of: names from the league files as escaped UTF-8, and the data
// tables with their captions, spelled-out headings and right-aligned figures.
#include <string>
#include <string_view>
#include <vector>

// A fixed-width field of the league files: trailing blanks and zero bytes dropped, code page 437
// as UTF-8.
std::string Cp437Text(std::string_view field);
// UTF-8 text safe inside an element or a quoted attribute.
std::string EscapeHtml(std::string_view text);
// Cp437Text, escaped.
std::string HtmlName(std::string_view field);

// What a figure cell shows for a figure the season did not record.
inline constexpr std::string_view unrecordedFigure = "\u2013";

struct TableColumn {
    std::string label;      // as the printed reports head it ("FGM")
    std::string fullName;   // "Field goals made"; empty when the label says it all
    bool figure = true;     // right-aligned; the first column is always the row's name
};

struct TableRow {
    std::vector<std::string> cells;   // HTML; cell 0 the row's name
};

struct HtmlTable {
    std::string caption;   // HTML
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;
    std::vector<TableRow> footer;   // totals, kept under the rows when they are sorted
};

// A figure as the reports write it, trimmed; dashes, blanks or nothing as the unrecorded mark.
std::string FigureCell(std::string_view printed);
std::string Link(std::string_view href, std::string_view html);
std::string TableHtml(const HtmlTable& table);
// The figures of a report line, split at its blanks.
std::vector<std::string> SplitFigures(std::string_view line);
