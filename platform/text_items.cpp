#include <charconv>
#include <cmath>

#include "platform/dos_files.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The items of one line (without its line end). An empty line is one empty item, and a comma
// always starts another item, so "1," is two items.
void SplitLine(std::string_view line, std::vector<TextItem>& items) {
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        TextItem item;
        std::size_t comma;
        if (pos < line.size() && line[pos] == '"') {
            item.quoted = true;
            std::size_t close = line.find('"', pos + 1);
            // A quote that is not closed takes the rest of the line, commas included.
            if (close == std::string_view::npos) close = line.size();
            // Blanks and commas between the quotes are kept: "Smith, J" x, 12 gives the items
            // Smith, J and 12.
            item.text = std::string(line.substr(pos + 1, close - pos - 1));
            // Whatever stands between the closing quote and the next comma is not part of any item.
            comma = close < line.size() ? line.find(',', close + 1) : std::string_view::npos;
        } else {
            comma = line.find(',', pos);
            std::string_view text = line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
            while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
            item.text = std::string(text);
        }
        items.push_back(std::move(item));
        if (comma == std::string_view::npos) return;
        pos = comma + 1;
    }
}

}  // namespace

std::vector<TextItem> SplitTextItems(std::string_view content) {
    // A DOS end-of-file mark ends the text, as it does for any DOS program reading the file.
    if (std::size_t eof = content.find('\x1a'); eof != std::string_view::npos) content = content.substr(0, eof);
    std::vector<TextItem> items;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // A last line without a newline still counts, while a final newline starts no further
        // line.
        std::size_t next = end == std::string_view::npos ? content.size() : end + 1;
        std::string_view line = content.substr(start, (end == std::string_view::npos ? content.size() : end) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        SplitLine(line, items);
        start = next;
    }
    return items;
}

std::optional<double> ParseNumberItem(std::string_view item) {
    std::string_view text = TrimBlanks(item);
    // The item rewritten for from_chars, which takes neither a leading plus nor a D exponent:
    // +1.5D+2 becomes 1.5e+2, which is 150.
    std::string normal;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-') normal += '-';
        ++pos;
    }
    auto takeDigits = [&] {
        std::size_t count = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++count) normal += text[pos];
        return count;
    };
    std::size_t digits = takeDigits();
    if (pos < text.size() && text[pos] == '.') {
        normal += text[pos++];
        digits += takeDigits();
    }
    // A digit on either side of the point is enough: 5. and .5 pass, a lone sign, a lone point or
    // a blank item does not.
    if (digits == 0) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
        normal += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) normal += text[pos++];
        if (takeDigits() == 0) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // 1E400 has the right form but does not fit a double; from_chars reports that through ec.
    if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseIntegerItem(std::string_view item) {
    std::optional<double> value = ParseNumberItem(item);
    if (!value) return std::nullopt;
    double lower = std::floor(*value);
    double fraction = *value - lower;
    double rounded = lower;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose lower is -3,
    // gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1;
    // The range is checked after rounding: 32767.5 becomes 32768 and is refused, -32768.5 becomes
    // -32768 and passes.
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<int>(rounded);
}

// Nothing is escaped, so text must hold no double quote: SplitLine would end the item there.
std::string QuoteItem(std::string_view text) { return "\"" + std::string(text) + "\""; }
