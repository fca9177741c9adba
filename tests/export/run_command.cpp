#include "run_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace export_test {

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Outcome RunExportCommand(const Invocation& how) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairlog-export-run-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path capture = tmpl;
    const std::string out_path = (capture / "stdout").string();
    const std::string err_path = (capture / "stderr").string();

    std::vector<std::string> argv_text{FAIRLOG_EXPORT_BINARY};
    argv_text.insert(argv_text.end(), how.args.begin(), how.args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(120);
        if (::chdir(how.cwd.c_str()) != 0) ::_exit(121);
        if (how.fairdefs) {
            ::setenv("FAIRDEFS", how.fairdefs->c_str(), 1);
        } else {
            ::unsetenv("FAIRDEFS");
        }
        ::execv(argv[0], argv.data());
        ::_exit(122);
    }
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    Outcome outcome;
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    outcome.out = slurp(out_path);
    outcome.err = slurp(err_path);
    std::error_code ec;
    std::filesystem::remove_all(capture, ec);
    return outcome;
}

}  // namespace export_test
