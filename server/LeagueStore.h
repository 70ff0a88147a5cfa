#pragma once
// The league as the server keeps it: registered players with their trophies, the races served to
// them, the newest run of each player per level and league, purchase reports with the server's
// verdict, feedback. Every operation is one transaction, committed before it returns, so several
// server processes can share one PostgreSQL database.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server {

// One PvP run: what the report gives (checked texts, numbers as sent) and what the server adds
// (the registered name, the league raced in, the trophies after the run, when it was stored).
struct RunRecord {
    int64_t levelId = 0;
    double distance = 0.0;
    int64_t trophiesResult = 0;
    int64_t claimedTrophies = 0;
    int64_t claimedLeague = 0;
    int64_t playerLevel = 0;
    int64_t ascension = 0;
    std::string deviceId;
    std::string chest, helmet, legs, boots, gloves, weapon, shield, cape;
    std::string isMale, hairStyle, hairColor, skinColor, eye, eyeBrow, nose, mouth;
    int64_t gold = 0;
    int64_t premium = 0;
    int64_t totalTries = 0;
    double purchases = 0.0;
    int64_t itemLevelTotal = 0;
    int64_t itemLevelEquipped = 0;

    std::string playerId;
    std::string name;
    int64_t league = 0;
    int64_t trophies = 0;
    int64_t storedMs = 0;
};

// The level a run is checked against: the hero starts at `startX`; the end chest stands at
// `endChestX`.
struct LevelBounds {
    double startX = 0.0;
    double endChestX = 0.0;
};

struct LeagueOptions {
    // Off for load tests only: one race per player per raceIntervalMs, and at most
    // newIdsPerAddressPerDay new players per address and day.
    bool rateLimits = true;
    int64_t raceIntervalMs = 10'000;
    int64_t newIdsPerAddressPerDay = 20;
    int64_t raceValidMs = 30 * 60'000;
    int64_t keptRunsPerLevelAndLeague = 1000;
    int64_t opponentsPerRace = 10;
    int64_t refusalsPerDayBeforeFlag = 3;
};

struct PlayerRecord {
    std::string playerId;
    std::string name;
    std::string deviceId;
    int64_t trophies = 0;
    int64_t seasonWeek = 0;
    int64_t refusals = 0;
    bool flagged = false;
};

enum class Registration { Registered, NameTaken, AddressCapReached };

struct RaceServed {
    enum class Status { Served, UnknownPlayer, TooSoon } status = Status::Served;
    int league = 0;
    std::vector<RunRecord> runs;  // newest first
};

struct ResultOutcome {
    enum class Status { Accepted, Refused, UnknownPlayer, Flagged } status = Status::Accepted;
    std::string why;       // for a refusal
    int64_t trophies = 0;  // the player's trophies after an accepted run
};

struct PurchaseReport {
    std::string playerId, pvpName, deviceId;
    double purchaseAmount = 0.0;
    bool clientValidated = false;
    double localizedPrice = 0.0;
    std::string currencyCode, packageName, platform;
    std::string address;
};

class LeagueStore {
public:
    static constexpr int64_t kSchemaVersion = 1;

    LeagueStore(Database& database, LeagueOptions options = {});

    // Creates the tables on first start; refuses (SqlError) a database of a newer schema.
    void EnsureSchema();

    // Registers a player id under a name, or renames it; names are unique whatever their case.
    Registration Register(const std::string& playerId, const std::string& name, const std::string& deviceId,
                          const std::string& address, int64_t nowMs);
    std::optional<PlayerRecord> FindPlayer(const std::string& playerId);

    // Serves a race of a level: the newest runs of up to opponentsPerRace other, unflagged players
    // of the player's league (by the server's trophies), remembered for the result. A player has
    // one race at a time: a new one replaces the one before.
    RaceServed ServeRace(const std::string& playerId, int64_t levelId, int64_t nowMs);

    // A finished run. `textProblem`, when set, refuses it as a forged report. The run needs the
    // player's race to be of its level and served within raceValidMs; the first result of that
    // level uses the race up, accepted or not. Its distance must lie on the level and its trophy
    // change be no better than the served runs allow.
    ResultOutcome AddResult(const std::string& playerId, RunRecord report, const LevelBounds& bounds,
                            const std::optional<std::string>& textProblem, int64_t nowMs);

    // Keeps a purchase report with the verdict on its receipt. A receipt that proves a purchase
    // claims its transaction id; a second report of the same id is judged "repeated transaction".
    // Answers the verdict kept.
    std::string RecordPurchase(const PurchaseReport& report, const std::optional<std::string>& productId,
                               const std::optional<std::string>& transactionId, std::string verdict,
                               int64_t nowMs);

    // Stores runs as they stand (fields, league and time included), in one transaction: a league
    // restored from elsewhere, or filled for a load test.
    void ImportRuns(const std::vector<RunRecord>& runs);

    void RecordFeedback(const std::string& pvpName, const std::string& feedback, const std::string& address,
                        int64_t nowMs);

    const LeagueOptions& Options() const { return options_; }
    Database& Db() { return database_; }

private:
    Database& database_;
    LeagueOptions options_;
};

// Why a run cannot be accepted against the race served for it, or nothing. `servedDistances` are
// the end points of the runs served in that race.
std::optional<std::string> CheckRunAgainstRace(const RunRecord& report, const LevelBounds& bounds,
                                               const std::vector<double>& servedDistances);

// The trophies a player holds after the weeks between `seasonWeek` and `nowWeek` have turned: at a
// turn, what the season chest of his league starts the next season with.
int64_t TrophiesAfterTurn(int64_t trophies, int64_t seasonWeek, int64_t nowWeek);

}  // namespace server
