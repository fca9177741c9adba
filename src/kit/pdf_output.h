// Putting a finished PDF on disk without ever writing through something
// planted in its way: the bytes go to a new hidden file in the target's
// directory (made with O_EXCL and O_NOFOLLOW, so a symlink or file already
// there is never opened), are synced, and only then does the file take its
// real name. A file that never gets its name is removed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pdf {

class PendingFile {
public:
    // Makes the hidden file in `dir`; ok() is false when the directory does
    // not take a new file (missing, not a directory, not writable).
    explicit PendingFile(const std::string& dir);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // All the bytes, however many writes it takes. False on a failed write.
    bool write(std::string_view bytes);
    // Syncs and renames the file to `name` in the directory: what was there
    // (a file, a symlink) is replaced as a whole, never written into.
    bool replace(const std::string& name);
    // Syncs and gives the file the first name_for(1), name_for(2), ... not
    // yet taken; nothing there is replaced. The name it got goes to `placed`.
    bool place_new(const std::function<std::string(int)>& name_for, std::string* placed = nullptr);

private:
    bool sync_and_close();
    void discard();

    int dir_fd_ = -1;
    int fd_ = -1;
    std::string temp_name_;
};

}  // namespace pdf
