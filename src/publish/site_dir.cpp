#include "publish/site_dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "sys/dir_lock.h"
#include "sys/file_io.h"

namespace publish {

namespace fs = std::filesystem;

namespace {

std::string why(int err) { return std::strerror(err); }


// OUTDIR as its parent directory and its own name.
struct Place {
    std::string parent;
    std::string base;
};

// Trailing slashes go first, so out/site/ gives parent out and base site. A bare site has parent
// ".", and /site has parent "/". A lone "/" leaves an empty base and is refused, as are "." and
// "..", because the renames need a real last name.
std::optional<SiteProblem> place_of(const std::string& outdir, Place& place) {
    std::string path = outdir;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    place.parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    place.base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.base.empty() || place.base == "." || place.base == "..")
        return SiteProblem{outdir, "OUTDIR must end in the name of the directory to create or replace"};
    return std::nullopt;
}

std::string join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

std::optional<SiteProblem> check_parent(const Place& place) {
    struct stat st {};
    if (::stat(place.parent.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT) return SiteProblem{place.parent, "no such directory to put the site in"};
        if (err == ENOTDIR) return SiteProblem{place.parent, "is not a directory, so the site cannot go in it"};
        return SiteProblem{place.parent, "cannot be opened to put the site in: " + why(err)};
    }
    if (!S_ISDIR(st.st_mode)) return SiteProblem{place.parent, "is not a directory, so the site cannot go in it"};
    return std::nullopt;
}

// The states swap_in acts on: Missing needs a move, Directory an exchange. Whatever else stands at
// OUTDIR comes back from target_state as a problem.
enum class Target { Missing, Directory };

// What stands at OUTDIR now; a problem unless it is nothing, an empty
// directory or a site this command wrote.
std::optional<SiteProblem> target_state(const Place& place, const std::string& outdir, Target& state) {
    const std::string at = join(place.parent, place.base);
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            state = Target::Missing;
            return std::nullopt;
        }
        return SiteProblem{outdir, "cannot be looked at: " + why(errno)};
    }
    if (S_ISLNK(st.st_mode)) return SiteProblem{outdir, "is a symbolic link; name the directory itself"};
    if (!S_ISDIR(st.st_mode)) return SiteProblem{outdir, "exists and is not a directory"};
    state = Target::Directory;
    struct stat mark {};
    if (::lstat(join(at, kSiteMark).c_str(), &mark) == 0 && S_ISREG(mark.st_mode)) return std::nullopt;
    DIR* listing = ::opendir(at.c_str());
    if (!listing) return SiteProblem{outdir, "cannot be read: " + why(errno)};
    bool empty = true;
    while (const dirent* e = ::readdir(listing)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(listing);
    if (empty) return std::nullopt;
    return SiteProblem{outdir, std::string("is not empty and is not a site fairlog-publish wrote (it has no ") +
                                   kSiteMark + "); it is left alone: name a new or empty directory"};
}

// Removes `path` and, when it is a directory, everything in it; a symbolic
// link is removed itself, never followed.
bool remove_tree(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec) return st.type() == fs::file_type::not_found;
    if (st.type() != fs::file_type::directory) return file_io::remove_file(path) || errno == ENOENT;
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    bool ok = !ec;
    for (const std::string& name : names) ok = remove_tree(join(path, name)) && ok;
    return file_io::remove_dir(path) && ok;
}

// ".OUTDIR.new-" or ".OUTDIR.old-" and six letters or digits: the names this
// command gives its own directories beside OUTDIR.
std::string own_name(const std::string& base, const char* kind, const std::string& suffix) {
    return "." + base + "." + kind + "-" + suffix;
}

bool is_own_name(const std::string& base, const std::string& name) {
    for (const char* kind : {"new", "old"}) {
        const std::string stem = own_name(base, kind, "");
        if (name.size() != stem.size() + 6 || !name.starts_with(stem)) continue;
        bool letters = true;
        for (std::size_t i = stem.size(); i < name.size(); ++i)
            letters = letters && std::isalnum(static_cast<unsigned char>(name[i]));
        if (letters) return true;
    }
    return false;
}

std::string random_suffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 gen{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string s(6, ' ');
    for (char& c : s) c = kLetters[pick(gen)];
    return s;
}

// The directories killed runs into this OUTDIR left beside it, removed; one
// that another run holds is its work in progress and stays.
void clear_leftovers(const Place& place) {
    std::error_code ec;
    std::vector<std::string> found;
    for (fs::directory_iterator it(place.parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!is_own_name(place.base, name)) continue;
        std::error_code sec;
        if (it->symlink_status(sec).type() == fs::file_type::directory) found.push_back(name);
    }
    for (const std::string& name : found) {
        const std::string path = join(place.parent, name);
        bool busy = false;
        const int lock = dir_hold(path, busy);
        if (lock < 0) continue;   // in use, or no way to know it is not
        remove_tree(path);
        dir_hold_release(lock);
    }
}

// A file of the new site, its bytes gathered into large writes.
class FileSink : public PageSink {
public:
    // `buffer`: kept from file to file, so its memory is obtained once.
    FileSink(file_io::OutFile& out, std::string& buffer) : out_(out), buffer_(buffer) {
        buffer_.clear();
        buffer_.reserve(kPiece);
    }
    void put(std::string_view bytes) override {
        if (err_) return;
        buffer_.append(bytes);
        if (buffer_.size() >= kPiece) flush();
    }
    // The first errno met (0 when none), everything handed over written.
    int finish() {
        flush();
        return err_;
    }

private:
    static constexpr std::size_t kPiece = 256 * 1024;
    void flush() {
        if (!err_ && !buffer_.empty() && !out_.write(buffer_)) err_ = out_.error() ? out_.error() : EIO;
        buffer_.clear();
    }
    file_io::OutFile& out_;
    std::string& buffer_;
    int err_ = 0;
};

}  // namespace

// The lock on the new directory, for as long as this run may write in it.
struct NewSite::Held {
    int fd = -1;
    ~Held() { dir_hold_release(fd); }
};

NewSite::NewSite(std::string outdir, std::string parent, std::string base, std::string root, std::unique_ptr<Held> held)
    : outdir_(std::move(outdir)),
      parent_(std::move(parent)),
      base_(std::move(base)),
      root_(std::move(root)),
      held_(std::move(held)) {}

NewSite::~NewSite() {
    if (!installed_) remove_tree(root_);
}

std::unique_ptr<NewSite> NewSite::begin(const std::string& outdir, SiteProblem& problem) {
    Place place;
    if (auto p = place_of(outdir, place)) {
        problem = *p;
        return nullptr;
    }
    if (auto p = check_parent(place)) {
        problem = *p;
        return nullptr;
    }
    clear_leftovers(place);
    for (int attempt = 0;; ++attempt) {
        const std::string root = join(place.parent, own_name(place.base, "new", random_suffix()));
        int err = 0;
        if (file_io::make_dir(root, &err, true)) {
            auto held = std::make_unique<Held>();
            bool busy = false;
            held->fd = dir_hold(root, busy);
            return std::unique_ptr<NewSite>(new NewSite(outdir, place.parent, place.base, root, std::move(held)));
        }
        if (err != EEXIST || attempt == 100) {
            problem = SiteProblem{place.parent, "the site cannot be written there: " + why(err)};
            return nullptr;
        }
    }
}

std::optional<SiteProblem> NewSite::directory_for(const std::string& dir) {
    for (const std::string& made : dirs_)
        if (made == dir) return std::nullopt;
    const std::string path = join(root_, dir);
    int err = 0;
    if (!file_io::make_dir(path, &err, true)) return SiteProblem{path, "cannot be made: " + why(err)};
    dirs_.push_back(dir);
    return std::nullopt;
}

std::optional<SiteProblem> NewSite::add(const std::string& path, const std::function<void(PageSink&)>& make) {
    const std::size_t slash = path.find('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." || dir == "." ||
        dir == ".." || (slash != std::string::npos && dir.empty()))
        return SiteProblem{path, "is not a path the site may hold"};
    if (!dir.empty())
        if (auto problem = directory_for(dir)) return problem;
    const std::string shown = join(root_, path);
    file_io::OutFile out = file_io::OutFile::open(shown, file_io::OutFile::Mode::CreateNew);
    if (!out.ok()) return SiteProblem{shown, "cannot be created: " + why(out.error())};
    FileSink sink(out, buffer_);
    make(sink);
    int err = sink.finish();
    if (!out.close() && !err) err = out.error() ? out.error() : EIO;
    if (err) return SiteProblem{shown, "cannot be written: " + why(err)};
    return std::nullopt;
}

std::optional<SiteProblem> NewSite::add(const std::string& path, std::string_view bytes) {
    return add(path, [bytes](PageSink& out) { out.put(bytes); });
}

std::optional<SiteProblem> NewSite::install(std::string& warning) {
    warning.clear();
    if (auto problem = add(kSiteMark, "A site written by fairlog-publish; the next run replaces this directory whole.\n"))
        return problem;
    // One step makes every file and directory of the new site durable.
    int synced = 0;
    if (!file_io::sync_tree(root_, &synced)) return SiteProblem{root_, "cannot be written: " + why(synced)};

    // Looked at again just before the swap: OUTDIR may have changed while
    // the site was being written.
    const Place place{parent_, base_};
    Target state = Target::Missing;
    if (auto problem = target_state(place, outdir_, state)) return problem;
    const std::string target = join(parent_, base_);
    std::string old;   // where the old site is after the swap
    int err = 0;
    if (state == Target::Missing) {
        if (!file_io::rename_file(root_, target, &err)) return SiteProblem{outdir_, "cannot be put in place: " + why(err)};
    } else if (file_io::exchange_files(root_, target, &err)) {
        old = root_;   // the old site now has the new one's name
    } else {
        if (err != EINVAL && err != ENOSYS) return SiteProblem{outdir_, "cannot be replaced: " + why(err)};
        // No exchange on this file system: the old site steps aside into a
        // name of its own, the new one takes its place, and the old one comes
        // back if that fails.
        const std::string aside = join(parent_, own_name(base_, "old", random_suffix()));
        if (!file_io::rename_file(target, aside, &err)) return SiteProblem{outdir_, "cannot be replaced: " + why(err)};
        if (!file_io::rename_file(root_, target, &err)) {
            file_io::rename_file(aside, target);
            return SiteProblem{outdir_, "cannot be replaced: " + why(err)};
        }
        old = aside;
    }
    installed_ = true;
    file_io::sync_dir(parent_);   // the swap itself made durable
    if (!old.empty() && !remove_tree(old)) warning = old + ": the old site could not be removed in full";
    return std::nullopt;
}

std::optional<SiteProblem> CheckOutdir(const std::string& outdir, const std::string& keep) {
    Place place;
    if (auto problem = place_of(outdir, place)) return problem;
    if (auto problem = check_parent(place)) return problem;
    if (::access(place.parent.c_str(), W_OK | X_OK) != 0)
        return SiteProblem{place.parent, "the site cannot be written there: " + why(errno)};
    Target state = Target::Missing;
    if (auto problem = target_state(place, outdir, state)) return problem;
    if (state == Target::Directory) {
        // Replacing OUTDIR removes what it holds: never the league itself.
        std::error_code ec1, ec2;
        const std::string out = fs::canonical(outdir, ec1).string();
        const std::string data = fs::canonical(keep, ec2).string();
        if (!ec1 && !ec2 && (data == out || data.starts_with(out == "/" ? out : out + "/")))
            return SiteProblem{outdir, "holds the league's data directory; name another directory for the site"};
    }
    return std::nullopt;
}

std::optional<SiteProblem> InstallSite(const std::string& outdir, const std::vector<SiteFile>& files,
                                       std::string& warning) {
    SiteProblem problem;
    std::unique_ptr<NewSite> site = NewSite::begin(outdir, problem);
    if (!site) return problem;
    for (const SiteFile& file : files)
        if (auto p = site->add(file.path, file.bytes)) return p;
    return site->install(warning);
}

}  // namespace publish
