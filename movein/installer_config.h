#pragma once
// CONFIG.HXL as the installer sees it: thirteen values carried through unchanged except the two
// it points at the hard disk. Nothing is checked against the organizer's ranges; whatever was
// shipped goes back out.
#include <array>
#include <string>
#include <vector>

#include "platform/dos_files.h"

struct InstallerConfiguration {
    int activePath = 0;
    std::array<std::string, 5> pathTable;   // pathTable[0] is path 1
    int normalColor = 0;
    int backgroundColor = 0;
    int boldColor = 0;
    int normalColorChoice = 0;
    int backgroundColorChoice = 0;
    int boldColorChoice = 0;
    int programDrive = 0;
};

// Reads the thirteen items in file order (a number, five texts, seven numbers); each number is
// rounded to an integer. Returns 0, or the DOS error number a sequential read would have met
// (62 when items run out, 13 for a text where a number belongs, 6 for a number beyond 16 bits)
// with problem naming the item.
int ParseInstallerConfiguration(const std::vector<TextItem>& items, InstallerConfiguration& config,
                                std::string& problem);
// One item per line in the same order: numbers bare, the paths in double quotes.
std::vector<std::string> InstallerConfigurationLines(const InstallerConfiguration& config);
