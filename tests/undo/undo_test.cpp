// Undo through the whole program: every kind of change made from the menus,
// then Options, Undo, and the data directory must be byte for byte what it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::Keys;
using ft::member;
using ft::Session;

// Every regular file of the data directory (the log's own folder aside).
using DirState = std::map<std::string, std::string>;
DirState ReadDir(const std::filesystem::path& dir) {
    DirState out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = ft::read_file(e.path());
    return out;
}

std::vector<std::string> Names(const DirState& s) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : s) out.push_back(name + " (" + std::to_string(bytes.size()) + ")");
    return out;
}

const course_rec& North() {
    static const course_rec c = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
    return c;
}

std::string Line(int day) { return ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, North(), {1990, 5, day, 9, 30, 0}); }

// Ames has two cards, Baker none (not a league member), Cole a card in each
// file; two cards kept, so Ames's next card moves a line to the archive.
void WriteLeague(ft::TempLeague& league) {
    league.write_members({member(1, "Al", "Ames", 1, 1.5f, 6, 2), member(2, "Bo", "Baker", 0),
                          member(3, "Cy", "Cole", 1, 0.0f, 4, 1)});
    league.write_courses({North()});
    league.write_scores(1, {Line(1), Line(2)});
    league.write_scores(3, {Line(3)});
    league.write_archive(3, {Line(4)});
    league.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n2 Cole Cy 3\r\n");
}

ft::LeagueOptions Options() {
    ft::LeagueOptions o;
    o.setup.num_keep_scores = 2;
    o.setup.diag_flg = 0;
    return o;
}

std::vector<int> KeysOf(std::initializer_list<Keys> keys) {
    std::vector<int> out;
    for (const Keys& k : keys) out.insert(out.end(), k.codes.begin(), k.codes.end());
    return out;
}

std::vector<int> Card(int downs, const char* strokes) {
    std::vector<int> k = KeysOf({'S'});
    for (int i = 0; i < downs; ++i) k.push_back(key::Down);
    for (int c : KeysOf({key::Enter, key::Enter})) k.push_back(c);
    for (const char* s = strokes; *s; ++s)
        for (int c : KeysOf({*s, key::Enter})) k.push_back(c);
    for (int c : KeysOf({'Y', key::Enter, key::Esc})) k.push_back(c);
    return k;
}

void TypeAll(Session& app, const std::vector<int>& keys) {
    for (int k : keys) {
        ASSERT_TRUE(app.running()) << app.screen().dump();
        app.type({k});
    }
}

// Options, Undo, Yes; true when "Undone:" was shown. Back at the bar after.
bool Undo(Session& app, std::string* shown = nullptr) {
    app.type('O', 'U');
    app.type('Y');
    bool undone = false;
    for (const ft::Frame& f : app.frames())
        for (int r = 0; r < 25; ++r)
            if (f.screen.row(r).find("Undone: ") != std::string::npos) {
                undone = true;
                if (shown) *shown = f.screen.row(r);
            }
    app.type(key::Esc);
    return undone;
}

struct Case {
    const char* what;
    std::vector<int> keys;   // from the menu bar back to it
};

std::vector<Case> Cases() {
    return {
        {"add a player", KeysOf({'R', 'A', key::Enter, "Dan", key::Enter, "Dyer", key::Enter, "y", key::Enter, "4",
                                 key::Enter, key::Esc, key::Esc})},
        {"add a course", [] {
             std::vector<int> k = KeysOf({'C', 'A', "South Nine", key::Enter, "365", key::Enter});
             for (char p : std::string("434543445"))
                 for (int c : KeysOf({p, key::Enter})) k.push_back(c);
             for (int c : KeysOf({'Y', key::Esc, key::Esc})) k.push_back(c);
             return k;
         }()},
        {"delete a player with both score files", KeysOf({'R', 'D', key::Down, key::Down, key::Enter, key::Enter, key::Esc})},
        {"change a status", KeysOf({'R', 'C', key::Down, key::Enter, 'Y', key::Esc})},
        {"card for a player with no score file", Card(1, "544544435")},
        {"card with an archive step", Card(0, "544544435")},
        {"define a team", KeysOf({'T', 'D', key::Home, key::Down, key::Enter, key::Esc, 'N', key::Esc})},
        {"clear teams", KeysOf({'T', 'C', 'Y', key::Esc})},
        {"save the set-up", KeysOf({'O', 'S', 'D', 'Y', 'S', key::Esc, key::Esc})},
        {"edit a player's names", KeysOf({'R', 'E', key::Enter, key::Enter, "Alan", key::Enter, "Amess", key::Enter,
                                          key::Enter, key::Enter, key::Esc})},
        {"edit a player's I.D.", KeysOf({'R', 'E', key::Down, key::Down, key::Enter, "7", key::Enter, key::Enter,
                                         key::Enter, key::Enter, key::Enter, key::Esc})},
        {"edit a course", [] {
             std::vector<int> k = KeysOf({'C', 'E', key::Enter, key::Enter, "360", key::Enter});
             for (char p : std::string("544543445"))
                 for (int c : KeysOf({p, key::Enter})) k.push_back(c);
             for (int c : KeysOf({'Y', key::Esc})) k.push_back(c);
             return k;
         }()},
        {"delete a course", KeysOf({'C', 'D', key::Enter, 'Y', key::Esc})},
    };
}

TEST(Undo, EachKindOfChangeIsTakenBackByteForByte) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        ft::TempLeague league({}, {}, Options());
        WriteLeague(league);
        const DirState before = ReadDir(league.dir());
        Session app(league);
        TypeAll(app, c.keys);
        EXPECT_NE(ReadDir(league.dir()), before) << "the change changed nothing\n" << app.screen().dump();
        EXPECT_TRUE(Undo(app)) << app.screen().dump();
        EXPECT_EQ(Names(ReadDir(league.dir())), Names(before));
        EXPECT_TRUE(ReadDir(league.dir()) == before);
        app.type(key::Esc, 'Y');
    }
}

}  // namespace
