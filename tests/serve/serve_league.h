// A league for fairlog-serve's tests: four players in two groups with
// tonight's entry codes (tonight by the real clock, as the server reads it),
// two courses, and the steps of posting a card as a browser without
// JavaScript posts it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/entry_codes.h"
#include "support/http_client.h"
#include "support/league_fixture.h"

namespace serve_test {

inline constexpr const char* kSmithsCode = "K7QHM3XD9P";   // Smith (101) and O'Brien (57)
inline constexpr const char* kZimmersCode = "ABCDE23456";  // Zimmer (230) and Jones (14)

// Today and yesterday as the codes file writes them ("MM-DD-YYYY").
std::string Today();
std::string Yesterday();

ft::LeagueOptions QuietOptions();

class ServeLeague {
public:
    // `last_name_57`: O'Brien's last name (a test puts markup there).
    explicit ServeLeague(std::string last_name_57 = "O'Brien");
    ft::TempLeague& files() { return league_; }
    std::string datadir() const { return league_.datapath(); }
    // FAIRCODE.DAT with these lines.
    void write_codes(const std::vector<entry_codes::Line>& lines);
    // The names in the inbox folder, sorted.
    std::vector<std::string> inbox() const;
    // The whole cards in it.
    std::size_t whole_cards() const;

private:
    ft::TempLeague league_;
};

struct Posted {
    int status = 0;          // of the last step
    std::string html;        // its page
};
// The four steps: the first page (for its cookie), the code, the names and
// course, the strokes, then the post. Stops at the first step that does not
// answer 200 with the next step's form.
Posted PostCard(ft::HttpClient& client, const std::string& code, int by, int player, int course,
                const std::array<int, 9>& strokes);

}  // namespace serve_test
