// Temporary leagues on disk for tests in every folder: a fresh data directory
// with the master files, score files and set-up file written by the program's
// own encoders, and readers to look at what the program left there.
//
//   TempLeague league({member(1, "Adam", "Smith"), member(2, "Bob", "Smith")},
//                     {course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})});
//   league.write_scores(1, {score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, league.course_at(0))});
//
//   Session app(league);                        // the program, started in that directory
//   ...
//   EXPECT_EQ(league.members().size(), 2u);     // FRLMEMBR.DAT as it is now
//   EXPECT_EQ(league.score_lines(1).size(), 1u);
//
// For tests that call the data layer in-process, `league.activate()` points
// settings.datafilepath at the directory and empties the lists in `league`
// (the program's); the destructor puts both back as they were.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "ui/league.h"
#include "kit/terminal.h"
#include "support/session.h"

namespace ft {

// ---- records ---------------------------------------------------------------------
// A player as the add dialog stores one (names cut to 14 characters and
// NUL-padded).
member_rec member(std::int32_t clocknum, std::string_view first, std::string_view last,
                  int status = 1, float avg = 0.0f, int points = 0, int num_of_entrys = 0,
                  int other_info = 0);
// A course: name (cut to 30), rating, the pars of holes 1 to 9.
course_rec course(std::string_view name, float slope = 36.0f,
                  std::array<int, 9> pars = {4, 4, 4, 4, 4, 4, 4, 4, 4});
// The score line the program writes for a card (CR LF included).
std::string score_line(std::array<int, 9> strokes, const course_rec& c,
                       text::LocalTime when = text::LocalTime{});

// ---- the set-up file ------------------------------------------------------------
// The sixteen settings of FRLSETUP.DAT, defaults as the program's.
struct LeagueSetup {
    int points_eq[5] = {1, 2, 4, 8, 16};
    int num_keep_scores = 20;
    int colors[7] = {30, 30, 28, 19, 112, 31, 49};   // borders windows Qsel nosel bars desc field
    int diag_flg = 1;
    std::string datafilepath = "./";
    std::string headerstr = "The Fairlog";
};
// The set-up file's line for these settings (no line end).
std::string setup_line(const LeagueSetup& setup);

struct LeagueOptions {
    bool write_setup = true;   // write FRLSETUP.DAT (with `setup`) into the directory
    LeagueSetup setup;
};

// ---- the league ------------------------------------------------------------------
class TempLeague {
public:
    // A fresh directory holding FRLMEMBR.DAT when `members` is not empty,
    // FRLCORSE.DAT when `courses` is not empty, and (by default) FRLSETUP.DAT.
    // The records are written in the order given: give them sorted.
    explicit TempLeague(std::vector<member_rec> members = {}, std::vector<course_rec> courses = {},
                        LeagueOptions options = {});
    ~TempLeague();
    TempLeague(const TempLeague&) = delete;
    TempLeague& operator=(const TempLeague&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // The directory with a trailing '/', as settings.datafilepath holds it.
    std::string datapath() const;
    std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

    // Options for a Session run in this directory (also implicit: Session app(league)).
    SessionOptions options() const;
    operator SessionOptions() const { return options(); }   // NOLINT: on purpose

    // In-process use: settings.datafilepath = datapath(), league lists emptied.
    void activate();

    // ---- writing files ----
    void write_members(const std::vector<member_rec>& members);
    void write_courses(const std::vector<course_rec>& courses);
    // The player's active / archive score file with exactly these lines (each
    // line given without or with its CR LF; a missing CR LF is added).
    void write_scores(std::int32_t clocknum, const std::vector<std::string>& lines);
    void write_archive(std::int32_t clocknum, const std::vector<std::string>& lines);
    void write_setup(const LeagueSetup& setup);
    // Any file, raw bytes.
    void write(std::string_view name, std::string_view bytes);

    // ---- reading files back ----
    // FRLMEMBR.DAT / FRLCORSE.DAT decoded now (empty when missing).
    std::vector<member_rec> members() const;
    std::vector<course_rec> courses() const;
    // The records this league was made with.
    const member_rec& member_at(std::size_t n) const { return members_.at(n); }
    const course_rec& course_at(std::size_t n) const { return courses_.at(n); }
    // A file's bytes ("" when missing) and whether it exists.
    std::string bytes(std::string_view name) const;
    bool has(std::string_view name) const;
    // The lines of the player's active / archive file, each without its CR LF.
    std::vector<std::string> score_lines(std::int32_t clocknum) const;
    std::vector<std::string> archive_lines(std::int32_t clocknum) const;
    // Every name in the directory, sorted; the change log's own folder, FRLLOG
    // (tested on its own, tests/undo), is left out.
    std::vector<std::string> files() const;

private:
    std::filesystem::path dir_;
    std::vector<member_rec> members_;
    std::vector<course_rec> courses_;
    bool activated_ = false;
    std::string saved_path_;
    League saved_league_;
};

// The lines of a text, each without its line end (CR LF or LF).
std::vector<std::string> split_lines(std::string_view text);
// A member_rec as text for failure messages: 7 "Adam" "Smith" st=1 avg=0 pts=0 n=0 oi=0.
std::string describe(const member_rec& m);
std::string describe(const course_rec& c);

}  // namespace ft
