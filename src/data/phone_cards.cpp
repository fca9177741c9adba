/*
 * Keeps posted cards and the decisions on them as small text files in an inbox directory under the
 * data directory. post_card and write_decision encode a value, seal it with a check line and store
 * it through write_new. read_inbox takes the files back through decode_card and decode_decision,
 * which refuse a text unless its seal and its lines are right. waiting then groups the undecided
 * cards by player and date. Ids begin with date and time, so their text order is the oldest-first
 * order waiting counts on.
 */
#include "data/phone_cards.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "data/file_names.h"
#include "data/journal_text.h"
#include "sys/file_io.h"

namespace phone {

namespace {

// The decoders compare these heads whole, so changing one makes files already written unreadable.
constexpr std::string_view kCardHead = "fairlog phone card 1";
constexpr std::string_view kDecisionHead = "fairlog phone card decision 1";
// Both endings must stay five characters long: read_inbox cuts five from a name to get the id.
constexpr std::string_view kCardEnd = ".card";
constexpr std::string_view kDecisionEnd = ".done";

// Fixed width with leading zeros, so 255 gives "00000000000000ff"; unsealed compares the sum as
// text and needs the same spelling each time.
std::string hex16(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The bytes with their check line added.
std::string sealed(std::string body) {
    // The sum is taken before anything is appended, so it covers the body with its last line end
    // and not the check line.
    body += "check " + hex16(journal_text::check_sum(body)) + "\n";
    return body;
}

// The body of a sealed text (everything before its check line), or empty when
// the text is not whole: no check line at its end, or a sum that differs.
std::optional<std::string_view> unsealed(std::string_view bytes) {
    if (bytes.empty() || bytes.back() != '\n') return std::nullopt;
    // The search starts before the final line end and so finds the one that closes the body. In
    // "ab\n" followed by a 23-byte check line it finds position 2, and the body is the first 3
    // bytes.
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    const std::size_t line = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view check = bytes.substr(line, bytes.size() - 1 - line);
    const std::string_view body = bytes.substr(0, line);
    if (check != "check " + hex16(journal_text::check_sum(body))) return std::nullopt;
    return body;
}

// Printable text of one line: no control character, not too long.
bool plain_text(std::string_view s, bool may_be_empty) {
    // Refusing control characters keeps a value on its own line. The bytes are tested unsigned, so
    // those from 0x80 up pass.
    if (s.size() > kMaxTextBytes || (!may_be_empty && s.empty())) return false;
    return std::none_of(s.begin(), s.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

bool digits_at(std::string_view s, std::initializer_list<std::size_t> at) {
    // A position past the end counts as no digit, so short text is refused and never read beyond
    // its end.
    for (std::size_t i : at)
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool is_date(std::string_view s) {
    // The length is tested first, so the fixed positions exist when they are read; posted_at later
    // relies on this same shape.
    return s.size() == 10 && s[2] == '-' && s[5] == '-' && digits_at(s, {0, 1, 3, 4, 6, 7, 8, 9});
}

bool is_time(std::string_view s) {
    return s.size() == 8 && s[2] == ':' && s[5] == ':' && digits_at(s, {0, 1, 3, 4, 6, 7});
}

// "key value" lines, in the order given; false at the first that differs.
class Fields {
public:
    // The views handed out point into the body given here, so its bytes must outlive them.
    explicit Fields(std::string_view body) : rest_(body) {}
    bool line(std::string_view& out) {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return false;
        out = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }
    bool value(std::string_view key, std::string_view& out) {
        std::string_view l;
        // The line is used up even when the key differs, so a caller cannot try another key on it.
        // The blank after the key is required even before an empty value: "reason " gives an empty
        // text, "reason" alone fails.
        if (!line(l) || l.size() < key.size() + 1 || l.substr(0, key.size()) != key || l[key.size()] != ' ')
            return false;
        out = l.substr(key.size() + 1);
        return true;
    }
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Checks nothing: both positions must already be known to hold digits. "07-04" gives 7 at 0 and 4
// at 3.
int two(std::string_view s, std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

bool is_hex16(std::string_view s) {
    return s.size() == 16 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// The keys must stand in the order decode_card reads them. Values are written unchecked, so the
// caller must give one-line texts and strokes of 1 to 9, or the card will not decode.
std::string encode_card(const PostedCard& card) {
    std::string body = std::string(kCardHead) + "\n";
    body += "date " + card.date + "\n";
    body += "time " + card.time + "\n";
    body += "player " + std::to_string(card.player) + "\n";
    body += "by " + std::to_string(card.by) + "\n";
    body += "course " + card.course + "\n";
    body += "strokes";
    // Each stroke brings its own leading blank; the first one also serves as the blank
    // Fields::value wants after the key.
    for (int s : card.strokes) body += " " + std::to_string(s);
    body += "\naddress " + card.address + "\n";
    return sealed(std::move(body));
}

std::optional<PostedCard> decode_card(std::string_view bytes) {
    const auto body = unsealed(bytes);
    if (!body) return std::nullopt;
    Fields f(*body);
    PostedCard card;
    std::string_view head, date, time, player, by, course, strokes, address;
    if (!f.line(head) || head != kCardHead) return std::nullopt;
    if (!f.value("date", date) || !is_date(date) || !f.value("time", time) || !is_time(time)) return std::nullopt;
    if (!f.value("player", player) || !f.value("by", by) || !f.value("course", course) ||
        !f.value("strokes", strokes) || !f.value("address", address) || !f.done())
        return std::nullopt;
    // whole_number refuses blanks, trailing text and numbers too large for 32 bits; zero and
    // negative ones are refused below.
    const auto p = journal_text::whole_number<std::int32_t>(player);
    const auto b = journal_text::whole_number<std::int32_t>(by);
    if (!p || !b || *p <= 0 || *b <= 0 || !plain_text(course, false) || !plain_text(address, true))
        return std::nullopt;
    // Nine strokes of 1 to 9, a blank between each two.
    if (strokes.size() != 17) return std::nullopt;
    // Stroke h stands at 2h with its blank at 2h - 1, so nine digits and eight blanks make 17
    // characters; the third stroke is at 4, its blank at 3.
    for (int h = 0; h < 9; ++h) {
        const char c = strokes[static_cast<std::size_t>(2 * h)];
        if ((h > 0 && strokes[static_cast<std::size_t>(2 * h - 1)] != ' ') || c < '1' || c > '9') return std::nullopt;
        card.strokes[h] = c - '0';
    }
    card.date = std::string(date);
    card.time = std::string(time);
    card.player = *p;
    card.by = *b;
    card.course = std::string(course);
    card.address = std::string(address);
    return card;
}

std::string encode_decision(const Decision& decision) {
    std::string body = std::string(kDecisionHead) + "\n";
    body += decision.approved ? "approved\n" : "rejected\n";
    body += "when " + decision.when + "\n";
    body += "reason " + decision.reason + "\n";
    return sealed(std::move(body));
}

// The verdict has no key and is read as a bare line, which must be one of the two words exactly.
// The reason may be empty, the time may not.
std::optional<Decision> decode_decision(std::string_view bytes) {
    const auto body = unsealed(bytes);
    if (!body) return std::nullopt;
    Fields f(*body);
    std::string_view head, verdict, when, reason;
    if (!f.line(head) || head != kDecisionHead || !f.line(verdict) || (verdict != "approved" && verdict != "rejected"))
        return std::nullopt;
    if (!f.value("when", when) || !f.value("reason", reason) || !f.done()) return std::nullopt;
    if (!plain_text(when, false) || !plain_text(reason, true)) return std::nullopt;
    return Decision{verdict == "approved", std::string(when), std::string(reason)};
}

// The card's date and time must already have the shape is_date and is_time test, since the digits
// are taken by position. The year is joined from two pairs: "2024" is 20 * 100 + 24.
text::LocalTime posted_at(const PostedCard& card) {
    text::LocalTime t;
    t.month = two(card.date, 0);
    t.day = two(card.date, 3);
    t.year = two(card.date, 6) * 100 + two(card.date, 8);
    t.hour = two(card.time, 0);
    t.minute = two(card.time, 3);
    t.second = two(card.time, 6);
    t.hundredths = 0;
    return t;
}

std::string date_text(const text::LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
    return buf;
}

std::string time_text(const text::LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string card_id(const text::LocalTime& posted, std::string_view random_hex) {
    if (!is_hex16(random_hex)) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-", posted.year, posted.month, posted.day, posted.hour,
                  posted.minute, posted.second);
    const std::string id = buf + std::string(random_hex);
    // The widths in the format are minimums, so a year of five digits would lengthen the id; the
    // finished text is checked again and an empty one returned if it does not fit.
    return is_card_id(id) ? id : std::string();
}

// 8 date digits, a dash, 6 time digits, a dash and 16 hex digits make 32. No slash or dot can
// pass, so an accepted id stays a plain file name when put into a path.
bool is_card_id(std::string_view id) {
    return id.size() == 32 && id[8] == '-' && id[15] == '-' &&
           digits_at(id, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}) && is_hex16(id.substr(16));
}

// `datadir` is joined as it stands, so it must be empty or end in a slash.
std::string inbox_dir(const std::string& datadir) { return datadir + kPhoneInboxName + "/"; }

// Works in two passes: the names are gathered first, then the contents are read in id order. A
// missing inbox gives an empty result, and a date not of the is_date shape is ignored, so cards of
// all days are read.
Inbox read_inbox(const std::string& datadir, std::optional<std::string> on_date, const Inbox* known) {
    namespace fs = std::filesystem;
    Inbox inbox;
    const std::string dir = inbox_dir(datadir);
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return inbox;
    // The day's cards are known by their names: "YYYYMMDD-".
    std::string day_prefix;
    // "07-04-2024" becomes "20240704-".
    if (on_date && is_date(*on_date))
        day_prefix = on_date->substr(6, 4) + on_date->substr(0, 2) + on_date->substr(3, 2) + "-";
    std::map<std::string, bool> cards;   // id -> whether it has a decision file
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        const bool card = name.ends_with(kCardEnd), done = name.ends_with(kDecisionEnd);
        if (!card && !done) continue;
        const std::string id = name.substr(0, name.size() - 5);
        if (!is_card_id(id) || (!day_prefix.empty() && !id.starts_with(day_prefix))) continue;
        // A link is never followed: the inbox holds files the server made.
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec) || it->is_symlink(kind_ec)) continue;
        // The directory may give the two files of an id in either order: try_emplace leaves a
        // decision already noted alone, while the other branch overwrites.
        if (card) cards.try_emplace(id, false);
        else cards[id] = true;
    }
    // The keys and pointers refer into `known`, which must stay unchanged during the call.
    std::map<std::string_view, const InboxCard*> before;
    if (known)
        for (const InboxCard& c : known->cards) before.emplace(c.id, &c);
    for (const auto& [id, decided] : cards) {
        // A card read before is copied without opening its file, unless a decision file is there
        // that the earlier reading holds no decision for; then both files are read again.
        if (const auto seen = before.find(id); seen != before.end() && (!decided || seen->second->decision)) {
            inbox.cards.push_back(*seen->second);
            continue;
        }
        const auto bytes = file_io::read_bounded(dir + id + std::string(kCardEnd), kMaxFileBytes);
        auto card = bytes ? decode_card(*bytes) : std::nullopt;
        if (!card) {
            // A decision alone (its card gone) is nobody's business; a card
            // that does not read in full is counted.
            if (bytes || file_io::exists(dir + id + std::string(kCardEnd))) ++inbox.unreadable;
            continue;
        }
        InboxCard entry{id, std::move(*card), std::nullopt};
        if (decided) {
            const auto d = file_io::read_bounded(dir + id + std::string(kDecisionEnd), kMaxFileBytes);
            entry.decision = d ? decode_decision(*d) : std::nullopt;
            // The card is still listed, without a decision, so waiting shows it again and
            // write_decision can replace the broken file.
            if (!entry.decision) ++inbox.unreadable;
        }
        inbox.cards.push_back(std::move(entry));
    }
    return inbox;
}

namespace {

// A new file of the inbox with `bytes`, made durable: false leaves at most
// a file cut short under that name.
bool write_new(const std::string& path, std::string_view bytes, int& err) {
    // CreateNew refuses a name already taken; write_decision depends on the EEXIST this gives.
    file_io::OutFile out = file_io::OutFile::open(path, file_io::OutFile::Mode::CreateNew);
    if (!out.ok()) {
        err = out.error();
        return false;
    }
    if (!out.write(bytes) || !out.sync()) {
        // The error is saved first, before closing and removing the file.
        err = out.error();
        out.close();
        file_io::remove_file(path);
        return false;
    }
    if (!out.close()) {
        err = out.error() ? out.error() : EIO;
        return false;
    }
    int dir_err = 0;
    // The directory is synced too, since syncing a file alone need not make its new name last
    // through a crash.
    if (!file_io::sync_dir(file_io::dir_of(path), &dir_err)) {
        err = dir_err;
        return false;
    }
    return true;
}

bool make_inbox(const std::string& datadir, int& err) {
    std::error_code ec;
    const std::string dir = inbox_dir(datadir);
    if (std::filesystem::is_directory(std::filesystem::symlink_status(dir, ec))) return true;
    if (!file_io::make_dir(dir, &err)) return false;
    int dir_err = 0;
    if (!file_io::sync_dir(datadir, &dir_err)) {
        err = dir_err;
        return false;
    }
    return true;
}

}  // namespace

bool post_card(const std::string& datadir, const PostedCard& card, std::string_view random_hex, std::string& id,
               int& err) {
    err = 0;
    // `id` is filled in before anything is written, so it names a stored card only when the call
    // returns true.
    id = card_id(posted_at(card), random_hex);
    if (id.empty()) {
        err = EINVAL;
        return false;
    }
    if (!make_inbox(datadir, err)) return false;
    return write_new(inbox_dir(datadir) + id + std::string(kCardEnd), encode_card(card), err);
}

// The first whole decision wins: a later one gets false with `err` at EEXIST. `err` has a meaning
// only when false is returned.
bool write_decision(const std::string& datadir, const std::string& id, const Decision& decision, int& err) {
    err = 0;
    if (!is_card_id(id)) {
        err = EINVAL;
        return false;
    }
    const std::string path = inbox_dir(datadir) + id + std::string(kDecisionEnd);
    if (write_new(path, encode_decision(decision), err)) return true;
    if (err != EEXIST) return false;
    // One there already: a whole decision stands; one cut short makes way.
    const auto old = file_io::read_bounded(path, kMaxFileBytes);
    if (old && decode_decision(*old)) return false;
    if (file_io::is_symlink(path) || !file_io::remove_file(path, &err)) return false;
    return write_new(path, encode_decision(decision), err);
}

// Each post is compared with the first, so a single post agrees with itself, and with no posts the
// loop never runs and the answer is true.
bool Waiting::agree() const {
    for (const InboxCard* p : posts)
        if (p->card.course != posts.front()->card.course ||
            !std::equal(std::begin(p->card.strokes), std::end(p->card.strokes), std::begin(posts.front()->card.strokes)))
            return false;
    return true;
}

// The results point into `inbox.cards`, so the inbox must outlive them and its cards must not be
// added to or moved.
std::vector<Waiting> waiting(const Inbox& inbox) {
    std::vector<Waiting> out;
    for (const InboxCard& c : inbox.cards) {
        if (c.decision) continue;
        auto w = std::find_if(out.begin(), out.end(),
                              [&](const Waiting& x) { return x.player == c.card.player && x.date == c.card.date; });
        if (w == out.end()) {
            out.push_back(Waiting{c.card.player, c.card.date, {}, {}});
            // push_back may move the elements, so the iterator is taken anew.
            w = out.end() - 1;
        }
        w->all.push_back(&c);
        // The inbox is oldest first: a later post of the same poster replaces his earlier one.
        auto same = std::find_if(w->posts.begin(), w->posts.end(), [&](const InboxCard* p) { return p->card.by == c.card.by; });
        // If A posts, then B, then A again, `all` holds three cards and `posts` two: A's second in
        // A's old place, then B's.
        if (same != w->posts.end()) *same = &c;
        else w->posts.push_back(&c);
    }
    return out;
}

}  // namespace phone
