/*
 * Turns raw field bytes and printed figures into HTML fragments and assembles those into tables.
 * Names go through Cp437Text first and EscapeHtml second, the order HtmlName keeps. Link and
 * TableHtml insert link contents, captions and cells as they stand, so callers must have escaped
 * them, while addresses and column headings are escaped here. No state is kept between calls.
 */
#include "leaguesite/html_text.h"

#include <cstdint>

#include "platform/cp437.h"

std::string Cp437Text(std::string_view field) {
    // The explicit length 2 keeps the zero byte in the set; a view made from the bare literal
    // would end at it and trim blanks alone. A zero or blank inside the field stays, since the cut
    // is made after the last other byte.
    std::size_t end = field.find_last_not_of(std::string_view(" \0", 2));
    std::string shown;
    if (end == std::string_view::npos) return shown;
    for (std::size_t i = 0; i <= end; ++i) {
        auto byte = static_cast<std::uint8_t>(field[i]);
        if (byte >= 32 && byte < 127) {
            shown += static_cast<char>(byte);
        } else {
            shown += EncodeUtf8(Cp437ToUnicode(byte));
        }
    }
    return shown;
}

// One pass over the input, so the ampersands it writes are not escaped again. A second call would
// do that: "<" becomes "&lt;" and then "&amp;lt;". UTF-8 bytes above 127 pass through unchanged.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string HtmlName(std::string_view field) { return EscapeHtml(Cp437Text(field)); }

std::string FigureCell(std::string_view printed) {
    std::size_t first = printed.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(unrecordedFigure);
    std::size_t last = printed.find_last_not_of(' ');
    std::string_view figure = printed.substr(first, last - first + 1);
    // A figure of dashes alone counts as unrecorded, but "-3" has a digit and stays a figure.
    if (figure.find_first_not_of('-') == std::string_view::npos) return std::string(unrecordedFigure);
    return EscapeHtml(figure);
}

std::string Link(std::string_view href, std::string_view html) {
    return "<a href=\"" + EscapeHtml(href) + "\">" + std::string(html) + "</a>";
}

std::vector<std::string> SplitFigures(std::string_view line) {
    std::vector<std::string> figures;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        // Trailing blanks bring the loop here with nothing collected, and the test keeps an empty
        // figure out: " 12  3.5 " gives "12" and "3.5".
        if (i > start) figures.emplace_back(line.substr(start, i - start));
    }
    return figures;
}

namespace {

void RowsHtml(std::string& out, const std::vector<TableRow>& rows, const std::vector<TableColumn>& columns) {
    for (const TableRow& row : rows) {
        out += "<tr>";
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            // Appended piece by piece: a site is millions of cells, and a temporary for each is
            // most of its cost.
            if (c == 0) {
                out += "<th scope=\"row\">";
                out += row.cells[c];
                out += "</th>";
            } else {
                // The bounds test lets a row have more cells than there are columns; the extra
                // ones become plain cells.
                out += c < columns.size() && columns[c].figure ? "<td class=\"num\">" : "<td>";
                out += row.cells[c];
                out += "</td>";
            }
        }
        out += "</tr>\n";
    }
}

}  // namespace

std::string TableHtml(const HtmlTable& table) {
    std::string out = "<div class=\"table-wrap\">\n<table class=\"sortable\">\n<caption>" + table.caption + "</caption>\n";
    out += "<thead><tr>";
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const TableColumn& column = table.columns[c];
        std::string label = EscapeHtml(column.label);
        if (!column.fullName.empty()) label = "<abbr title=\"" + EscapeHtml(column.fullName) + "\">" + label + "</abbr>";
        // The first heading is not marked as a figure even though TableColumn sets figure by
        // default, because RowsHtml makes that column the row headings.
        out += std::string("<th scope=\"col\"") + (c > 0 && column.figure ? " class=\"num\"" : "") + ">" + label + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    std::size_t cells = 0;
    // The tags around a cell take 21 bytes, so 24 leaves a little for the row tags. This is only
    // an estimate to save reallocations; the string still grows if it falls short.
    for (const TableRow& row : table.rows)
        for (const std::string& cell : row.cells) cells += cell.size() + 24;
    out.reserve(out.size() + cells + 64);
    RowsHtml(out, table.rows, table.columns);
    out += "</tbody>\n";
    if (!table.footer.empty()) {
        out += "<tfoot>\n";
        RowsHtml(out, table.footer, table.columns);
        out += "</tfoot>\n";
    }
    out += "</table>\n</div>\n";
    return out;
}
