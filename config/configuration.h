#pragma once
// CONFIG.HXL, PARAM.HXL and OPEN.SCN: what the program knows about its machine and its data path.
#include <array>
#include <string>

struct Configuration {
    int activePath = 1;                    // 1..5
    std::array<std::string, 6> pathTable;  // 1..5
    int normalColor = 7;
    int backgroundColor = 0;
    int boldColor = 15;
    int normalColorChoice = 2;             // positions in the colour list
    int backgroundColorChoice = 1;
    int boldColorChoice = 6;
    int programDrive = 1;                  // 1 "Drive A:", 2 "Other than A:"
};

inline constexpr int maxPaths = 5;
inline constexpr int openingScreenLinesKept = 25;

struct SetupState {
    int previousActivePath = 0;
    bool dataPathInvalid = false;
    int playerRecordCount = 0;
    std::array<std::string, openingScreenLinesKept + 1> openingScreen;   // lines 1..25
};
