// Edit a Course and Delete a Course through the whole program, the course
// file checked against the records it must hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "courses/edit_course.h"
#include "data/record_codec.h"
#include "kit/keys.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::Session;

const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kSouth = ft::course("South Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4});

struct League {
    ft::TempLeague tmp{{ft::member(1, "Al", "Ames")}, {kNorth, kSouth}};
    League() { tmp.write_scores(1, {ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorth)}); }
};

// Courses, Edit a Course on the course `downs` below the first; the name (as
// typed over the old one), the rating and the nine pars (none: kept); Yes to save.
void Edit(Session& app, int downs, const char* name, const char* rating, const char* pars) {
    app.type('C', 'E');
    for (int i = 0; i < downs; ++i) app.type(key::Down);
    app.type(key::Enter, name, key::Enter, rating, key::Enter);
    if (*pars == '\0')
        for (int h = 0; h < 9; ++h) app.type(key::Enter);   // the pars as they are
    for (const char* p = pars; *p; ++p) app.type(*p, key::Enter);
    app.type('Y');
}

TEST(EditCourse, RatingAndParsChangeAlwaysAndTheNameKeepsItsCards) {
    League l;
    Session app(l.tmp);
    Edit(app, 0, "", "362", "544543445");
    EXPECT_FALSE(app.screen().shows(" Edit Course ")) << app.screen().dump();
    const course_rec north = ft::course("North Nine", 36.2f, {5, 4, 4, 5, 4, 3, 4, 4, 5});
    EXPECT_EQ(l.tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile({north, kSouth}));

    // A new name for a course the stored cards name is refused.
    app.type(key::Esc);
    Edit(app, 0, "Old Nine  ", "", "");
    EXPECT_EQ(app.shown_for("The histories would lose its cards: name kept"), 2000) << app.screen().dump();
    app.type(key::Esc, key::Esc);
    EXPECT_EQ(l.tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile({north, kSouth}));
}

TEST(EditCourse, ANameNoCardUsesMayChangeAndTheListKeepsItsOrder) {
    League l;
    Session app(l.tmp);
    Edit(app, 1, "Back Nine ", "", "");
    EXPECT_FALSE(app.screen().shows(" Edit Course ")) << app.screen().dump();
    EXPECT_EQ(l.tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile({ft::course("Back Nine", 36.0f), kNorth}));
    // A name another course has is a duplicate.
    app.type(key::Esc);
    Edit(app, 0, "North Nine", "", "");
    EXPECT_EQ(app.shown_for("This is a duplicate record"), 2000) << app.screen().dump();
}

TEST(DeleteCourse, TheBarStartsOnNoAndYesTakesTheCourseOut) {
    League l;
    Session app(l.tmp);
    app.type('C', 'D', key::Down, key::Enter);
    EXPECT_TRUE(app.screen().shows("Going to delete: South Nine")) << app.screen().dump();
    app.type(key::Enter);   // No
    EXPECT_EQ(l.tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile({kNorth, kSouth}));
    app.type('D', key::Down, key::Enter, 'Y');
    EXPECT_EQ(app.shown_for("South Nine - has been deleted"), 2000) << app.screen().dump();
    EXPECT_EQ(l.tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile({kNorth}));
    EXPECT_EQ(l.tmp.score_lines(1).size(), 1u) << "the cards keep the course";
}

TEST(CardsNameCourse, LooksInBothFilesOfEveryPlayer) {
    ft::TempLeague tmp({ft::member(1, "Al", "Ames"), ft::member(2, "Bo", "Baker")}, {kNorth, kSouth});
    tmp.write_archive(2, {ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, kSouth)});
    const std::vector<member_rec> members = tmp.members();
    EXPECT_TRUE(CardsNameCourse(tmp.datapath(), members, "South Nine"));
    EXPECT_FALSE(CardsNameCourse(tmp.datapath(), members, "North Nine"));
    EXPECT_FALSE(CardsNameCourse(tmp.datapath(), members, "South"));
}

}  // namespace
