// The printing sequence the reports share: where the printer is tested, the
// paper prompt and the keys it takes, what stays on screen while the report
// prints, and the report reaching the printer as one job.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>

#include "kit/kit.h"
#include "text/print_text.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"
#include "support/session.h"

namespace {

constexpr const char* kPrompt = "Press <ENTER> to begin printing... <ESC> to abort";
constexpr const char* kTitle = " Position paper in printer ";
constexpr const char* kNotice = "Now printing the course ranking data";

bool OnScreen(const char* text) {
    const kit::ScreenBuffer& s = screen_now();
    for (const auto& row : s.cells) {
        std::string line;
        for (const kit::Cell& c : row) line += static_cast<char>(c.ch);
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// The report: what was on screen while it was made, so the test can see it.
void Report(PrintText& out) {
    out.lprintf("prompt %d, notice %d\n", OnScreen(kPrompt) ? 1 : 0, OnScreen(kNotice) ? 1 : 0);
    out.formfeed();
}

constexpr int kPrinted = 10, kNotPrinted = 11, kFailed = 12;

// The three shapes of the sequence the reports take.
enum class Plan { Roster, Ranking, Teams };

// Runs one report's sequence with the default colours (text in its own
// colour, to tell the title's colour from the text's); the outcome comes back
// as the exit status.
void RunPlan(Plan plan) {
    InitColors();
    attrs.windows.attr = 0x2F;
    int result = kNotPrinted;
    {
        const PrinterFault fault = plan == Plan::Roster    ? kPrinterFauld2s
                                   : plan == Plan::Ranking ? kPrinterFault3s
                                                           : kPrinterError2s;
        PrintSequence print(fault);
        // Rosters test the printer once Enter is pressed; the others first.
        const bool go = plan == Plan::Roster ? print.prompt() && print.ready()
                                             : print.ready() && print.prompt();
        if (go) {
            if (plan != Plan::Roster) print.close_prompt();
            if (plan == Plan::Ranking) print.notice(kNotice);
            if (plan == Plan::Teams) kit_present();
            PrintText report;
            Report(report);
            result = print.send(report.bytes()) ? kPrinted : kFailed;
        }
    }
    // Nothing of the sequence is left on screen.
    const bool clean = whandle() == 0;
    kit::terminal().exit_program(clean ? result : result + 10);
}

ft::SessionOptions Printer(const ft::TempDir& dir, const std::string& fairprn = {}) {
    ft::SessionOptions o;
    o.dir = dir.path();
    if (!fairprn.empty()) o.env = {{"FAIRPRN", fairprn}};
    return o;
}

constexpr Plan kRoster = Plan::Roster, kRanking = Plan::Ranking, kTeams = Plan::Teams;

TEST(PrintSequence, ThePaperPromptWaitsForEnterAndIgnoresOtherKeys) {
    ft::TempDir dir;
    ft::Session app([] { RunPlan(kRoster); }, Printer(dir));
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(16, 14, 49), kPrompt);
    const auto title = s.row(15).find(kTitle);
    ASSERT_NE(title, std::string::npos);
    EXPECT_LT(title, 15u);   // at the left of the border
    EXPECT_EQ(s.attr(15, static_cast<int>(title)), 0x1E);
    const ft::Screen before = s;
    app.type('x', ' ', 'Y', key::Down, key::F1);
    EXPECT_TRUE(app.running());
    EXPECT_EQ(app.screen().dump(), before.dump());
    EXPECT_FALSE(std::filesystem::exists(dir / "FAIRLOG.PRN"));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), kPrinted);
    // The roster keeps its prompt on screen while it prints.
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), "prompt 1, notice 0\r\n\f");
}

TEST(PrintSequence, EscAtThePromptPrintsNothing) {
    ft::TempDir dir;
    ft::Session app([] { RunPlan(kRanking); }, Printer(dir));
    app.type(key::Esc);
    EXPECT_EQ(app.exit_status(), kNotPrinted);
    EXPECT_FALSE(std::filesystem::exists(dir / "FAIRLOG.PRN"));
}

TEST(PrintSequence, RankingsTestFirstAndShowTheirNoticeWhilePrinting) {
    ft::TempDir dir;
    ft::Session app([] { RunPlan(kRanking); }, Printer(dir));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), kPrinted);
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), "prompt 0, notice 1\r\n\f");

    ft::TempDir bad;
    ft::Session faulty([] { RunPlan(kRanking); }, Printer(bad, (bad / "gone" / "lp").string()));
    EXPECT_EQ(faulty.exit_status(), kNotPrinted);
    EXPECT_EQ(faulty.shown_for("Printer fault detected... check printer"), 3000);
    EXPECT_EQ(faulty.shown_for(kPrompt), 0);
}

TEST(PrintSequence, RostersTestOnlyOnceEnterIsPressed) {
    ft::TempDir dir;
    ft::Session app([] { RunPlan(kRoster); }, Printer(dir, (dir / "gone" / "lp").string()));
    EXPECT_TRUE(app.screen().shows(kPrompt));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), kNotPrinted);
    EXPECT_EQ(app.shown_for("Printer fauld detected... check printer"), 2000);
    // The message stood over the prompt, which closed after it.
    for (const ft::Frame& f : app.frames()) {
        if (f.screen.shows("Printer fauld")) {
            EXPECT_EQ(f.screen.row(15).find(kTitle), std::string::npos);
        }
    }
}

TEST(PrintSequence, TheTeamSheetClosesThePromptWithoutANotice) {
    ft::TempDir dir;
    ft::Session app([] { RunPlan(kTeams); }, Printer(dir));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), kPrinted);
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), "prompt 0, notice 0\r\n\f");
}

TEST(PrintSequence, ACommandGetsTheReportAsOneJob) {
    ft::TempDir dir;
    ft::Session app([] { RunPlan(kRanking); }, Printer(dir, "|cat >> out; echo run >> runs"));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), kPrinted);
    EXPECT_EQ(ft::read_file(dir / "out"), "prompt 0, notice 1\r\n\f");
    EXPECT_EQ(ft::read_file(dir / "runs"), "run\n");
}

TEST(PrintSequence, APrinterThatFailsWhilePrintingIsReported) {
    ft::TempDir dir;
    ft::Session app([] { RunPlan(kRanking); }, Printer(dir, "|cat > /dev/null; exit 4"));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), kFailed);
    EXPECT_EQ(app.shown_for("Printer fault detected... check printer"), 3000);

    ft::Session full([] { RunPlan(kTeams); }, Printer(dir, "/dev/full"));
    full.type(key::Enter);
    EXPECT_EQ(full.exit_status(), kFailed);
    EXPECT_EQ(full.shown_for("Printer error detected... Check printer"), 2000);
}

TEST(PrintSequence, PrinterReadyShowsTheReportsOwnMessage) {
    ft::TempDir dir;
    ft::Session app(
        [] {
            InitColors();
            const bool ready = PrintSequence(kPrinterErrorTryAgain2s).ready();
            kit::terminal().exit_program(ready ? 1 : 2);
        },
        Printer(dir, "|fairlog-no-such-printer"));
    EXPECT_EQ(app.exit_status(), 2);
    EXPECT_EQ(app.shown_for("Printer error detected... check printer then try again"), 2000);
}

}  // namespace

namespace {

// Once a report has gone, a notice names where, as the user named it, for a
// second: a file grows by it, a device takes it, a command is handed it. A
// report that failed gets its fault message and no such notice.
TEST(PrintSequence, AReportSaysWhereItWent) {
    const struct {
        const char* fairprn;
        const char* notice;
    } cases[] = {
        {"", "Report added to league/FAIRLOG.PRN"},
        {"/dev/null", "Report sent to /dev/null"},
        {"|cat > out", "Report handed to cat > out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        ft::TempDir dir;
        std::filesystem::create_directory(dir / "league");
        ft::Session app(
            [] {
                settings.datafilepath = "league/";
                RunPlan(kRanking);
            },
            Printer(dir, c.fairprn));
        app.type(key::Enter);
        EXPECT_EQ(app.exit_status(), kPrinted);
        EXPECT_EQ(app.shown_for(c.notice), 1000);
    }
    ft::TempDir dir;
    ft::Session failing([] { RunPlan(kRanking); }, Printer(dir, "|cat > /dev/null; exit 4"));
    failing.type(key::Enter);
    EXPECT_EQ(failing.exit_status(), kFailed);
    EXPECT_EQ(failing.shown_for("Report handed to"), 0);
}

TEST(SentNotice, NamesTheTargetByItsKind) {
    using printer::Target;
    EXPECT_EQ(SentNotice({Target::Kind::File, "league/FAIRLOG.PRN"}), "Report added to league/FAIRLOG.PRN");
    EXPECT_EQ(SentNotice({Target::Kind::File, "/dev/null"}), "Report sent to /dev/null");
    EXPECT_EQ(SentNotice({Target::Kind::Command, "lp -d office"}), "Report handed to lp -d office");
    EXPECT_EQ(SentNotice({Target::Kind::Directory, "pdfs", true}, "pdfs/2026-05-04 19-32 Points Ranking.pdf"),
              "Report saved as pdfs/2026-05-04 19-32 Points Ranking.pdf");
    EXPECT_EQ(SentNotice({Target::Kind::File, "out/week.pdf", true}, "out/week.pdf"), "Report saved as out/week.pdf");
    EXPECT_EQ(SentNotice({Target::Kind::Command, "lp -d office", true}), "Report handed as PDF to lp -d office");
}

TEST(SentNotice, APdfsNameIsShownWholeOrShortenedInItsMiddle) {
    using printer::Target;
    const Target dir{Target::Kind::Directory, "x", true};
    // 78 characters in all: the widest message line takes it whole.
    const std::string fits = "/home/secretary/pdf/2027-05-04 21-20 Course Ranking.pdf";
    const std::string fits_path = std::string(62 - fits.size(), 'd') + fits;
    EXPECT_EQ(SentNotice(dir, fits_path), "Report saved as " + fits_path);
    // Longer: the start and the file's own name, the middle given way.
    const std::string name = "/2027-05-04 21-20 Score History - Anderson, Tom.pdf";
    EXPECT_EQ(SentNotice(dir, "/home/secretary/golf/leagues/tuesday/reports" + name),
              "Report saved as /home/se..." + name);
    // A name too long itself to leave room for a start: both halves go.
    const std::string huge = "/" + std::string(100, 'n') + ".pdf";
    EXPECT_EQ(SentNotice(dir, "/home" + huge), "Report saved as /home/" + std::string(23, 'n') + "..." +
                                                  std::string(26, 'n') + ".pdf");
    // UTF-8 in the name is shown in the screen's code page.
    EXPECT_EQ(SentNotice(dir, "pdfs/Score History - M\xC3\xBCller, J\xC3\xBCrgen.pdf"),
              "Report saved as pdfs/Score History - M\x81ller, J\x81rgen.pdf");
}

TEST(PdfProblemText, NamesThePathOrTheCommandAndTheReason) {
    using printer::Problem;
    using printer::Target;
    using What = Problem::What;
    const Target dir{Target::Kind::Directory, "league/pdfs", true};
    const Target file{Target::Kind::File, "out/week.pdf", true};
    const Target command{Target::Kind::Command, "lp -d office", true};
    const struct {
        Target target;
        Problem problem;
        const char* text;
    } cases[] = {
        {dir, {What::NoFont}, "PDF needs the font DejaVu Sans Mono (fonts-dejavu-core)"},
        {dir, {What::Path, ENOENT}, "Cannot save PDF reports in league/pdfs: No such file or directory"},
        {file, {What::Path, EACCES}, "Cannot save the PDF report as out/week.pdf: Permission denied"},
        {file, {What::Path, ELOOP}, "Cannot save the PDF report as out/week.pdf: Too many levels of symbolic links"},
        {{Target::Kind::Command, " ", true}, {What::NoCommand}, "No PDF command given after |pdf:"},
        {command, {What::NoProgram}, "PDF command lp -d office: program not found"},
        {command, {What::CommandStatus, 3}, "PDF command lp -d office failed (exit status 3)"},
        {command, {What::CommandSignal, 9}, "PDF command lp -d office was ended by signal 9 (Killed)"},
        {command, {What::CommandStalled}, "PDF command lp -d office took nothing for 30 s"},
        {dir, {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PdfProblemText(c.target, c.problem), c.text);
}

// A PDF target that cannot take the report says what stands in its way, for
// the report's own time, instead of the printer's fault message; and the
// notice of a PDF saved shows its whole name.
TEST(PrintSequence, APdfTargetsFaultIsNamedAndItsFileShownWhole) {
    const struct {
        const char* fairprn;   // "@" is the test's directory
        int status;
        const char* shown;
    } cases[] = {
        {"pdf:@/missing", kNotPrinted, "Cannot save PDF reports in @/missing: No such file or directory"},
        {"|pdf:fairlog-no-such-printer", kNotPrinted, "PDF command fairlog-no-such-printer: program not found"},
        {"|pdf:cat > /dev/null; exit 4", kFailed, "PDF command cat > /dev/null; exit 4 failed (exit status 4)"},
    };
    for (const auto& c : cases) {
        ft::TempDir dir;
        const auto at = [&dir](std::string text) {
            for (auto i = text.find('@'); i != std::string::npos; i = text.find('@')) text.replace(i, 1, dir.path().string());
            return text;
        };
        SCOPED_TRACE(at(c.shown));
        ft::Session app([] { RunPlan(kRanking); }, Printer(dir, at(c.fairprn)));
        if (c.status == kFailed) app.type(key::Enter);
        EXPECT_EQ(app.exit_status(), c.status);
        // Longer than a line, it is wrapped: each of its lines stood for the time.
        for (const std::string& line : MessageLines(at(c.shown))) EXPECT_EQ(app.shown_for(line), 3000) << line;
        EXPECT_EQ(app.shown_for("Printer fault"), 0);
    }

    // A directory deep enough that the notice is past the old window's width.
    ft::TempDir dir;
    const auto pdfs = dir / "the league's reports" / "season of 2027";
    std::filesystem::create_directories(pdfs);
    ft::Session app([] { RunPlan(kRanking); }, Printer(dir, "pdf:" + pdfs.string()));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), kPrinted);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(pdfs), std::filesystem::directory_iterator()), 1);
    const std::string name = std::filesystem::directory_iterator(pdfs)->path().filename().string();
    const std::string path = pdfs.string() + "/" + name;
    const std::string expected = path.size() <= 62 ? path : path.substr(0, 62 - 3 - name.size() - 1) + "..." + "/" + name;
    EXPECT_EQ(app.shown_for("Report saved as " + expected), 1000);
}

}  // namespace
