// Adding courses: the conversions of the form, then the Add New Course dialog
// driven through the whole program as a user would, with the course file
// checked byte for byte afterwards.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "courses/add_course.h"
#include "sys/file_io.h"
#include "shell/app.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::Session;

// ---- the conversions -----------------------------------------------------------

TEST(CourseRating, ThreePlacesWithAnImpliedPoint) {
    struct Case {
        const char* text;
        float rating;
    } cases[] = {{"355", 35.5f}, {"720", 72.0f}, {" 35", 3.5f}, {"   ", 0.0f},
                 {"3 5", 0.3f},  {"999", 99.9f}, {"", 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RatingFromText(c.text), c.rating) << '"' << c.text << '"';
    // Stored exactly as the float nearest the typed value.
    EXPECT_EQ(RatingFromText("355"), 35.5f);
}

TEST(CoursePar, ADigitOrZeroForABlank) {
    EXPECT_EQ(ParFromText("4"), 4);
    EXPECT_EQ(ParFromText("0"), 0);
    EXPECT_EQ(ParFromText(" "), 0);
    EXPECT_EQ(ParFromText(""), 0);
}

// ---- the course file's bytes, built field by field --------------------------------

void put16(std::string& out, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
}

void put32(std::string& out, std::uint32_t u) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

struct CourseBytes {
    std::string_view name;
    float rating;
    std::array<int, 9> pars;
};

// 61 bytes: the name in 31 NUL-padded bytes, the rating, ten pars (the unused
// entry 0 first, written 0), the unused mark and the link slot (0).
std::string Bytes(const std::vector<CourseBytes>& courses) {
    std::string out;
    for (const CourseBytes& c : courses) {
        std::string name(31, '\0');
        name.replace(0, c.name.size(), c.name);
        out += name;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &c.rating, 4);
        put32(out, bits);
        put16(out, 0);
        for (int par : c.pars) put16(out, par);
        put16(out, 0);
        put32(out, 0);
    }
    return out;
}

// ---- the dialog ----------------------------------------------------------------

// The window's inside starts at row 9, column 11.
constexpr int kTop = 9, kLeft = 11;
constexpr int kNameRow = kTop + 1, kNameCol = kLeft + 1, kRatingCol = kLeft + 36;
constexpr int kParRow = kTop + 5, kTotalCol = kLeft + 43;
int HoleCol(int hole) { return kLeft + 3 + 4 * hole; }

ft::LeagueOptions NoDiagnostics() {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;
    return o;
}

struct Form {
    const char* name = "";
    const char* rating = "";
    // One character per hole, typed in turn; '.' (or the end of the text)
    // leaves that hole's par as the form shows it.
    const char* pars = "";
};

// Types into each field and leaves the last with Enter: the Save Course box
// is then asked.
// The nine pars from the field the cursor is on ('.' leaves a hole as it is).
void FillPars(Session& app, const std::string& pars) {
    for (int hole = 0; hole < 9; ++hole) {
        if (static_cast<std::size_t>(hole) < pars.size() && pars[static_cast<std::size_t>(hole)] != '.')
            app.type(pars[static_cast<std::size_t>(hole)]);
        app.type(key::Enter);
    }
}

void Fill(Session& app, const Form& f) {
    app.type(f.name, key::Enter, f.rating, key::Enter);
    FillPars(app, f.pars);
}

// The pars as the form shows them, one character per hole.
std::string ShownPars(const ft::Screen& s) {
    std::string out;
    for (int hole = 1; hole <= 9; ++hole) out += s.text(kParRow, HoleCol(hole), 1);
    return out;
}

void OpenAddCourse(Session& app) {
    app.screen();
    app.type('C', 'A');
}

TEST(AddCourse, TheWindowAndItsGrid) {
    ft::TempLeague tmp({}, {}, NoDiagnostics());
    Session app(tmp);
    OpenAddCourse(app);
    const ft::Screen& s = app.screen();
    ASSERT_TRUE(s.shows(" Add New Course ")) << s.dump();
    EXPECT_EQ(s.ch(8, 10), 0xC9);
    EXPECT_EQ(s.ch(15, 58), 0xBC);
    EXPECT_EQ(s.text(8, 11, 16), " Add New Course ");
    EXPECT_EQ(s.text(kTop, kLeft + 1, 12), "Course Name:");
    EXPECT_EQ(s.text(kTop, kLeft + 31, 14), "Course Rating:");
    EXPECT_EQ(s.text(kNameRow, kRatingCol, 4), "  . ");
    EXPECT_EQ(s.text(kTop + 3, kLeft, 4), "Hole");
    EXPECT_EQ(s.text(kTop + 3, kLeft + 42, 5), "Total");
    EXPECT_EQ(s.text(kTop + 5, kLeft + 1, 3), "Par");
    for (int hole = 1; hole <= 9; ++hole)
        EXPECT_EQ(s.text(kTop + 3, HoleCol(hole), 1), std::string(1, static_cast<char>('0' + hole)));
    // Double lines across rows 2 and 4 and down the ten columns, joined where
    // they cross and where they meet the border.
    for (int c = 0; c < 47; ++c) {
        const bool column = c >= 5 && c <= 41 && (c - 5) % 4 == 0;
        EXPECT_EQ(s.ch(kTop + 2, kLeft + c), column ? 0xCB : 0xCD) << c;
        EXPECT_EQ(s.ch(kTop + 4, kLeft + c), column ? 0xCE : 0xCD) << c;
        EXPECT_EQ(s.ch(kTop + 6, kLeft + c), column ? 0xCA : 0xCD) << c;   // the bottom border
        if (column) {
            EXPECT_EQ(s.ch(kTop + 3, kLeft + c), 0xBA) << c;
            EXPECT_EQ(s.ch(kTop + 5, kLeft + c), 0xBA) << c;
        }
    }
    for (int r : {kTop + 2, kTop + 4}) {
        EXPECT_EQ(s.ch(r, kLeft - 1), 0xCC) << r;   // ╠
        EXPECT_EQ(s.ch(r, kLeft + 47), 0xB9) << r;  // ╣
    }
    // The first form of a run shows blank pars.
    EXPECT_EQ(ShownPars(s), std::string(9, ' '));
}

TEST(AddCourse, TwoCoursesInOneRunTheSecondProposingTheFirstsPars) {
    ft::TempLeague tmp({}, {}, NoDiagnostics());
    Session app(tmp);
    OpenAddCourse(app);
    Fill(app, {"North Nine", "355", "443544435"});
    const ft::Screen& asked = app.screen();
    EXPECT_EQ(asked.text(kNameRow, kRatingCol, 4), "35.5");
    EXPECT_EQ(asked.text(kParRow, kTotalCol, 2), "36");
    EXPECT_TRUE(asked.text(9, 55, 18).find(" Save Course ") != std::string::npos) << asked.dump();
    app.type(key::Enter);   // Yes is proposed

    // A fresh name and rating, the pars just entered.
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(kNameRow, kNameCol, 30), std::string(30, ' '));
    EXPECT_EQ(s.text(kNameRow, kRatingCol, 4), "  . ");
    EXPECT_EQ(ShownPars(s), "443544435");
    // The first course is on file as soon as it was accepted.
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}}}));
    Fill(app, {"East Nine", "720", ""});
    app.type('Y');
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"East Nine", 72.0f, {4, 4, 3, 5, 4, 4, 4, 3, 5}},
                                                {"North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}}}));
}

// Courses accepted and the form never left: Ctrl-C, a closed terminal or a
// kill ends the program, and every accepted course is on file. Diagnostics
// are on, yet no diagnostic window holds up the form after each course; it
// comes only when the form is left.
TEST(AddCourse, AcceptedCoursesSurviveAnAbruptEnd) {
    enum class End { CtrlBreak, Hangup, Kill };
    struct Case {
        const char* what;
        End end;
    } cases[] = {{"Ctrl-C", End::CtrlBreak}, {"hang-up", End::Hangup}, {"kill", End::Kill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({}, {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})});
        {
            Session app(tmp);
            OpenAddCourse(app);
            for (const Form& f : {Form{"West Nine", "360", "444444444"}, Form{"East Nine", "720", "........5"}}) {
                Fill(app, f);
                app.type('Y');
                const ft::Screen& s = app.screen();
                EXPECT_TRUE(s.shows(" Add New Course ")) << s.dump();
                for (const ft::Frame& fr : app.frames()) {
                    EXPECT_FALSE(fr.screen.shows("Diagnostic Window")) << fr.screen.dump();
                    EXPECT_FALSE(fr.screen.shows("Now writing record for")) << fr.screen.dump();
                }
            }
            if (c.end == End::CtrlBreak) app.ctrl_break();
            if (c.end == End::Hangup) app.hangup();
            if (c.end != End::Kill) {
                EXPECT_FALSE(app.running());
            }
        }   // a program still running is killed here
        EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"East Nine", 72.0f, {4, 4, 4, 4, 4, 4, 4, 4, 5}},
                                                    {"North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}},
                                                    {"West Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4}}}));
        EXPECT_EQ(tmp.files(), (std::vector<std::string>{"FRLCORSE.DAT", "FRLSETUP.DAT"}));
    }
}

TEST(AddCourse, LeavingTheFormShowsTheDiagnosticWindowForEveryCourse) {
    ft::TempLeague tmp({}, {ft::course("North Nine")});
    Session app(tmp);
    OpenAddCourse(app);
    Fill(app, {"East Nine", "360", "444444444"});
    app.type('Y');
    app.screen();
    EXPECT_EQ(app.shown_for("Now writing record for"), 0);
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(app.shown_for("Now writing record for: East Nine"), 250);
    EXPECT_EQ(app.shown_for("Now writing record for: North Nine"), 250);
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"East Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4}},
                                                {"North Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4}}}));
}

TEST(AddCourse, ParsAddingToThirtyTwoAreRefusedThirtyThreeAccepted) {
    ft::TempLeague tmp({}, {}, NoDiagnostics());
    Session app(tmp);
    OpenAddCourse(app);
    Fill(app, {"Short Nine", "300", "444444440"});
    EXPECT_EQ(app.screen().text(kParRow, kTotalCol, 2), "32");
    app.type('Y');
    EXPECT_EQ(app.shown_for("Not enough information entered"), 2000);
    // The pars stay proposed; one more stroke on the last hole makes 33.
    EXPECT_EQ(ShownPars(app.screen()), "444444440");
    // The form comes back as typed, on the first par: only the pars need
    // retyping. A one-digit total after a two-digit one leaves no digit of it
    // behind.
    EXPECT_EQ(app.screen().text(kNameRow, kNameCol, 10), "Short Nine");
    FillPars(app, "111111111");
    EXPECT_EQ(app.screen().text(kParRow, kTotalCol, 2), "9 ");
    app.type('Y');
    FillPars(app, "444444441");
    EXPECT_EQ(app.screen().text(kParRow, kTotalCol, 2), "33");
    app.type('Y');
    EXPECT_EQ(app.shown_for("Not enough information entered"), 0);
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"Short Nine", 30.0f, {4, 4, 4, 4, 4, 4, 4, 4, 1}}}));
}

TEST(AddCourse, NoAtSaveCourseGoesBackWithEveryEntryAndTheTotal) {
    ft::TempLeague tmp({}, {}, NoDiagnostics());
    Session app(tmp);
    OpenAddCourse(app);
    Fill(app, {"North Nine", "355", "443544435"});
    app.type('N');
    const ft::Screen& s = app.screen();
    EXPECT_FALSE(s.shows(" Save Course "));
    EXPECT_EQ(s.text(kNameRow, kNameCol, 30), "North Nine" + std::string(20, ' '));
    EXPECT_EQ(s.text(kNameRow, kRatingCol, 4), "35.5");
    EXPECT_EQ(ShownPars(s), "443544435");
    EXPECT_EQ(s.text(kParRow, kTotalCol, 2), "36");
    // Corrected: the last hole is a par 6; Esc in the box saves as Yes does.
    Fill(app, {"", "", "........6"});
    EXPECT_EQ(app.screen().text(kParRow, kTotalCol, 2), "37");
    app.type(key::Esc);
    EXPECT_TRUE(app.screen().shows(" Add New Course "));
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 6}}}));
}

TEST(AddCourse, RefusesABlankFormANamelessOneAndACaseOnlyDuplicate) {
    struct Case {
        const char* what;
        Form form;
        const char* message;
    };
    const Case cases[] = {
        {"blank pars", {"West Nine", "360", ""}, "Not enough information entered"},
        {"no name", {"", "360", "444444444"}, "Not enough information entered"},
        {"a name of blanks", {"    ", "360", "444444444"}, "Not enough information entered"},
        {"same name in capitals", {"NORTH NINE", "360", "444444444"}, "This is a duplicate record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({}, {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})},
                           NoDiagnostics());
        const std::string before = tmp.bytes("FRLCORSE.DAT");
        Session app(tmp);
        OpenAddCourse(app);
        Fill(app, c.form);
        app.type('Y');
        EXPECT_EQ(app.shown_for(c.message), 2000);
        EXPECT_TRUE(app.screen().shows(" Add New Course "));
        app.type(key::Esc);
        app.screen();
        EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), before);
    }
}

// A refused course comes back as typed with the cursor on the field at
// fault: the name for a duplicate or a missing name, the first par for pars
// that add up to too little. Retyping that field alone is enough.
TEST(AddCourse, ARefusedCourseComesBackAsTypedOnTheFieldAtFault) {
    ft::TempLeague tmp({}, {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})}, NoDiagnostics());
    Session app(tmp);
    OpenAddCourse(app);
    Fill(app, {"NORTH NINE", "360", "444444445"});
    app.type('Y');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for("This is a duplicate record"), 2000);
        EXPECT_EQ(s.text(kNameRow, kNameCol, 10), "NORTH NINE");
        EXPECT_EQ(s.text(kNameRow, kRatingCol, 4), "36.0");
        EXPECT_EQ(ShownPars(s), "444444445");
        EXPECT_EQ(s.cells.cursor_row, kNameRow);
        EXPECT_EQ(s.cells.cursor_col, kNameCol);
    }
    // A new name over the old one; the rating and pars as they stand.
    app.type("South Nine", key::Enter, key::Enter);
    FillPars(app, "1111.....");   // 21 in all
    app.type('Y');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for("Not enough information entered"), 2000);
        EXPECT_EQ(s.text(kNameRow, kNameCol, 10), "South Nine");
        EXPECT_EQ(s.cells.cursor_row, kParRow);
        EXPECT_EQ(s.cells.cursor_col, HoleCol(1));
    }
    FillPars(app, "4444.....");
    app.type('Y', key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"),
              Bytes({{"North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}}, {"South Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 5}}}));
}

TEST(AddCourse, TheParsAreProposedAgainAtTheNextOpening) {
    ft::TempLeague tmp({}, {}, NoDiagnostics());
    Session app(tmp);
    OpenAddCourse(app);
    Fill(app, {"North Nine", "355", "345345345"});
    app.type('Y', key::Esc);
    app.type('A');
    EXPECT_EQ(ShownPars(app.screen()), "345345345");
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.courses().size(), 1u);
}

TEST(AddCourse, EscOnTheFirstFormStillRewritesTheFile) {
    // No courses: the file is created, empty.
    {
        ft::TempLeague tmp({}, {}, NoDiagnostics());
        Session app(tmp);
        OpenAddCourse(app);
        app.type(key::Esc);
        app.screen();
        EXPECT_TRUE(tmp.has("FRLCORSE.DAT"));
        EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), "");
    }
    // Diagnostics on: each course is named for 250 ms.
    {
        ft::TempLeague tmp({}, {ft::course("East Nine"), ft::course("North Nine")});
        tmp.write("FRLCORSE.DAT", tmp.bytes("FRLCORSE.DAT") + "partial");
        Session app(tmp);
        OpenAddCourse(app);
        app.type(key::Esc);
        app.screen();
        EXPECT_EQ(app.shown_for("Now writing record for: East Nine"), 250);
        EXPECT_EQ(app.shown_for("Now writing record for: North Nine"), 250);
        EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"East Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4}},
                                                    {"North Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4}}}));
    }
}

// A full disk when a course is accepted: the message, the form stays, and the
// course waits in memory for the next rewrite, which brings it in.
// A course the file will not take: the message, the form back as typed with
// nothing changed; accepted again once the disk takes it, it is stored.
TEST(AddCourse, AFailedWriteLeavesTheEntryAsTypedForAnotherTry) {
    ft::TempLeague tmp({}, {}, NoDiagnostics());
    Session app(
        [] {
            ft::fail_on_files(file_io::Op::Open, ft::holding("FRLCORSE.DAT"), ENOSPC, ft::Hits::First);
            fairlog_main();
        },
        tmp);
    OpenAddCourse(app);
    Fill(app, {"North Nine", "355", "443544435"});
    app.type('Y');
    EXPECT_TRUE(app.screen().shows(" Add New Course "));
    EXPECT_EQ(app.shown_for("Error opening FRLCORSE.DAT file"), 2000);
    EXPECT_FALSE(tmp.has("FRLCORSE.DAT"));
    EXPECT_TRUE(app.screen().shows("North Nine")) << app.screen().dump();
    for (int field = 0; field < 11; ++field) app.type(key::Enter);
    app.type('Y');
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), Bytes({{"North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}}}));
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(app.shown_for("Error opening FRLCORSE.DAT file"), 0);
}

}  // namespace
