#pragma once
// Capitals for the ASCII letters a to z and nothing else: DOS names are matched and typed answers
// taken in capitals, whatever the locale, and no other byte (code page 437 letters included)
// changes.
#include <string>
#include <string_view>

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}
