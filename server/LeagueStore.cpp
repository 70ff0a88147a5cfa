/*
 * Keeps players, races and runs in an SQL database and decides whether a reported result can be
 * true. ServeRace notes on the player's row the level, league and distances it handed out;
 * AddResult judges the report against that note, moves the trophies and stores a run that others
 * then race. Each write goes through one WriteTransaction, and both methods read the row with
 * LockRows first, so that two requests do not act on the same old values. EnsureSchema creates the
 * tables and has to come first.
 */
#include "server/LeagueStore.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Text.h"
#include "server/LeagueRules.h"

namespace server {
namespace {

// The columns of a stored run: (column, field, kind). The one list the table, the insert and the
// reads are made from.
#define ASHROAD_RUN_COLUMNS(X)                                                                            \
    X(level_id, levelId, Int) X(league, league, Int) X(player_id, playerId, Text) X(stored_ms, storedMs, Int) \
    X(name, name, Text) X(distance, distance, Real) X(trophies, trophies, Int) X(ascension, ascension, Int)  \
    X(is_male, isMale, Text) X(hair_style, hairStyle, Text) X(hair_color, hairColor, Text)                   \
    X(skin_color, skinColor, Text) X(eye, eye, Text) X(eye_brow, eyeBrow, Text) X(nose, nose, Text)          \
    X(mouth, mouth, Text) X(chest, chest, Text) X(helmet, helmet, Text) X(legs, legs, Text)                 \
    X(boots, boots, Text) X(gloves, gloves, Text) X(weapon, weapon, Text) X(shield, shield, Text)            \
    X(cape, cape, Text) X(player_level, playerLevel, Int) X(trophies_result, trophiesResult, Int)            \
    X(claimed_trophies, claimedTrophies, Int) X(claimed_league, claimedLeague, Int)                        \
    X(device_id, deviceId, Text) X(gold, gold, Int) X(premium, premium, Int) X(total_tries, totalTries, Int) \
    X(purchases, purchases, Real) X(item_level_total, itemLevelTotal, Int)                                  \
    X(item_level_equipped, itemLevelEquipped, Int)

const char* SqlType(const char* kind) {
    const std::string k = kind;
    if (k == "Int") return "BIGINT NOT NULL";
    if (k == "Real") return "DOUBLE PRECISION NOT NULL";
    return "TEXT NOT NULL";
}

// The SELECT and the INSERT both use this list, and RunFromRow and RunValues go by position, so
// its order must stay the same for all.
std::string RunColumnList() {
    std::string out;
#define ASHROAD_NAME(column, field, kind) out += std::string(out.empty() ? "" : ", ") + #column;
    ASHROAD_RUN_COLUMNS(ASHROAD_NAME)
#undef ASHROAD_NAME
    return out;
}

// The text ends in a comma, so a further column has to follow, as flagged does. A column added to
// the list reaches only newly created tables: IF NOT EXISTS leaves an existing one as it is.
std::string RunColumnDefinitions() {
    std::string out;
#define ASHROAD_DEF(column, field, kind) out += std::string(#column) + " " + SqlType(#kind) + ", ";
    ASHROAD_RUN_COLUMNS(ASHROAD_DEF)
#undef ASHROAD_DEF
    return out;
}

std::vector<SqlValue> RunValues(const RunRecord& run) {
    std::vector<SqlValue> values;
#define ASHROAD_VALUE(column, field, kind) values.emplace_back(run.field);
    ASHROAD_RUN_COLUMNS(ASHROAD_VALUE)
#undef ASHROAD_VALUE
    return values;
}

// The field's type picks the overload; a field of another type, such as int, needs a Read of its
// own to compile.
void Read(const SqlValue& v, int64_t& out) { out = AsInt(v); }
void Read(const SqlValue& v, double& out) { out = AsDouble(v); }
void Read(const SqlValue& v, std::string& out) { out = AsText(v); }

RunRecord RunFromRow(const SqlRow& row) {
    RunRecord run;
    std::size_t i = 0;
#define ASHROAD_READ(column, field, kind) Read(row.at(i++), run.field);
    ASHROAD_RUN_COLUMNS(ASHROAD_READ)
#undef ASHROAD_READ
    return run;
}

// A player has one run per level and league: a second one keeps the three key columns and
// overwrites the rest, as in name = excluded.name. The flag is a literal 0, so RunValues holds no
// value for it.
std::string InsertRunSql() {
    std::string columns = RunColumnList();
    std::string marks;
    std::string updates;
#define ASHROAD_MARK(column, field, kind)                  \
    marks += marks.empty() ? "?" : ", ?";                  \
    if (std::string(#column) != "level_id" && std::string(#column) != "league" && \
        std::string(#column) != "player_id")              \
        updates += std::string(updates.empty() ? "" : ", ") + #column + " = excluded." #column;
    ASHROAD_RUN_COLUMNS(ASHROAD_MARK)
#undef ASHROAD_MARK
    return "INSERT INTO runs (" + columns + ", flagged) VALUES (" + marks +
           ", 0) ON CONFLICT (level_id, league, player_id) DO UPDATE SET " + updates + ", flagged = 0";
}

// Leaves out the player's own run and flagged ones. The player id settles equal times, as in the
// trimming in AddResult.
const std::string& SelectRunsSql() {
    static const std::string sql = "SELECT " + RunColumnList() +
                                   " FROM runs WHERE level_id = ? AND league = ? AND flagged = 0 AND player_id <> ?"
                                   " ORDER BY stored_ms DESC, player_id DESC LIMIT ?";
    return sql;
}

std::vector<std::string> SchemaStatements(DatabaseKind kind) {
    // SQLite keeps a table without its own row numbers in the order of its primary key: a run is
    // then one B-tree entry less to write.
    const std::string clustered = kind == DatabaseKind::Sqlite ? " WITHOUT ROWID" : "";
    return {
        "CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS players (player_id TEXT PRIMARY KEY, name TEXT NOT NULL,"
        " name_key TEXT NOT NULL UNIQUE, device_id TEXT NOT NULL, address TEXT NOT NULL,"
        " created_ms BIGINT NOT NULL, trophies BIGINT NOT NULL, season_week BIGINT NOT NULL,"
        " last_race_ms BIGINT NOT NULL, refusal_day BIGINT NOT NULL, refusals BIGINT NOT NULL,"
        " flagged BIGINT NOT NULL,"
        // The race served last (level 0: none): its league, when, and where its runs ended.
        " race_level BIGINT NOT NULL, race_league BIGINT NOT NULL, race_served_ms BIGINT NOT NULL,"
        " race_distances TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS runs (" + RunColumnDefinitions() +
            "flagged BIGINT NOT NULL, PRIMARY KEY (level_id, league, player_id))" + clustered,
        "CREATE INDEX IF NOT EXISTS runs_newest ON runs (level_id, league, stored_ms, player_id)",
        "CREATE TABLE IF NOT EXISTS address_days (address TEXT NOT NULL, day BIGINT NOT NULL,"
        " new_ids BIGINT NOT NULL, PRIMARY KEY (address, day))",
        "CREATE TABLE IF NOT EXISTS transactions (transaction_id TEXT PRIMARY KEY, player_id TEXT NOT NULL,"
        " first_seen_ms BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS purchases (report_id TEXT PRIMARY KEY, received_ms BIGINT NOT NULL,"
        " player_id TEXT NOT NULL, pvp_name TEXT NOT NULL, device_id TEXT NOT NULL,"
        " purchase_amount DOUBLE PRECISION NOT NULL, client_validated BIGINT NOT NULL,"
        " localized_price DOUBLE PRECISION NOT NULL, currency_code TEXT NOT NULL, package_name TEXT NOT NULL,"
        " platform TEXT NOT NULL, product_id TEXT NOT NULL, transaction_id TEXT NOT NULL, verdict TEXT NOT NULL,"
        " address TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS feedback (feedback_id TEXT PRIMARY KEY, received_ms BIGINT NOT NULL,"
        " pvp_name TEXT NOT NULL, feedback TEXT NOT NULL, address TEXT NOT NULL)",
    };
}

// Sixteen random bytes become 32 hex digits, high half first: 0xAF gives af. A failed generator
// throws, so no id is made from bytes that were not filled.
std::string RandomId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) throw SqlError("No random bytes for a record id");
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

// Seventeen digits bring each double back exactly, so a tie is still a tie when
// CheckRunAgainstRace compares with a strict >. The longest such text has 24 characters and fits
// the buffer. Distances 12.5 and 40 give 12.5,40.
std::string JoinDistances(const std::vector<RunRecord>& runs) {
    std::string out;
    for (const auto& run : runs) {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%.17g", run.distance);
        out += (out.empty() ? "" : ",") + std::string(buffer);
    }
    return out;
}

std::vector<double> SplitDistances(const std::string& text) {
    std::vector<double> out;
    for (const auto& part : engine::Split(text, ",")) {
        // A race without opponents is stored as empty text; skipping empty parts turns it into an
        // empty list rather than one distance of 0.
        if (!part.empty()) out.push_back(std::strtod(part.c_str(), nullptr));
    }
    return out;
}

bool IsUniqueViolation(const SqlError& e) { return e.Code() == "23505" || e.Code() == "SQLITE_CONSTRAINT"; }

std::string NameKey(const std::string& name) { return engine::ToUpperInvariant(name); }

}  // namespace

// An older week means the season has turned: 130 trophies are league 4, which starts again at 70.
// Missed weeks count as one turn. The caller has to store the new week with the result, or the
// next call would turn 70 into 30.
int64_t TrophiesAfterTurn(int64_t trophies, int64_t seasonWeek, int64_t nowWeek) {
    if (seasonWeek >= nowWeek) return trophies;
    return league::SeasonStartTrophies(league::LeagueOf(trophies));
}

// Returns the reason for refusing, or nothing when the report is possible. With the chest at 100
// and served runs at 40, 60 and 80, a run to 50 has two ahead, so third place and 6 trophies are
// the most it can claim; 10 is refused.
std::optional<std::string> CheckRunAgainstRace(const RunRecord& report, const LevelBounds& bounds,
                                               const std::vector<double>& servedDistances) {
    // NaN has to be caught by isfinite, since both range comparisons are false for it and would
    // let it pass.
    if (!std::isfinite(report.distance) || report.distance < bounds.startX ||
        report.distance > bounds.endChestX + 20.0)
        return "distance off the level";
    // Clamping before the cast keeps a huge value from wrapping into a valid one: 4294967311 would
    // turn into 15, but becomes 1000 here and so differs from the report.
    const int change = static_cast<int>(std::clamp<int64_t>(report.trophiesResult, -1000, 1000));
    if (change != report.trophiesResult || !league::IsPlaceValue(change)) return "no place gives that trophy change";
    // The end chest is first place; short of it, every served run that ended further is ahead.
    int best = league::TrophiesForPlace(1);
    if (report.distance < bounds.endChestX) {
        const auto ahead = std::count_if(servedDistances.begin(), servedDistances.end(),
                                         [&](double d) { return d > report.distance; });
        best = league::TrophiesForPlace(1 + static_cast<int>(ahead));
    }
    if (change > best) return "a better place than the served runs allow";
    return std::nullopt;
}

LeagueStore::LeagueStore(Database& database, LeagueOptions options) : database_(database), options_(options) {}

void LeagueStore::EnsureSchema() {
    WriteTransaction(database_, [&](SqlSession& s) {
        // Several servers may start at once on one PostgreSQL database: one creates the tables.
        if (database_.Kind() == DatabaseKind::Postgres) s.Run("SELECT pg_advisory_xact_lock(7304118)");
        // On PostgreSQL the lock lasts until the transaction ends, so a second server waits until
        // the tables are committed.
        for (const auto& statement : SchemaStatements(database_.Kind())) s.Run(statement);
        auto rows = s.Run("SELECT version FROM schema_version").rows;
        if (rows.empty()) {
            s.Run("INSERT INTO schema_version (version) VALUES (?)", {kSchemaVersion});
        } else if (AsInt(rows.front().front()) > kSchemaVersion) {
            throw SqlError("The league database has schema version " + AsText(rows.front().front()) +
                           ", newer than this server's " + std::to_string(kSchemaVersion));
        }
    });
}

// Handles an id known under this name (nothing to do), a known id with another name (a rename) and
// a new id, which alone counts against the address's daily cap. Repeating a call that succeeded
// answers Registered again.
Registration LeagueStore::Register(const std::string& playerId, const std::string& name, const std::string& deviceId,
                                   const std::string& address, int64_t nowMs) {
    const std::string key = NameKey(name);
    const int64_t day = league::DayIndex(nowMs);
    try {
        return WriteTransaction(database_, [&](SqlSession& s) {
            auto existing =
                s.Run(std::string("SELECT name FROM players WHERE player_id = ?") + database_.LockRows(), {playerId})
                    .rows;
            if (!existing.empty()) {
                if (AsText(existing.front().front()) == name) return Registration::Registered;
                // His own row is excluded, so he may change just the case of his name, although
                // its key stays the same.
                if (!s.Run("SELECT 1 FROM players WHERE name_key = ? AND player_id <> ?", {key, playerId}).rows.empty())
                    return Registration::NameTaken;
                s.Run("UPDATE players SET name = ?, name_key = ? WHERE player_id = ?", {name, key, playerId});
                return Registration::Registered;
            }
            if (options_.rateLimits) {
                // Read before the insert and raised only after it, so a refused or repeated
                // registration uses up nothing. With a cap of 5, the sixth new id of a UTC day is
                // turned down.
                auto count = s.Run("SELECT new_ids FROM address_days WHERE address = ? AND day = ?", {address, day}).rows;
                if (!count.empty() && AsInt(count.front().front()) >= options_.newIdsPerAddressPerDay)
                    return Registration::AddressCapReached;
            }
            // A clash on the id or the name key changes no row and raises no error; on PostgreSQL
            // an error would abort the transaction and the SELECT below would fail.
            const auto inserted = s.Run(
                "INSERT INTO players (player_id, name, name_key, device_id, address, created_ms, trophies,"
                " season_week, last_race_ms, refusal_day, refusals, flagged, race_level, race_league,"
                " race_served_ms, race_distances)"
                " VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, '') ON CONFLICT DO NOTHING",
                {playerId, name, key, deviceId, address, nowMs, league::WeekIndex(nowMs)});
            if (inserted.changes == 0) {
                // The name is another player's, or this id was registered a moment ago.
                auto again = s.Run("SELECT name FROM players WHERE player_id = ?", {playerId}).rows;
                return !again.empty() && AsText(again.front().front()) == name ? Registration::Registered
                                                                               : Registration::NameTaken;
            }
            s.Run("DELETE FROM address_days WHERE day < ?", {day - 1});
            s.Run("INSERT INTO address_days (address, day, new_ids) VALUES (?, ?, 1)"
                  " ON CONFLICT (address, day) DO UPDATE SET new_ids = address_days.new_ids + 1",
                  {address, day});
            return Registration::Registered;
        });
    } catch (const SqlError& e) {
        // A rename that met a name registered at the same moment.
        if (IsUniqueViolation(e)) return Registration::NameTaken;
        throw;
    }
}

// Takes no lock and gives the trophies as stored: a season turn that is due shows only in the
// week, so today's count needs TrophiesAfterTurn.
std::optional<PlayerRecord> LeagueStore::FindPlayer(const std::string& playerId) {
    auto session = database_.Acquire();
    auto rows = (*session)
                    .Run("SELECT player_id, name, device_id, trophies, season_week, refusals, flagged FROM players"
                         " WHERE player_id = ?",
                         {playerId})
                    .rows;
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    return PlayerRecord{AsText(r[0]), AsText(r[1]), AsText(r[2]), AsInt(r[3]), AsInt(r[4]), AsInt(r[5]),
                        AsInt(r[6]) != 0};
}

// First guesses the league and reads its opponents in a plain session, then locks the player's
// row, checks again and records the race. A new race replaces the one before, so only the last one
// served can be answered.
RaceServed LeagueStore::ServeRace(const std::string& playerId, int64_t levelId, int64_t nowMs) {
    const int64_t week = league::WeekIndex(nowMs);
    auto runsOf = [&](SqlSession& s, int league) {
        std::vector<RunRecord> runs;
        for (const auto& row : s.Run(SelectRunsSql(), {levelId, int64_t{league}, playerId, options_.opponentsPerRace}).rows)
            runs.push_back(RunFromRow(row));
        return runs;
    };
    // The runs are read before the write, so the writer's turn holds only the player's row.
    int readLeague = -1;
    std::vector<RunRecord> runs;
    {
        auto session = database_.Acquire();
        auto rows = session->Run("SELECT trophies, season_week FROM players WHERE player_id = ?", {playerId}).rows;
        if (rows.empty()) return {RaceServed::Status::UnknownPlayer, 0, {}};
        readLeague = league::LeagueOf(TrophiesAfterTurn(AsInt(rows.front()[0]), AsInt(rows.front()[1]), week));
        runs = runsOf(*session, readLeague);
    }
    return WriteTransaction(database_, [&](SqlSession& s) {
        RaceServed served;
        auto rows = s.Run(std::string("SELECT trophies, season_week, last_race_ms FROM players WHERE player_id = ?") +
                              database_.LockRows(),
                          {playerId})
                        .rows;
        if (rows.empty()) {
            served.status = RaceServed::Status::UnknownPlayer;
            return served;
        }
        const int64_t lastRace = AsInt(rows.front()[2]);
        // A last race of 0 means none yet. If the clock has gone back he is let through, as the
        // wait would otherwise last until it catches up.
        if (options_.rateLimits && lastRace != 0 && nowMs >= lastRace && nowMs - lastRace < options_.raceIntervalMs) {
            served.status = RaceServed::Status::TooSoon;
            return served;
        }
        const int64_t seasonWeek = AsInt(rows.front()[1]);
        const int64_t trophies = TrophiesAfterTurn(AsInt(rows.front()[0]), seasonWeek, week);
        served.league = league::LeagueOf(trophies);
        // A result that changed his league in the meantime: the runs of the league he is in now.
        served.runs = served.league == readLeague ? runs : runsOf(s, served.league);
        // The later week is stored, since going back would make the next call apply the same
        // season turn twice. The distances are those of the runs returned, so the result is judged
        // by what the player was given.
        s.Run("UPDATE players SET trophies = ?, season_week = ?, last_race_ms = ?, race_level = ?, race_league = ?,"
              " race_served_ms = ?, race_distances = ? WHERE player_id = ?",
              {trophies, std::max(week, seasonWeek), nowMs, levelId, int64_t{served.league}, nowMs,
               JoinDistances(served.runs), playerId});
        return served;
    });
}

// Unknown and flagged players stop with nothing written, a refusal is counted, and only an
// accepted report moves trophies and stores a run. The first reason found is kept, the caller's
// textProblem before the others.
ResultOutcome LeagueStore::AddResult(const std::string& playerId, RunRecord report, const LevelBounds& bounds,
                                     const std::optional<std::string>& textProblem, int64_t nowMs) {
    static const std::string insertRun = InsertRunSql();
    return WriteTransaction(database_, [&](SqlSession& s) {
        ResultOutcome outcome;
        auto rows = s.Run(std::string("SELECT trophies, season_week, flagged, refusal_day, refusals, name, race_level,"
                                      " race_league, race_served_ms, race_distances FROM players"
                                      " WHERE player_id = ?") +
                              database_.LockRows(),
                          {playerId})
                        .rows;
        if (rows.empty()) {
            outcome.status = ResultOutcome::Status::UnknownPlayer;
            return outcome;
        }
        const SqlRow& player = rows.front();
        if (AsInt(player[2]) != 0) {
            outcome.status = ResultOutcome::Status::Flagged;
            return outcome;
        }
        // The race is used up by its first result, accepted or not.
        const bool raced = AsInt(player[6]) == report.levelId;
        const int64_t servedMs = AsInt(player[8]);
        std::optional<std::string> why = textProblem;
        // A player with no open race has race_level 0, which matches no league level, so a second
        // report of the same race ends here.
        if (!why && !raced) why = "no race was served for this level";
        if (!why && (nowMs < servedMs || nowMs - servedMs > options_.raceValidMs))
            why = "the race was served too long ago";
        if (!why) why = CheckRunAgainstRace(report, bounds, SplitDistances(AsText(player[9])));
        // With 3002 served, a refused report for 3001 leaves 3002 open, while one for 3002 closes
        // it with 0.
        const int64_t raceLeft = raced ? 0 : AsInt(player[6]);
        if (why) {
            const int64_t day = league::DayIndex(nowMs);
            // The count belongs to one UTC day: four refusals yesterday and one now give 1, not 5.
            const int64_t refusals = (AsInt(player[3]) == day ? AsInt(player[4]) : 0) + 1;
            const bool flag = refusals >= options_.refusalsPerDayBeforeFlag;
            s.Run("UPDATE players SET refusal_day = ?, refusals = ?, flagged = ?, race_level = ? WHERE player_id = ?",
                  {day, refusals, int64_t{flag ? 1 : 0}, raceLeft, playerId});
            // Nobody races his runs any more: one look-up per level and league.
            if (flag) {
                for (int64_t level = league::kFirstLevel; level <= league::kLastLevel; ++level) {
                    for (int64_t l = 0; l < league::kLeagueCount; ++l)
                        s.Run("UPDATE runs SET flagged = 1 WHERE level_id = ? AND league = ? AND player_id = ?",
                              {level, l, playerId});
                }
            }
            outcome.status = ResultOutcome::Status::Refused;
            outcome.why = *why;
            return outcome;
        }
        const int64_t week = league::WeekIndex(nowMs);
        const int64_t seasonWeek = AsInt(player[1]);
        const int64_t before = TrophiesAfterTurn(AsInt(player[0]), seasonWeek, week);
        // Trophies do not go below 0: 3 with a change of -8 gives 0. The season turn comes first,
        // so the race counts toward the new season.
        const int64_t after = std::max<int64_t>(0, before + report.trophiesResult);
        s.Run("UPDATE players SET trophies = ?, season_week = ?, race_level = 0 WHERE player_id = ?",
              {after, std::max(week, seasonWeek), playerId});

        report.playerId = playerId;
        report.name = AsText(player[5]);
        // The league is the one the race was served in, even if this result has just moved him to
        // another. It has one digit, so each level and league gets a lock key of its own: 3002 and
        // 5 end in 30025.
        report.league = AsInt(player[7]);
        report.trophies = after;
        report.storedMs = nowMs;
        // Servers sharing PostgreSQL take turns per level and league, so their trimming keeps the
        // count (SQLite has one writer anyway).
        if (database_.Kind() == DatabaseKind::Postgres)
            s.Run("SELECT pg_advisory_xact_lock(?)", {int64_t{7304119} * 100000 + report.levelId * 10 + report.league});
        s.Run(insertRun, RunValues(report));
        // Per level and league only the newest runs are kept.
        auto oldest = s.Run("SELECT stored_ms, player_id FROM runs WHERE level_id = ? AND league = ?"
                            " ORDER BY stored_ms DESC, player_id DESC LIMIT 1 OFFSET ?",
                            {report.levelId, report.league, options_.keptRunsPerLevelAndLeague})
                          .rows;
        // OFFSET skips the runs to keep, so the row found is the newest one too many. With 2 kept
        // and times 50, 40, 30 and 20 it is 30, and 30 and 20 are deleted. No row means the limit
        // is not exceeded.
        if (!oldest.empty()) {
            const int64_t ms = AsInt(oldest.front()[0]);
            // "stored_ms <= ?" bounds the index range, so only the oldest end is read.
            s.Run("DELETE FROM runs WHERE level_id = ? AND league = ? AND stored_ms <= ? AND"
                  " (stored_ms < ? OR player_id <= ?)",
                  {report.levelId, report.league, ms, ms, AsText(oldest.front()[1])});
        }
        outcome.trophies = after;
        return outcome;
    });
}

// Keeps a row for each report and returns the verdict as stored, which can differ from the one
// passed in. The claim shares its transaction, so an id is not used up by a report that was not
// kept.
std::string LeagueStore::RecordPurchase(const PurchaseReport& report, const std::optional<std::string>& productId,
                                        const std::optional<std::string>& transactionId, std::string verdict,
                                        int64_t nowMs) {
    return WriteTransaction(database_, [&](SqlSession& s) {
        std::string kept = verdict;
        // Only a valid report claims its id, so an invalid one does not block a later valid one.
        // The insert is the test: no changed row means the id was claimed before, even by the same
        // player.
        if (kept == "valid" && transactionId) {
            const auto claimed = s.Run("INSERT INTO transactions (transaction_id, player_id, first_seen_ms)"
                                       " VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                                       {*transactionId, report.playerId, nowMs});
            if (claimed.changes == 0) kept = "repeated transaction";
        }
        s.Run("INSERT INTO purchases (report_id, received_ms, player_id, pvp_name, device_id, purchase_amount,"
              " client_validated, localized_price, currency_code, package_name, platform, product_id,"
              " transaction_id, verdict, address) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {RandomId(), nowMs, report.playerId, report.pvpName, report.deviceId, report.purchaseAmount,
               int64_t{report.clientValidated ? 1 : 0}, report.localizedPrice, report.currencyCode,
               report.packageName, report.platform, productId.value_or(""), transactionId.value_or(""), kept,
               report.address});
        return kept;
    });
}

// Stores the runs as given, so league, player id, time and trophies must already be set. It does
// not trim to the kept number, and a run with the same level, league and player is replaced.
void LeagueStore::ImportRuns(const std::vector<RunRecord>& runs) {
    static const std::string insertRun = InsertRunSql();
    WriteTransaction(database_, [&](SqlSession& s) {
        for (const auto& run : runs) s.Run(insertRun, RunValues(run));
    });
}

// Each call adds a row under a new random id, so the same text sent twice is kept twice.
void LeagueStore::RecordFeedback(const std::string& pvpName, const std::string& feedback, const std::string& address,
                                 int64_t nowMs) {
    WriteTransaction(database_, [&](SqlSession& s) {
        s.Run("INSERT INTO feedback (feedback_id, received_ms, pvp_name, feedback, address) VALUES (?, ?, ?, ?, ?)",
              {RandomId(), nowMs, pvpName, feedback, address});
    });
}

}  // namespace server
