/*
 * Holds the fixed label lists as compile-time arrays whose length is part of their type, so a
 * menu's item count follows from its labels. The arrays convert to the MenuLabels span that
 * MenuBar takes, and the choice comes back as a position counted from 1. Reordering a list
 * therefore changes the number each choice gives.
 */
#pragma once
// The labels of every menu bar and pick list that is not a loop of its own (those are tables of
// entries beside their actions), trailing blanks included.
#include <array>
#include <string_view>

// An array of exactly as many labels as the menu has items.
template <typename... Label>
constexpr auto Labels(Label... labels) {
    // The size comes from the number of arguments, so adding a label needs no count changed. The
    // views do not own their text; string literals last for the whole run.
    return std::array<std::string_view, sizeof...(Label)>{labels...};
}

// Seven items are as many as fit at 12-column spacing: the seventh starts at column 73. A label
// with another after it must stay under 12 characters to leave a gap, as "Free Agents" does with
// 11.
inline constexpr auto rosterMenu = Labels("Release", "Info", "Position", "Swap", "Zero", "Free Agents", "Done");
inline constexpr auto infoMenu = Labels("Stats", "Ratings", "Player Profile");
// The single letters are padded to three characters, the width of "F-G", so a shorter label
// printed over a longer one covers it completely.
inline constexpr auto positionList = Labels("F  ", "C  ", "G  ", "F-G", "G-F", "C-F", "F-C");
inline constexpr auto freeAgentsMenu = Labels("Sign", "Stats", "View", "Done");
inline constexpr auto browseMenu = Labels("Next", "Previous", "Done");
inline constexpr auto yesNoMenu = Labels("Yes", "No");
inline constexpr auto setupMenu = Labels("Colors", "RenamePath", "ActivePath", "Prog.Drive", "Done");
// The order must match colorNumbers below, which is indexed by position from 1 with an unused
// element 0: position 2, White, gives 7 and position 5, Red, gives 12.
inline constexpr auto colorList = Labels("Black", "White", "Green", "Blue", "Red", "Hi. White", "Yellow");
inline constexpr auto pathList = Labels("Path 1", "Path 2", "Path 3", "Path 4", "Path 5");
inline constexpr auto driveList = Labels("Drive A:", "Other than A:");
inline constexpr auto statisticsBasisMenu = Labels("Actual", "League", "Done");
inline constexpr auto deviceMenu = Labels("Screen", "Printer");
inline constexpr auto teamScopeMenu = Labels("One Team", "All");
inline constexpr auto analysisMenu = Labels("Shooting", "RB/DEF", "Passing", "Done");
inline constexpr auto teamReportMenu = Labels("Offense", "Defense", "Compare", "Done");
inline constexpr auto recordBookMenu = Labels("Screen", "Printer", "Clear Records");
// The last label may run past 12 columns because nothing follows it.
inline constexpr auto clearRecordsConfirmation = Labels("Continue", "Stop...Don't clear recordbook");
inline constexpr auto importMenu = Labels("Directory", "Begin", "DelFile", "Done");
inline constexpr auto gameUpdateConfirmation = Labels("Update", "No...Don't update this game");
inline constexpr auto importEraseConfirmation = Labels("Continue", "Stop...Don't erase this import file");
inline constexpr auto autoPlayMenu = Labels("View", "Erase", "Add", "Delete", "Done");
inline constexpr auto scheduleEraseConfirmation = Labels("Continue", "Stop...Don't erase AUTO.SKD file");
inline constexpr auto gameContinueConfirmation = Labels("Continue", "Stop...Don't want to continue with this game");
// The fourth label starts at column 37 and is 38 characters long, so it ends at column 74, inside
// the 80-column row.
inline constexpr auto statisticsDispositionMenu = Labels("Update", "Export", "Both",
                                                          "Nothing...Don't Update or Export stats");
inline constexpr auto hardcopyMenu = Labels("Hardcopy", "No printer hardcopy");
inline constexpr auto playersOutMenu = Labels("Change", "Done");

// Colour numbers of the colour list positions 1..7.
inline constexpr std::array<int, 8> colorNumbers{0, 0, 7, 10, 9, 12, 15, 14};
