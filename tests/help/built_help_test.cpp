// The help file this build made from help/, the copy the program carries, the
// compiler as the build runs it, and writing the carried copy to a data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "data/help_file.h"
#include "ui/help_categories.h"
#include "ui/help_builtin.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened comes back as an empty string, not as an error, so a missing file
// shows up only in the comparison that follows.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the next line reads them or runs the compiler.
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

struct ScratchDir {
    fs::path path;
    ScratchDir() {
        // mkdtemp writes the name it picks over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/fairlog-help-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~ScratchDir() { fs::remove_all(path); }
};

// Runs the built compiler; its exit status, and what it said on stderr.
int run_compiler(const std::string& args, std::string& said, const fs::path& dir) {
    // The arguments reach the shell as they are, so callers put their own single quotes round
    // paths. The messages land in a file named stderr inside dir.
    std::string cmd = "'" FAIRLOG_HELPC "' " + args + " 2>'" + (dir / "stderr").string() + "'";
    int status = std::system(cmd.c_str());
    said = slurp(dir / "stderr");
    // system() gives a wait status, not an exit code, so it is unpacked before the tests compare
    // it with 0, 1 or 2; -1 marks a command that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BuiltHelp, HoldsEveryCategoryTheProgramUsesAndEveryReferenceLeadsSomewhere) {
    const std::string file = slurp(FAIRLOG_BUILT_HELP);
    ASSERT_TRUE(help::has_index_mark(file));
    std::set<int> numbers;
    for (const auto& e : help::read_index(file)) numbers.insert(e.number);
    for (int n : help::kAll) EXPECT_TRUE(numbers.count(n)) << "category " << n;
    EXPECT_TRUE(numbers.count(100));

    // References are looked up by name, as they stand in the text, so renaming a category fails
    // here under the name of the category that still refers to the old one.
    for (const auto& e : help::read_index(file)) {
        auto pages = help::read_pages(file, e.position);
        for (const auto& page : pages) {
            EXPECT_FALSE(page.rows.empty()) << e.name;
            for (const auto& row : page.rows)
                EXPECT_LE(row.size(), static_cast<std::size_t>(help::kPageWidth)) << e.name;
            for (const auto& ref : page.refs)
                EXPECT_TRUE(help::find_category(file, ref.name)) << e.name << " -> " << ref.name;
        }
    }
}

TEST(BuiltHelp, TheProgramCarriesTheSameBytes) {
    EXPECT_EQ(builtin_help_bytes(), slurp(FAIRLOG_BUILT_HELP));
}

TEST(BuiltHelp, WritesItsCopyWholeIntoADataDirectory) {
    ScratchDir dir;
    const fs::path target = dir.path / "FAIRLOG.HLP";
    // The target exists already, so the write has to replace old content and not just create a
    // file.
    spit(target, "old and shorter");
    ASSERT_TRUE(write_builtin_help(target.string()));
    EXPECT_EQ(slurp(target), builtin_help_bytes());
    // A single entry means the target alone is left; a temporary file forgotten beside it would
    // make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);

    EXPECT_FALSE(write_builtin_help((dir.path / "missing" / "FAIRLOG.HLP").string()));
    // Mode 0500 lets the owner list and enter the directory but create nothing in it, so the write
    // must report failure and leave no partial file.
    fs::create_directory(dir.path / "locked");
    ::chmod((dir.path / "locked").c_str(), 0500);
    if (::geteuid() != 0) {   // root writes anywhere
        EXPECT_FALSE(write_builtin_help((dir.path / "locked" / "FAIRLOG.HLP").string()));
        EXPECT_TRUE(fs::is_empty(dir.path / "locked"));
    }
    ::chmod((dir.path / "locked").c_str(), 0700);
}

TEST(HelpCompilerCommand, WritesBothOutputsFromGoodSources) {
    ScratchDir dir;
    // The two sources refer to each other, and {one} differs in case from the category One, so
    // both must be read before names are matched.
    spit(dir.path / "a.help", "@category 1 One\nSee {Two}.\n");
    spit(dir.path / "b.help", "@category 2 Two\nSee {one}.\n");
    std::string said;
    const std::string args = "-o '" + (dir.path / "OUT.HLP").string() + "' --embed '" +
                             (dir.path / "out.cpp").string() + "' '" +
                             (dir.path / "a.help").string() + "' '" +
                             (dir.path / "b.help").string() + "'";
    ASSERT_EQ(run_compiler(args, said, dir.path), 0) << said;
    const std::string hlp = slurp(dir.path / "OUT.HLP");
    EXPECT_TRUE(help::find_category(hlp, 2));
    // Ties the two outputs together: the size written into the C++ source must be that of the help
    // file from the same run.
    EXPECT_NE(slurp(dir.path / "out.cpp").find("help_file_size = " + std::to_string(hlp.size())),
              std::string::npos);
}

TEST(HelpCompilerCommand, RefusesABadSourceNamingTheLineAndWritesNothing) {
    ScratchDir dir;
    const fs::path src = dir.path / "bad.help";
    spit(src, "@category 1 One\nfine\nSee {Nowhere}.\n");
    // Stands for an earlier good output; the refused compile below must leave it as it is.
    spit(dir.path / "OUT.HLP", "the previous build's file");
    std::string said;
    EXPECT_EQ(run_compiler("-o '" + (dir.path / "OUT.HLP").string() + "' '" + src.string() + "'",
                           said, dir.path),
              1);
    EXPECT_EQ(said, src.string() + ":3: cross-reference to unknown category 'Nowhere'\n");
    EXPECT_EQ(slurp(dir.path / "OUT.HLP"), "the previous build's file");

    EXPECT_EQ(run_compiler("'" + src.string() + "'", said, dir.path), 2);   // no -o
    EXPECT_NE(said.find("usage:"), std::string::npos);
    EXPECT_EQ(run_compiler("-o x '" + (dir.path / "none.help").string() + "'", said, dir.path), 1);
    EXPECT_NE(said.find("none.help:0: cannot be read"), std::string::npos);
}

}  // namespace
