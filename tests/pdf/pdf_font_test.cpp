// Without DejaVu Sans Mono every page would be rows of empty boxes: with
// fontconfig pointed at a font set that lacks it, no PDF is begun (no file,
// no command run) and the job says why. Fontconfig reads its configuration
// once a process, so each case runs in a process of its own, started afresh
// (gtest's "threadsafe" death tests re-run the test binary).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/pdf_render.h"
#include "kit/printer.h"
#include "pdf_fixture.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;
using printer::Problem;
using printer::Status;
using printer::Target;

// The checks, in the fresh process: an exit status naming the first that failed.
int RefusedEverywhere() {
    if (pdf::FontReady()) return 10;
    ft::TempDir dir;
    const Target in_dir{Target::Kind::Directory, dir.path().string(), true};
    const Target as_file{Target::Kind::File, (dir / "week.pdf").string(), true};
    const Target command{Target::Kind::Command, "cat > " + pdftest::quoted(dir / "got.pdf"), true};
    int step = 20;
    for (const Target& t : {in_dir, as_file, command}) {
        Problem checked;
        if (printer::CheckTarget(t, &checked) != 1 || checked != Problem{Problem::What::NoFont}) return step + 1;
        printer::Receipt receipt;
        if (printer::Send(t, "Points\r\n\f", "Points Ranking", &receipt) != Status::OpenFailed) return step + 2;
        if (receipt.problem != Problem{Problem::What::NoFont} || !receipt.written_to.empty()) return step + 3;
        if (!fs::is_empty(dir.path())) return step + 4;
        step += 10;
    }
    // The printer's own targets are no concern of the font's.
    const Target prn{Target::Kind::File, (dir / "FAIRLOG.PRN").string()};
    if (printer::Send(prn, "Points\r\n\f") != Status::Ok || ft::read_file(dir / "FAIRLOG.PRN") != "Points\r\n\f")
        return 60;
    return 0;
}

class PdfFont : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PdfFont, WithoutDejaVuSansMonoNoPdfIsBegunAndTheJobSaysWhy) {
    const fs::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(sans)) GTEST_SKIP() << sans << " is not installed (fonts-dejavu-core)";
    struct Case {
        const char* what;
        bool stand_in;   // the font set holds DejaVu Sans alone
    };
    // With DejaVu Sans alone, fontconfig answers with it: it has every
    // glyph, but a stand-in is no better than nothing (its columns would not
    // line up).
    const Case cases[] = {{"no fonts at all", false}, {"DejaVu Sans standing in", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempDir conf;
        fs::create_directory(conf / "fonts");
        if (c.stand_in) fs::copy_file(sans, conf / "fonts" / "DejaVuSans.ttf");
        ft::write_file(conf / "fonts.conf", "<fontconfig><dir>" + (conf / "fonts").string() + "</dir></fontconfig>\n");
        pdftest::ScopedEnv file("FONTCONFIG_FILE", (conf / "fonts.conf").c_str());
        pdftest::ScopedEnv cache("XDG_CACHE_HOME", conf.path().c_str());
        EXPECT_EXIT(std::exit(RefusedEverywhere()), ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(PdfFont, WithItTheFontIsReady) {
    EXPECT_TRUE(pdf::FontReady());
}

}  // namespace
