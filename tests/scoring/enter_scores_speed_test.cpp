// A card in the largest league the member file can count: storing it is the
// one line appended and one rewrite of the member file in a single piece,
// with no diagnostic pause per player and nothing else done per player.
#include <gtest/gtest.h>

#include <memory>

#include <cstdio>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "shell/handlers.h"
#include "ui/settings.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

constexpr int kPlayers = 32767;

TEST(EnterScoresSpeed, ACardInTheLargestLeagueWritesItsLineAndItsOneRecord) {
    std::vector<member_rec> players;
    players.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        char last[8];
        std::snprintf(last, sizeof last, "P%05d", i);
        players.push_back(ft::member(i + 1, "X", last, 1, 0.0f, 10));
    }
    ft::TempLeague tmp(players, {ft::course("North Nine")});
    ft::Session app(
        [] {
            InitColors();
            ft::OpenLeagueHere();
            ReadMemberFile();
            ReadCourseFile();
            settings.diag_flg = 1;   // on, as by default: the store must switch it off
            // What the card cost the member file, whatever the league's size:
            // its player's one record written in place; no rewrite, no rename.
            auto writes = std::make_shared<int>(0), others = std::make_shared<int>(0);
            faults::on_operation([writes, others](Op op, const std::string& path) {
                if (path.ends_with("/FRLMEMBR.DAT") && op == Op::Write) ++*writes;
                else if (path.find("FRLMEMBR.DAT") != std::string::npos && op != Op::Read) ++*others;
            });
            EnterScores();
            faults::on_operation({});
            const bool one_record = *writes == 1 && *others == 1;   // its open, then its one write
            kit::terminal().exit_program(one_record && settings.diag_flg == 1 ? 0 : 1);
        },
        tmp);
    app.screen();
    // The last player of the list, far down where the window has scrolled to.
    app.type(key::End, key::Enter, key::Enter);
    for (int h = 0; h < 9; ++h) app.type('4', key::Enter);
    app.type('Y');
    ASSERT_TRUE(app.screen().shows(" Is This Score for League Records "));
    const long long before = app.now_ms();
    app.type('Y');
    ASSERT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
    EXPECT_LT(app.now_ms() - before, 100) << "no pause while the file is written";
    app.type(key::Esc);
    EXPECT_EQ(app.exit_status(), 0);

    const std::vector<member_rec> after = tmp.members();
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kPlayers));
    EXPECT_EQ(after.back().num_of_entrys, 1);
    EXPECT_EQ(after.back().points, 12);
    EXPECT_EQ(tmp.score_lines(kPlayers).size(), 1u);
    EXPECT_EQ(after.front().num_of_entrys, 0);
}

}  // namespace
