// Fault tests: each operation that writes (a player added, a course added, the
// set-up saved, a card stored with its archive step and member rewrite, teams
// defined, a report sent to the printer file) is first run as recorded; then,
// for every file operation it makes, once with that operation failing as a
// full disk (ENOSPC), a failing disk (EIO) and a directory that may not be
// written (EACCES). Each time:
//   - a failure that changed anything is told with the operation's message;
//     one that is not told changed nothing the user would miss;
//   - every whole-rewritten file is its old or its new version, and each
//     player's cards are the old ones, at most with the new card;
//   - the operation done again with the disk well, in the same run, succeeds
//     and leaves what the recorded run left: nothing was lost in memory either.
// The printer file is a printer: what it took before a failure stays printed,
// and the report printed again follows it whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "ui/league.h"
#include "data/record_codec.h"
#include "league_state.h"
#include "scenario.h"
#include "shell/app.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace reliab {
namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

struct FaultCase {
    const char* name;
    std::vector<int> action;   // from the menu bar back to it
    std::vector<std::string> messages;
    int players = 0;           // more players for a report longer than one write
    std::string setup_text;    // a set-up file written by hand ("" the fixture's)
    // The form writes its file as each record is accepted and whole again when
    // it is left: a failure of one write is told, and the other may still
    // leave the file as the recorded run did.
    bool written_twice = false;
};

std::vector<int> Keys(std::initializer_list<ft::Keys> keys) {
    std::vector<int> out;
    detail::add(out, keys);
    return out;
}

// What every change says when the change log cannot take it.
constexpr const char* kLogRefused = "The change log cannot take the change";

std::vector<FaultCase> Cases() {
    std::vector<FaultCase> cases;
    cases.push_back({"AddPlayer",
                     Keys({'R', 'A', key::Enter, "Dan", key::Enter, "Dyer", key::Enter, "y", key::Enter, "4",
                           key::Enter, key::Esc, key::Esc}),
                     {"Error opening FRLMEMBR.DAT file", kLogRefused}, 0, "", true});
    {
        std::vector<int> k = Keys({'C', 'A', "South Nine", key::Enter, "365", key::Enter});
        for (char p : std::string("434543445")) detail::add(k, {p, key::Enter});
        detail::add(k, {'Y', key::Esc, key::Esc});
        cases.push_back({"AddCourse", k, {"Error opening FRLCORSE.DAT file", kLogRefused}, 0, "", true});
    }
    // A hand-written set-up file with single blanks: saving writes it anew.
    cases.push_back({"SaveSetup",
                     Keys({'O', 'S', 'S', key::Esc, key::Esc}),
                     {"Cannot open FRLSETUP.DAT - Setup not saved"},
                     0,
                     "1 2 4 8 16 2 30 30 28 19 112 31 49 1 ./ The Fairlog~"});
    {
        std::vector<int> k = Keys({'S'});
        detail::card(k, 0, "544544435");
        detail::add(k, {key::Esc});
        cases.push_back({"StoreCard", k,
                         {"Cannot open data file to store data", "Card not stored", "Card stored at the next start"},
                         0,
                         ""});
    }
    cases.push_back({"DefineTeams",
                     Keys({'T', 'D', key::Home, key::Enter, key::Esc, 'Y', key::Home, key::Down, key::Enter,
                           key::Esc, 'N', key::Esc}),
                     {"Error opening FRLTEAMS.DAT file", "Error opening new team data file",
                      "Error removing definition file... Teams not cleared", kLogRefused},
                     0,
                     ""});
    // Eighty players make a report longer than one write to the printer file.
    cases.push_back({"PrintPointsList", Keys({'L', 'P', key::Enter, key::Esc}),
                     {"Printer fault detected... check printer"}, 80, ""});
    return cases;
}

void MakeLeague(ft::TempLeague& league, const FaultCase& c) {
    WriteScenarioLeague(league);
    if (c.players > 0) {
        std::vector<member_rec> many;
        for (int i = 0; i < c.players; ++i) {
            const std::string last = "Player" + std::to_string(1000 + i).substr(1);
            many.push_back(ft::member(100 + i, "Pat", last, i % 2, 0.5f * static_cast<float>(i % 7), i % 30));
        }
        league.write_members(many);
    }
    if (!c.setup_text.empty()) league.write("FRLSETUP.DAT", c.setup_text);
}

// A card line without its time and date (a retry's card is entered later).
std::vector<std::string> Undated(std::vector<std::string> cards) {
    for (std::string& line : cards)
        if (line.size() > 20) line.resize(line.size() - 20);
    return cards;
}

constexpr const char* kPrinterFile = "FAIRLOG.PRN";

std::string Printed(const DirState& s) { return FileIn(s, kPrinterFile).value_or(""); }

// What the comparisons look at: the whole files, and each
// player's cards without their times; leftovers of an interrupted rewrite are
// left out.
struct View {
    std::map<std::string, std::optional<std::string>> files;
    std::map<std::int32_t, std::vector<std::string>> cards;
    bool operator==(const View&) const = default;
};

// The files as they stand, leftovers of an interrupted rewrite left out.
DirState Settled(DirState s) {
    for (auto it = s.begin(); it != s.end();) {
        const std::string& n = it->first;
        const bool leftover = n == "FRLBACK.TMP" || (n.size() > 4 && (n.ends_with(".tmp") || n.ends_with(".DEL")));
        it = leftover ? s.erase(it) : std::next(it);
    }
    return s;
}

View ViewOf(const DirState& s) {
    View v;
    for (const std::string& name : WholeFiles()) v.files[name] = FileIn(s, name);
    for (std::int32_t clock : ScoreClocks(s)) v.cards[clock] = Undated(CardsOf(s, clock));
    return v;
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::string Describe(const View& v) {
    std::string out;
    for (const auto& [name, bytes] : v.files)
        out += name + (bytes ? " " + std::to_string(bytes->size()) + " bytes\n" : " missing\n");
    for (const auto& [clock, cards] : v.cards)
        out += std::to_string(clock) + ": " + std::to_string(cards.size()) + " cards\n";
    return out;
}

void PrintTo(const View& v, std::ostream* os) { *os << Describe(v); }

// The program in a child whose `fail_at`-th file operation fails with `err`.
std::function<void()> Program(long fail_at, int err) {
    return [fail_at, err] {
        auto done = std::make_shared<long>(0);
        faults::on_operation([done, fail_at, err](Op op, const std::string&) {
            if (++*done == fail_at) faults::fail_next(op, err);
        });
        fairlog_main();
    };
}

// Types keys one by one; true when any frame showed one of `messages`.
bool TypeAndWatch(ft::Session& app, const std::vector<int>& keys, const std::vector<std::string>& messages) {
    bool shown = false;
    for (int k : keys) {
        if (!app.running()) {
            ADD_FAILURE() << "the program ended; last screen:\n" << app.screen().dump();
            return shown;
        }
        app.type(k);
        for (const ft::Frame& f : app.frames())
            for (const std::string& m : messages) shown = shown || f.screen.shows(m);
    }
    app.screen();
    return shown;
}

// The recorded run: the league before, after the operation and after it was
// done a second time, and which file operations the first one made (the child
// appends one byte per operation to a file the test reads).
struct Recorded {
    View before, after, after_retry;
    DirState after_files;   // the files themselves after the first run
    std::string printed_before, printed_after;   // the printer file
    long ops_before = 0, ops_after = 0;
};

Recorded Record(const FaultCase& c) {
    Recorded r;
    ft::TempLeague league({}, {}, ScenarioSetup());
    MakeLeague(league, c);
    ft::TempDir logs;
    const std::string log = (logs / "ops").string();
    ft::Session app(
        [log] {
            std::FILE* f = std::fopen(log.c_str(), "ab");
            faults::on_operation([f](Op, const std::string&) {
                std::fputc('o', f);
                std::fflush(f);
            });
            fairlog_main();
        },
        league.options());
    app.screen();
    auto ops = [&] { return static_cast<long>(ft::read_file(log).size()); };
    r.ops_before = ops();
    r.before = ViewOf(ReadDir(league.dir()));
    r.printed_before = Printed(ReadDir(league.dir()));
    EXPECT_FALSE(TypeAndWatch(app, c.action, c.messages)) << "the recorded run failed";
    r.ops_after = ops();
    r.after = ViewOf(ReadDir(league.dir()));
    r.after_files = Settled(ReadDir(league.dir()));
    r.printed_after = Printed(r.after_files);
    EXPECT_FALSE(TypeAndWatch(app, c.action, c.messages)) << "the recorded retry failed";
    r.after_retry = ViewOf(ReadDir(league.dir()));
    EXPECT_TRUE(r.before != r.after || r.printed_before != r.printed_after) << c.name << " wrote nothing";
    return r;
}

class WriteFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriteFaults, EveryFailingStepIsToldLosesNothingAndTheNextAttemptWorks) {
    const FaultCase& c = GetParam();
    const Recorded rec = Record(c);
    ASSERT_GT(rec.ops_after, rec.ops_before);
    int injected = 0, told = 0;
    for (long at = rec.ops_before + 1; at <= rec.ops_after; ++at) {
        for (int err : {ENOSPC, EIO, EACCES}) {
            SCOPED_TRACE("operation " + std::to_string(at - rec.ops_before) + " of " +
                         std::to_string(rec.ops_after - rec.ops_before) + " fails with errno " +
                         std::to_string(err));
            ft::TempLeague league({}, {}, ScenarioSetup());
            MakeLeague(league, c);
            ft::Session app(Program(at, err), league.options());
            app.screen();
            ++injected;
            const bool shown = TypeAndWatch(app, c.action, c.messages);
            const DirState failed_files = Settled(ReadDir(league.dir()));
            const View failed = ViewOf(failed_files);
            told += shown;
            if (!shown) {
                // Not told: then nothing the user would miss went wrong.
                EXPECT_EQ(failed, rec.after) << Describe(failed);
            } else {
                EXPECT_TRUE(c.written_twice || failed_files != rec.after_files)
                    << "a failure was told, but the operation had worked";
                for (const auto& [name, bytes] : failed.files)
                    EXPECT_TRUE(bytes == rec.before.files.at(name) || bytes == rec.after.files.at(name))
                        << name << " is neither its old nor its new version";
                for (const auto& [clock, cards] : rec.before.cards)
                    EXPECT_TRUE(failed.cards.count(clock) && IsPrefix(cards, failed.cards.at(clock))) << "player " << clock << " lost a card";
                const std::string printed = Printed(failed_files);
                EXPECT_TRUE(rec.printed_after.starts_with(printed) && printed.starts_with(rec.printed_before))
                    << "the printer file holds more than the report it was given";
                for (const auto& [clock, cards] : failed.cards)
                    EXPECT_TRUE(rec.after.cards.count(clock) && IsPrefix(cards, rec.after.cards.at(clock)))
                        << "player " << clock;
            }
            // Done again with the disk well: it works, and ends where the recorded
            // run ended (after one success, or after two when the first worked).
            EXPECT_FALSE(TypeAndWatch(app, c.action, c.messages)) << "the next attempt failed too";
            const DirState again_files = ReadDir(league.dir());
            const View again = ViewOf(again_files);
            const std::string report = rec.printed_after.substr(rec.printed_before.size());
            EXPECT_EQ(Printed(again_files), Printed(failed_files) + report) << "the report printed again is not whole";
            if (failed == rec.before) {
                EXPECT_EQ(again, rec.after) << Describe(again);
            } else {
                EXPECT_EQ(again, rec.after_retry) << Describe(again);
            }
            if (HasFailure()) return;
        }
    }
    std::printf("[ faults ] %s: %d faults injected at %ld operations, %d told and handled, %d harmless\n",
                c.name, injected, rec.ops_after - rec.ops_before, told, injected - told);
}

INSTANTIATE_TEST_SUITE_P(Operations, WriteFaults, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace reliab
