// Undo through the whole program: every kind of change made from the menus,
// then Options, Undo, and the data directory must be byte for byte what it was;
// the Undo box, a log that is damaged or gone, and fairlog-log.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/change_door.h"
#include "data/change_log.h"
#include "sys/file_io.h"
#include "data/record_codec.h"
#include "kit/keys.h"
#include "log/run.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::Keys;
using ft::member;
using ft::Session;

// Every regular file of the data directory (the log's own folder aside).
using DirState = std::map<std::string, std::string>;
// Reads one level of the folder and keeps plain files alone, so FRLLOG, a folder, stays out of the
// map. The log grows with each change and each undo; counted in, it would make no state equal an
// earlier one.
DirState ReadDir(const std::filesystem::path& dir) {
    DirState out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = ft::read_file(e.path());
    return out;
}

// Turns a state into names and sizes, such as "1.DAT (120)", so that a failed comparison prints a
// short list in place of the files' bytes.
std::vector<std::string> Names(const DirState& s) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : s) out.push_back(name + " (" + std::to_string(bytes.size()) + ")");
    return out;
}

// Built at the first call and shared after that; the pars add up to 36.
const course_rec& North() {
    static const course_rec c = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
    return c;
}

// The strokes are the same for each card, 39 in all; the day alone tells one line from another, so
// a lost or swapped line shows in the byte comparison.
std::string Line(int day) { return ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, North(), {1990, 5, day, 9, 30, 0}); }

// Ames has two cards, Baker none (not a league member), Cole a card in each
// file; two cards kept, so Ames's next card moves a line to the archive.
void WriteLeague(ft::TempLeague& league) {
    // The last number for Ames and Cole, 2 and 1, agrees with the lines written to their score
    // files below. Keep the two in step when a card is added here.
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
    // Ames starts with exactly two cards, so the next one goes over the limit and moves a line to
    // the archive. A higher limit would leave the archive case without its archive step.
    o.setup.num_keep_scores = 2;
    o.setup.diag_flg = 0;
    return o;
}

// Joins the keys into one flat list. An item may be a letter, a key code or a string, and a string
// gives one code for each of its characters, so "Dan" adds three.
std::vector<int> KeysOf(std::initializer_list<Keys> keys) {
    std::vector<int> out;
    for (const Keys& k : keys) out.insert(out.end(), k.codes.begin(), k.codes.end());
    return out;
}

// Builds the keys that enter a card: `downs` steps down the player list (0 is Ames, 1 is Baker),
// two Enters, then each stroke followed by its own Enter. Nine strokes for Ames make 1 + 0 + 2 +
// 18 + 3 = 24 keys.
std::vector<int> Card(int downs, const char* strokes) {
    std::vector<int> k = KeysOf({'S'});
    for (int i = 0; i < downs; ++i) k.push_back(key::Down);
    for (int c : KeysOf({key::Enter, key::Enter})) k.push_back(c);
    // Goes through the string a character at a time, so a hole's strokes must be a single digit.
    for (const char* s = strokes; *s; ++s)
        for (int c : KeysOf({*s, key::Enter})) k.push_back(c);
    for (int c : KeysOf({'Y', key::Enter, key::Esc})) k.push_back(c);
    return k;
}

// Types one key at a time, so that a program that ends midway is reported at that key. The ASSERT
// leaves this function alone: the test that called it goes on to its next line.
void TypeAll(Session& app, const std::vector<int>& keys) {
    for (int k : keys) {
        ASSERT_TRUE(app.running()) << app.screen().dump();
        app.type({k});
    }
}

// Options, Undo, Yes; true when "Undone:" was shown. Back at the bar after.
// Right after an undo the first question offers that undo back: No to it.
bool Undo(Session& app, std::string* shown = nullptr) {
    app.type('O', 'U');
    // The offer to take back the last undo comes before the ordinary question. Without this No,
    // the Yes below would redo the change in place of undoing the one before it.
    if (app.screen().shows(" Take Back The Undo ")) app.type('N');
    app.type('Y');
    // The message is looked for in each frame given, as it need not still be on the last screen.
    // When several rows match, `shown` ends with the last of them.
    bool undone = false;
    for (const ft::Frame& f : app.frames())
        for (int r = 0; r < 25; ++r)
            if (f.screen.row(r).find("Undone: ") != std::string::npos) {
                undone = true;
                if (shown) *shown = f.screen.row(r);
            }
    // Leaves the menu, as callers type their next keys from the bar.
    app.type(key::Esc);
    return undone;
}

struct Case {
    // Names the case in the trace of a failed check.
    const char* what;
    std::vector<int> keys;   // from the menu bar back to it
};

// Other tests take cases by their place in this list (0, 2, 3 and 5), so a new case belongs at the
// end and the order must stay. The scripts rest on WriteLeague's roster: in the status and
// deletion cases one Down reaches Baker and two reach Cole.
std::vector<Case> Cases() {
    return {
        {"add a player", KeysOf({'R', 'A', key::Enter, "Dan", key::Enter, "Dyer", key::Enter, "y", key::Enter, "4",
                                 key::Enter, key::Esc, key::Esc})},
        {"add a course", [] {
             // A function called on the spot, because the nine pars need a loop that a plain list
             // of keys cannot hold.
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
             // The new pars add up to 38 against the 36 of North Nine, so the edit changes the
             // course file even apart from the other field typed.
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
        // A new league for each case, so that no case starts from what another left or finds
        // another's entries in the log.
        ft::TempLeague league({}, {}, Options());
        WriteLeague(league);
        // Taken before the program starts, so a file that starting up wrote and undo left behind
        // would fail the comparison too.
        const DirState before = ReadDir(league.dir());
        Session app(league);
        TypeAll(app, c.keys);
        // Guards the script itself: keys that no longer reach their menu item would leave the
        // files alone, and the comparison after the undo would then prove nothing.
        EXPECT_NE(ReadDir(league.dir()), before) << "the change changed nothing\n" << app.screen().dump();
        EXPECT_TRUE(Undo(app)) << app.screen().dump();
        // Names and sizes first, for a message that can be read; the full bytes are then compared
        // inside EXPECT_TRUE, which does not print the two maps when they differ.
        EXPECT_EQ(Names(ReadDir(league.dir())), Names(before));
        EXPECT_TRUE(ReadDir(league.dir()) == before);
        app.type(key::Esc, 'Y');
    }
}

}  // namespace

namespace {

// What fairlog-log prints and returns, run in-process.
struct Ran {
    // Stands until RunLog's own status replaces it.
    int status = -1;
    std::string out, err;
};
Ran RunLogCommand(std::vector<std::string> words) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The views point into `words`, which is this function's own copy and so outlives the call to
    // RunLog, even when the caller passed a temporary list.
    std::vector<std::string_view> views(words.begin(), words.end());
    Ran r;
    r.status = logcmd::RunLog(views, nullptr, "12-25-2026 08:00:00", out, err);
    // Reads a stream back from its start and closes it, which also removes the temporary file, so
    // it can be called once for each stream. The character is held in an int so that a byte of
    // 0xFF is not taken for the end.
    auto slurp = [](std::FILE* f) {
        std::string s;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        std::fclose(f);
        return s;
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

TEST(Undo, ShowsTheChangeAsksWithTheBarOnNoAndWalksBackChangeAfterChange) {
    ft::TempLeague league({}, {}, Options());
    WriteLeague(league);
    // states[0] is the league at the start and states[i] the files after change i, so undoing
    // change i must give states[i - 1].
    std::vector<DirState> states = {ReadDir(league.dir())};
    Session app(league);
    const std::vector<std::vector<int>> changes = {
        Cases()[0].keys,   // add a player
        Cases()[3].keys,   // change a status
        Cases()[5].keys,   // a card with an archive step
    };
    for (const auto& keys : changes) {
        TypeAll(app, keys);
        states.push_back(ReadDir(league.dir()));
    }
    // The latest first: the card. Enter takes No, where the bar starts.
    app.type('O', 'U');
    // The strokes typed were 5, 4, 4, 5, 4, 4, 4, 3 and 5, which make the 38 shown.
    EXPECT_TRUE(app.screen().shows("Undo: Card for Ames, Al on North Nine, 38 strokes")) << app.screen().dump();
    EXPECT_TRUE(app.screen().shows(" Undo This Change ")) << app.screen().dump();
    app.type(key::Enter);
    EXPECT_TRUE(ReadDir(league.dir()) == states[3]) << "No undid something";
    app.type(key::Esc);
    // Yes, three times: each change taken back in turn.
    for (int i = 3; i >= 1; --i) {
        SCOPED_TRACE("undo " + std::to_string(4 - i));
        std::string shown;
        ASSERT_TRUE(Undo(app, &shown)) << app.screen().dump();
        EXPECT_TRUE(ReadDir(league.dir()) == states[static_cast<std::size_t>(i - 1)]);
    }
    // The newest entry is now an undo, so the offer to take it back comes first. No to it leads on
    // to the ordinary undo, which has no change left.
    app.type('O', 'U');
    ASSERT_TRUE(app.screen().shows(" Take Back The Undo ")) << app.screen().dump();
    app.type('N');
    EXPECT_EQ(app.shown_for("Nothing to undo"), 2000) << app.screen().dump();
    // The lists came back with the files: the player added is gone from the pick list.
    app.type(key::Esc, 'R', 'C');
    EXPECT_FALSE(app.screen().shows("Dyer, Dan")) << app.screen().dump();
    EXPECT_TRUE(app.screen().shows("Ames, Al")) << app.screen().dump();
}

TEST(Undo, AnUndoMadeByMistakeIsTakenBackFromTheMenuToo) {
    ft::TempLeague league({}, {}, Options());
    WriteLeague(league);
    Session app(league);
    TypeAll(app, Cases()[5].keys);   // a card with an archive step
    const DirState with_card = ReadDir(league.dir());
    ASSERT_TRUE(Undo(app)) << app.screen().dump();
    // Makes sure the undo really took the card out; otherwise the comparison after the redo would
    // hold without any redo.
    ASSERT_FALSE(ReadDir(league.dir()) == with_card);
    app.type('O', 'U');
    EXPECT_TRUE(app.screen().shows("Redo: Card for Ames, Al on North Nine, 38 strokes")) << app.screen().dump();
    EXPECT_TRUE(app.screen().shows(" Take Back The Undo ")) << app.screen().dump();
    app.type('Y');
    app.screen();   // back at a key wait: the files are as the redo left them
    EXPECT_TRUE(ReadDir(league.dir()) == with_card) << "the card did not come back";
    EXPECT_EQ(app.shown_for("Redone: Card for Ames, Al on North Nine, 38 strokes"), 2000);
    // And the card can be undone again, as any change.
    ASSERT_TRUE(Undo(app)) << app.screen().dump();
    // Asks just that the files differ from those with the card; the exact return to the earlier
    // bytes is checked in the tests above.
    EXPECT_FALSE(ReadDir(league.dir()) == with_card);
}

TEST(Undo, NothingToUndoInAFreshLeague) {
    ft::TempLeague league({}, {}, Options());
    WriteLeague(league);
    Session app(league);
    app.type('O', 'U');
    EXPECT_EQ(app.shown_for("Nothing to undo"), 2000) << app.screen().dump();
    EXPECT_FALSE(std::filesystem::exists(league / "FRLLOG")) << "looking made a log";
}

// Harm done to the log between two runs: the program still starts and says
// what it can; a change is made only where the log can take it (no entry, no
// change), and Undo says why it stops.
TEST(Undo, ADamagedOrMissingLogNeverStopsTheProgram) {
    struct Harm {
        const char* what;
        // Given the path of FRLLOG itself, so a case may change a file in it, remove it or put
        // something else in its place.
        std::function<void(const std::filesystem::path&)> harm;   // done to FRLLOG between runs
        bool changes;       // whether a change is still made (and logged)
        const char* says;   // what Undo says once past it
    };
    // Each row names the harm, does it, and gives what to expect. In the interrupted change, the
    // file name gives the size as 7 and "garbage" is 7 bytes long, so name and length agree and it
    // is the contents that cannot be read as an entry.
    const std::vector<Harm> cases = {
        {"a record damaged",
         [](const std::filesystem::path& log) {
             std::string bytes = ft::read_file(log / "JOURNAL.WAL");
             const std::size_t at = bytes.find("description ");
             ASSERT_NE(at, std::string::npos);
             // "description " is 12 characters long, so at + 13 is the second character of the
             // text after it. One bit is flipped and the length kept: the record is damaged, not
             // cut short.
             bytes[at + 13] ^= 1;
             ft::write_file(log / "JOURNAL.WAL", bytes);
         },
         true, "Cannot undo: the change log is damaged"},
        {"an interrupted change of an earlier version that cannot be put back",
         [](const std::filesystem::path& log) { ft::write_file(log / "00000099-0000000007.PEN", "garbage"); }, false,
         "Cannot undo: an interrupted change is in the log"},
        {"the log gone", [](const std::filesystem::path& log) { std::filesystem::remove_all(log); }, true,
         "Nothing to undo"},
        {"a file where the log's folder goes",
         [](const std::filesystem::path& log) {
             // The folder made by the first session has to go before a plain file can take its
             // name.
             std::filesystem::remove_all(log);
             ft::write_file(log, "not a folder");
         },
         false, "Nothing to undo"},
    };
    for (const Harm& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague league({}, {}, Options());
        WriteLeague(league);
        {
            // The first session makes one change so that there is a log to harm. It ends with its
            // block, so the harm is done with no program running.
            Session app(league);
            TypeAll(app, Cases()[0].keys);
            app.type(key::Esc, 'Y');
            ASSERT_EQ(app.exit_status(), 0);
        }
        c.harm(league / "FRLLOG");
        Session app(league);
        ASSERT_TRUE(app.screen().shows("Roster Maint.")) << app.screen().dump();
        TypeAll(app, Cases()[3].keys);
        // members().at(1) is Baker, whose status starts at 0. A change that cannot be logged must
        // leave it at 0.
        EXPECT_EQ(league.members().at(1).status, c.changes ? 1 : 0) << "the status change";
        if (c.changes) {
            // Takes away the one change newer than the harm, so that the next Undo comes up
            // against the harm itself.
            ASSERT_TRUE(Undo(app));   // the status change, logged anew
            EXPECT_EQ(league.members().at(1).status, 0);
        }
        // Where the status change was made and undone, the program first offers to take that undo
        // back; where no change was made there was no undo, and the question may be missing.
        app.type('O', 'U');
        if (app.screen().shows(" Take Back The Undo ")) app.type('N');
        EXPECT_EQ(app.shown_for(c.says), 2000) << app.screen().dump();
        app.type(key::Esc, key::Esc, 'Y');
        EXPECT_EQ(app.exit_status(), 0);
    }
}

// ---- fairlog-log -------------------------------------------------------------

TEST(LogCommand, ListsShowsAndUndoesAndAnUndoCanBeUndone) {
    ft::TempLeague league({}, {}, Options());
    WriteLeague(league);
    const DirState before = ReadDir(league.dir());
    {
        // The session has to end before the command runs: undo is refused while the program holds
        // the directory.
        Session app(league);
        TypeAll(app, Cases()[2].keys);   // Cole deleted with both score files
        app.type(key::Esc, 'Y');
        ASSERT_EQ(app.exit_status(), 0);
    }
    const DirState deleted = ReadDir(league.dir());
    const std::string data = league.datapath();

    Ran r = RunLogCommand({"--data", data, "list"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The change number stands at the right of eight columns with two blanks after it, ten
    // characters in all.
    EXPECT_EQ(r.out.substr(0, 10), "       1  ");
    EXPECT_NE(r.out.find("  done     Deleted Cole, Cy (I.D. 3) and the score files\n"), std::string::npos) << r.out;

    // Also covers the other way to give the option: after the command, and joined to its value
    // with an equals sign.
    r = RunLogCommand({"show", "1", "--data=" + data});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  3.DAT          kept whole, " + std::to_string(before.at("3.DAT").size()) + " bytes\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  3B.DAT         kept whole,"), std::string::npos) << r.out;
    // A member record is 50 bytes, so three players make 150 and Cole, the third, starts at 100.
    // His deletion keeps those 50 bytes and puts nothing in their place.
    EXPECT_NE(r.out.find("  FRLMEMBR.DAT   50 bytes at 100 kept, 0 put in their place, of 150\n"), std::string::npos) << r.out;

    r = RunLogCommand({"--data", data, "undo"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Undone: Deleted Cole, Cy (I.D. 3) and the score files\n");
    EXPECT_TRUE(ReadDir(league.dir()) == before);

    // The undo is change 2; undoing it deletes Cole again.
    r = RunLogCommand({"--data", data, "undo", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "fairlog-log: change 1 is not the newest change in effect\n");
    r = RunLogCommand({"--data", data, "undo", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ReadDir(league.dir()) == deleted);
    // Three entries now: the deletion is in effect again, its undo is marked undone, and the undo
    // of that undo is done.
    r = RunLogCommand({"--data", data, "list"});
    EXPECT_NE(r.out.find("  done     Deleted Cole"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  undone   Undo of: Deleted Cole"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  done     Undo of: Undo of: Deleted Cole"), std::string::npos) << r.out;
    // And the menu's Undo takes the deletion back once more.
    r = RunLogCommand({"--data", data, "undo"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ReadDir(league.dir()) == before);
}

TEST(LogCommand, RefusesToUndoWhileTheProgramHoldsTheDirectory) {
    ft::TempLeague league({}, {}, Options());
    WriteLeague(league);
    // Stays open to the end of the test, as it is the running program that makes the command
    // refuse.
    Session app(league);
    TypeAll(app, Cases()[3].keys);
    const DirState changed = ReadDir(league.dir());
    const Ran r = RunLogCommand({"--data", league.datapath(), "undo"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "fairlog-log: " + league.datapath() + ": in use by Fairlog; undo there, or close it first\n");
    EXPECT_TRUE(ReadDir(league.dir()) == changed);
    // Listing only reads: it may run beside the program.
    EXPECT_EQ(RunLogCommand({"--data", league.datapath(), "list"}).status, 0);
}

TEST(LogCommand, ErrorsAsTheOtherCommandsHaveThem) {
    ft::TempLeague league({}, {}, Options());
    // Mistakes in the words typed end with the line that points to --help; those found on looking
    // at the directory or its log do not. A directory typed without its last slash is shown with
    // one.
    const struct {
        std::vector<std::string> words;
        std::string err;
    } cases[] = {
        {{}, "fairlog-log: no command named (list, show or undo)\nTry 'fairlog-log --help'.\n"},
        {{"drop"}, "fairlog-log: unknown command drop (list, show or undo)\nTry 'fairlog-log --help'.\n"},
        {{"show"}, "fairlog-log: show needs a change number\nTry 'fairlog-log --help'.\n"},
        {{"show", "x"}, "fairlog-log: not a change number: x\nTry 'fairlog-log --help'.\n"},
        {{"list", "--data"}, "fairlog-log: option --data needs a value\nTry 'fairlog-log --help'.\n"},
        {{"--data", "/nonexistent/x", "list"}, "fairlog-log: /nonexistent/x/: no such data directory\n"},
        {{"--data", league.datapath(), "show", "4"}, "fairlog-log: no change 4 in the log\n"},
        {{"--data", league.datapath(), "undo"}, "fairlog-log: nothing to undo\n"},
    };
    for (const auto& c : cases) {
        const Ran r = RunLogCommand(c.words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        // Errors go to the error stream alone, so a script reading the output gets nothing it
        // could take for a listing.
        EXPECT_EQ(r.out, "");
    }
    // Help that was asked for is no error: status 0, and its text on the ordinary output.
    const Ran help = RunLogCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.substr(0, 25), "Usage: fairlog-log [--dat");
}

}  // namespace

namespace {

// A change cut short in another data directory (its record synced, the
// power lost before the files were) is finished when the program moves
// there, before it reads the lists.
TEST(Undo, MovingToADirectoryFinishesAChangeCutShortThere) {
    ft::TempLeague league({}, {}, Options());
    WriteLeague(league);
    const std::filesystem::path other = league / "spring";
    std::filesystem::create_directory(other);
    const std::string old_members = EncodeMemberFile({member(7, "Di", "Dyer")});
    const std::string new_members = EncodeMemberFile({member(7, "Di", "Dyer"), member(8, "Ed", "Eve")});
    // Written before power cuts are tracked, so these bytes are what the cut goes back to.
    ft::write_file(other / "FRLMEMBR.DAT", old_members);
    // The change is made in a process of its own, so that its lock goes with it and the tracking
    // of power cuts does not reach the session started below.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Must come before the league is opened, so that the writes of the opening and of the
        // commit are tracked.
        file_io::file_faults::track_power_cuts(true);
        door::Opening how = door::Opening::Ready;
        std::vector<std::string> notes;
        auto there = door::League::open({other.string() + "/", other.string() + "/FRLSETUP.DAT"}, how, notes);
        door::Plan plan("Added Eve, Ed (I.D. 8)");
        // Stops at the first step that fails, so a league that did not open is never used. The
        // result becomes the exit status, the one way the child reports to the test.
        const bool made = there && door::replace_whole(plan, there->places(), "FRLMEMBR.DAT", new_members) &&
                          there->commit(plan, "t").made();
        // Comes after the commit and before the process ends: the synced record stays, and the
        // member file goes back to the single player.
        file_io::file_faults::power_cut();
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Shows that the change really is half done; if the file already held both players, the checks
    // below would pass with nothing finished.
    ASSERT_EQ(ft::read_file(other / "FRLMEMBR.DAT"), old_members) << "the power cut took the unsynced write";
    Session app(league);
    app.type('O', 'S', 'F', "spring", key::Enter, key::Esc, key::Esc, 'R', 'C');
    EXPECT_TRUE(app.screen().shows("Dyer, Di")) << app.screen().dump();
    // Eve was in the log's record and not in the member file, so seeing her in the list shows that
    // the change was finished before the list was read.
    EXPECT_TRUE(app.screen().shows("Eve, Ed")) << app.screen().dump();
    EXPECT_EQ(ft::read_file(other / "FRLMEMBR.DAT"), new_members);
}

}  // namespace
