// Help in the whole program: a first start in an empty directory gets the help
// file the program carries, and F1 shows the text of what is current.
#include <gtest/gtest.h>

#include <string>

#include "data/help_file.h"
#include "ui/help_builtin.h"
#include "support/session.h"

namespace {

// The first row of the help window's inside.
std::string heading(const ft::Screen& s) { return s.text(4, 9, 30); }

std::string padded(std::string text) {
    text.resize(30, ' ');
    return text;
}

ft::SessionOptions in(const ft::TempDir& dir) {
    ft::SessionOptions o;
    o.dir = dir.path();
    return o;
}

TEST(HelpInProgram, AFirstStartWritesTheCarriedHelpFileAndF1ShowsIt) {
    ft::TempDir dir;
    ft::Session app(in(dir));
    app.screen();
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.HLP"), builtin_help_bytes());

    app.type(key::F1);   // on the bar's first entry
    EXPECT_EQ(heading(app.screen()), padded("ROSTER MAINTENANCE")) << app.screen().dump();
    app.type(key::Esc, key::Right, key::F1);
    EXPECT_EQ(heading(app.screen()), padded("TEAM MAINTENANCE"));
    app.type(key::Esc, key::Left, key::Down, key::F1);   // the pull-down's first entry
    EXPECT_EQ(heading(app.screen()), padded("ADD A PLAYER"));
    EXPECT_EQ(app.screen().text(21, 60, 9), std::string(5, '\xC4') + "PgDn");
    app.type(key::PgDn);
    EXPECT_EQ(heading(app.screen()), padded("WHEN A PLAYER IS REFUSED"));
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows("[ Help ]"));
    EXPECT_TRUE(app.screen().shows("Add A Player"));
}

TEST(HelpInProgram, ASecondStartKeepsAHelpFileOfItsOwn) {
    ft::TempDir dir;
    { ft::Session first(in(dir)); first.screen(); }
    const std::string own = "*I\r\n";   // no categories at all
    ft::write_file(dir / "FAIRLOG.HLP", own);
    ft::Session app(in(dir));
    app.type(key::F1);
    EXPECT_TRUE(app.screen().shows("Help category not found:  1")) << app.screen().dump();
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.HLP"), own);
}

TEST(HelpInProgram, CrossReferencesLeadThroughTheTexts) {
    ft::TempDir dir;
    ft::Session app(in(dir));
    app.type(key::F1, key::Enter);   // the bar's help refers to the keys
    EXPECT_EQ(heading(app.screen()), padded("KEYS")) << app.screen().dump();
    app.type(key::PgDn);
    EXPECT_EQ(heading(app.screen()), padded("KEYS IN FORMS"));
}

}  // namespace
