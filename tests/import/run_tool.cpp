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
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Outcome RunTool(const std::string& binary, const std::vector<std::string>& args, const fs::path& cwd) {
    const fs::path capture = FreshDir("fairlog-import-run");
    const std::string out_path = (capture / "stdout").string();
    const std::string err_path = (capture / "stderr").string();
    std::vector<std::string> argv_text{binary};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(120);
        if (::chdir(cwd.c_str()) != 0) ::_exit(121);
        ::unsetenv("FAIRDEFS");
        ::execv(argv[0], argv.data());
        ::_exit(122);
    }
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    Outcome outcome;
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    outcome.out = slurp(out_path);
    outcome.err = slurp(err_path);
    std::error_code ec;
    fs::remove_all(capture, ec);
    return outcome;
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
