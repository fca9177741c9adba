// Reports sent to a PDF printer target: a new file per report in a pdf:
// directory (numbered when its name is taken), a .pdf file replaced whole, a
// command handed the PDF; nothing planted at a name is ever written through,
// and a target that cannot take the report says so and leaves no file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "kit/kit.h"
#include "kit/pdf_names.h"
#include "kit/printer.h"
#include "pdf_fixture.h"
#include "sys/file_io.h"
#include "data/reports/rankings.h"
#include "reports/report_fixtures.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;
using printer::Status;
using printer::Target;
using Kind = printer::Target::Kind;

Target PdfDir(const fs::path& p) { return {Kind::Directory, p.string(), true}; }
Target PdfFile(const fs::path& p) { return {Kind::File, p.string(), true}; }
Target PdfCommand(const std::string& c) { return {Kind::Command, c, true}; }

// A two-page ranking, as the program prints it.
std::string Ranking() {
    std::vector<member_rec> members;
    for (int i = 0; i < 60; ++i) {
        const std::string last = "Golfer" + std::to_string(i);
        members.push_back(ft::member(i + 1, "Sam", last.c_str(), 1, 0, static_cast<std::int16_t>(i)));
    }
    return reports::rank_list_text(fixtures::league_of(std::move(members)), reports::kPointsRanking, "Fairlog");
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

std::string Stamped(std::time_t t, const char* title, int n = 1) {
    std::tm when{};
    ::localtime_r(&t, &when);
    return pdf::ReportFileName(when, title, n);
}

bool IsPdf(const fs::path& p) { return ft::read_file(p).rfind("%PDF-", 0) == 0; }

// The words a PDF of `report` shows when printed at `t`: the report's own,
// each page footed by the date and its number.
pdftest::Pages WordsPrintedAt(const std::string& report, std::time_t t) {
    std::tm when{};
    ::localtime_r(&t, &when);
    return pdftest::words_of(pdftest::with_footers(pdftest::stream_pages(report), pdftest::printed_on(when)));
}

// The same for a job sent now, which may cross into the next minute.
void ExpectWordsOfReportSentNow(const fs::path& pdf, const std::string& report, std::time_t now) {
    const pdftest::Pages got = pdftest::layout_words(pdf);
    EXPECT_TRUE(got == WordsPrintedAt(report, now) || got == WordsPrintedAt(report, now + 60))
        << testing::PrintToString(got);
}

TEST(PdfPrinter, ADirectoryGetsANewFilePerReportNumberedPastTakenNames) {
    pdftest::ScopedEnv paper("FAIRPAPER", "letter");
    ft::TempDir dir, elsewhere;
    const auto victim = elsewhere / "victim";
    ft::write_file(victim, "keep");
    // The report's name for this minute and the next (the send may cross
    // one) is taken by a file, and its second number by a planted symlink.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t : {now, now + 60}) {
        ft::write_file(dir / Stamped(t, "Points Ranking"), "old");
        fs::create_symlink(victim, dir / Stamped(t, "Points Ranking", 2));
    }
    const std::set<std::string> planted = Names(dir.path());
    ASSERT_EQ(printer::CheckTarget(PdfDir(dir.path())), 0);
    EXPECT_EQ(Names(dir.path()), planted);   // the check makes nothing

    const std::string report = Ranking();
    ASSERT_EQ(printer::Send(PdfDir(dir.path()), report, "Points Ranking"), Status::Ok);
    std::set<std::string> added = Names(dir.path());
    for (const auto& n : planted) added.erase(n);
    ASSERT_EQ(added.size(), 1u);   // no hidden file left behind either
    const std::string name = *added.begin();
    EXPECT_TRUE(name == Stamped(now, "Points Ranking", 3) || name == Stamped(now + 60, "Points Ranking", 3)) << name;
    EXPECT_EQ(ft::read_file(victim), "keep");
    for (std::time_t t : {now, now + 60}) EXPECT_EQ(ft::read_file(dir / Stamped(t, "Points Ranking")), "old");
    EXPECT_EQ(pdftest::info(dir / name), (pdftest::Info{2, "612 x 792"}));
    ExpectWordsOfReportSentNow(dir / name, report, now);
    EXPECT_NE(pdftest::run("pdfinfo " + pdftest::quoted(dir / name)).find("Points Ranking"), std::string::npos);

    // A report sent in pieces, with no title, is a "Report".
    {
        printer::Job job(PdfDir(dir.path()));
        ASSERT_TRUE(job.ok());
        EXPECT_TRUE(job.write(report.substr(0, 1000)));
        EXPECT_TRUE(job.write(report.substr(1000)));
        EXPECT_EQ(job.finish(), Status::Ok);
    }
    int reports = 0;
    for (const auto& n : Names(dir.path())) {
        if (n.size() > 11 && n.substr(n.size() - 11) == " Report.pdf") {
            ++reports;
            EXPECT_EQ(pdftest::info(dir / n).pages, 2);
        }
    }
    EXPECT_EQ(reports, 1);
}

TEST(PdfPrinter, APdfFileIsReplacedWholeAndAPlantedSymlinkIsRefused) {
    pdftest::ScopedEnv paper("FAIRPAPER", "a4");
    ft::TempDir dir, elsewhere;
    const auto out = dir / "week.pdf";
    ft::write_file(out, std::string(100000, 'o'));   // longer than the report's PDF
    EXPECT_EQ(printer::CheckTarget(PdfFile(out)), 0);
    const std::string report = Ranking();
    ASSERT_EQ(printer::Send(PdfFile(out), report, "Points Ranking"), Status::Ok);
    EXPECT_TRUE(IsPdf(out));
    EXPECT_EQ(pdftest::info(out), (pdftest::Info{2, "595 x 842"}));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"week.pdf"});

    // Someone puts a symlink where the report goes: like every file the
    // program writes, it is refused and left as it is, and so is what it
    // points at.
    const auto victim = elsewhere / "victim";
    ft::write_file(victim, "keep");
    fs::remove(out);
    fs::create_symlink(victim, out);
    printer::Receipt receipt;
    EXPECT_EQ(printer::Send(PdfFile(out), "One page\r\n\f", "Roster", &receipt), Status::OpenFailed);
    EXPECT_EQ(receipt.problem, (printer::Problem{printer::Problem::What::Path, ELOOP}));
    EXPECT_TRUE(fs::is_symlink(out));
    EXPECT_EQ(ft::read_file(victim), "keep");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"week.pdf"});
}

TEST(PdfPrinter, ATargetThatCannotTakeAReportFailsAndLeavesNoFile) {
    ft::TempDir dir;
    ft::write_file(dir / "plain", "x");
    fs::create_directory(dir / "sub");
    const Target cannot[] = {
        PdfDir(dir / "missing"),
        PdfDir(dir / "plain"),            // a file, not a directory
        PdfFile(dir / "missing" / "r.pdf"),
        PdfFile(dir / "sub"),             // a directory where the file would go
        PdfCommand(""),
    };
    for (const Target& t : cannot) {
        EXPECT_EQ(printer::CheckTarget(t), 1) << t.where;
        EXPECT_EQ(printer::Send(t, Ranking()), Status::OpenFailed) << t.where;
    }
    // A directory that refuses new files even where the permission test
    // passes (root may write anywhere, but not make files in /proc).
    EXPECT_EQ(printer::Send(PdfDir("/proc"), Ranking()), Status::OpenFailed);
    if (::geteuid() != 0) {
        ::chmod((dir / "sub").c_str(), 0555);
        EXPECT_EQ(printer::CheckTarget(PdfDir(dir / "sub")), 1);
        EXPECT_EQ(printer::Send(PdfDir(dir / "sub"), Ranking()), Status::OpenFailed);
        EXPECT_EQ(printer::Send(PdfFile(dir / "sub" / "r.pdf"), Ranking()), Status::OpenFailed);
        ::chmod((dir / "sub").c_str(), 0755);
    }
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"plain", "sub"}));
    EXPECT_EQ(ft::read_file(dir / "plain"), "x");
}

TEST(PdfPrinter, ACommandIsHandedThePdfOnItsInput) {
    pdftest::ScopedEnv paper("FAIRPAPER", "letter");
    ft::TempDir dir;
    const auto out = dir / "got.pdf";
    const Target t = PdfCommand("cat > " + pdftest::quoted(out));
    EXPECT_EQ(printer::CheckTarget(t), 0);
    const std::string report = Ranking();
    const std::time_t now = std::time(nullptr);
    ASSERT_EQ(printer::Send(t, report, "Points Ranking"), Status::Ok);
    EXPECT_TRUE(IsPdf(out));
    EXPECT_EQ(pdftest::info(out), (pdftest::Info{2, "612 x 792"}));
    ExpectWordsOfReportSentNow(out, report, now);

    EXPECT_EQ(printer::Send(PdfCommand("cat >/dev/null; exit 3"), report), Status::CommandFailed);
    EXPECT_EQ(printer::CheckTarget(PdfCommand("fairlog-no-such-printer")), 1);
}

// What a PDF job was told about why it failed.
printer::Problem ProblemOf(const Target& t, const std::string& report, Status expected) {
    printer::Receipt receipt;
    EXPECT_EQ(printer::Send(t, report, "Points Ranking", &receipt), expected) << t.where;
    EXPECT_EQ(receipt.written_to, "") << t.where;
    return receipt.problem;
}

TEST(PdfPrinter, EachRefusalIsNamedWithItsReason) {
    using What = printer::Problem::What;
    ft::TempDir dir;
    ft::write_file(dir / "plain", "x");
    fs::create_directory(dir / "sub");
    struct Case {
        Target target;
        printer::Problem at_check;   // what CheckTarget says (None: ready)
        Status status;
        printer::Problem at_send;
    };
    const Case cases[] = {
        {PdfDir(dir / "missing"), {What::Path, ENOENT}, Status::OpenFailed, {What::Path, ENOENT}},
        {PdfDir(dir / "plain"), {What::Path, ENOTDIR}, Status::OpenFailed, {What::Path, ENOTDIR}},
        {PdfFile(dir / "missing" / "r.pdf"), {What::Path, ENOENT}, Status::OpenFailed, {What::Path, ENOENT}},
        {PdfFile(dir / "sub"), {What::Path, EISDIR}, Status::OpenFailed, {What::Path, EISDIR}},
        {PdfCommand("  "), {What::NoCommand}, Status::OpenFailed, {What::NoCommand}},
        {PdfCommand("fairlog-no-such-printer -d x"), {What::NoProgram}, Status::CommandFailed, {What::NoProgram}},
        {PdfCommand("cat >/dev/null; exit 3"), {}, Status::CommandFailed, {What::CommandStatus, 3}},
        {PdfCommand("cat >/dev/null; kill -9 $$"), {}, Status::CommandFailed, {What::CommandSignal, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.where);
        printer::Problem checked{What::Drawing, -1};
        EXPECT_EQ(printer::CheckTarget(c.target, &checked), c.at_check.what == What::None ? 0 : 1);
        EXPECT_EQ(checked, c.at_check);
        EXPECT_EQ(ProblemOf(c.target, Ranking(), c.status), c.at_send);
    }
    // A command that will not end within the stall limit (the PDF fits its
    // pipe: the wait is for its end).
    printer::Receipt receipt;
    EXPECT_EQ(printer::Send(PdfCommand("exec sleep 30"), Ranking(), "Points Ranking", &receipt,
                            std::chrono::milliseconds(100)),
              Status::CommandFailed);
    EXPECT_EQ(receipt.problem, printer::Problem{What::CommandStalled});
    // A printer's failure is its report's own message's to tell.
    EXPECT_EQ(ProblemOf({Kind::Command, "exit 3"}, "x\r\n", Status::CommandFailed), printer::Problem{});
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"plain", "sub"}));
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
}

// A PDF is written through the file door like every other file: the disk
// failing at any step (the name taken, the write, the sync, the rename) fails
// the report with the reason, and leaves no file and the old one as it was.
TEST(PdfPrinter, TheDiskFailingAtAnyStepLeavesNoFileAndTheOldOneWhole) {
    using file_io::Op;
    ft::TempDir dir;
    const auto week = dir / "week.pdf";
    ft::write_file(week, "old report");
    const std::string report = Ranking();
    struct Case {
        Op op;
        int err;
    };
    const Case cases[] = {{Op::Open, EACCES}, {Op::Write, ENOSPC}, {Op::Flush, EIO}, {Op::Rename, EIO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        for (const Target& t : {PdfDir(dir.path()), PdfFile(week)}) {
            SCOPED_TRACE(t.where);
            file_io::file_faults::fail_always(c.op, c.err);
            const printer::Problem problem = ProblemOf(t, report, c.op == Op::Open ? Status::OpenFailed
                                                                                  : Status::WriteFailed);
            file_io::file_faults::clear();
            EXPECT_EQ(problem, (printer::Problem{printer::Problem::What::Path, c.err}));
            EXPECT_EQ(Names(dir.path()), std::set<std::string>{"week.pdf"});
            EXPECT_EQ(ft::read_file(week), "old report");
        }
    }
    // And with the disk well, the same report goes through.
    ASSERT_EQ(printer::Send(PdfFile(week), report, "Points Ranking"), Status::Ok);
    EXPECT_EQ(pdftest::info(week).pages, 2);
}

// A terminal whose Ctrl-Break arrives at its first look, once.
class BreakingTerminal final : public kit::QuietTerminal {
public:
    bool break_pending() override { return !taken_; }
    void take() { taken_ = true; }

private:
    bool taken_ = false;
};

BreakingTerminal* g_terminal = nullptr;

TEST(PdfPrinter, CtrlBreakPartWayLeavesNoPdf) {
    ft::TempDir dir;
    BreakingTerminal terminal;
    g_terminal = &terminal;
    kit::set_terminal(&terminal);
    setbreak([] { g_terminal->take(); });
    {
        printer::Job job(PdfDir(dir.path()), "Points Ranking");
        EXPECT_FALSE(job.write(Ranking()));
    }
    setbreak(nullptr);
    kit::set_terminal(nullptr);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
