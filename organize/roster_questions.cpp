/*
 * Asks the yes/no questions that come before a player or his statistics are removed; any answer
 * but the first menu entry counts as no.
 */
#include "organize/roster_questions.h"

#include "shell/menu_bar.h"
#include "shell/screen_toolkit.h"

bool AskYesNoOnRow24(Organizer& app, std::string_view question) {
    PromptOnRow24(app.console, question);
    return MenuBar(app.console, app.config, yesNoMenu) == 1;
}

void OfferLeagueStatsDelete(Organizer& app, PlayerArrays& player, std::string_view firstQuestion) {
    auto& values = player.values;
    if (!(values[playerValue::leagueBase + statPos::games] > 0.0f)) return;
    if (!AskYesNoOnRow24(app, firstQuestion)) return;
    if (!AskYesNoOnRow24(app, "The stats will be gone forever. Are you sure?")) return;
    values[playerValue::injuryGames] = 0.0f;
    // The clearing runs from the first league value through the record's last value.
    for (int i = playerValue::leagueBase + 1; i <= playerValueCount; ++i) values[static_cast<std::size_t>(i)] = 0.0f;
}
