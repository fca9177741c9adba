#include "import/apply.h"

#include <cstring>

#include "data/file_names.h"
#include "import/commit.h"
#include "sys/file_io.h"

namespace importer {

bool PlanImport(const changelog::Places& places, const std::string& description, const ImportChange& change,
                door::Plan& plan, std::string& error) {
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

bool CommitImport(const changelog::Places& places, const door::Plan& plan, const std::string& when,
                  std::string& error) {
    // Each write as the whole new file the import's commit puts in place.
    std::vector<NewFile> files;
    for (const door::Write& w : plan.writes) {
        const std::string path = places.path_of(w.name);
        NewFile f{w.name, w.bytes, {}};
        if (!w.whole) {
            int e = 0;
            std::optional<std::string> old;
            if (file_io::exists(path)) old = file_io::read_file(path, static_cast<std::size_t>(-1), &e);
            else old = std::string();
            if (!old || old->size() != w.offset) {
                error = path + (old ? ": changed while the import read it" : std::string(": cannot be read: ") + std::strerror(e)) +
                        "; nothing written";
                return false;
            }
            f.bytes = *old + w.bytes;
        }
        f.write = [bytes = f.bytes](const std::string& target, int* e2) { return file_io::replace_file(target, bytes, e2); };
        files.push_back(std::move(f));
    }
    return CommitFiles(places.dir, files, error, places, plan.description, when);
}

}  // namespace importer
