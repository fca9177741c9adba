/*
 * Builds on disk the league that the publish tests read, and beside it the answers they compare
 * with. The constructor makes the data directory from fixed member and course tables, writes a
 * set-up file pointing at it, then derives each player's cards by arithmetic from the player, card
 * and hole indexes, so each run has the same strokes. Each card goes two ways: as a line to the
 * archive or active file, and as an ExpectedCard in cards_, which cards() and card_count() read.
 * The destructor removes the set-up and scratch directories.
 */
#include "site_league.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "data/points.h"
#include "data/team_file.h"
#include "data/file_names.h"

namespace publish_test {

namespace fs = std::filesystem;

namespace {

// Member-list order (last name, then first, case-blind), as the program keeps
// it. 0x81 is ü, 0xA4 ñ, 0x82 é. Ahern and Smith tie on points and average;
// Bolaños, Dunn and O'Brien tie on points; Dunn, Evans and Peña on average.
// The team (other_info) is what DefineTeam would have marked.
std::vector<member_rec> league_members() {
    // A hex escape in a string literal takes in every hex digit after it, so the literals with
    // \x82 before an e and \xA4 before an a are split in two. Letters such as n, o, r and l end
    // the escape by themselves.
    return {
        ft::member(7, "Pat", "Ahern", 1, 3.5f, 14, 6, 1),
        ft::member(31, "Ana", "Bola\xA4os", 1, -1.25f, 12, 5, 2),
        ft::member(50, "Sean", "D'Arcy", 1, 10.333333f, 9, 4, 3),
        ft::member(12, "\"Red\"", "Dunn", 0, 2.0f, 12, 4, 4),
        ft::member(40, "Jo & Al", "Evans", 1, 2.0f, 7, 4, 1),
        ft::member(2, "Karl", "Gr\x81n", 1, 0.0f, 16, 4, 2),
        ft::member(88, "Mary Ann", "Lee", 0, 4.75f, 0, 4, 3),
        ft::member(9, "J\x81rgen", "M\x81ller", 1, -0.5f, 11, 4, 4),
        ft::member(1001, "Pat", "O'Brien", 1, 1.0f, 12, 4, 1),
        ft::member(64, "Ren\x82" "e", "O'Neil", 1, 6.2f, 3, 4, 2),
        ft::member(5, "Luis", "Pe\xA4" "a", 1, 2.0f, 8, 4, 3),
        ft::member(77, "Tom", "Quinn", 0, 8.0f, 5, 4, 4),
        ft::member(19, "<Bo>", "Ray", 1, 1.5f, 10, 4, 1),
        ft::member(300, "Adam", "Smith", 1, 3.5f, 14, 3, 2),
        ft::member(45, "Bob", "Van Dyke", 1, 12.0f, 2, 2, 3),
        ft::member(8, "Zoe", "Young", 1, 0.25f, 6, 0, 4),
    };
}

std::vector<course_rec> league_courses() {
    return {
        ft::course("Lakeside", 34.5f, {4, 3, 4, 5, 3, 4, 4, 3, 4}),
        ft::course("Pine Valley East", 36.0f, {5, 4, 3, 4, 4, 5, 3, 4, 5}),
        ft::course("St. Andrew's Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}),
    };
}

// Cards per player in member-list order: 60 in all, Young none.
constexpr int kCardCounts[16] = {6, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 0};
// Ray's cards are all archived: his team line has no latest card.
constexpr std::int32_t kAllArchived = 19;

// The constructor writes FRLSETUP.DAT itself, into setup_dir_, so the option is switched off for
// the data directory.
ft::LeagueOptions no_setup_file() {
    ft::LeagueOptions options;
    options.write_setup = false;
    return options;
}

}  // namespace

const int SiteLeague::kPoints[5] = {3, 5, 7, 9, 11};
const char* const SiteLeague::kHeader = "Oak & Pine's <Gr\x81n> League";

// mkdtemp overwrites the six X's in place, which is why the template is a mutable string and is
// also the result. The caller owns the directory and has to remove it.
fs::path FreshDir(const char* stem) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

// data_ is built from members_ and courses_, so those two must stay declared before it in the
// class.
SiteLeague::SiteLeague()
    : members_(league_members()),
      courses_(league_courses()),
      data_(members_, courses_, no_setup_file()),
      setup_dir_(FreshDir("fairlog-publish-setup")),
      scratch_(FreshDir("fairlog-publish-scratch")) {
    ft::LeagueSetup setup;
    std::copy(std::begin(kPoints), std::end(kPoints), setup.points_eq);
    setup.datafilepath = data_.datapath();
    setup.headerstr = kHeader;
    std::ofstream(setup_dir_ / "FRLSETUP.DAT", std::ios::binary) << ft::setup_line(setup);

    // The index i runs over members_ and kCardCounts together, so a player added to or moved in
    // the table needs the same change in the counts.
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const std::int32_t clock = members_[i].clocknum;
        const int count = kCardCounts[i];
        // Half the cards, rounded down, are archived: of 5 cards, 2 are archived and 3 active.
        // Ray's 4 all go to the archive.
        const int archived = clock == kAllArchived ? count : count / 2;
        std::vector<ExpectedCard> cards;
        std::vector<std::string> archive_lines, active_lines;
        for (int k = 0; k < count; ++k) {
            // Courses rotate with player and card: player index 4, card 1 gives 5 % 3 = 2, the
            // third course.
            const std::size_t ci = (i + static_cast<std::size_t>(k)) % courses_.size();
            const course_rec& c = courses_[ci];
            std::array<int, 9> strokes{};
            ExpectedCard card;
            card.course = ci;
            for (int h = 0; h < 9; ++h) {
                // The remainder is 0 to 3, so a hole takes from one under par to two over. For i =
                // 0, k = 0, h = 1 it is 3, which makes a par 3 a 5. The pars are read from index
                // 1.
                strokes[h] = c.pars[h + 1] + static_cast<int>((i * 5 + static_cast<std::size_t>(h * 3 + k * 7)) % 4) - 1;
                card.strokes += strokes[h];
                card.par += c.pars[h + 1];
                card.points += HolePoints(kPoints, c.pars[h + 1], strokes[h]);
            }
            // The month rises with k, so cards run oldest first and the archived ones are the
            // older.
            const text::LocalTime when{2025, 3 + k, 1 + static_cast<int>(i), 8 + static_cast<int>(i % 10), 5, 9, 0};
            std::string line = ft::score_line(strokes, c, when);
            card.archived = k < archived;
            (card.archived ? archive_lines : active_lines).push_back(line);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            // The line queued for the file above kept its line end; only this expected copy is
            // trimmed.
            card.line = line;
            char date[40];
            std::snprintf(date, sizeof date, "%02d-%02d-%04d", when.month, when.day, when.year);
            card.date = date;
            cards.push_back(card);
        }
        // A file is written only when it has lines: Ray gets no active file and Young neither,
        // though Young still gets an empty entry in cards_.
        if (!archive_lines.empty()) data_.write_archive(clock, archive_lines);
        if (!active_lines.empty()) data_.write_scores(clock, active_lines);
        cards_.emplace_back(clock, std::move(cards));
    }
    // The teams as DefineTeam writes them, and a line left by a deleted player.
    data_.write(kTeamFileName, teams::team_file_text(members_, 4) + "4 Old Timer 999\r\n");
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
SiteLeague::~SiteLeague() {
    std::error_code ec;
    fs::remove_all(setup_dir_, ec);
    fs::remove_all(scratch_, ec);
}

// The reference points into cards_ and lasts as long as the league. Young's list is empty; an
// unknown clock number throws.
const std::vector<ExpectedCard>& SiteLeague::cards(std::int32_t clocknum) const {
    for (const auto& [clock, cards] : cards_)
        if (clock == clocknum) return cards;
    throw std::out_of_range("no such player");
}

std::size_t SiteLeague::card_count() const {
    std::size_t n = 0;
    for (const auto& entry : cards_) n += entry.second.size();
    return n;
}

}  // namespace publish_test
