// The baseline a user would compare a score card with: the same card kept in
// an SQLite database the ordinary durable way (WAL, synchronous=FULL), one
// transaction per card: the card inserted, the player's record updated and,
// with the archive step, the player's oldest active card marked archived. The
// database holds the league's players and the player's full active file, on
// the same disk as the program's files. And the baseline of deleting a
// player: his row and his twenty cards' rows deleted in one transaction.
#include <cstring>
#include <string>
#include <vector>

#include "bench_league.h"
#include "figures.h"

#if FAIRLOG_BENCH_SQLITE
#include <sqlite3.h>

namespace bench {

namespace {

class Db {
public:
    explicit Db(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) failed_ = true;
    }
    ~Db() {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool exec(const char* sql) {
        if (failed_ || sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) failed_ = true;
        return !failed_;
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (failed_ || sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            failed_ = true;
            return nullptr;
        }
        statements_.push_back(s);
        return s;
    }
    // Runs a prepared statement to its end and makes it ready again.
    bool step(sqlite3_stmt* s) {
        if (failed_) return false;
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) failed_ = true;
        return !failed_;
    }
    bool failed() const { return failed_; }
    const char* error() const { return db_ ? sqlite3_errmsg(db_) : "cannot open"; }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    bool failed_ = false;
};

// The player's row through `add` (INSERT INTO players VALUES(?,...)), with
// his twenty cards counted.
void add_player(Db& db, sqlite3_stmt* add, const member_rec& m) {
    sqlite3_bind_int(add, 1, m.clocknum);
    sqlite3_bind_text(add, 2, m.first_name, static_cast<int>(strnlen(m.first_name, 15)), SQLITE_STATIC);
    sqlite3_bind_text(add, 3, m.last_name, static_cast<int>(strnlen(m.last_name, 15)), SQLITE_STATIC);
    sqlite3_bind_int(add, 4, m.status);
    sqlite3_bind_double(add, 5, static_cast<double>(m.avg));
    sqlite3_bind_int(add, 6, m.points);
    sqlite3_bind_int(add, 7, 20);
    db.step(add);
}

// A score file line's worth of text, as the program writes a card.
constexpr const char* kCardLine =
    "5 4 3 6 5 4 4 3 5:Lakeside aaaa:35.5:4 4 3 5 4 4 4 3 5:14:02:33:06-15-1989";

void SqliteCard(benchmark::State& state, bool archive) {
    DataDir dir;
    Db db(dir / "league.db");
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    db.exec("CREATE TABLE players(clock INTEGER PRIMARY KEY, first TEXT, last TEXT, status INTEGER,"
            " avg REAL, points INTEGER, entries INTEGER)");
    db.exec("CREATE TABLE cards(id INTEGER PRIMARY KEY, clock INTEGER, line TEXT, archived INTEGER)");
    db.exec("CREATE INDEX active_cards ON cards(clock, archived, id)");
    const std::vector<member_rec> players = make_members(config().players);
    db.exec("BEGIN");
    sqlite3_stmt* add = db.prepare("INSERT INTO players VALUES(?,?,?,?,?,?,?)");
    for (const member_rec& m : players) {
        if (!add) break;
        add_player(db, add, m);
    }
    // The player's full active file: twenty cards.
    const int clock = players.back().clocknum;
    sqlite3_stmt* card = db.prepare("INSERT INTO cards(clock, line, archived) VALUES(?,?,0)");
    for (int i = 0; i < 20 && card; ++i) {
        sqlite3_bind_int(card, 1, clock);
        sqlite3_bind_text(card, 2, kCardLine, -1, SQLITE_STATIC);
        db.step(card);
    }
    db.exec("COMMIT");
    sqlite3_stmt* player = db.prepare("UPDATE players SET entries = entries + 1, avg = ?, points = ? WHERE clock = ?");
    sqlite3_stmt* oldest = db.prepare(
        "UPDATE cards SET archived = 1 WHERE id = (SELECT min(id) FROM cards WHERE clock = ? AND archived = 0)");
    sqlite3_stmt* begin = db.prepare("BEGIN");
    sqlite3_stmt* commit = db.prepare("COMMIT");
    if (db.failed()) {
        state.SkipWithError(db.error());
        return;
    }
    double avg = 1.25;
    for (auto _ : state) {
        db.step(begin);
        sqlite3_bind_int(card, 1, clock);
        sqlite3_bind_text(card, 2, kCardLine, -1, SQLITE_STATIC);
        db.step(card);
        sqlite3_bind_double(player, 1, avg += 0.01);
        sqlite3_bind_int(player, 2, 12);
        sqlite3_bind_int(player, 3, clock);
        db.step(player);
        if (archive) {
            sqlite3_bind_int(oldest, 1, clock);
            db.step(oldest);
        }
        db.step(commit);
    }
    if (db.failed()) state.SkipWithError(db.error());
}

// A player and his twenty cards deleted, one transaction; put back again
// (untimed) before the next, so each deletes the same.
void SqliteDelete(benchmark::State& state) {
    DataDir dir;
    Db db(dir / "league.db");
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    db.exec("CREATE TABLE players(clock INTEGER PRIMARY KEY, first TEXT, last TEXT, status INTEGER,"
            " avg REAL, points INTEGER, entries INTEGER)");
    db.exec("CREATE TABLE cards(id INTEGER PRIMARY KEY, clock INTEGER, line TEXT, archived INTEGER)");
    db.exec("CREATE INDEX player_cards ON cards(clock, archived, id)");
    const std::vector<member_rec> players = make_members(config().players);
    sqlite3_stmt* add = db.prepare("INSERT INTO players VALUES(?,?,?,?,?,?,?)");
    sqlite3_stmt* card = db.prepare("INSERT INTO cards(clock, line, archived) VALUES(?,?,?)");
    sqlite3_stmt* begin = db.prepare("BEGIN");
    sqlite3_stmt* commit = db.prepare("COMMIT");
    const auto put = [&](const member_rec& m, bool cards) {
        add_player(db, add, m);
        for (int i = 0; cards && i < 20; ++i) {
            sqlite3_bind_int(card, 1, m.clocknum);
            sqlite3_bind_text(card, 2, kCardLine, -1, SQLITE_STATIC);
            sqlite3_bind_int(card, 3, i < 8 ? 1 : 0);
            db.step(card);
        }
    };
    if (!add || !card || !begin || !commit) {
        state.SkipWithError(db.error());
        return;
    }
    db.step(begin);
    for (const member_rec& m : players) put(m, &m == &players.back());
    db.step(commit);
    const member_rec& last = players.back();
    sqlite3_stmt* cards_gone = db.prepare("DELETE FROM cards WHERE clock = ?");
    sqlite3_stmt* player_gone = db.prepare("DELETE FROM players WHERE clock = ?");
    if (db.failed()) {
        state.SkipWithError(db.error());
        return;
    }
    for (auto _ : state) {
        db.step(begin);
        sqlite3_bind_int(cards_gone, 1, last.clocknum);
        db.step(cards_gone);
        sqlite3_bind_int(player_gone, 1, last.clocknum);
        db.step(player_gone);
        db.step(commit);
        state.PauseTiming();
        db.step(begin);
        put(last, true);
        db.step(commit);
        state.ResumeTiming();
    }
    if (db.failed()) state.SkipWithError(db.error());
}

}  // namespace

void register_sqlite_benchmarks() {
    shared_settings(benchmark::RegisterBenchmark("sqlite/card_commit_with_archive",
                                                 [](benchmark::State& s) { SqliteCard(s, true); }));
    shared_settings(benchmark::RegisterBenchmark("sqlite/card_commit",
                                                 [](benchmark::State& s) { SqliteCard(s, false); }));
    shared_settings(benchmark::RegisterBenchmark("sqlite/delete_player", SqliteDelete));
}

}  // namespace bench

#else

namespace bench {
// Built without SQLite: the figures that need it say they were not measured.
void register_sqlite_benchmarks() {}
}  // namespace bench

#endif
