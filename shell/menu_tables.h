#pragma once
// Every menu of the program as its fixed list of labels, trailing blanks included.
#include <array>
#include <string_view>

using MenuItems = std::array<std::string_view, 7>;

inline constexpr MenuItems mainMenu{"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"};
inline constexpr MenuItems reportsMenu{"Stand", "Leaders", "Team", "Player", "Analyze", "Records", "Done"};
inline constexpr MenuItems organizeMenu{"League", "Division", "Team", "Setup", "AllRate", "Done"};
inline constexpr MenuItems leagueMenu{"Change", "New", "Delete", "Options", "Zero", "Done"};
inline constexpr MenuItems divisionMenu{"Change", "New", "Delete", "Rename", "Done"};
inline constexpr MenuItems teamMenu{"Change", "New", "Move", "Delete", "Rename", "Roster", "Done"};
inline constexpr MenuItems rosterMenu{"Release", "Info", "Position", "Swap", "Zero", "Free Agents", "Done"};
inline constexpr MenuItems infoMenu{"Stats", "Ratings", "Player Profile"};
inline constexpr MenuItems positionList{"F  ", "C  ", "G  ", "F-G", "G-F", "C-F", "F-C"};
inline constexpr MenuItems freeAgentsMenu{"Sign", "Stats", "View", "Done"};
inline constexpr MenuItems browseMenu{"Next", "Previous", "Done"};
inline constexpr MenuItems yesNoMenu{"Yes", "No"};
inline constexpr MenuItems setupMenu{"Colors", "RenamePath", "ActivePath", "Prog.Drive", "Done"};
inline constexpr MenuItems colorList{"Black", "White", "Green", "Blue", "Red", "Hi. White", "Yellow"};
inline constexpr MenuItems pathList{"Path 1", "Path 2", "Path 3", "Path 4", "Path 5"};
inline constexpr MenuItems driveList{"Drive A:", "Other than A:"};
inline constexpr MenuItems statisticsBasisMenu{"Actual", "League", "Done"};
inline constexpr MenuItems deviceMenu{"Screen", "Printer"};
inline constexpr MenuItems teamScopeMenu{"One Team", "All"};
inline constexpr MenuItems analysisMenu{"Shooting", "RB/DEF", "Passing", "Done"};
inline constexpr MenuItems teamReportMenu{"Offense", "Defense", "Compare", "Done"};
inline constexpr MenuItems recordBookMenu{"Screen", "Printer", "Clear Records"};
inline constexpr MenuItems clearRecordsConfirmation{"Continue", "Stop...Don't clear recordbook"};
inline constexpr MenuItems importMenu{"Directory", "Begin", "DelFile", "Done"};
inline constexpr MenuItems gameUpdateConfirmation{"Update", "No...Don't update this game"};
inline constexpr MenuItems importEraseConfirmation{"Continue", "Stop...Don't erase this import file"};
inline constexpr MenuItems autoPlayMenu{"View", "Erase", "Add", "Delete", "Done"};
inline constexpr MenuItems scheduleEraseConfirmation{"Continue", "Stop...Don't erase AUTO.SKD file"};
inline constexpr MenuItems gameContinueConfirmation{"Continue", "Stop...Don't want to continue with this game"};
inline constexpr MenuItems statisticsDispositionMenu{"Update", "Export", "Both",
                                                     "Nothing...Don't Update or Export stats"};
inline constexpr MenuItems hardcopyMenu{"Hardcopy", "No printer hardcopy"};
inline constexpr MenuItems playersOutMenu{"Change", "Done"};

// Colour numbers of the colour list positions 1..7.
inline constexpr std::array<int, 8> colorNumbers{0, 0, 7, 10, 9, 12, 15, 14};
