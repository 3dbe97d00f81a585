/*
 * Turns a table of entries into a running menu: show the bar, run the chosen action, redraw what
 * the entry asks for, and show the bar again. The bar reopens on its first item each time.
 */
#include "shell/menu_table.h"

#include <array>

#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/one_change.h"

void RunMenu(Organizer& app, std::span<const MenuEntry> entries) {
    // MenuBar wants the labels side by side, so they are copied out of the entries. Entries past
    // the seventh are not offered.
    std::array<std::string_view, 7> labels{};   // a menu bar holds seven labels at the most
    const std::size_t n = std::min(entries.size(), labels.size());
    for (std::size_t i = 0; i < n; ++i) labels[i] = entries[i].label;
    for (;;) {
        // MenuBar counts from 1 and the table from 0.
        const MenuEntry& entry = entries[static_cast<std::size_t>(MenuBar(app.console, app.config, std::span(labels).first(n)) - 1)];
        if (entry.action && entry.oneChange) {
            SaveAsOneChange(app, [&] { entry.action(app); });
        } else if (entry.action) {
            entry.action(app);
        }
        // Reached even when there was no action, and only after the action has returned, so a
        // redraw shows what it changed.
        switch (entry.after) {
            case After::nothing: break;
            case After::leaguePanel: ShowLeaguePanel(app); break;
            case After::mainScreen: RedrawMainScreen(app); break;
            case After::mainScreenIfDirty:
                if (app.menu.screenDirty) RedrawMainScreen(app);
                break;
            case After::leave: return;
        }
    }
}
