// League Reports, Skins: a night of the schedule and a course, its skins
// printed hole by hole through the print sequence every report uses. The
// list of nights also holds the setting of what becomes of skins still
// carried after the ninth (carried to the next night, or split), changed
// through the door.
#include <string>
#include <vector>

#include "data/clock_index.h"
#include "data/file_names.h"
#include "data/reports/season_text.h"
#include "data/season/night_settings.h"
#include "data/season/skins.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "teams/season_dialogs.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

namespace {

constexpr int kHelp = help::kSkins;

std::string carry_entry(const season::NightSettings& s) {
    return s.skins_carry ? "After the ninth: carried to the next night" : "After the ninth: split among the tied";
}

}  // namespace

void SkinsReport() {
    int bar = -1;
    for (;;) {
        season::SeasonRead season;
        std::vector<teams::TeamLine> lines;
        if (!ReadSeasonWithSchedule(season, lines)) return;
        if (league.courses.empty()) return Error("No courses on file", 30, 1);
        std::vector<const season::Night*> nights;
        std::vector<std::string> entries = {carry_entry(season.data.settings)};
        const season::Date today = Today();
        int latest = 0;
        for (const season::Night& night : season.data.schedule.nights) {
            if (night.state != season::NightState::Play) continue;
            if (!(today < night.date)) latest = static_cast<int>(nights.size());
            nights.push_back(&night);
            entries.push_back(NightEntry(night));
        }
        if (bar < 0) bar = 1 + latest;
        const int n = PickLine(entries, " Skins: Pick The Night ", bar, kHelp);
        if (n < 0) return;
        bar = n;
        if (n == 0) {
            season::NightSettings s = season.data.settings;
            s.skins_carry = !s.skins_carry;
            door::Plan plan(std::string("Skins left after the ninth: ") + (s.skins_carry ? "carried on" : "split"));
            if (PlanSeasonFile(plan, kNightSettingsName, season::night_settings_text(s))) CommitAndTell(plan);
            continue;
        }
        if (nights.empty()) return;
        const season::Night& night = *nights[static_cast<std::size_t>(n - 1)];
        const season::CardsByPlayer cards = LoadNightCards(season, lines);
        const season::NightContext context{league.members, lines, season.data, cards, settings.points_eq};

        // The course, the bar first on the one most of the night's cards were played on.
        std::vector<std::string> courses;
        int first = 0;
        const course_rec* main = season::main_course(context, league.courses, night.date);
        for (const course_rec& c : league.courses) {
            if (&c == main) first = static_cast<int>(courses.size());
            courses.emplace_back(field_text(c.course_name));
        }
        const int c = PickLine(courses, " Skins: Which Course ", first, kHelp);
        if (c < 0) continue;
        const course_rec& course = league.courses[static_cast<std::size_t>(c)];

        PrintSequence print(kPrinterFault3s);
        if (!print.ready() || !print.prompt()) return;
        print.close_prompt();
        const std::string bytes = reports::skins_text(context, league.courses, night, course, settings.headerstr,
                                                      kit::terminal().now(), NightStrokesReceived());
        print.notice("Now printing the skins");
        print.send(bytes, "Skins");
        return;
    }
}
