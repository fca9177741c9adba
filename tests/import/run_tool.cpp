/*
 * Gives the import tests two ways to run an import and the means to set up and read the directory
 * it works in. RunTool passes a command line and a working directory to ft::RunProgram, while
 * RunImportHere calls importer::RunImport directly on in-memory streams; both answer with an
 * Outcome, so their results can be compared alike. FreshDir and WriteFile prepare the input, and
 * Snapshot reads a directory back as a map.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "import/run.h"

namespace import_test {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

fs::path FreshDir(const char* stem) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so the template must be a writable string, and
    // afterwards it holds the path of the directory made.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Outcome RunTool(const std::string& binary, const std::vector<std::string>& args, const fs::path& cwd) {
    ft::Invocation how;
    how.argv.push_back(binary);
    how.argv.insert(how.argv.end(), args.begin(), args.end());
    how.cwd = cwd;
    return ft::RunProgram(how);
}

Outcome RunImportHere(const std::vector<std::string>& args) {
    char* out_buf = nullptr;
    char* err_buf = nullptr;
    std::size_t out_size = 0, err_size = 0;
    std::FILE* out = ::open_memstream(&out_buf, &out_size);
    std::FILE* err = ::open_memstream(&err_buf, &err_size);
    std::vector<std::string_view> words(args.begin(), args.end());
    Outcome outcome;
    outcome.status = importer::RunImport(words, nullptr, out, err);
    // The buffers and sizes are only sure to be current once the streams are closed, so this comes
    // before the copies below. The buffers then belong to the caller and are freed.
    std::fclose(out);
    std::fclose(err);
    outcome.out.assign(out_buf, out_size);
    outcome.err.assign(err_buf, err_size);
    std::free(out_buf);
    std::free(err_buf);
    return outcome;
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = slurp(entry.path());
    return files;
}

}  // namespace import_test
