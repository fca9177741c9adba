// File faults aimed at one file, and kills at one file operation, for tests
// that show what the program does when the disk lets it down.
//
//   Session app([] {
//       ft::fail_on_files(file_io::Op::Open, ft::holding("FRLCORSE.DAT"), ENOSPC, ft::Hits::First);
//       fairlog_main();
//   }, tmp);
//
//   for (int stop = 1; stop <= total + 1; ++stop)
//       ASSERT_TRUE(ft::run_killed_before(stop, [] { SaveMembers(MemberFilePath(), kNew); }));
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sys/file_io.h"

namespace ft {

// Which files a fault hits, told by the file's name (the path after its last '/').
using FileMatch = std::function<bool(std::string_view name)>;
FileMatch named(std::string name);       // the name is exactly this
FileMatch holding(std::string part);     // the name holds this anywhere

enum class Hits { First, Every };

// From now on in this process, operations of kind `op` on a matching file fail
// with `err` before they touch the disk: only the first such one, or every one.
// Replaces any observer set with file_faults::on_operation.
void fail_on_files(file_io::Op op, FileMatch matches, int err, Hits hits);

// Runs `work` in a forked child that ends at once (as if killed) just before
// its `stop`-th file operation, or when `work` is done, and waits for the
// child. The child counts from a fresh file_faults::clear(). False only when
// no child could be started.
bool run_killed_before(int stop, const std::function<void()>& work);
// The same, but the child ends as a machine that lost its power would leave
// the disk (file_faults::power_cut): what it wrote and did not sync is gone.
bool run_power_cut_before(int stop, const std::function<void()>& work);

}  // namespace ft
