// fairlog-import's checks, row by row, on a small league the program's own
// writers made: what a spreadsheet's CSV adds (the files compared byte for
// byte with what the program's encoders make of the expected records), and
// every refusal with its line and reason, exit 2 and nothing written.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/card_replay.h"
#include "data/record_codec.h"
#include "fairlog_version.h"
#include "run_tool.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using import_test::RunImportHere;

// The pars add up to 36. Cards in the tests below repeat these pars and this rating, so a change
// here turns good rows into refused ones.
const course_rec kNorthNine = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});

const char* const kMembersHeader =
    "Player #,First Name,Last Name,League Member,Average,Points To Shoot For,Rounds Counted\r\n";
const char* const kCoursesHeader = "Course,Rating,Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,Par Total\r\n";
// A string, not a plain pointer, so that a test can cut off the line end and append a column.
// There are 29 columns, and most cards below leave the last four, from Total Strokes on, empty.
const std::string kScoresHeader =
    "Player #,First Name,Last Name,Course,Rating,Date,Time,"
    "Hole 1,Hole 2,Hole 3,Hole 4,Hole 5,Hole 6,Hole 7,Hole 8,Hole 9,"
    "Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,Total Strokes,Par Total,Points,Archived\r\n";

// Gives each test its own small league and a CSV directory apart from it, so that snapshots of the
// league's directory show what the import did there and not the input file.
class ImportRows : public ::testing::Test {
protected:
    // Cher and Smith stand in the order the member list is sorted in, by last name. The tests rely
    // on it: index 0 is Cher and index 1 is Smith. The numbers after the names are league member,
    // average, points to shoot for and rounds counted.
    ImportRows()
        : league({ft::member(7, "", "Cher", 0, -1.25f, 2, 3), ft::member(12, "Adam", "Smith", 1, 3.5f, 12, 4)},
                 {kNorthNine}) {}
    ~ImportRows() override {
        // With an error code given, a directory that cannot be removed does not throw out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(csv_dir, ec);
    }
    // Writes the CSV over that of the call before and runs the command on it with the league named
    // by --data. Without apply the command tells what it would add. Tests that need another option
    // write the same in.csv and call RunImportHere themselves.
    import_test::Outcome import(const char* table, const std::string& csv, bool apply) {
        import_test::WriteFile(csv_dir / "in.csv", csv);
        std::vector<std::string> args{"--data", league.datapath(), table, (csv_dir / "in.csv").string()};
        if (apply) args.push_back("--apply");
        return RunImportHere(args);
    }
    ft::TempLeague league;
    fs::path csv_dir = import_test::FreshDir("fairlog-import-csv");
};

// ---- what is added ------------------------------------------------------------

struct MemberCase {
    // Becomes part of the test's name, for which GoogleTest takes only letters, digits and
    // underscores, and no name twice in a suite.
    const char* name;
    std::string csv;
    std::vector<member_rec> added;   // besides Cher and Smith; the list is compared in its sorted order
};

// The parameter comes from WithParamInterface because ImportRows is a test fixture already;
// TestWithParam would bring in a second Test base.
class MembersAdded : public ImportRows, public ::testing::WithParamInterface<MemberCase> {};

// Runs the same CSV twice, first dry and then with --apply. The dry run goes first because after
// the applied one the same rows would be refused as players already on the list.
TEST_P(MembersAdded, TakesTheRowsAndWritesTheSortedList) {
    const MemberCase& c = GetParam();
    const import_test::Outcome dry = import("members", c.csv, false);
    ASSERT_EQ(dry.status, 0) << dry.out << dry.err;
    // A dry run may not leave an import record behind, as the next opening of the league could
    // take that for an import to be finished.
    EXPECT_EQ(import_test::Snapshot(league.dir()).count("FRLIMPRT.TMP"), 0u);
    const std::string old_file = league.bytes("FRLMEMBR.DAT");
    const import_test::Outcome applied = import("members", c.csv, true);
    ASSERT_EQ(applied.status, 0) << applied.out << applied.err;
    // The dry run has to promise, word for word, what the applied run then reports.
    EXPECT_EQ(applied.out, dry.out);

    std::vector<member_rec> expected{league.member_at(0), league.member_at(1)};
    for (const member_rec& m : c.added) expected.push_back(m);
    // Last name first, then first name, both without regard to case. In the Excel case this puts
    // -Dash before Bolaños, Cher, Smith and Young. Two players of the same name would have no
    // fixed order here, but the import refuses such duplicates.
    std::sort(expected.begin(), expected.end(), [](const member_rec& a, const member_rec& b) {
        const int by_last = strcasecmp(a.last_name, b.last_name);
        return by_last != 0 ? by_last < 0 : strcasecmp(a.first_name, b.first_name) < 0;
    });
    EXPECT_EQ(league.bytes("FRLMEMBR.DAT"), EncodeMemberFile(expected));
    EXPECT_NE(league.bytes("FRLMEMBR.DAT"), old_file);
    // Nothing but the lists' own files is left behind.
    for (const auto& [name, bytes] : import_test::Snapshot(league.dir()))
        EXPECT_TRUE(name == "FRLMEMBR.DAT" || name == "FRLCORSE.DAT" || name == "FRLSETUP.DAT") << name;
}

// Names go in as the spreadsheet's encoding and are expected in code page 437, where é is 82 hex
// and í is A1. Without a League Member column a player counts as a member, as Ward does. The
// UTF-16 text is full of zero bytes, so its length of 64 is given outright: 2 for the mark, 40 for
// the header row and 22 for the player's. Its digit 4 is written as a hex escape because, right
// after a zero escape, a plain 4 would be read as part of an octal number.
INSTANTIATE_TEST_SUITE_P(
    Spreadsheets, MembersAdded,
    ::testing::Values(
        MemberCase{"TheExportsOwn",
                   std::string(kMembersHeader) + "31,Jos\u00e9,Garc\u00eda,yes,0.00,12,0\r\n40,Bob,Van Dyke,no,10.50,14,2\r\n",
                   {ft::member(31, "Jos\x82", "Garc\xA1" "a", 1, 0.0f, 12, 0), ft::member(40, "Bob", "Van Dyke", 0, 10.5f, 14, 2)}},
        // Reordered, differently cased columns, one more column, Windows-1252
        // names, semicolons, decimal points kept, a byte-order mark is not
        // there (1252 has none).
        MemberCase{"ReorderedColumnsWindows1252Semicolons",
                   "last name;NOTES;player #;first name;league member\r\nM\xFCller;met at the club;55;Ren\xE9;N\r\n"
                   "\r\nO'Neil;;56;;y\r\n",
                   {ft::member(55, "Ren\x82", "M\x81ller", 0), ft::member(56, "", "O'Neil", 1)}},
        // Quoted fields (a separator and doubled quotes in a column passed
        // over); the player form takes no comma or quote in a name.
        MemberCase{"BomBlankLinesQuotedFields",
                   "\xEF\xBB\xBFPlayer #,Last Name,First Name,Average,Rounds Counted,Notes\r\n\r\n"
                   "\"60\",\"Ward Jr.\",\"Al\",\"1.75\",4,\"says \"\"Ace\"\", plays Tuesdays\"\r\n\r\n\r\n",
                   {ft::member(60, "Al", "Ward Jr.", 1, 1.75f, 0, 4)}},
        // What spreadsheets write: Excel's sep line, decimal commas beside
        // semicolons, TRUE/FALSE and 1/0, no-break spaces round a field, a
        // decomposed accent, an export's protective apostrophe.
        MemberCase{"ExcelSepLineDecimalCommaTruthValues",
                   "sep=;\r\nPlayer #;Last Name;First Name;League Member;Average;Rounds Counted\r\n"
                   "61;Bola\u006e\u0303os;\u00a0Ana\u00a0;TRUE;+3,50;2\r\n62;'-Dash;Ed;0;-1,25;4\r\n63;Young;;FALSE;;\r\n",
                   {ft::member(61, "Ana", "Bola\xA4os", 1, 3.5f, 0, 2), ft::member(62, "Ed", "-Dash", 0, -1.25f, 0, 4),
                    ft::member(63, "", "Young", 0)}},
        MemberCase{"TabSeparatedUtf16WithItsMark",
                   std::string("\xFF\xFEP\0l\0a\0y\0e\0r\0 \0#\0\t\0L\0a\0s\0t\0 \0N\0a\0m\0e\0\r\0\n\0"
                               "6\0\x34\0\t\0M\0\xFC\0l\0l\0e\0r\0\r\0\n\0", 64),
                   {ft::member(64, "", "M\x81ller", 1)}},
        // An average of three rounds over a total of 10 is the program's own
        // 10/3 in single precision, though the CSV holds only two decimals.
        MemberCase{"AverageOfWholeTotalExact", std::string(kMembersHeader) + "70,Ann,Bell,yes,3.33,0,3\r\n",
                   {ft::member(70, "Ann", "Bell", 1, 10.0f / 3.0f, 0, 3)}}),
    [](const ::testing::TestParamInfo<MemberCase>& p) { return std::string(p.param.name); });

TEST_F(ImportRows, CoursesGoWhereTheProgramPutsThem) {
    const std::string courses = std::string(kCoursesHeader) + "\"Pine East\",36.0,5,4,3,4,4,5,3,4,5,37\r\n" +
                                "Abbey,0,0,9,9,9,9,0,0,0,0,36\r\n";
    const import_test::Outcome c = import("courses", courses, true);
    ASSERT_EQ(c.status, 0) << c.out << c.err;
    // The report keeps the order of the CSV's rows, while the file below is sorted by name. Pine
    // East's pars add up to 37.
    EXPECT_EQ(c.out, "line 2: adds course Pine East (rating 36.0, par 37)\n"
                     "line 3: adds course Abbey (rating 0.0, par 36)\n");
    // Abbey goes before North Nine and Pine East after it. Pars of 0 are taken as long as the sum
    // is high enough: four nines make 36, above the 33 a course needs.
    EXPECT_EQ(league.bytes("FRLCORSE.DAT"),
              EncodeCourseFile({ft::course("Abbey", 0.0f, {0, 9, 9, 9, 9, 0, 0, 0, 0}), kNorthNine,
                                ft::course("Pine East", 36.0f, {5, 4, 3, 4, 4, 5, 3, 4, 5})}));
}

// Imported cards are entered as score entry enters them: in date order after
// the cards on file, each moving the record, the oldest going to the archive
// once more than the league keeps are on file. What the files and records
// hold is what entering the same cards one by one gives (card_replay, which
// its own test holds to the program's score entry).
TEST_F(ImportRows, CardsUpdateThePlayersAsEnteringThemInDateOrderWould) {
    // Both settings are changed so that the test fails if the import ignores the set-up file. They
    // have to agree with the points table and the keep count of 2 handed to the replay further
    // down.
    ft::LeagueSetup setup;
    setup.num_keep_scores = 2;
    setup.points_eq[3] = 9;
    league.write_setup(setup);
    // Played on January 2, before the cards Smith gets below, so none of those is refused as older
    // than his newest card on file.
    const std::string on_file = "4 4 4 4 4 4 4 4 4 North Nine: 35.5 4 4 3 5 4 4 4 3 5 10:00:00 01-02-2026";   // no line end
    league.write("12.DAT", on_file);
    // Out of date order, in the forms spreadsheets write; the course's name
    // in another case; one card not for the league.
    const std::string cards = std::string(kScoresHeader.substr(0, kScoresHeader.size() - 2)) + ",League Card\r\n" +
        "12,Adam,Smith,north nine,35.5,3/1/2026,5:06:07 PM,4,3,2,5,4,4,4,3,5,4,4,3,5,4,4,4,3,5,,,,,no\r\n"
        "12,Adam,Smith,North Nine,,17.02.2026,09:05,5,4,3,6,5,4,4,3,5,,,,,,,,,,,,,,\r\n"
        "12,Adam,Smith,North Nine,35.5,2026-02-20,09:05:00,3,3,3,3,3,3,3,3,3,4,4,3,5,4,4,4,3,5,,,,,TRUE\r\n"
        "7,,Cher,North Nine,35.5,2/29/24,00:00,0,9,9,9,9,0,0,0,0,4,4,3,5,4,4,4,3,5,,,,,1\r\n";
    import_test::WriteFile(csv_dir / "in.csv", cards);
    // Run in the league's directory, where its set-up file is found.
    const auto run = [&](std::vector<std::string> args) {
        return import_test::RunTool(FAIRLOG_IMPORT_BINARY, args, league.dir());
    };
    // The list grows by one option from run to run: none, then the date order, then --apply. No
    // --data is given, since the command runs in the league's own directory.
    std::vector<std::string> args{"scores", (csv_dir / "in.csv").string()};
    const import_test::Outcome dry = run(args);
    ASSERT_EQ(dry.status, 2) << dry.out << dry.err;   // 3/1/2026 is March 1 or January 3
    EXPECT_NE(dry.out.find("line 2: refused: date \"3/1/2026\" could be March 1 or January 3"), std::string::npos) << dry.out;

    // Settles 3/1/2026 as March 1. The other dates can be read one way only: 2/29/24 has no month
    // 29, and 17.02.2026 has no month 17.
    args.push_back("--date-order=mdy");
    const import_test::Outcome told = run(args);
    ASSERT_EQ(told.status, 0) << told.out << told.err;
    EXPECT_EQ(told.out, "line 2: adds a card of player 12 Smith, Adam at North Nine on 2026-03-01 17:06:07\n"
                        "line 3: adds a card of player 12 Smith, Adam at North Nine on 2026-02-17 09:05:00\n"
                        "line 4: adds a card of player 12 Smith, Adam at North Nine on 2026-02-20 09:05:00\n"
                        "line 5: adds a card of player 7 Cher at North Nine on 2024-02-29 00:00:00\n");
    // Row reports go to standard output and the closing sum to standard error. Smith has three of
    // the four cards and Cher one, hence two players.
    EXPECT_NE(told.err.find("4 cards would be added; updates the averages of 2 players; nothing written"),
              std::string::npos) << told.err;
    args.push_back("--apply");
    const import_test::Outcome applied = run(args);
    ASSERT_EQ(applied.status, 0) << applied.out << applied.err;

    // The fourth entry is the 9 set in points_eq above; one cannot be changed without the other.
    const int table[5] = {1, 2, 4, 9, 16};
    // Builds a card's line with North Nine's own rating and pars, which is also what the card that
    // left them blank must end up with.
    const auto line = [](std::array<int, 9> strokes, text::LocalTime when) { return ft::score_line(strokes, kNorthNine, when); };
    // The replay gets the cards by date, so the March 1 card, first in the CSV, comes last here.
    // The flag says whether a card is for the league: false for the row marked no, true for the
    // one marked TRUE and for the one left blank.
    const auto smith = replay::ReplayCards({league.member_at(1), on_file, ""},
                                           {{line({5, 4, 3, 6, 5, 4, 4, 3, 5}, {2026, 2, 17, 9, 5, 0, 0}), true},
                                            {line({3, 3, 3, 3, 3, 3, 3, 3, 3}, {2026, 2, 20, 9, 5, 0, 0}), true},
                                            {line({4, 3, 2, 5, 4, 4, 4, 3, 5}, {2026, 3, 1, 17, 6, 7, 0}), false}},
                                           table, 2);
    const auto cher = replay::ReplayCards({league.member_at(0), "", ""},
                                          {{line({0, 9, 9, 9, 9, 0, 0, 0, 0}, {2024, 2, 29, 0, 0, 0, 0}), true}}, table, 2);
    // Both results are read through below, so an empty one must stop the test here.
    ASSERT_TRUE(smith && cher);
    EXPECT_EQ(league.bytes("12.DAT"), smith->active);
    EXPECT_EQ(league.bytes("12B.DAT"), smith->archive);
    EXPECT_EQ(ft::split_lines(smith->archive).size(), 3u);   // 4 + 3 cards, keeping 2 of the 4 on file
    EXPECT_EQ(league.bytes("7.DAT"), cher->active);
    EXPECT_EQ(league.bytes("7B.DAT"), cher->archive);   // her fourth round, keeping 2
    // Without this the comparison above would also hold if both texts were empty. Cher has no card
    // on file, yet her new one belongs in the archive, as her record starts with 3 rounds counted.
    EXPECT_FALSE(cher->archive.empty());
    ASSERT_EQ(league.members().size(), 2u);
    // Entering cards changes the two records but not their places in the list, so Cher is still
    // first.
    EXPECT_EQ(ft::describe(league.members()[0]), ft::describe(cher->record));
    EXPECT_EQ(ft::describe(league.members()[1]), ft::describe(smith->record));
    // Smith's 4 rounds and the 3 imported cards. The card that is not for the league counts as a
    // round too.
    EXPECT_EQ(league.members()[1].num_of_entrys, 7);
}

// A card already on file, or given twice, is refused (an export imported
// again adds nothing); --allow-duplicates lets it in. A card older than the
// player's newest on file cannot be entered in date order and is refused.
TEST_F(ImportRows, DuplicatesAndCardsOlderThanTheFilesAreRefused) {
    const std::string on_file = ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorthNine, {2026, 5, 1, 17, 0, 0, 0});
    league.write("12.DAT", on_file);
    // The course is spelled in capitals, unlike on the card on file: a duplicate is found whatever
    // the case of the name.
    const std::string same = "12,,,NORTH NINE,35.5,2026-05-01,17:00:00,4,4,4,4,4,4,4,4,4,4,4,3,5,4,4,4,3,5,,,,\r\n";
    const std::string later = "12,,,North Nine,35.5,2026-05-08,17:00:00,5,5,5,5,5,5,5,5,5,4,4,3,5,4,4,4,3,5,,,,\r\n";
    const std::string older = "12,,,North Nine,35.5,2026-04-24,17:00:00,5,5,5,5,5,5,5,5,5,4,4,3,5,4,4,4,3,5,,,,\r\n";
    const auto before = import_test::Snapshot(league.dir());
    const import_test::Outcome o = import("scores", std::string(kScoresHeader) + same + later + later + older, true);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out,
              "line 2: refused: a duplicate: player 12 has this card on file already (the same date, time, strokes and "
              "course; --allow-duplicates adds it again)\n"
              "line 3: adds a card of player 12 Smith, Adam at North Nine on 2026-05-08 17:00:00\n"
              "line 4: refused: a duplicate of the card on line 3 (--allow-duplicates adds both)\n"
              "line 5: refused: older than player 12's newest card on file, of 2026-05-01 17:00:00: cards are entered "
              "in date order, after what is on file\n");
    EXPECT_EQ(import_test::Snapshot(league.dir()), before);

    // The older card is left out, so that only duplicates are at issue. The repeated card bears
    // the same date and time as the newest on file, which does not count as older.
    import_test::WriteFile(csv_dir / "in.csv", std::string(kScoresHeader) + same + later);
    const import_test::Outcome allowed =
        RunImportHere({"--data", league.datapath(), "scores", (csv_dir / "in.csv").string(), "--allow-duplicates", "--apply"});
    EXPECT_EQ(allowed.status, 0) << allowed.out << allowed.err;
    // The card on file and the two let in.
    EXPECT_EQ(ft::split_lines(league.bytes("12.DAT")).size(), 3u);
}

// A card's pars (or rating) other than its course's are refused: the card
// would be scored on a course the league does not have. --keep-pars says the
// course has changed since, and keeps the card's own.
TEST_F(ImportRows, ParsOtherThanTheCoursesAreRefusedUnlessKept) {
    // Every par is 4, while North Nine has 3, 5, 3 and 5 on holes 3, 4, 8 and 9. The refusal names
    // the first difference only, hole 3.
    const std::string card = "12,,,North Nine,35.5,2026-05-01,17:00:00,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,,,,\r\n";
    const import_test::Outcome o = import("scores", std::string(kScoresHeader) + card, true);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "line 2: refused: the par of hole 3 is 4, the course's 3 (--keep-pars keeps the card's own when the "
                     "course has changed since)\n");
    import_test::WriteFile(csv_dir / "in.csv", std::string(kScoresHeader) + card);
    const import_test::Outcome kept =
        RunImportHere({"--data", league.datapath(), "scores", (csv_dir / "in.csv").string(), "--keep-pars", "--apply"});
    ASSERT_EQ(kept.status, 0) << kept.out << kept.err;
    // The stored line holds the strokes, the course's name and rating, the card's own pars rather
    // than the course's, and then the time before the date, written month first.
    EXPECT_EQ(league.bytes("12.DAT"), "4 4 4 4 4 4 4 4 4 North Nine: 35.5 4 4 4 4 4 4 4 4 4 17:00:00 05-01-2026\r\n");
}

// ---- what is refused --------------------------------------------------------------

struct RefusalCase {
    const char* name;
    const char* table;
    std::string csv;        // the header, a good row on line 2, then the rows at fault
    std::string report;     // what the command prints for the rows after line 2
};

class Refusals : public ImportRows, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, NamesLineAndReasonWritesNothingExits2) {
    const RefusalCase& c = GetParam();
    const auto before = import_test::Snapshot(league.dir());
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "--apply" : "dry run");
        const import_test::Outcome o = import(c.table, c.csv, apply);
        EXPECT_EQ(o.status, 2);
        // Splits the report after the good row's line. Had the command printed no line end, the
        // search result plus one wraps round to 0, the first part is empty and the next check
        // fails.
        const std::size_t after_good = o.out.find('\n') + 1;
        EXPECT_EQ(o.out.substr(0, after_good).rfind("line 2: adds ", 0), 0u) << o.out;
        EXPECT_EQ(o.out.substr(after_good), c.report);
        EXPECT_NE(o.err.find("rows refused; nothing written"), std::string::npos) << o.err;
        // The snapshot was taken before the loop, so it covers the dry run and the applied one
        // alike.
        EXPECT_EQ(import_test::Snapshot(league.dir()), before);
    }
}

const std::string kGoodMember = "20,Ed,Cole,yes,0,0,0\r\n";
const std::string kGoodCourse = "Elm Park,33.0,4,4,4,4,4,4,4,4,4,36\r\n";
const std::string kGoodCard = "12,Adam,Smith,North Nine,35.5,2026-03-01,09:05:07,4,3,2,5,4,4,4,3,5,4,4,3,5,4,4,4,3,5,,,,no\r\n";

std::string members(const std::string& rows) { return kMembersHeader + kGoodMember + rows; }
std::string courses(const std::string& rows) { return kCoursesHeader + kGoodCourse + rows; }
std::string cards(const std::string& rows) { return kScoresHeader + kGoodCard + rows; }
// Fills in North Nine's pars and leaves the names and the last four columns empty, so that a row
// is at fault only in what the caller passes.
std::string card_with(const char* player, const char* course, const char* rating, const char* date, const char* time,
                      const char* holes) {
    return std::string(player) + ",,," + course + "," + rating + "," + date + "," + time + "," + holes +
           ",4,4,3,5,4,4,4,3,5,,,,\r\n";
}

// A row gets one reason, the first found. Names are compared without outer blanks or case, so
// "SMITH " is Smith. Oak comes six times without being called a duplicate, since a refused row's
// name is not remembered. Course names are tried at the limit: 30 characters pass, 31 do not.
// After a stray character behind a closing quote the next row is still read, but an open quote
// takes in what follows, so that row has to stand last.
INSTANTIATE_TEST_SUITE_P(
    Rows, Refusals,
    ::testing::Values(
        RefusalCase{"PlayerNumbers", "members",
                    members("0,A,B,,,,\r\n,A,B,,,,\r\nx1,A,B,,,,\r\n1000000000,A,B,,,,\r\n12,A,B,,,,\r\n20,A,C,,,,\r\n-5,A,B,,,,\r\n"),
                    "line 3: refused: player number 0 is not from 1 to 999999999\n"
                    "line 4: refused: no player number\n"
                    "line 5: refused: player number \"x1\" is not a whole number\n"
                    "line 6: refused: player number 1000000000 is not from 1 to 999999999\n"
                    "line 7: refused: player number 12 has already been assigned\n"
                    "line 8: refused: player number 20 is given on line 2 already\n"
                    "line 9: refused: player number -5 is not from 1 to 999999999\n"},
        RefusalCase{"Names", "members",
                    members("21,A,,,,,\r\n22,A,   ,,,,\r\n23,,Fifteen Letters,,,,\r\n24,\u20acuro,B,,,,\r\n"
                            "25,adam,SMITH ,,,,\r\n26,ED,cole,,,,\r\n27,A,B,maybe,,,\r\n28,A,C,,x,,\r\n29,A,D,,,40000,\r\n"
                            "30,A,E,,,,-1\r\n"),
                    "line 3: refused: no last name\n"
                    "line 4: refused: no last name\n"
                    "line 5: refused: last name \"Fifteen Letters\" is longer than 14 characters\n"
                    "line 6: refused: first name \"\u20acuro\" holds U+20AC, which code page 437 does not have\n"
                    "line 7: refused: a duplicate record: SMITH, adam is on the member list already\n"
                    "line 8: refused: a duplicate record: cole, ED is given on line 2 already\n"
                    "line 9: refused: league member \"maybe\" is not yes or no\n"
                    "line 10: refused: average \"x\" is not a number\n"
                    "line 11: refused: points to shoot for 40000 is not from 0 to 99\n"
                    "line 12: refused: rounds counted -1 is not from 0 to 32767\n"},
        RefusalCase{"Courses", "courses",
                    courses("Oak,100.0,4,4,4,4,4,4,4,4,4,\r\nOak,35.55,4,4,4,4,4,4,4,4,4,\r\nOak,3x,4,4,4,4,4,4,4,4,4,\r\n"
                            "Oak,35,10,4,4,4,4,4,4,4,4,\r\nOak,35,4,4,4,4,4,4,4,,4,\r\nOak,35,3,3,3,3,3,3,3,3,3,\r\n"
                            "NORTH NINE,35,4,4,4,4,4,4,4,4,4,\r\nelm park,35,4,4,4,4,4,4,4,4,4,\r\n"
                            "Oak: West,35,4,4,4,4,4,4,4,4,4,\r\n,35,4,4,4,4,4,4,4,4,4,\r\n"
                            "A Course Name Of Thirty One Ch,35,4,4,4,4,4,4,4,4,4,\r\n"
                            "A Course Name Of Thirty-One Chr,35,4,4,4,4,4,4,4,4,4,\r\n"),
                    "line 3: refused: rating \"100.0\" is not a number from 0.0 to 99.9 with at most one decimal\n"
                    "line 4: refused: rating \"35.55\" is not a number from 0.0 to 99.9 with at most one decimal\n"
                    "line 5: refused: rating \"3x\" is not a number from 0.0 to 99.9 with at most one decimal\n"
                    "line 6: refused: par of hole 1 10 is not from 0 to 9\n"
                    "line 7: refused: no par of hole 8\n"
                    "line 8: refused: the pars add up to 27; a course needs at least 33\n"
                    "line 9: refused: a duplicate record: NORTH NINE is on the course list already\n"
                    "line 10: refused: a duplicate record: elm park is given on line 2 already\n"
                    "line 11: refused: course name \"Oak: West\" holds \":\", which the form does not take (letters, digits and blanks)\n"
                    "line 12: refused: no course name\n"
                    "line 13: adds course A Course Name Of Thirty One Ch (rating 35.0, par 36)\n"
                    "line 14: refused: course name \"A Course Name Of Thirty-One Chr\" is longer than 30 characters\n"},
        RefusalCase{"Cards", "scores",
                    cards(card_with("99", "North Nine", "35.5", "2026-03-01", "09:05:07", "4,4,4,4,4,4,4,4,4") +
                          card_with("12", "South Nine", "35.5", "2026-03-01", "09:05:07", "4,4,4,4,4,4,4,4,4") +
                          card_with("12", "North Nine", "35.5", "2026-02-30", "09:05:07", "4,4,4,4,4,4,4,4,4") +
                          card_with("12", "North Nine", "35.5", "03/01/2026", "09:05:07", "4,4,4,4,4,4,4,4,4") +
                          card_with("12", "North Nine", "35.5", "2026-03-01", "24:00:00", "4,4,4,4,4,4,4,4,4") +
                          card_with("12", "North Nine", "35.5", "2026-03-01", "09:05:07", "4,4,4,4,10,4,4,4,4") +
                          card_with("12", "North Nine", "135", "2026-03-01", "09:05:07", "4,4,4,4,4,4,4,4,4") +
                          "12,,,North Nine,35.5,2026-03-01,09:05:07,4,4,4,4,4,4,4,4,4,4,4,3,5,4,4,4,3,5,,,,later\r\n"),
                    "line 3: refused: no player 99 on the member list\n"
                    "line 4: refused: no course \"South Nine\" on the course list\n"
                    "line 5: refused: date \"2026-02-30\" is not a real date\n"
                    "line 6: refused: date \"03/01/2026\" could be March 1 or January 3: say which with "
                    "--date-order=mdy or --date-order=dmy\n"
                    "line 7: refused: time \"24:00:00\" is not a time of day (17:00, 17:00:00 or 5:00:00 PM)\n"
                    "line 8: refused: strokes of hole 5 10 is not from 0 to 9\n"
                    "line 9: refused: rating \"135\" is not a number from 0.0 to 99.9 with at most one decimal\n"
                    "line 10: refused: archived \"later\" is not yes or no\n"},
        RefusalCase{"RecordsThatDoNotScan", "members", members("\"31\"x,A,B\r\n32,A,C\r\n\"33,A,D\r\n"),
                    "line 3: refused: text follows a closing quote\n"
                    "line 4: adds player 32 C, A\n"
                    "line 5: refused: a quoted field opened on line 5 is never closed\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

// A fault in the header ends the matter: the report is one line, and the rows below the header are
// not judged.
TEST_F(ImportRows, AHeaderWithoutAColumnItNeedsRefusesTheFile) {
    struct Case {
        const char* table;
        std::string csv;
        std::string report;
    };
    const Case cases[] = {
        {"members", "Player #,First Name\r\n1,A\r\n", "line 1: refused: the header has no column \"Last Name\"\n"},
        {"members", "\r\nplayer #,Last Name,LAST NAME\r\n1,A,B\r\n",
         "line 2: refused: the header names the column \"LAST NAME\" twice\n"},
        {"courses", "Course,Rating,Par 1\r\nX,35,4\r\n", "line 1: refused: the header has no column \"Par 2\"\n"},
        {"scores", "Player #,Course,Rating,Date,Time\r\n", "line 1: refused: the header has no column \"Hole 1\"\n"},
        {"members", "", "line 1: refused: the file has no header row\n"},
    };
    const auto before = import_test::Snapshot(league.dir());
    for (const Case& c : cases) {
        const import_test::Outcome o = import(c.table, c.csv, true);
        EXPECT_EQ(o.status, 2) << c.csv;
        EXPECT_EQ(o.out, c.report);
    }
    EXPECT_EQ(import_test::Snapshot(league.dir()), before);
}

}  // namespace

namespace {

// Wrong arguments are answered on standard error with a pointer to --help and nothing on standard
// output, where the reports on rows go.
TEST(ImportCommandLine, TellsWhatIsWrongAndExits2) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The test makes none of the files named here, so each complaint has to come from the
    // arguments alone. A repeated option is found in either spelling, with the value apart or
    // after an equals sign.
    const Case cases[] = {
        {{}, "no table named (members, courses or scores)"},
        {{"members"}, "no CSV file named"},
        {{"teams", "x.csv"}, "unknown table teams (members, courses or scores)"},
        {{"members", "a.csv", "b.csv"}, "one file at a time: b.csv follows a.csv"},
        {{"members", "a.csv", "--force"}, "unknown option --force"},
        {{"--data", "d", "--data=e", "members", "a.csv"}, "option --data given twice"},
        {{"members", "a.csv", "--data"}, "option --data needs a value"},
    };
    for (const Case& c : cases) {
        const import_test::Outcome o = import_test::RunImportHere(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, std::string("fairlog-import: ") + c.message + "\nTry 'fairlog-import --help'.\n");
        EXPECT_EQ(o.out, "");
    }
    // The version is told even though the command is incomplete: members alone is refused above
    // for want of a CSV file.
    const import_test::Outcome version = import_test::RunImportHere({"members", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "fairlog-import (fairlog) " FAIRLOG_VERSION "\n");
    const import_test::Outcome help = import_test::RunImportHere({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("fairlog-import - ", 0), 0u);
    // Its companion answers the same way.
    const import_test::Outcome exported =
        import_test::RunTool(FAIRLOG_EXPORT_BINARY, {"--version"}, std::filesystem::temp_directory_path());
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.out, "fairlog-export (fairlog) " FAIRLOG_VERSION "\n");
}

}  // namespace
