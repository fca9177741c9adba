// A league and a working session on it that writes every kind of file the
// program keeps: players added (each on file once accepted), a course added,
// cards entered past the number of scores kept (so lines move to the archive),
// a status change, a deletion, two teams defined, the data path changed, the
// set-up saved, and the exit. The crash and fault tests
// run it, or parts of it, and look at what is left on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "ui/league.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace reliab {

// The league the session starts on: Ames (two cards on file), Baker (not a
// league member), Cole (one card) and the North Nine; two scores kept, so
// every card entered for Ames moves his oldest line out.
inline ft::LeagueOptions ScenarioSetup(int diag = 1) {
    ft::LeagueOptions o;
    o.setup.diag_flg = diag;
    o.setup.num_keep_scores = 2;
    return o;
}

inline const course_rec& North() {
    static const course_rec c = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
    return c;
}

inline std::string OldLine(int day) {
    return ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, North(), {1990, 5, day, 9, 30, 0});
}

inline void WriteScenarioLeague(ft::TempLeague& league) {
    league.write_members({ft::member(1, "Al", "Ames", 1, 1.5f, 6, 2), ft::member(2, "Bo", "Baker", 0),
                          ft::member(3, "Cy", "Cole", 1, 0.0f, 4, 1)});
    league.write_courses({North()});
    league.write_scores(1, {OldLine(1), OldLine(2)});
    league.write_scores(3, {OldLine(3)});
}

// A named stretch of keys, so a failure can say where the session was.
struct Step {
    std::string what;
    std::vector<int> keys;
    // The players the user has seen accepted once the step's keys are done;
    // none of them is deleted later, so each is on file from then on.
    std::vector<std::int32_t> accepted = {};
};

namespace detail {
inline void add(std::vector<int>& k, std::initializer_list<ft::Keys> keys) {
    for (const ft::Keys& one : keys) k.insert(k.end(), one.codes.begin(), one.codes.end());
}
inline void card(std::vector<int>& k, int downs, const char* strokes) {
    for (int i = 0; i < downs; ++i) k.push_back(key::Down);
    add(k, {key::Enter, key::Enter});   // the player, then the first course
    for (const char* s = strokes; *s; ++s) add(k, {*s, key::Enter});
    add(k, {'Y', key::Enter});          // record it; a league card
}
}  // namespace detail

// The session, from the menu bar after start-up to the end of the program.
inline std::vector<Step> ScenarioSteps() {
    using detail::add;
    std::vector<Step> steps;
    {
        Step s{"add a player", {}, {4}};
        add(s.keys, {'R', 'A'});
        add(s.keys, {key::Enter, "Dan", key::Enter, "Dyer", key::Enter, "y", key::Enter, "4", key::Enter});
        steps.push_back(s);
    }
    {
        Step s{"add another in the same form", {}, {5}};
        add(s.keys, {key::Enter, "Eve", key::Enter, "Evans", key::Enter, "n", key::Enter, "", key::Enter});
        steps.push_back(s);
    }
    {
        Step s{"leave the player form", {}};
        add(s.keys, {key::Esc, key::Esc});
        steps.push_back(s);
    }
    {
        Step s{"add a course", {}};
        add(s.keys, {'C', 'A', "South Nine", key::Enter, "365", key::Enter});
        for (char p : std::string("434543445")) add(s.keys, {p, key::Enter});
        add(s.keys, {'Y', key::Esc, key::Esc});
        steps.push_back(s);
    }
    {
        Step s{"enter cards", {}};
        add(s.keys, {'S'});
        detail::card(s.keys, 0, "544544435");
        detail::card(s.keys, 0, "444444444");
        detail::card(s.keys, 0, "545454545");
        detail::card(s.keys, 2, "333444555");   // Cole
        detail::card(s.keys, 2, "444555333");   // Cole again: past the number kept
        add(s.keys, {key::Esc});
        steps.push_back(s);
    }
    {
        Step s{"change a status", {}};
        add(s.keys, {'R', 'C', key::Down, key::Enter, 'Y', key::Esc});
        steps.push_back(s);
    }
    {
        Step s{"delete a player", {}};
        add(s.keys, {'R', 'D', key::Down, key::Down, key::Enter, key::Enter, key::Esc});
        steps.push_back(s);
    }
    {
        Step s{"define two teams", {}};
        add(s.keys, {'T', 'D', key::Home, key::Enter, key::Home, key::Down, key::Enter, key::Esc, 'Y'});
        add(s.keys, {key::Home, key::Down, key::Down, key::Enter, key::Esc, 'N', key::Esc});
        steps.push_back(s);
    }
    {
        // The same directory by another name: the lock is kept and the
        // master files are read again from it.
        Step s{"change the data path", {}};
        add(s.keys, {'O', 'S', 'F', "./.", key::Enter, key::Esc, key::Esc});
        steps.push_back(s);
    }
    {
        Step s{"save the set-up", {}};
        add(s.keys, {'O', 'S', 'S', key::Esc, key::Esc});
        steps.push_back(s);
    }
    {
        Step s{"exit", {}};
        add(s.keys, {key::Esc, 'Y'});
        steps.push_back(s);
    }
    return steps;
}

// The players accepted by the steps wholly done before key `key` of the
// session (the first key is 0).
inline std::vector<std::int32_t> AcceptedBefore(int key) {
    std::vector<std::int32_t> out;
    std::size_t done = 0;   // keys of the steps so far
    for (const Step& s : ScenarioSteps()) {
        done += s.keys.size();
        if (done > static_cast<std::size_t>(key < 0 ? 0 : key)) break;
        out.insert(out.end(), s.accepted.begin(), s.accepted.end());
    }
    return out;
}

// Every key of the session in order.
inline std::vector<int> ScenarioKeys() {
    std::vector<int> keys;
    for (const Step& s : ScenarioSteps()) keys.insert(keys.end(), s.keys.begin(), s.keys.end());
    return keys;
}

}  // namespace reliab
