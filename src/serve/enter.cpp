/*
 * Answers the card form in four steps: the group's code, names and course, strokes, and a
 * confirmation. Nothing is remembered between requests: each page carries the earlier answers on
 * in hidden fields, and HandleEnter checks them again on every post. A post must first match its
 * cookie's token, then give a code that opens a group, and only then are its other fields read. A
 * card that passes is handed back in the answer, not written here; PostedPage afterwards tells the
 * player whether it was kept.
 */
#include "serve/enter.h"

#include <algorithm>
#include <cstdio>

#include "data/points.h"
#include "data/score_line.h"
#include "data/journal_text.h"
#include "publish/html.h"

namespace serve {

namespace {

// These messages are plain text: problem escapes them on their way into a page, so they must not
// hold markup.
constexpr const char* kNoGroup = "That code opens no group tonight. Check it on your group's line of tonight's "
                                 "pairing sheet.";
constexpr const char* kChooseNames = "Choose your own name and the card's player from your group.";
constexpr const char* kChooseCourse = "Choose the course the card was played on.";
constexpr const char* kEveryHole = "Every hole needs its strokes, 1 to 9.";

// The stroke buttons are hidden by opacity and size, not by display:none, so the keyboard can
// still reach them. What shows is the span after each one; the checked and focus rules work only
// while that span directly follows its input.
constexpr const char* kStyle =
    "*{box-sizing:border-box}"
    "body{margin:0;font:18px/1.4 system-ui,-apple-system,\"Segoe UI\",Roboto,sans-serif;color:#1d2a1f;"
    "background:#fff}"
    "main{max-width:30rem;margin:0 auto;padding:.8rem 1rem 2rem}"
    "h1{font-size:1.4rem;margin:.2rem 0 .8rem}"
    "nav{font-size:.95rem}nav a{color:#1f6f3f}"
    "label.field{display:block;font-weight:600;margin:.8rem 0 .3rem}"
    "input.code,select{width:100%;font-size:1.3rem;padding:.6rem;border:2px solid #5b6b5e;border-radius:.4rem;"
    "background:#fff;color:inherit}"
    "input.code{letter-spacing:.12em;text-transform:uppercase}"
    "button{display:block;width:100%;min-height:3.2rem;margin:1rem 0 .5rem;font:inherit;font-size:1.2rem;"
    "font-weight:600;border:0;border-radius:.5rem;background:#1f6f3f;color:#fff}"
    "button.second{background:#e3ebe3;color:#1d2a1f}"
    "fieldset{border:1px solid #cfd8cf;border-radius:.5rem;margin:.7rem 0;padding:.4rem .7rem .7rem}"
    "legend{font-weight:600;padding:0 .3rem}"
    ".choice{display:block;padding:.55rem .2rem;font-size:1.1rem}"
    ".choice input{width:1.4rem;height:1.4rem;vertical-align:middle;margin:0 .6rem 0 0}"
    ".strokes{display:grid;grid-template-columns:repeat(5,1fr);gap:.4rem}"
    ".strokes label{position:relative;display:block}"
    ".strokes input{position:absolute;opacity:0;width:1px;height:1px;margin:0}"
    ".strokes span{display:flex;align-items:center;justify-content:center;min-height:3rem;"
    "border:2px solid #5b6b5e;border-radius:.5rem;font-size:1.35rem;font-weight:600;background:#fff}"
    ".strokes input:checked+span{background:#1f6f3f;border-color:#1f6f3f;color:#fff}"
    ".strokes input:focus-visible+span{outline:3px solid #b3452c;outline-offset:2px}"
    ".total{position:sticky;bottom:0;background:#fff;margin:0;padding:.6rem 0;font-size:1.2rem;"
    "font-weight:600;border-top:2px solid #1f6f3f}"
    ".problem{background:#fde8e4;border-left:4px solid #b3452c;padding:.6rem;margin:.6rem 0}"
    ".done{background:#e6f3e9;border-left:4px solid #1f6f3f;padding:.6rem;margin:.6rem 0}"
    ".note{color:#5b6b5e;font-size:.95rem}"
    "table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}"
    "th,td{padding:.3rem .4rem;text-align:right;border-bottom:1px solid #cfd8cf}"
    "th:first-child,td:first-child{text-align:left}"
    "tfoot td{font-weight:700;border-top:2px solid #1d2a1f}";

}  // namespace

// Adds up the chosen strokes at every change and once at load, so a form sent back with its marks
// shows the total at once. With 4 and 5 chosen it reads "Total 9 after 2 holes". It does nothing
// on a page without the form `card`, and the form posts without it as well.
const char* const kEnterScript =
    "(function(){var f=document.getElementById('card');if(!f)return;var o=document.getElementById('total');"
    "function t(){var s=0,n=0;for(var h=1;h<=9;h++){var c=f.querySelector('input[name=h'+h+']:checked');"
    "if(c){s+=+c.value;n++;}}o.textContent=n?'Total '+s+(n<9?' after '+n+(n==1?' hole':' holes'):''):"
    "'Total: choose the strokes';}f.addEventListener('change',t);t();})();";

namespace {

// Title and body go in as they are, so the callers must have escaped any text taken from records
// or requests.
std::string page(const std::string& title, const std::string& body, bool script = false) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"referrer\" content=\"same-origin\">\n"
        // No icon to fetch: the page needs nothing but itself.
        "<link rel=\"icon\" href=\"data:,\">\n<title>" +
        title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n" +
        "<nav><a href=\"/\">Standings</a></nav>\n" + body + "</main>\n";
    // Placed after the main element, so the form already exists when the script looks for it.
    if (script) html += "<script>" + std::string(kEnterScript) + "</script>\n";
    return html + "</body>\n</html>\n";
}

// Only the value is escaped; the names must be plain words such as "step" or "h3".
std::string hidden(const std::string& name, const std::string& value) {
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + publish::Escape(value) + "\">\n";
}

// Empty text gives nothing at all, so the pages can call this without asking whether there is a
// message.
std::string problem(const std::string& text) {
    return text.empty() ? std::string() : "<p class=\"problem\" role=\"alert\">" + publish::Escape(text) + "</p>\n";
}

// Opens every form of these pages, so each one carries the token HandleEnter compares with the
// cookie; a form built without it would be refused. The caller closes the form.
std::string form_start(const std::string& token, const std::string& id = "") {
    return "<form method=\"post\" action=\"/enter\"" + (id.empty() ? std::string() : " id=\"" + id + "\"") + ">\n" +
           hidden("token", token);
}

// Plain text, not yet fit for a page: the callers pass it through publish::Name. The comma appears
// only when there is a first name.
std::string name_of(const member_rec& m) {
    std::string name(field_text(m.last_name));
    if (const std::string_view first = field_text(m.first_name); !first.empty()) name += ", " + std::string(first);
    return name;
}

// Null when nobody has the number. Callers that use the result untested rely on group_player
// having found the same number first.
const member_rec* member_of(const publish::LeagueRecords& league, std::int32_t clock) {
    for (const member_rec& m : league.members)
        if (m.clocknum == clock) return &m;
    return nullptr;
}

std::string header(const publish::LeagueRecords& league) { return publish::Name(league.header); }

// ---- what a request holds, checked --------------------------------------------------

// A clock number of the group who is on the member list.
std::optional<std::int32_t> group_player(const publish::LeagueRecords& league, const entry_codes::Line& group,
                                         const std::string& field) {
    // The number must be whole, in the group and on the member list. The last test is what lets
    // the strokes and confirmation pages use member_of's result without a null test.
    const auto clock = journal_text::whole_number<std::int32_t>(field);
    if (!clock || std::find(group.players.begin(), group.players.end(), *clock) == group.players.end() ||
        !member_of(league, *clock))
        return std::nullopt;
    return clock;
}

// What one request has been found to hold, filled in by HandleEnter as the checks pass. A 0 in
// `by` or `player` means that no valid choice came in.
struct Card {
    const entry_codes::Line* group = nullptr;
    std::int32_t by = 0, player = 0;
    std::size_t course = 0;   // index in the course list
    // Needed beside the index, because 0 is the first course and cannot also mean none.
    bool has_course = false;
    int strokes[9] = {};
    // True only when all nine holes were valid. After a failed reading the array may be partly
    // filled, so it must not be used without this.
    bool has_strokes = false;
};

// The course's index from its place in the list (1 first), when it can be scored.
std::optional<std::size_t> course_field(const publish::LeagueRecords& league, const std::string& field) {
    // "3" gives index 2. "0" is refused before the subtraction, which would wrap round to a huge
    // index, and a number past the list's end before the course is looked at.
    const auto n = journal_text::whole_number<std::size_t>(field);
    if (!n || *n < 1 || *n > league.courses.size() || !CourseScorable(league.courses[*n - 1])) return std::nullopt;
    return *n - 1;
}

// Takes all nine holes or fails at the first bad one. Exactly one digit is accepted, so "10" fails
// on its length and "0" on its range.
bool strokes_field(const Form& form, int (&strokes)[9]) {
    for (int h = 0; h < 9; ++h) {
        const std::string v = form.text("h" + std::to_string(h + 1));
        if (v.size() != 1 || v[0] < '1' || v[0] > '9') return false;
        strokes[h] = v[0] - '0';
    }
    return true;
}

// ---- the pages --------------------------------------------------------------------------

std::string code_page(const publish::LeagueRecords& league, const std::string& token, const std::string& message) {
    // The hidden step names the form being sent, not the page wanted next: "code" coming back
    // makes HandleEnter show the names and courses.
    std::string body = "<h1>Post your card</h1>\n" + problem(message) + form_start(token) + hidden("step", "code") +
                       "<label class=\"field\" for=\"code\">Your group's entry code</label>\n"
                       "<input class=\"code\" id=\"code\" name=\"code\" type=\"text\" required autocomplete=\"off\" "
                       "autocapitalize=\"characters\" spellcheck=\"false\" maxlength=\"24\">\n"
                       "<p class=\"note\">It is printed at your group's end on tonight's pairing sheet, for "
                       "instance K7QHM-3XD9P.</p>\n<button type=\"submit\">Next</button>\n</form>\n";
    return page("Post your card - " + header(league), body);
}

std::string group_names(const publish::LeagueRecords& league, const entry_codes::Line& group) {
    std::string names;
    // A number no longer on the member list is left out, and the comma is put before each name but
    // the first.
    for (std::int32_t clock : group.players)
        if (const member_rec* m = member_of(league, clock)) names += (names.empty() ? "" : ", ") + publish::Name(name_of(*m));
    return names;
}

std::string choices(const publish::LeagueRecords& league, const entry_codes::Line& group, const std::string& field,
                    std::int32_t chosen) {
    // `field` keeps the two questions apart: buttons of one name switch each other off, so "by"
    // and "player" need a name each. `chosen` marks an earlier answer when the page is shown
    // again.
    std::string html;
    for (std::int32_t clock : group.players) {
        const member_rec* m = member_of(league, clock);
        // No button for a number missing from the member list, which group_player would refuse
        // anyway.
        if (!m) continue;
        html += "<label class=\"choice\"><input type=\"radio\" name=\"" + field + "\" value=\"" +
                std::to_string(clock) + "\" required" + (clock == chosen ? " checked" : "") + ">" +
                publish::Name(name_of(*m)) + "</label>\n";
    }
    return html;
}

std::string who_page(const publish::LeagueRecords& league, const std::string& token, const Card& card,
                     const std::string& message) {
    // Needs card.group set. The group's code goes along as a hidden field, because the next post
    // has to find the group again from the form alone.
    std::string body = "<h1>Post your card</h1>\n" + problem(message) +
                       "<p class=\"note\">Your group tonight: " + group_names(league, *card.group) + ".</p>\n" +
                       form_start(token) + hidden("step", "who") + hidden("code", card.group->code) +
                       "<fieldset><legend>You are</legend>\n" + choices(league, *card.group, "by", card.by) +
                       "</fieldset>\n<fieldset><legend>Whose card</legend>\n" +
                       choices(league, *card.group, "player", card.player) +
                       "</fieldset>\n<label class=\"field\" for=\"course\">Course</label>\n"
                       "<select id=\"course\" name=\"course\" required>\n<option value=\"\">Choose the course</option>\n";
    for (std::size_t i = 0; i < league.courses.size(); ++i) {
        if (!CourseScorable(league.courses[i])) continue;
        const bool chosen = card.has_course && card.course == i;
        // The value is the course's place in the whole list, with the unscorable ones counted: if
        // the second course is left out, the next option is still 3, as course_field expects.
        body += "<option value=\"" + std::to_string(i + 1) + "\"" + (chosen ? " selected" : "") + ">" +
                publish::Name(field_text(league.courses[i].course_name)) + "</option>\n";
    }
    body += "</select>\n<button type=\"submit\">Next: the strokes</button>\n</form>\n";
    return page("Post your card - " + header(league), body);
}

// Carries all of the card but its strokes. The course goes out counted from 1, since course_field
// takes the 1 off again. Group, names and course must already have been checked.
std::string card_fields(const Card& card) {
    return hidden("code", card.group->code) + hidden("by", std::to_string(card.by)) +
           hidden("player", std::to_string(card.player)) + hidden("course", std::to_string(card.course + 1));
}

std::string strokes_page(const publish::LeagueRecords& league, const std::string& token, const Card& card,
                         const std::string& message) {
    // The course index and the player are used untested, so this may be called only once names and
    // course have passed, as HandleEnter does.
    const course_rec& course = league.courses[card.course];
    const member_rec* player = member_of(league, card.player);
    std::string body = "<h1>" + publish::Name(name_of(*player)) + "</h1>\n<p class=\"note\">" +
                       publish::Name(field_text(course.course_name)) + ": tap each hole's strokes.</p>\n" +
                       problem(message) + form_start(token, "card") + hidden("step", "strokes") + card_fields(card);
    for (int h = 0; h < 9; ++h) {
        const std::string name = "h" + std::to_string(h + 1);
        body += "<fieldset><legend>Hole " + std::to_string(h + 1) + ", par " + std::to_string(course.pars[h + 1]) +
                "</legend><div class=\"strokes\">";
        // One button for each count from 1 to 9, the same range strokes_field accepts. Earlier
        // marks come back only when has_strokes says that the whole array is valid.
        for (int s = 1; s <= 9; ++s)
            body += "<label><input type=\"radio\" name=\"" + name + "\" value=\"" + std::to_string(s) + "\" required" +
                    (card.has_strokes && card.strokes[h] == s ? " checked" : "") + "><span>" + std::to_string(s) +
                    "</span></label>";
        body += "</div></fieldset>\n";
    }
    body += "<p class=\"total\" id=\"total\" aria-live=\"polite\"></p>\n"
            "<button type=\"submit\">Check the card</button>\n</form>\n";
    return page("Strokes - " + header(league), body, true);
}

std::string confirm_page(const publish::LeagueRecords& league, const std::string& token, const Card& card) {
    const course_rec& course = league.courses[card.course];
    const member_rec* player = member_of(league, card.player);
    const member_rec* by = member_of(league, card.by);
    // Scored by the same ScoreCard call as the board's section, so the totals shown here and there
    // agree for the same records. With strokes of 41 on a par of 36, Signed is given 5.
    int pars[9];
    for (int h = 0; h < 9; ++h) pars[h] = course.pars[h + 1];
    const CardSums sums = ScoreCard(league.points_eq, pars, card.strokes);
    std::string body = "<h1>Is this the card?</h1>\n<p>" + publish::Name(name_of(*player)) + " on " +
                       publish::Name(field_text(course.course_name)) + (card.by == card.player ? "" : ", posted by " +
                       publish::Name(name_of(*by))) + "</p>\n<table id=\"summary\"><thead><tr><th>Hole</th><th>Par</th>"
                       "<th>Strokes</th><th>Points</th></tr></thead>\n<tbody>\n";
    for (int h = 0; h < 9; ++h)
        body += "<tr><td>" + std::to_string(h + 1) + "</td><td>" + std::to_string(pars[h]) + "</td><td>" +
                std::to_string(card.strokes[h]) + "</td><td>" +
                std::to_string(HolePoints(league.points_eq, pars[h], card.strokes[h])) + "</td></tr>\n";
    body += "</tbody><tfoot><tr><td>Total</td><td id=\"par\">" + std::to_string(sums.partot) + "</td><td id=\"strokes\">" +
            std::to_string(sums.totscore) + "</td><td id=\"points\">" + std::to_string(sums.pointtot) +
            "</td></tr></tfoot></table>\n<p class=\"note\">" + publish::Signed(sums.totscore - sums.partot) +
            " to par. The card counts once the secretary approves it.</p>\n" + form_start(token) + card_fields(card);
    // The same names, h1 to h9, as the buttons of the strokes page, so strokes_field reads either
    // form alike.
    for (int h = 0; h < 9; ++h) body += hidden("h" + std::to_string(h + 1), std::to_string(card.strokes[h]));
    // Both buttons are named "step" and the browser sends only the one pressed, so this form must
    // not have a hidden step as the others do.
    body += "<button type=\"submit\" name=\"step\" value=\"post\">Post the card</button>\n"
            "<button type=\"submit\" name=\"step\" value=\"change\" class=\"second\">Change the strokes</button>\n"
            "</form>\n";
    return page("Check the card - " + header(league), body);
}

}  // namespace

// Tests the shape only: 32 digits or letters a to f, lower case. It also turns away an empty
// cookie, which would otherwise equal the empty token of a form that sent none.
bool IsToken(std::string_view token) {
    return token.size() == 32 &&
           std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// page does not escape its title, so that is done here; the text is escaped by problem.
std::string RefusalPage(const std::string& title, const std::string& text) {
    return page(publish::Escape(title), "<h1>" + publish::Escape(title) + "</h1>\n" + problem(text) +
                                            "<p><a href=\"/enter\">Start again</a></p>\n");
}

// The checks run in a fixed order and each one that fails returns the page where the player can
// put it right, so later steps rely on what earlier ones proved. `failure` tells the caller of a
// refused token or code and of choices that came in but did not pass; a course merely left out
// does not set it. Only the last lines fill in `card`.
EnterAnswer HandleEnter(const publish::LeagueRecords& league, const std::vector<entry_codes::Line>& codes,
                        const EnterRequest& request) {
    EnterAnswer answer;
    const std::string& token = request.cookie_token;
    // A visit that posts nothing needs no token check; it gets the first form, with the token in
    // it for the post to come.
    if (!request.post) {
        answer.html = code_page(league, token, "");
        return answer;
    }
    // A form of this site carries back the token its cookie holds; another
    // site's page can do neither.
    const bool forged = request.foreign_origin || !IsToken(token) || !request.form ||
                        !entry_codes::same_secret(request.form->text("token"), token);
    if (forged) {
        answer.status = 403;
        answer.failure = true;
        answer.html = RefusalPage("This form cannot be taken",
                                  "It did not come from this site's own page, or its page is too old (cookies must be "
                                  "on). Open the card page again and post from there.");
        return answer;
    }
    // The form is there: a post without one was refused just above.
    const Form& form = *request.form;
    const std::string step = form.text("step");
    Card card;
    // Looked up again on every step with the request's date, so a form left open after its code
    // has run out leads back to the code page.
    card.group = entry_codes::find_code(codes, request.date, form.text("code"));
    if (!card.group) {
        // Wrong, expired or missing: one answer for all three.
        answer.failure = true;
        answer.html = code_page(league, token, kNoGroup);
        return answer;
    }
    // "again" comes from the page shown after a posted card: same group, but no name, course or
    // stroke carried over.
    if (step == "code" || step == "again") {
        answer.html = who_page(league, token, card, "");
        return answer;
    }
    const auto by = group_player(league, *card.group, form.text("by"));
    const auto player = group_player(league, *card.group, form.text("player"));
    // A good answer is kept even when another is missing, so the page comes back with it marked.
    if (by) card.by = *by;
    if (player) card.player = *player;
    const std::string course_text = form.text("course");
    const auto course = course_field(league, course_text);
    if (course) {
        card.course = *course;
        card.has_course = true;
    }
    if (!by || !player) {
        // Names of no player of this group: a forged form, or a player taken off the list.
        answer.failure = form.get("by") || form.get("player");
        answer.html = who_page(league, token, card, kChooseNames);
        return answer;
    }
    if (!course) {
        // None chosen is a slip; one the list never offered, a forged form.
        answer.failure = !course_text.empty();
        answer.html = who_page(league, token, card, kChooseCourse);
        return answer;
    }
    // Read before the step is looked at: coming from "change" the strokes are there and are marked
    // again, while coming from "who" there are none and the page starts blank.
    card.has_strokes = strokes_field(form, card.strokes);
    if (step == "who" || step == "change") {
        answer.html = strokes_page(league, token, card, "");
        return answer;
    }
    // Stands before both "strokes" and "post", so a card posted without going through the strokes
    // page is held to the same rule.
    if (!card.has_strokes) {
        answer.html = strokes_page(league, token, card, kEveryHole);
        return answer;
    }
    // Nothing is stored yet; the confirmation page sends the same fields back with the step
    // "post".
    if (step == "strokes") {
        answer.html = confirm_page(league, token, card);
        return answer;
    }
    // A step not known here, or none, starts over at the code, so only the exact word "post" makes
    // a card.
    if (step != "post") {
        answer.html = code_page(league, token, "");
        return answer;
    }
    phone::PostedCard posted;
    // Date, time and address are taken from the request, not from the form's fields, which the
    // sender fills in.
    posted.date = request.date;
    posted.time = request.time;
    posted.player = card.player;
    posted.by = card.by;
    // The forms pass the course by its place in the list, but the card keeps its name, which is
    // what the board searches by.
    posted.course = std::string(field_text(league.courses[card.course].course_name));
    std::copy(std::begin(card.strokes), std::end(card.strokes), posted.strokes);
    posted.address = request.address;
    // No page is set here: it comes from PostedPage, which has to be told whether the card was
    // written. The code goes along so that page can offer the group's next step.
    answer.card = posted;
    answer.code = card.group->code;
    return answer;
}

std::string PostedPage(const publish::LeagueRecords& league, const phone::PostedCard& card, const std::string& code,
                       const std::string& token, bool written) {
    // Either may be null here, since this function does no checking of its own. The player then
    // shows by number, and the poster is left out.
    const member_rec* player = member_of(league, card.player);
    const member_rec* by = member_of(league, card.by);
    const std::string player_name = player ? publish::Name(name_of(*player)) : "player #" + std::to_string(card.player);
    int strokes = 0;
    for (int s : card.strokes) strokes += s;
    // The form holds the whole card again, so one press repeats the post; it goes through all of
    // HandleEnter's checks as before.
    if (!written) {
        std::string body = "<h1>The card was not kept</h1>\n" +
                           problem("The server could not write it down. Nothing was posted; try again in a moment.") +
                           form_start(token) + hidden("code", code) + hidden("by", std::to_string(card.by)) +
                           hidden("player", std::to_string(card.player));
        // Turns the course's name back into its place in the list, counted from 1. If no course
        // has the name, the field is missing and HandleEnter asks for the course again.
        for (std::size_t i = 0; i < league.courses.size(); ++i)
            if (field_text(league.courses[i].course_name) == card.course) {
                body += hidden("course", std::to_string(i + 1));
                break;
            }
        for (int h = 0; h < 9; ++h) body += hidden("h" + std::to_string(h + 1), std::to_string(card.strokes[h]));
        body += "<button type=\"submit\" name=\"step\" value=\"post\">Post the card again</button>\n</form>\n";
        return page("Not posted - " + header(league), body);
    }
    // player_name is already fit for the page, so it goes in as it is. The poster is named only
    // when he is someone other than the player.
    std::string body = "<h1>Card posted</h1>\n<p class=\"done\" role=\"status\">" + player_name + ": " +
                       std::to_string(strokes) + " strokes on " + publish::Name(card.course) +
                       (card.by != card.player && by ? ", posted by " + publish::Name(name_of(*by)) : std::string()) +
                       ", at " + publish::Escape(card.time.substr(0, 5)) +
                       ". It shows on the board as provisional and counts once the secretary approves it.</p>\n" +
                       form_start(token) + hidden("step", "again") + hidden("code", code) +
                       "<button type=\"submit\" class=\"second\">Post another card of this group</button>\n</form>\n"
                       "<p><a href=\"/\">See the board</a></p>\n";
    return page("Card posted - " + header(league), body);
}

}  // namespace serve
