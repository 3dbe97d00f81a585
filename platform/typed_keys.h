#pragma once
// A character the terminal delivered, as the PC key it stands for. Free of curses, so that the
// keyboard decoding can be checked without a terminal.
#include <optional>

#include "platform/console.h"

// ch is the character as the locale decoded it (a UTF-8 "é" arrives as U+00E9). A character
// outside ASCII becomes its code page 437 byte when the locale is UTF-8; one that code page 437
// lacks, or any when the locale is not UTF-8, is no key.
std::optional<Key> KeyOfTypedCharacter(char32_t ch, bool utf8);
