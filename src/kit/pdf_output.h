// Putting a finished PDF on disk through the file door (sys/file_io.h), like
// every file the program writes: never through something planted in its way,
// a crash leaving the old file or the new one, and the tests' faults reaching
// it. A path ending in .pdf is replaced whole by an AtomicFile. A report's
// file in a pdf: directory first takes the first of its numbered names that
// nothing has (an empty file made with OutFile's CreateNew, so nothing there
// is ever replaced), and the PDF then replaces that empty file whole in the
// same way. A file that never gets its PDF is removed again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace file_io {
class AtomicFile;
}

namespace pdf {

class PendingFile {
public:
    // A PDF to replace the file `path` whole (a symbolic link there is
    // refused: ELOOP).
    explicit PendingFile(const std::string& path);
    // A new file in the directory `dir` (ending in '/' or not), under the
    // first of name_for(1), name_for(2), ... that nothing has.
    PendingFile(const std::string& dir, const std::function<std::string(int)>& name_for);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // True while every step so far has worked.
    bool ok() const;
    // errno of the first failure (0 when none).
    int error() const { return err_; }
    // The path the PDF gets: the .pdf path, or the new file's in the directory.
    const std::string& path() const { return path_; }
    // Writes the whole PDF and puts it in place, on disk. False leaves the old
    // file as it was and no new name taken.
    bool commit(std::string_view pdf);

private:
    void fail(int err);
    std::unique_ptr<file_io::AtomicFile> file_;
    std::string path_;
    bool reserved_ = false;   // path_ is an empty file made here, to be removed on failure
    bool done_ = false;
    int err_ = 0;
};

}  // namespace pdf
