/*
 * Takes a PDF from a chosen path to a finished file in one commit. Both constructors leave either
 * an AtomicFile open on path_ or an errno in err_, so ok() tells whether commit() can work.
 * Failures go through fail(), and the destructor sends an uncommitted object there too.
 */
#include "kit/pdf_output.h"

#include <cerrno>

#include "sys/file_io.h"

namespace pdf {

namespace {

// Names tried for a new file before giving up ("... 9999.pdf").
constexpr int kMaxNumbered = 9999;

}  // namespace

PendingFile::PendingFile(const std::string& path) : path_(path) {
    file_ = std::make_unique<file_io::AtomicFile>(path_);
    if (!file_->ok()) fail(file_->error());
}

PendingFile::PendingFile(const std::string& dir, const std::function<std::string(int)>& name_for) {
    // An empty dir means the current directory; "out" and "out/" both give "out/".
    const std::string prefix = dir.empty() ? "./" : dir.back() == '/' ? dir : dir + "/";
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::string path = prefix + name_for(n);
        file_io::OutFile reserved = file_io::OutFile::open(path, file_io::OutFile::Mode::CreateNew);
        if (reserved.ok()) {
            path_ = path;
            reserved_ = true;
            if (!reserved.close()) {
                fail(reserved.error());
                return;
            }
            file_ = std::make_unique<file_io::AtomicFile>(path_);
            if (!file_->ok()) fail(file_->error());
            return;
        }
        // A name taken by anything at all (a file, a link, a directory) is
        // passed over; any other refusal is the directory's.
        if (reserved.error() != EEXIST) {
            fail(reserved.error());
            return;
        }
    }
    fail(EEXIST);
}

PendingFile::~PendingFile() {
    if (!done_) fail(err_ == 0 ? ECANCELED : err_);
}

bool PendingFile::ok() const { return err_ == 0 && file_ && !done_; }

// Runs again from the destructor after an earlier failure: the first errno stays, and the cleared
// reserved_ keeps a file made at path_ since then from being removed.
void PendingFile::fail(int err) {
    if (err_ == 0) err_ = err;
    if (file_) file_->abort();
    file_.reset();
    if (reserved_) file_io::remove_file(path_);
    reserved_ = false;
}

bool PendingFile::commit(std::string_view pdf) {
    if (!ok()) return false;
    if (!file_->write(pdf) || !file_->commit()) {
        fail(file_->error());
        return false;
    }
    // From here the destructor leaves the file alone, and a second commit() returns false.
    done_ = true;
    reserved_ = false;
    return true;
}

}  // namespace pdf
