#include "reports/picture_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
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
    // Searched by hand: the pictures are a few characters long, shorter than a library search's
    // set-up, and the sheets look through tens of thousands of them.
    std::size_t first = 0;
    while (first < picture.size() && picture[first] != '#') ++first;
    if (first == picture.size()) first = std::string_view::npos;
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

// The whole picture written in one piece for a figure QuickFixed takes (see there): the digits
// straight from the scaled integer, the line it goes to touched once. false when the figure or
// the picture is not such a one, and nothing is written.
bool AppendQuickPicture(std::string& out, double value, const PictureField& field, std::string_view picture) {
    constexpr std::size_t room = 96;
    if (field.decimals >= static_cast<int>(powersOfTen.size()) || picture.size() > room - 40) return false;
    if (!(std::fabs(value) < 1e9) || static_cast<double>(static_cast<float>(value)) != value) return false;
    const long long scale = powersOfTen[static_cast<std::size_t>(field.decimals)];
    const double product = value * static_cast<double>(scale);
    // Rounded to the nearest integer, halves to even, as nearbyint rounds in the default mode: 1.5
    // times 2^52 added and taken away leaves no fraction for any product below 2^51 (this one is
    // below 1e12), and costs no library call, which the sheets would make for every figure.
    // Without -ffast-math the compiler may not fold the two steps away.
    constexpr double roundingShift = 0x1.8p52;
    const auto scaled = static_cast<long long>((product + roundingShift) - roundingShift);
    // A value that rounds to zero carries no sign.
    const bool negative = scaled < 0;
    const unsigned long long magnitude = negative ? static_cast<unsigned long long>(-scaled) : static_cast<unsigned long long>(scaled);
    // Divided by a constant: a division by a number known only at run time costs more than all
    // the rest of a figure.
    unsigned long long integer = magnitude;
    unsigned long long fraction = 0;
    switch (field.decimals) {
        case 1: integer = magnitude / 10; fraction = magnitude % 10; break;
        case 2: integer = magnitude / 100; fraction = magnitude % 100; break;
        case 3: integer = magnitude / 1000; fraction = magnitude % 1000; break;
        default: break;
    }

    // With no position before the point a zero integer part is not written.
    // Below 1e9, the integer part fits 32 bits, whose divisions by ten are the quicker.
    auto integerDigits = static_cast<std::uint32_t>(integer);
    std::size_t digitCount = 0;
    if (!(field.integerPositions == 0 && integerDigits == 0))
        for (std::uint32_t rest = integerDigits; digitCount == 0 || rest != 0; rest /= 10) ++digitCount;
    const std::size_t integerLength = digitCount + (negative ? 1 : 0);

    // The pieces are a character or a few: written one by one rather than by library copies,
    // whose calls would cost more than the copying.
    char text[room];
    char* at = text;
    for (std::size_t i = 0; i < field.begin; ++i) *at++ = picture[i];
    if (integerLength > static_cast<std::size_t>(field.integerPositions)) {
        *at++ = '%';
    } else {
        for (std::size_t i = integerLength; i < static_cast<std::size_t>(field.integerPositions); ++i) *at++ = ' ';
    }
    if (negative) *at++ = '-';
    for (std::size_t k = digitCount; k > 0; --k) {
        at[k - 1] = static_cast<char>('0' + integerDigits % 10);
        integerDigits /= 10;
    }
    at += digitCount;
    if (field.hasPoint) *at++ = '.';
    for (int k = field.decimals - 1; k >= 0; --k) {
        at[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    at += field.decimals;
    for (std::size_t i = field.end; i < picture.size(); ++i) *at++ = picture[i];
    out.append(text, static_cast<std::size_t>(at - text));
    return true;
}

}  // namespace

void AppendPicture(std::string& out, double value, std::string_view picture) {
    PictureField field = FindField(picture);
    if (field.end != field.begin && AppendQuickPicture(out, value, field, picture)) return;
    std::string_view suffix = picture.substr(field.end);
    out.append(picture.substr(0, field.begin));
    if (field.end == field.begin) {
        out.append(suffix);
        return;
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
    if (number[0] == '-' && std::none_of(number.begin(), number.end(), [](char c) { return c >= '1' && c <= '9'; }))
        number.remove_prefix(1);

    std::size_t point = 0;
    while (point < number.size() && number[point] != '.') ++point;
    std::string_view integerPart = number.substr(0, point);
    std::string_view fraction = number.substr(point);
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
}

std::string Picture(double value, std::string_view picture) {
    std::string out;
    out.reserve(picture.size() + 8);
    AppendPicture(out, value, picture);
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
