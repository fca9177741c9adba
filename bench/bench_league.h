// Leagues for the benchmarks: players and courses made up in the thousands,
// in list order, and fresh data directories on the disk the benchmarks are
// told to use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace bench {

// What every benchmark of a run works on.
struct Config {
    bool quick = false;          // small sizes, few iterations, no targets judged
    int players = 32767;         // the most the member counter can hold
    int courses = 32767;
    int repetitions = 5;         // each timing taken this many times, the median kept
    std::string root;            // data directories are made in here
    std::string self;            // this program, for the whole-program harnesses
};
Config& config();

// `n` distinct players sorted as the member list keeps them (last name, then
// first name, case-blind), with distinct clock numbers and a spread of points,
// averages, counts and league status.
std::vector<member_rec> make_members(int n);
// `n` distinct courses in list order, with ratings and pars.
std::vector<course_rec> make_courses(int n);

// A fresh directory under config().root, removed with everything in it when
// destroyed.
class DataDir {
public:
    DataDir();
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    // Ends in '/', as settings.datafilepath holds it.
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }
private:
    std::string path_;
};

// Writes a whole file (exits the run when it cannot: nothing can be measured).
// `synced`: on the disk before it returns.
void write_bytes(const std::string& path, std::string_view bytes, bool synced = false);
// The whole file ("" when missing).
std::string read_bytes(const std::string& path);
// Bytes of a file, 0 when missing.
long long file_size(const std::string& path);

// The set-up line for a league in `dir` with diagnostics off, the rest as the
// program's defaults.
std::string quiet_setup_line(const std::string& dir);

// Writes FRLMEMBR.DAT and FRLCORSE.DAT for these lists into `dir`, points
// settings.datafilepath at it, and makes them the program's lists.
void install_league(const DataDir& dir, const std::vector<member_rec>& members,
                    const std::vector<course_rec>& courses);

// The established player of the card benchmarks: `player` gets a full active
// file in `dir`, twenty cards a day apart on `course`, and counts them, so
// that each card entered next also moves his oldest line to the archive.
void give_full_active_file(const DataDir& dir, member_rec& player, const course_rec& course);

}  // namespace bench
