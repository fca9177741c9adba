// The help says what the program does: each case names a help category, what
// it used to say against the program, and what the program does (pinned by
// the program's own tests: the grid refusing a blank hole, a refused course
// form kept as typed, players and courses written as each is stored, Undo
// bringing back a deleted player, ties ranked in roster order, Esc doing
// nothing at the exit question asked from the bar, the diagnostic pauses
// capped, Team Scores naming players last name first, letters in every list,
// keys typed during a print dropped).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/help_file.h"

namespace {

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A category's text as read, every page's rows joined by single blanks, so a
// phrase may run across a line end.
std::string category_text(const std::string& file, const std::string& name) {
    const auto entry = help::find_category(file, name);
    if (!entry) return "(no category " + name + ")";
    std::string text;
    for (const help::Page& page : help::read_pages(file, entry->position))
        for (const std::string& row : page.rows) {
            std::size_t b = row.find_first_not_of(' ');
            if (b == std::string::npos) continue;
            std::size_t e = row.find_last_not_of(' ');
            if (!text.empty()) text += ' ';
            // Blank runs inside a row (tables) count as one.
            bool blank = false;
            for (char c : row.substr(b, e - b + 1)) {
                if (c == ' ' && blank) continue;
                blank = c == ' ';
                text += c;
            }
        }
    return text;
}

TEST(HelpAgrees, TheHelpSaysWhatTheProgramDoes) {
    struct Case {
        const char* category;
        std::vector<const char*> never;   // what the program does not do
        std::vector<const char*> says;    // what it does
    };
    const Case cases[] = {
        {"Points Table", {"counts 0 strokes"}, {"Each hole takes 1 to 9 strokes: the grid refuses a blank or a 0"}},
        {"Add a Course",
         {"starts afresh", "so always leave it that way"},
         {"the form comes back as you typed it, on the field at fault",
          "written to the course file FRLCORSE.DAT as soon as it is stored"}},
        {"Add A Player", {"so always leave it that way"}, {"written to the roster file FRLMEMBR.DAT as he is added"}},
        {"Delete A Player", {"cannot be brought back"}, {"Only Undo brings a deleted player back with his cards"}},
        {"Points List", {"may stand in either order"}, {"Players with equal points stand in roster order"}},
        {"Confirm Exit",
         {"Esc closes this menu and goes back to the Options menu."},
         {"Asked after Esc on the menu bar, Esc does nothing"}},
        {"Exit", {}, {"there No goes back to the menu bar, and Esc does nothing"}},
        {"Diagnostics On/Off", {}, {"a whole file waits 3 seconds at most"}},
        {"Team Scores", {}, {"last name first", "3 s at most"}},
        {"Scores", {"the roster file is written again"}, {"updated in his record in the roster file"}},
        {"Roster Maint.", {}, {"Edit A Player"}},
        {"League Reports", {}, {"Rotating Pairs"}},
        {"Courses", {}, {"Edit a Course", "Delete a Course"}},
        {"Keys", {}, {"a letter jumps to the next entry starting with it (in a list of players, to the next last name)"}},
        {"Printing", {}, {"keys typed meanwhile are dropped"}},
        {"Undo", {}, {"64 MB"}},
        {"League Files", {}, {"FRLPAIRS.DAT", "FRLLOG"}},
        {"Header Definition", {}, {"may not contain a ~"}},
        {"Directory Path for Data Files", {}, {"the directory must exist"}},
    };
    const std::string file = slurp(FAIRLOG_BUILT_HELP);
    for (const Case& c : cases) {
        const std::string text = category_text(file, c.category);
        for (const char* never : c.never)
            EXPECT_EQ(text.find(never), std::string::npos) << c.category << " still says: " << never << "\n" << text;
        for (const char* says : c.says)
            EXPECT_NE(text.find(says), std::string::npos) << c.category << " should say: " << says << "\n" << text;
    }
}

}  // namespace
