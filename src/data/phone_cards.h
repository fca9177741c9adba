// Cards posted from phones, waiting in fairlog-serve's inbox (the folder
// FAIRPOST of the data directory) for the secretary's decision.
//
// Each post is one file, "20260504-193205-<16 hex digits>.card", created
// exclusively under that name, written whole, synced, then the folder synced:
//
//   fairlog phone card 1
//   date 05-04-2026
//   time 19:32:05
//   player 101
//   by 57
//   course North Nine
//   strokes 5 4 3 6 5 4 4 3 5
//   address 127.0.0.1
//   check 8c1f0b6e5a4d3c2b
//
// The last line is the check sum (journal_text::check_sum) of every byte
// before it: a file a kill cut short, or anything else that does not read in
// full, is no card and is passed over. The decision on a card is a file of its
// own beside it, "<card's name without .card>.done", written the same way:
//
//   fairlog phone card decision 1
//   approved            (or: rejected)
//   when 05-04-2026 21:02:11
//   reason Wrong course
//   check ...
//
// Only names of exactly these shapes are looked at, and nothing in a file is
// ever used as a path or run: a player is found by his clock number on the
// member list, a course by its name on the course list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/local_time.h"

namespace phone {

// Each file is read up to this size; a card is about 200 bytes.
inline constexpr std::size_t kMaxFileBytes = 4096;
// A course name or a reason longer than this, or holding a control
// character, makes no card.
inline constexpr std::size_t kMaxTextBytes = 120;

struct PostedCard {
    std::string date;        // "MM-DD-YYYY", the day it was posted (the night's)
    std::string time;        // "HH:MM:SS"
    std::int32_t player = 0; // whose card it is
    std::int32_t by = 0;     // who posted it: the player himself or his marker
    std::string course;      // the course's name, code page 437
    int strokes[9] = {};
    std::string address;     // where the post came from, as the server saw it
    bool operator==(const PostedCard&) const = default;
};

struct Decision {
    bool approved = false;
    std::string when;        // "MM-DD-YYYY HH:MM:SS"
    std::string reason;      // a rejection's, one line
    bool operator==(const Decision&) const = default;
};

std::string encode_card(const PostedCard& card);
std::optional<PostedCard> decode_card(std::string_view bytes);
std::string encode_decision(const Decision& decision);
std::optional<Decision> decode_decision(std::string_view bytes);

// The moment a card was posted, as the score line takes it.
text::LocalTime posted_at(const PostedCard& card);
// "MM-DD-YYYY" and "HH:MM:SS" of a moment.
std::string date_text(const text::LocalTime& t);
std::string time_text(const text::LocalTime& t);

// A card's name in the inbox, without ".card": the moment and 16 hex digits
// of random ("20260504-193205-0123456789abcdef"). Empty when `random_hex` is
// not 16 lower-case hex digits.
std::string card_id(const text::LocalTime& posted, std::string_view random_hex);
// Whether `id` has exactly that shape (a card's name is id + ".card", its
// decision's id + ".done").
bool is_card_id(std::string_view id);

// The inbox folder of the data directory `datadir` (ending in '/'), with its '/'.
std::string inbox_dir(const std::string& datadir);

// ---- the inbox as it stands ----------------------------------------------------
struct InboxCard {
    std::string id;
    PostedCard card;
    std::optional<Decision> decision;   // none: waiting
};
struct Inbox {
    std::vector<InboxCard> cards;   // oldest first (by id: the moment, then the random)
    int unreadable = 0;             // card or decision files that do not read in full (passed over)
};
// Every card of the inbox with its decision. `on_date`, when given ("MM-DD-
// YYYY"), keeps only the cards posted that day. No folder: an empty inbox.
// A whole card or decision never changes (it is written once, under a new
// name), so what `known` (an earlier reading) holds whole is not read again.
Inbox read_inbox(const std::string& datadir, std::optional<std::string> on_date = std::nullopt,
                 const Inbox* known = nullptr);

// ---- writing -------------------------------------------------------------------
// The card as a new file of the inbox (the folder made when missing): created
// exclusively, written, synced, the folder synced. True with its id in `id`;
// false (errno in `err`) leaves no file but at most one cut short, which no
// reader takes for a card.
bool post_card(const std::string& datadir, const PostedCard& card, std::string_view random_hex, std::string& id,
               int& err);
// The decision on card `id`, written the same way. A decision file that does
// not read in full (a kill while it was written) is replaced.
bool write_decision(const std::string& datadir, const std::string& id, const Decision& decision, int& err);

// ---- what waits ------------------------------------------------------------------
// One player's card of one night as the secretary decides on it: the latest
// post of each poster (a poster who posted again corrected himself), oldest
// first. Where they differ (strokes or course) the secretary chooses one.
struct Waiting {
    std::int32_t player = 0;
    std::string date;
    std::vector<const InboxCard*> posts;   // one per poster
    std::vector<const InboxCard*> all;     // every waiting post for him that night (decided together)
    bool agree() const;
};
// The undecided cards, one Waiting per player and night, in the order their
// first posts came.
std::vector<Waiting> waiting(const Inbox& inbox);

}  // namespace phone
