#include "data/strict_league.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>

#include "sys/file_io.h"
#include "data/master_files.h"
#include "data/record_codec.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "data/setup_line.h"
#include "data/file_names.h"
#include "data/archive_step.h"
#include "data/change_journal.h"
#include "data/score_line.h"

namespace strict {

namespace {

namespace fs = std::filesystem;

enum class Presence { Missing, File, Other };

Presence presence(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return Presence::Missing;
    if (!ec && st.type() == fs::file_type::regular) return Presence::File;
    return Presence::Other;
}

// The whole of a file that may be missing: nullopt and no problem when it is
// not there; a problem when something else stands in its place or it cannot
// be read.
std::optional<Problem> read_optional(const std::string& path, std::optional<std::string>& bytes,
                                     std::size_t limit) {
    bytes.reset();
    int err = 0;
    // Bounded: a huge (or sparse) file is refused before it is held. The
    // reading tells a file that is not there, and one that is not a regular
    // file (it opens nothing else, and never waits on a pipe), so a league of
    // 32,767 players is not looked up twice for each of its files.
    bytes = file_io::read_bounded(path, limit, &err);
    if (!bytes && err == ENOENT) return std::nullopt;
    if (!bytes && (err == EISDIR || err == EINVAL)) return Problem{path, "is not a regular file"};
    if (!bytes && err == EFBIG)
        return Problem{path, "is larger than " + std::to_string(limit) + " bytes: too large to read"};
    if (!bytes) return Problem{path, std::string("cannot be read: ") + std::strerror(err)};
    return std::nullopt;
}

std::string with_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string record_no(std::size_t index) { return "record " + std::to_string(index + 1) + ": "; }

// A file of fixed-size records must hold nothing but whole records.
std::optional<Problem> whole_records(const std::string& path, std::size_t bytes, std::size_t rec_size,
                                     const char* kind) {
    if (bytes % rec_size == 0) return std::nullopt;
    return Problem{path, "its " + std::to_string(bytes) + " bytes are not a whole number of " +
                             std::to_string(rec_size) + "-byte " + kind + " records (" +
                             std::to_string(bytes % rec_size) + " bytes left over)"};
}

// Lines of a text file: split at LF, a CR before the LF dropped.
struct Line {
    std::string_view text;
    bool terminated = true;   // false for a last line with no line end
};

std::vector<Line> split_lines(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        Line line{bytes.substr(0, lf), lf != std::string_view::npos};
        if (line.terminated && !line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos) break;
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The cards of one score file, with the text of each card's line.
std::optional<Problem> read_score_file(const std::string& path, const std::optional<std::string>& read,
                                       const member_rec& player, bool archived, std::vector<StoredCard>& cards,
                                       std::vector<std::string_view>& texts, bool& unsettled) {
    if (!read) return std::nullopt;
    const std::vector<Line> lines = split_lines(*read);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (blank(lines[n].text)) continue;
        StoredCard stored{&player, {}, archived};
        const LineCheck check = CheckScoreLine(lines[n].text, stored.card);
        if (!check.ok) {
            if (!lines[n].terminated) unsettled = true;
            return Problem{path, "line " + std::to_string(n + 1) + ": " + check.problem};
        }
        cards.push_back(std::move(stored));
        texts.push_back(lines[n].text);
    }
    return std::nullopt;
}

// A player's two files as they stood together at one moment, and whether an
// archive step had the moving line in both then. The program changes them
// one after the other (the archive gets the line, then the active file loses
// it, then the record goes), so each is read again after the other and after
// the record: when neither changed in between, what was read is one state
// the program left them in, never the archive from before a step beside the
// active file from after it (a card missed) or the reverse (one counted twice).
struct PlayerFiles {
    std::optional<std::string> archive, active;
    bool line_in_both = false;
};

// The same for a card stored through the change log's journal, which keeps
// no FRLBACK.TMP: looked for only when the archive ends with the active
// file's first line, the one moment (or two identical cards) it can be.
bool JournalLineInBoth(const std::string& datadir, std::int32_t clocknum, const std::optional<std::string>& active,
                       const std::optional<std::string>& archive) {
    if (!active || !archive || active->empty()) return false;
    const std::size_t nl = active->find('\n');
    const std::string_view first = std::string_view(*active).substr(0, nl == std::string::npos ? active->size() : nl + 1);
    if (!std::string_view(*archive).ends_with(first)) return false;
    return changelog::journal_line_in_both(datadir, ScoreFileName("", clocknum), *active, ArchiveFileName("", clocknum),
                                           *archive);
}

std::optional<Problem> read_player_files(const std::string& datadir, std::int32_t clocknum, PlayerFiles& out) {
    const std::string archive = ArchiveFileName(datadir, clocknum), active = ScoreFileName(datadir, clocknum);
    constexpr int kAttempts = 200;
    constexpr auto kPause = std::chrono::milliseconds(5);
    for (int attempt = 1;; ++attempt) {
        PlayerFiles again;
        if (auto problem = read_optional(archive, out.archive, kMaxScoreFileBytes)) return problem;
        if (auto problem = read_optional(active, out.active, kMaxScoreFileBytes)) return problem;
        out.line_in_both = MovingLineInBoth(BackupFileName(datadir), active) ||
                           JournalLineInBoth(datadir, clocknum, out.active, out.archive);
        if (auto problem = read_optional(archive, again.archive, kMaxScoreFileBytes)) return problem;
        if (auto problem = read_optional(active, again.active, kMaxScoreFileBytes)) return problem;
        if ((again.archive == out.archive && again.active == out.active) || attempt == kAttempts)
            return std::nullopt;
        std::this_thread::sleep_for(kPause);
    }
}

// One snapshot of a player's score files. `unsettled` is set when a last
// line that does not scan has no line end yet: the program may be writing it.
std::optional<Problem> read_player_once(const std::string& datadir, const member_rec& player,
                                        std::vector<StoredCard>& cards, bool& unsettled) {
    PlayerFiles files;
    if (auto problem = read_player_files(datadir, player.clocknum, files)) return problem;
    std::vector<std::string_view> archive_texts, active_texts;
    std::vector<StoredCard> archive_cards, active_cards;
    if (auto problem = read_score_file(ArchiveFileName(datadir, player.clocknum), files.archive, player, true,
                                       archive_cards, archive_texts, unsettled))
        return problem;
    if (auto problem = read_score_file(ScoreFileName(datadir, player.clocknum), files.active, player, false,
                                       active_cards, active_texts, unsettled))
        return problem;
    // An archive step appends the oldest line to the archive before it
    // takes it out of the active file; caught in between (or stopped
    // there by a crash, which the next start-up mends) the one card stands
    // in both files, as the step's record in FRLBACK.TMP tells. It has been
    // archived: count it once, there. Two identical cards in a row are two
    // cards, so the lines alone do not decide.
    std::size_t skip = 0;
    if (!archive_texts.empty() && !active_texts.empty() && archive_texts.back() == active_texts.front() &&
        files.line_in_both)
        skip = 1;
    for (StoredCard& c : archive_cards) cards.push_back(std::move(c));
    for (std::size_t i = skip; i < active_cards.size(); ++i) cards.push_back(std::move(active_cards[i]));
    return std::nullopt;
}

}  // namespace

std::optional<Problem> FindLeague(const std::optional<std::string>& data_arg, const char* fairdefs,
                                  LeagueSource& source, NewLeague new_league) {
    const std::string setuppath = SetupPathFor(fairdefs);
    std::optional<std::string> text;
    if (auto problem = read_optional(setuppath, text, kMaxSetupFileBytes)) return problem;
    const SetupValues values = text ? ParseSetupLine(*text, SetupValues{}) : SetupValues{};
    std::copy(std::begin(values.points_eq), std::end(values.points_eq), source.points_eq);
    source.header = values.headerstr;
    source.num_keep_scores = values.num_keep_scores;
    source.datadir = with_slash(data_arg ? *data_arg : values.datafilepath);

    std::error_code ec;
    const fs::file_status st = fs::status(source.datadir, ec);
    if (st.type() == fs::file_type::not_found) return Problem{source.datadir, "no such data directory"};
    if (ec) return Problem{source.datadir, "the data directory cannot be reached: " + ec.message()};
    if (st.type() != fs::file_type::directory) return Problem{source.datadir, "is not a directory"};
    // Neither a set-up file nor a player file: this is no league (most often
    // the command was run in the wrong directory), and an empty table would
    // pass for an empty league.
    if (new_league == NewLeague::Refused && !text && presence(source.datadir + kMemberFileName) == Presence::Missing)
        return Problem{source.datadir, std::string("no league here (no ") + kSetupFileName + ", no " +
                                           kMemberFileName + ")"};
    return std::nullopt;
}

std::optional<Problem> ReadMembers(const std::string& datadir, std::vector<member_rec>& members) {
    members.clear();
    const std::string path = datadir + kMemberFileName;
    std::optional<std::string> bytes;
    if (auto problem = read_optional(path, bytes, kMaxLoadRecords * kMemberRecSize)) return problem;
    if (!bytes) return std::nullopt;
    if (auto problem = whole_records(path, bytes->size(), kMemberRecSize, "player")) return problem;

    const auto* raw = reinterpret_cast<const unsigned char*>(bytes->data());
    for (std::size_t i = 0; i < bytes->size() / kMemberRecSize; ++i) {
        const unsigned char* rec = raw + i * kMemberRecSize;
        if (!MemberFirstNameEnds(rec)) return Problem{path, record_no(i) + "the first name has no end (no NUL)"};
        if (!MemberLastNameEnds(rec)) return Problem{path, record_no(i) + "the last name has no end (no NUL)"};
        const member_rec m = DecodeMember(rec);
        if (m.clocknum <= 0)
            return Problem{path, record_no(i) + "player number " + std::to_string(m.clocknum) + " is not positive"};
        if (m.last_name[0] == '\0') return Problem{path, record_no(i) + "the last name is empty"};
        if (!std::isfinite(m.avg)) return Problem{path, record_no(i) + "the average is not a number"};
        members.push_back(m);
    }
    return std::nullopt;
}

std::optional<Problem> ReadCourses(const std::string& datadir, std::vector<course_rec>& courses) {
    courses.clear();
    const std::string path = datadir + kCourseFileName;
    std::optional<std::string> bytes;
    if (auto problem = read_optional(path, bytes, kMaxLoadRecords * kCourseRecSize)) return problem;
    if (!bytes) return std::nullopt;
    if (auto problem = whole_records(path, bytes->size(), kCourseRecSize, "course")) return problem;

    const auto* raw = reinterpret_cast<const unsigned char*>(bytes->data());
    for (std::size_t i = 0; i < bytes->size() / kCourseRecSize; ++i) {
        const unsigned char* rec = raw + i * kCourseRecSize;
        if (!CourseNameEnds(rec)) return Problem{path, record_no(i) + "the course name has no end (no NUL)"};
        const course_rec c = DecodeCourse(rec);
        if (c.course_name[0] == '\0') return Problem{path, record_no(i) + "the course name is empty"};
        if (!std::isfinite(c.course_slope)) return Problem{path, record_no(i) + "the rating is not a number"};
        courses.push_back(c);
    }
    return std::nullopt;
}

std::optional<Problem> ReadPlayerCards(const std::string& datadir, const member_rec& player,
                                       std::vector<StoredCard>& cards) {
    // The program appends a card in one write, so a last line without its line
    // end that does not scan is most likely being written this very moment:
    // read again a few times before calling it damage.
    constexpr int kAttempts = 10;
    constexpr auto kPause = std::chrono::milliseconds(50);
    std::optional<Problem> problem;
    for (int attempt = 1;; ++attempt) {
        bool unsettled = false;
        cards.clear();
        problem = read_player_once(datadir, player, cards, unsettled);
        if (!unsettled || attempt == kAttempts) break;
        std::this_thread::sleep_for(kPause);
    }
    if (problem) cards.clear();
    return problem;
}

std::optional<Problem> ReadCards(const std::string& datadir, const std::vector<member_rec>& members,
                                 std::vector<StoredCard>& cards) {
    cards.clear();
    std::vector<StoredCard> one;
    for (const member_rec& player : members) {
        if (auto problem = ReadPlayerCards(datadir, player, one)) {
            cards.clear();
            return problem;
        }
        for (StoredCard& c : one) cards.push_back(std::move(c));
    }
    return std::nullopt;
}

std::optional<Problem> ReadTeams(const std::string& datadir, std::vector<teams::TeamLine>& lines) {
    lines.clear();
    const std::string path = datadir + kTeamFileName;
    std::optional<std::string> bytes;
    if (auto problem = read_optional(path, bytes, teams::kMaxTeamFileBytes)) return problem;
    if (!bytes) return std::nullopt;
    const std::vector<Line> text = split_lines(*bytes);
    for (std::size_t n = 0; n < text.size(); ++n) {
        if (blank(text[n].text)) continue;
        auto parsed = teams::parse_team_line(text[n].text);
        if (!parsed)
            return Problem{path, "line " + std::to_string(n + 1) +
                                     ": not a team line (team number, last name, first name, player number)"};
        lines.push_back(std::move(*parsed));
    }
    return std::nullopt;
}

}  // namespace strict
