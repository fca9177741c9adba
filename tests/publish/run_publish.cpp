/*
 * Puts the built binary's path ahead of the caller's arguments, so it becomes argv[0], and returns
 * what ft::RunProgram reports.
 */
#include "run_publish.h"

namespace publish_test {

Outcome RunPublish(std::vector<std::string> args, const std::filesystem::path& cwd,
                   std::optional<std::string> fairdefs) {
    ft::Invocation how;
    how.argv.push_back(FAIRLOG_PUBLISH_BINARY);
    how.argv.insert(how.argv.end(), args.begin(), args.end());
    how.cwd = cwd;
    how.fairdefs = std::move(fairdefs);
    return ft::RunProgram(how);
}

}  // namespace publish_test
