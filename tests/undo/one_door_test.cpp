// One door across processes: whatever a killed session left (a change of an
// earlier version pending in an entry file of its own, or a change of this
// one whose record was synced and whose files a power cut took), the next
// process to write the league settles it before it changes anything, the same
// way in every process. An import after it keeps what it added when Fairlog
// starts; fairlog-log undo after it takes back the right change; and the log
// lists exactly what the files hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "door_fixture.h"
#include "kit/keys.h"
#include "log/run.h"
#include "support/earlier_version.h"
#include "support/league_fixture.h"
#include "support/run_program.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;

const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});

struct Ran {
    int status = -1;
    std::string out, err;
};

Ran LogCommand(const std::vector<std::string>& words) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::vector<std::string_view> views(words.begin(), words.end());
    Ran r;
    r.status = logcmd::RunLog(views, nullptr, "01-02-2027 09:00:00", out, err);
    const auto slurp = [](std::FILE* f) {
        std::string s;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        std::fclose(f);
        return s;
    };
    r.out = slurp(out);
    r.err = slurp(err);
    dir_lock_release();   // fairlog-log's, in this process
    return r;
}

ft::Outcome Import(const ft::TempLeague& league, const std::string& table, const std::string& csv,
                   const std::string& name = "in.csv.txt") {
    const fs::path file = league / name;
    ft::write_file(file, csv);
    ft::Invocation how;
    how.argv = {FAIRLOG_IMPORT_BINARY, "--data", league.datapath(), table, file.string(), "--apply"};
    how.cwd = league.dir();
    const ft::Outcome o = ft::RunProgram(how);
    fs::remove(file);
    return o;
}

// Fairlog started on the league and left at once.
void StartFairlog(const ft::TempLeague& league) {
    ft::Session app(league.options());
    ASSERT_TRUE(app.screen().shows("Roster Maint.")) << app.screen().dump();
    app.type(key::Esc, 'Y');
    EXPECT_EQ(app.exit_status(), 0);
}

std::vector<std::int32_t> Clocks(const ft::TempLeague& league) {
    std::vector<std::int32_t> out;
    for (const member_rec& m : league.members()) out.push_back(m.clocknum);
    return out;
}

door::Places PlacesOf(const ft::TempLeague& league) { return {league.datapath(), league.datapath() + "FRLSETUP.DAT"}; }

const std::vector<member_rec> kPlayers = {ft::member(1, "Al", "Ames", 1, 0.0f, 6, 0), ft::member(2, "Bo", "Baker")};
const char* const kAdd = "Player #,Last Name,First Name\r\n55,Mueller,Rene\r\n";

// An earlier version's entry file.
void EarlierEntry(ft::TempLeague& league, const changelog::Entry& e, bool done) {
    const std::string bytes = changelog::encode_entry(e);
    fs::create_directories(league / "FRLLOG");
    ft::write_file(league / "FRLLOG" / earlier::EntryFileName(e.number, bytes.size(), done), bytes);
}

// An earlier version's "Roster saved" cut short: its entry pending, the
// member file as the kill left it (one player more, half done).
void EarlierPendingRewrite(ft::TempLeague& league, std::uint32_t number = 1) {
    changelog::Entry e;
    e.number = number;
    e.when = "05-04-2026 19:32:00";
    e.description = "Roster saved";
    e.images = {{"FRLMEMBR.DAT", changelog::ImageKind::Whole, 100, 0, EncodeMemberFile(kPlayers), 0, 0}};
    EarlierEntry(league, e, false);
    league.write_members({ft::member(1, "Al", "Ames", 1, 0.0f, 6, 0), ft::member(2, "Bo", "Baker"),
                          ft::member(3, "Half", "Done")});
}

// This version's card for Ames: its record synced, the power lost before
// the files were written.
void CardCutByAPowerCut(ft::TempLeague& league) {
    doortest::EndedAfter(PlacesOf(league), doortest::Ending::PowerCut, [&](door::League& open) {
        door::Plan plan("Card for Ames, Al on North Nine, 36 strokes");
        ASSERT_TRUE(door::append(plan, open.places(), "1.DAT", ft::score_line({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth)));
        member_rec after = kPlayers[0];
        after.num_of_entrys = 1;
        unsigned char rec[kMemberRecSize];
        EncodeMember(after, rec);
        door::splice(plan, "FRLMEMBR.DAT", 100, 0, EncodeMemberFile({kPlayers[0]}),
                     std::string(reinterpret_cast<const char*>(rec), sizeof rec), {});
        ASSERT_TRUE(open.commit(plan, "01-02-2027 08:00:00").made());
    });
    ASSERT_FALSE(league.has("1.DAT")) << "the power cut took the unsynced line";
}

TEST(OneDoor, AnImportAfterAChangeAKilledSessionLeftKeepsItsPlayerWhenFairlogStarts) {
    for (const bool earlier_version : {true, false}) {
        SCOPED_TRACE(earlier_version ? "an earlier version's pending entry" : "a card cut by a power cut");
        ft::TempLeague league(kPlayers, {kNorth});
        if (earlier_version) {
            EarlierPendingRewrite(league);
        } else {
            CardCutByAPowerCut(league);
        }

        const ft::Outcome o = Import(league, "members", kAdd);
        ASSERT_EQ(o.status, 0) << o.out << o.err;
        StartFairlog(league);

        EXPECT_EQ(Clocks(league), (std::vector<std::int32_t>{1, 2, 55})) << "the imported player is kept, no other";
        if (!earlier_version) {
            EXPECT_EQ(league.score_lines(1).size(), 1u) << "the card made once";
        }
        // The log agrees with the files: every change it lists done and
        // readable, the import last.
        const Ran list = LogCommand({"--data", league.datapath(), "list"});
        ASSERT_EQ(list.status, 0) << list.err;
        EXPECT_EQ(list.out.find("pending"), std::string::npos) << list.out;
        EXPECT_NE(list.out.find("done     Imported 1 player from"), std::string::npos) << list.out;
        // And undoing the import takes out the imported player alone.
        const Ran undo = LogCommand({"--data", league.datapath(), "undo"});
        ASSERT_EQ(undo.status, 0) << undo.err;
        EXPECT_EQ(Clocks(league), (std::vector<std::int32_t>{1, 2}));
        if (!earlier_version) {
            EXPECT_EQ(league.score_lines(1).size(), 1u);
        }
    }
}

TEST(OneDoor, FairlogLogUndoAfterAChangeAKilledSessionLeftTakesBackTheRightOne) {
    for (const bool earlier_version : {true, false}) {
        SCOPED_TRACE(earlier_version ? "an earlier version's pending entry" : "a card cut by a power cut");
        ft::TempLeague league(kPlayers, {kNorth});
        // One change done before, the teams: by the same version as the one
        // the killed session ran.
        if (earlier_version) {
            league.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n");
            changelog::Entry teams;
            teams.number = 1;
            teams.when = "05-04-2026 19:30:00";
            teams.description = "Teams defined";
            teams.images = {{"FRLTEAMS.DAT", changelog::ImageKind::Absent, 0, 0, "", 0, 0}};
            EarlierEntry(league, teams, true);
            EarlierPendingRewrite(league, 2);
        } else {
            {
                auto open = doortest::Open(PlacesOf(league));
                ASSERT_TRUE(doortest::Change(*open, "Teams defined", "FRLTEAMS.DAT", "1 Ames Al 1\r\n").made());
            }
            dir_lock_release();
            CardCutByAPowerCut(league);
        }

        const Ran undo = LogCommand({"--data", league.datapath(), "undo"});
        ASSERT_EQ(undo.status, 0) << undo.err;
        if (earlier_version) {
            // The pending rewrite put back first; the undo takes the teams.
            EXPECT_EQ(Clocks(league), (std::vector<std::int32_t>{1, 2}));
            EXPECT_FALSE(league.has("FRLTEAMS.DAT"));
            EXPECT_NE(undo.out.find("Undone: Teams defined"), std::string::npos) << undo.out;
        } else {
            // The card made first, then taken back: the newest change.
            EXPECT_NE(undo.out.find("Undone: Card for Ames, Al"), std::string::npos) << undo.out;
            EXPECT_EQ(league.bytes("1.DAT"), "");
            EXPECT_EQ(league.members().at(0).num_of_entrys, 0);
            EXPECT_TRUE(league.has("FRLTEAMS.DAT"));
        }
        // Fairlog started after it makes nothing again over it.
        const std::string members = league.bytes("FRLMEMBR.DAT"), card = league.bytes("1.DAT");
        StartFairlog(league);
        EXPECT_EQ(league.bytes("FRLMEMBR.DAT"), members);
        EXPECT_EQ(league.bytes("1.DAT"), card);
        const Ran list = LogCommand({"--data", league.datapath(), "list"});
        EXPECT_EQ(list.out.find("pending"), std::string::npos) << list.out;
    }
}

// An import's description names its file, often longer than the message
// window's width: Options, Undo shows it whole before it asks.
TEST(OneDoor, UndoShowsALongDescriptionWhole) {
    ft::TempLeague league(kPlayers, {kNorth});
    const ft::Outcome o = Import(league, "members", kAdd, "new players for the spring season of the league.csv");
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    const auto listed = changelog::list_entries(PlacesOf(league));
    ASSERT_EQ(listed.size(), 1u);
    const std::string caption = "Undo: " + listed[0].description;
    ASSERT_GT(caption.size(), 54u) << "not longer than the window";
    ft::Session app(league.options());
    app.type('O', 'U');
    std::string shown;
    for (int row = 0; row < 25; ++row) shown += app.screen().row(row) + "\n";
    std::string words;   // the rows' text, the frame and blanks dropped
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != ' ') words += ch;
    }
    std::string wanted;
    for (const char ch : caption)
        if (ch != ' ') wanted += ch;
    EXPECT_NE(words.find(wanted), std::string::npos) << app.screen().dump();
    EXPECT_TRUE(app.screen().shows(" Undo This Change ")) << app.screen().dump();
    app.type('Y');
    app.screen();
    EXPECT_EQ(Clocks(league), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
