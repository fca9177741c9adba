/*
 * Reads the handicap data from the data directory afresh at each call, then tests the rules before
 * the roster, so one obstacle is reported at a time.
 */
#include "ui/handicap_gate.h"

#include "ui/dialogs.h"
#include "ui/league.h"
#include "ui/settings.h"

std::optional<handicap::LeagueHandicaps> HandicapsToReport() {
    handicap::LeagueHandicaps h = handicap::read_league_handicaps(settings.datafilepath);
    if (!h.rules.on) {
        Error("Handicaps are off (Options, Set-up, Handicap Rules)", 20, 1);
        return std::nullopt;
    }
    if (league.nummembers() == 0) {
        Error("No members found on file", 20, 1);
        return std::nullopt;
    }
    return h;
}
