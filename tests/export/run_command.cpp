/*
 * Turns the tests' Invocation into the shared runner's, with the program's path ahead of the
 * arguments in argv.
 */
#include "run_command.h"

#include "support/run_program.h"

namespace export_test {

Outcome RunExportCommand(const Invocation& how) {
    ft::Invocation run;
    run.argv.push_back(FAIRLOG_EXPORT_BINARY);
    run.argv.insert(run.argv.end(), how.args.begin(), how.args.end());
    run.cwd = how.cwd;
    run.fairdefs = how.fairdefs;
    return ft::RunProgram(run);
}

}  // namespace export_test
