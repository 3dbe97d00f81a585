#pragma once
// Everything a running organizer holds. Tests build one on a scripted console and a temporary
// drive; nothing lives in globals, so several can run side by side.
#include <string>

#include "config/configuration.h"
#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "import/game_archive.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/printer.h"
#include "records/record_book.h"

struct MenuState {
    int currentLeague = 1;
    bool screenDirty = false;
    bool leagueDataDirty = false;
    bool startingUp = false;
};

struct Organizer {
    // Wired here, so that every organizer (the program's, a test's, a benchmark's) shows what its
    // screen says of the work before it waits on a disk or the printer.
    Organizer(Console& c, DosFiles& f, Printer& p) : console(c), files(f), printer(p) {
        files.keyWaits = &console.keyWaits;
        files.beforeFileWork = [&c] { PresentIfChanged(c); };
        printer.beforeOutput = [&c] { PresentIfChanged(c); };
    }
    // The files and the printer may outlive the console the hooks show.
    ~Organizer() {
        files.beforeFileWork = nullptr;
        printer.beforeOutput = nullptr;
    }
    Organizer(const Organizer&) = delete;
    Organizer& operator=(const Organizer&) = delete;

    Console& console;
    DosFiles& files;
    Printer& printer;

    Configuration config;
    SetupState setup;
    MenuState menu;
    LeagueTables leagues;
    TeamArrays team;              // the one team in memory
    RosterTables roster;          // its players
    PlayerArrays playerBuffer;    // one player: free agents and the game import
    FreeAgentList freeAgents;     // lives for one visit of the Team menu
    RecordBook recordBook;
    ArchiveIndexes archives;      // what the import has read of the game archives
};

// The active data path, to which every data file name is appended.
inline const std::string& DataPath(const Organizer& app) { return app.config.pathTable[static_cast<std::size_t>(app.config.activePath)]; }
inline std::string DataFileName(const Organizer& app, const std::string& name) { return DataPath(app) + name; }
