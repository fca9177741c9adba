/*
 * Turns an import's new file contents into one door::Plan and commits it, wording any failure for
 * the user. PlanImport must succeed first: its plan is what CommitImport hands to the open league.
 */
#include "import/apply.h"

#include <cstring>

#include "data/file_names.h"
#include "sys/file_io.h"

namespace importer {

bool PlanImport(const changelog::Places& places, const std::string& description, const ImportChange& change,
                door::Plan& plan, std::string& error) {
    // Starts afresh, so steps already in the caller's plan are dropped. After a false return the
    // plan may hold only the first steps and must not be committed.
    plan = door::Plan(description);
    const auto unreadable = [&](const std::string& name) {
        error = places.path_of(name) + ": cannot be read; nothing written";
        return false;
    };
    for (const FileChange& f : change.score_files) {
        const bool ok = f.append ? door::append(plan, places, f.name, f.bytes)
                                 : door::replace_whole(plan, places, f.name, f.bytes);
        if (!ok) return unreadable(f.name);
    }
    if (change.course_file && !door::replace_whole(plan, places, kCourseFileName, *change.course_file))
        return unreadable(kCourseFileName);
    if (change.member_file && !door::replace_whole(plan, places, kMemberFileName, *change.member_file))
        return unreadable(kMemberFileName);
    return true;
}

bool CommitImport(door::League& league, door::Plan& plan, const std::string& when, std::string& error) {
    const door::Result r = league.commit(plan, when);
    if (r.made()) return true;
    // A zero err has no system text, so a general reason stands in; an empty file name puts the
    // failure at the log's folder.
    const std::string why = r.err ? std::strerror(r.err) : "cannot be written";
    const std::string what = r.file.empty() ? league.places().log_dir() : league.places().path_of(r.file);
    error = what + ": " + why +
            (r.outcome == door::Outcome::Broken ? "; finished at the next opening" : "; nothing written");
    return false;
}

}  // namespace importer
