#pragma once
// A menu loop as one table: each entry is a label, the action it runs and what must be redrawn
// when the action returns, so the loop never has to guess.
#include <span>
#include <string_view>

#include "shell/organizer.h"

enum class After {
    nothing,            // the action kept to rows 24 and 25, or restored the screen itself
    leaguePanel,        // ShowLeaguePanel
    mainScreen,         // RedrawMainScreen
    mainScreenIfDirty,  // RedrawMainScreen when the action left screenDirty set
    leave,              // the loop ends (after the action, if there is one)
};

struct MenuEntry {
    std::string_view label;
    void (*action)(Organizer&);   // nullptr: nothing to run
    After after;
    bool oneChange = false;       // the action's writes are one change of the league files
};

// Runs the menu bar of the entries until an entry that leaves is chosen.
void RunMenu(Organizer& app, std::span<const MenuEntry> entries);
