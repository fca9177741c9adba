// The phone pages (/enter): a player posts his card, or his marker does, in
// four short steps, each a plain HTML form that works without JavaScript:
//
//   code     the group's entry code, from the night's pairing sheet
//   who      "You are" and "Whose card" (names of that group), the course
//   strokes  nine holes, a large button for each count from 1 to 9
//   confirm  the card with par and points; Post, or back to change it
//
// Every step checks everything again as the grid checks it (a code good
// tonight, players of that code's group who are on the member list, a known
// course that can be scored, strokes of 1 to 9) and every name written into a
// page is escaped. A wrong code, an expired one and none at all get the very
// same answer. Pure: the league, the codes, the clock and the request are
// given; the server writes the card that comes out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/entry_codes.h"
#include "data/phone_cards.h"
#include "publish/pages.h"
#include "serve/form.h"

namespace serve {

// The form token's cookie (HttpOnly, SameSite=Strict), which every form
// carries back as its "token" field: a page of another site can neither read
// it nor post with it.
inline constexpr const char* kTokenCookie = "fairlog_form";
// Whether `token` has the shape the server gives one (32 hex digits).
bool IsToken(std::string_view token);

struct EnterRequest {
    bool post = false;                // a POST (otherwise the first page)
    std::optional<Form> form;         // the body as a form; empty: not one
    std::string cookie_token;         // the token cookie's value ("" when none)
    bool foreign_origin = false;      // Origin or Sec-Fetch-Site say another site
    std::string date;                 // today, "MM-DD-YYYY"
    std::string time;                 // now, "HH:MM:SS"
    std::string address;              // the poster's, as the card keeps it
};

struct EnterAnswer {
    int status = 200;
    std::string html;
    bool failure = false;                   // counts against the address (a wrong code, a forged form)
    std::optional<phone::PostedCard> card;  // a card to post; the page then comes from PostedPage
    std::string code;                       // its group's code (for PostedPage)
};

EnterAnswer HandleEnter(const publish::LeagueRecords& league, const std::vector<entry_codes::Line>& codes,
                        const EnterRequest& request);

// The page after a post: the card as posted, or (when `written` is false)
// that it could not be kept and should be posted again.
std::string PostedPage(const publish::LeagueRecords& league, const phone::PostedCard& card, const std::string& code,
                       const std::string& token, bool written);

// The page a 403 or 429 answers with.
std::string RefusalPage(const std::string& title, const std::string& text);

// The inline script of the strokes page (the running total), for its policy.
extern const char* const kEnterScript;

}  // namespace serve
