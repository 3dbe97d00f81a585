#include "reports/picture_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

struct PictureField {
    std::size_t begin = 0;      // first character of the field
    std::size_t end = 0;        // one past its last character
    int integerPositions = 0;   // "#" before the point
    int decimals = 0;           // "#" after the point
    bool hasPoint = false;
};

PictureField FindField(std::string_view picture) {
    PictureField field;
    // The field opens at the first "#", or at a "." directly before one (".###"); any other "."
    // is a literal like the blanks around the number.
    std::size_t first = picture.find('#');
    if (first != std::string_view::npos && first > 0 && picture[first - 1] == '.') --first;
    if (first == std::string_view::npos) {
        field.begin = field.end = picture.size();
        return field;
    }
    field.begin = first;
    std::size_t i = first;
    for (; i < picture.size(); ++i) {
        char c = picture[i];
        if (c == '#') {
            (field.hasPoint ? field.decimals : field.integerPositions) += 1;
        } else if (c == '.' && !field.hasPoint) {
            field.hasPoint = true;
        } else {
            break;
        }
    }
    field.end = i;
    return field;
}

constexpr std::array<long long, 4> powersOfTen{1, 10, 100, 1000};

// The digits printf's "%.*f" writes, the quick way, for the figures the reports print: a
// single-precision real scaled by at most 1000 is a whole product in double precision, so
// rounding it to an integer (halves to even) rounds exactly as printf does. 0 when the value is
// not such a figure.
std::size_t QuickFixed(double value, int decimals, char* out) {
    if (decimals < 0 || decimals >= static_cast<int>(powersOfTen.size())) return 0;
    if (!(std::fabs(value) < 1e9) || static_cast<double>(static_cast<float>(value)) != value) return 0;
    const long long scale = powersOfTen[static_cast<std::size_t>(decimals)];
    long long scaled = static_cast<long long>(std::nearbyint(value * static_cast<double>(scale)));
    char* p = out;
    if (scaled < 0) {
        *p++ = '-';
        scaled = -scaled;
    }
    p = std::to_chars(p, p + 20, scaled / scale).ptr;
    if (decimals > 0) {
        *p++ = '.';
        long long fraction = scaled % scale;
        for (int k = decimals - 1; k >= 0; --k) {
            p[k] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        p += decimals;
    }
    return static_cast<std::size_t>(p - out);
}

}  // namespace

std::string Picture(double value, std::string_view picture) {
    PictureField field = FindField(picture);
    std::string_view suffix = picture.substr(field.end);
    std::string out;
    out.reserve(picture.size() + 8);
    out.append(picture.substr(0, field.begin));
    if (field.end == field.begin) {
        out.append(suffix);
        return out;
    }

    // Written as printf's "%.*f" writes it, correctly rounded, without its locale and stream
    // overhead: the statistics sheets write tens of thousands of figures. Room for any double.
    char digits[512];
    std::size_t length = QuickFixed(value, field.decimals, digits);
    if (length == 0) {
        auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, field.decimals);
        length = written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - digits) : 0;
    }
    std::string_view number(digits, length);
    if (number.empty()) number = "0";
    // A value that rounds to zero carries no sign.
    if (number[0] == '-' && number.find_first_of("123456789") == std::string_view::npos) number.remove_prefix(1);

    std::size_t point = number.find('.');
    std::string_view integerPart = number.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point);
    // With no position before the point a zero integer part is not written.
    if (field.integerPositions == 0 && (integerPart == "0" || integerPart == "-0")) integerPart.remove_suffix(1);

    if (static_cast<int>(integerPart.size()) > field.integerPositions) {
        out += '%';
    } else {
        out.append(static_cast<std::size_t>(field.integerPositions) - integerPart.size(), ' ');
    }
    out += integerPart;
    out += fraction;
    if (field.hasPoint && fraction.empty()) out += '.';
    out += suffix;
    return out;
}

std::string FreeNumber(double value) {
    char buffer[64];
    float single = static_cast<float>(std::fabs(value));
    auto result = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // The shortest form has no zero before the point: 0.5 is ".5".
    if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
    std::string out(1, value < 0 ? '-' : ' ');
    out += text;
    out += ' ';
    return out;
}
