/*
 * Builds a league's data files in a fresh temporary directory and reads them back as records or
 * lines. The constructor makes the directory, then writes through the same functions tests call
 * later, which all end in spill(). The record and line readers go through bytes(), which opens the
 * file anew on each call, so they see what a program has since changed. activate() turns the
 * shared settings.datafilepath and league towards this directory, and the destructor undoes that
 * before it deletes the files. Because those two are shared, leagues active at the same time must
 * be destroyed in reverse order of activation.
 */
#include "support/league_fixture.h"

#include "ui/commit_change.h"
#include "ui/league.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "data/record_codec.h"
#include "data/score_file.h"
#include "ui/settings.h"
#include "data/score_line.h"

namespace ft {

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A missing file and an empty one both come back as ""; has() tells them apart.
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spill(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state in which write() does nothing, so this one
    // test also catches a file that could not be opened.
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string joined_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        // The length test must come first: for a line shorter than two characters, size() - 2
        // would wrap round and compare() would throw. "AB" becomes "AB\r\n", "AB\r\n" stays as it
        // is, and an empty line becomes a bare CR LF.
        if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) out += "\r\n";
    }
    return out;
}

std::filesystem::path make_temp_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairlog-league-XXXXXX").string();
    // mkdtemp() replaces the six X's in place, so it needs a writable buffer, and afterwards tmpl
    // holds the real name.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

}  // namespace

member_rec member(std::int32_t clocknum, std::string_view first, std::string_view last, int status,
                  float avg, int points, int num_of_entrys, int other_info) {
    member_rec m;
    m.clocknum = clocknum;
    set_field_text(m.first_name, first);
    set_field_text(m.last_name, last);
    m.status = static_cast<std::int16_t>(status);
    m.avg = avg;
    m.points = static_cast<std::int16_t>(points);
    m.num_of_entrys = static_cast<std::int16_t>(num_of_entrys);
    m.other_info = static_cast<std::int16_t>(other_info);
    return m;
}

course_rec course(std::string_view name, float slope, std::array<int, 9> pars) {
    course_rec c;
    set_field_text(c.course_name, name);
    c.course_slope = slope;
    // The record counts holes from 1 and the argument from 0: pars[2], the third value given,
    // lands in c.pars[3].
    for (int h = 1; h <= 9; ++h) c.pars[h] = static_cast<std::int16_t>(pars[static_cast<std::size_t>(h - 1)]);
    return c;
}

std::string score_line(std::array<int, 9> strokes, const course_rec& c, text::LocalTime when) {
    return FormatScoreLine(strokes.data(), c, when);
}

std::string setup_line(const LeagueSetup& s) {
    // Room for 511 characters. A longer path and header would be cut at the end, losing the
    // closing ~.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d  %d  %d %d %d %d %d %d %d  %d  %s %s~", s.points_eq[0],
                  s.points_eq[1], s.points_eq[2], s.points_eq[3], s.points_eq[4], s.num_keep_scores,
                  s.colors[0], s.colors[1], s.colors[2], s.colors[3], s.colors[4], s.colors[5], s.colors[6],
                  s.diag_flg, s.datafilepath.c_str(), s.headerstr.c_str());
    return buf;
}

TempLeague::TempLeague(std::vector<member_rec> members, std::vector<course_rec> courses,
                       LeagueOptions options)
    : dir_(make_temp_dir()), members_(std::move(members)), courses_(std::move(courses)) {
    // The parameters were moved from in the initialiser list, so only the data members may be
    // tested and written here.
    if (!members_.empty()) write_members(members_);
    if (!courses_.empty()) write_courses(courses_);
    if (options.write_setup) write_setup(options.setup);
}

TempLeague::~TempLeague() {
    if (activated_) {
        // Closed while the settings and the lists still belong to this directory, and before the
        // directory goes.
        CloseLeague();
        settings.datafilepath = saved_path_;
        league = std::move(saved_league_);
    }
    std::error_code ec;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::filesystem::remove_all(dir_, ec);
}

std::string TempLeague::datapath() const { return dir_.string() + "/"; }

SessionOptions TempLeague::options() const {
    SessionOptions o;
    // A session given this path makes no directory of its own, so the TempLeague must outlive the
    // Session.
    o.dir = dir_;
    return o;
}

void TempLeague::activate() {
    // Only the first call saves. A second activate() opens the directory afresh without
    // overwriting the saved originals with this league's own values.
    if (!activated_) {
        saved_path_ = settings.datafilepath;
        saved_league_ = std::move(league);
        activated_ = true;
    }
    settings.datafilepath = datapath();
    league = League{};
    // Changes made in-process go through the change door, as the program's do.
    std::vector<std::string> notes;
    OpenLeague(notes);
}

void TempLeague::write_members(const std::vector<member_rec>& members) {
    // Only the file changes: member_at() keeps returning the records given to the constructor.
    spill(dir_ / "FRLMEMBR.DAT", EncodeMemberFile(members));
}

void TempLeague::write_courses(const std::vector<course_rec>& courses) {
    spill(dir_ / "FRLCORSE.DAT", EncodeCourseFile(courses));
}

void TempLeague::write_scores(std::int32_t clocknum, const std::vector<std::string>& lines) {
    spill(dir_ / (std::to_string(clocknum) + ".DAT"), joined_lines(lines));
}

void TempLeague::write_archive(std::int32_t clocknum, const std::vector<std::string>& lines) {
    // Player 7 has the active file 7.DAT and the archive 7B.DAT, with no zero padding.
    spill(dir_ / (std::to_string(clocknum) + "B.DAT"), joined_lines(lines));
}

void TempLeague::write_setup(const LeagueSetup& setup) { spill(dir_ / "FRLSETUP.DAT", setup_line(setup)); }

void TempLeague::write(std::string_view name, std::string_view bytes) { spill(dir_ / name, bytes); }

std::vector<member_rec> TempLeague::members() const { return DecodeMemberFile(bytes("FRLMEMBR.DAT")); }

std::vector<course_rec> TempLeague::courses() const { return DecodeCourseFile(bytes("FRLCORSE.DAT")); }

std::string TempLeague::bytes(std::string_view name) const { return slurp(dir_ / name); }

bool TempLeague::has(std::string_view name) const { return std::filesystem::exists(dir_ / name); }

std::vector<std::string> TempLeague::score_lines(std::int32_t clocknum) const {
    return split_lines(bytes(std::to_string(clocknum) + ".DAT"));
}

std::vector<std::string> TempLeague::archive_lines(std::int32_t clocknum) const {
    return split_lines(bytes(std::to_string(clocknum) + "B.DAT"));
}

std::vector<std::string> TempLeague::files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        if (e.path().filename() != "FRLLOG") names.push_back(e.path().filename().string());
    // directory_iterator gives names in no fixed order, so sorting is what lets a test compare the
    // whole list.
    std::sort(names.begin(), names.end());
    return names;
}

// Cuts at each LF and drops one CR before it: "a\r\n\nb" gives "a", "" and "b". A line end at the
// very end adds no empty line after it.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // Needed for a last line without LF: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would never end.
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

std::string describe(const member_rec& m) {
    std::ostringstream out;
    out << m.clocknum << " \"" << field_text(m.first_name) << "\" \"" << field_text(m.last_name)
        << "\" st=" << m.status << " avg=" << m.avg << " pts=" << m.points << " n=" << m.num_of_entrys
        << " oi=" << m.other_info;
    return out.str();
}

std::string describe(const course_rec& c) {
    std::ostringstream out;
    out << '"' << field_text(c.course_name) << "\" " << c.course_slope << " pars";
    for (int h = 1; h <= 9; ++h) out << ' ' << c.pars[h];
    return out.str();
}

}  // namespace ft
