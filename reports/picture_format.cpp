#include "reports/picture_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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

}  // namespace

std::string Picture(double value, std::string_view picture) {
    PictureField field = FindField(picture);
    std::string prefix(picture.substr(0, field.begin));
    std::string suffix(picture.substr(field.end));
    if (field.end == field.begin) return prefix + suffix;

    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", field.decimals, value);
    std::string number = digits;
    // A value that rounds to zero carries no sign.
    if (number[0] == '-' && std::strtod(digits, nullptr) == 0.0) number.erase(0, 1);

    std::size_t point = number.find('.');
    std::string integerPart = number.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : number.substr(point);
    // With no position before the point a zero integer part is not written.
    if (field.integerPositions == 0 && (integerPart == "0" || integerPart == "-0")) integerPart.pop_back();
    if (field.hasPoint && fraction.empty()) fraction.push_back('.');

    std::string out = prefix;
    if (static_cast<int>(integerPart.size()) > field.integerPositions) {
        out += '%';
    } else {
        out.append(static_cast<std::size_t>(field.integerPositions) - integerPart.size(), ' ');
    }
    out += integerPart;
    out += fraction;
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
