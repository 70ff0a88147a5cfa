// The league's storage, the same tests on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <thread>

#include "server/LeagueRules.h"
#include "tests/server/ServerTestSupport.h"

namespace servertest {
namespace {

using server::LeagueStore;
using server::Registration;
using server::ResultOutcome;
using server::RunRecord;

constexpr int64_t kMonday = 1767571200000;  // 2026-01-05 00:00 UTC, a Monday
constexpr int64_t kMinute = 60'000;
// The second number is the far end of the level: a run of 261.25 may claim first place without
// beating anybody, while a shorter one has to fit the runs it met.
const server::LevelBounds kLevel{0.0, 261.25};

std::string Id(int n) { return testsupport::league::PlayerId(n); }

// Only the level, the distance and the trophy change matter to most tests. The looks are fixed
// values that the store accepts, so a refusal comes from the numbers or the race and not from
// these texts.
RunRecord Report(int64_t level, double distance, int64_t change) {
    RunRecord r;
    r.levelId = level;
    r.distance = distance;
    r.trophiesResult = change;
    r.deviceId = "device";
    r.isMale = "True";
    r.hairStyle = "02";
    r.hairColor = "112233";
    r.skinColor = "E0B090";
    return r;
}

// Each test gets its own empty database. Members are destroyed in reverse order, so the store goes
// first, then its connections, then the database itself and last the folder; keep the declarations
// in this order.
class StorageTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        fresh_ = std::make_unique<FreshDatabase>(GetParam(), dir_.Path());
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // database that could not be made.
        ASSERT_TRUE(fresh_->Ready());
        db_ = fresh_->Open();
        Reopen({});
    }

    // Swaps in a store with other options over the same database, so players and runs stay.
    // EnsureSchema therefore has to accept a schema that is already there.
    void Reopen(server::LeagueOptions options) {
        store_ = std::make_unique<LeagueStore>(*db_, options);
        store_->EnsureSchema();
    }

    // The address differs by player number, so that tests with many players don't run into the cap
    // on new players per address. A failed assertion here leaves only this helper, and the test
    // goes on.
    void Register(int n, const std::string& name, int64_t now = kMonday) {
        ASSERT_EQ(store_->Register(Id(n), name, "device", "10.0.0." + std::to_string(n % 250), now),
                  Registration::Registered);
    }

    // A whole race: served, then its result.
    ResultOutcome Race(int n, double distance, int64_t change, int64_t now, int64_t level = 3000) {
        // An EXPECT, because the fatal ASSERT macros need a function that returns void. The result
        // follows one minute after the serving, so a race begun at minute 2 reports at minute 3;
        // races of one player must start at least ten seconds apart.
        EXPECT_EQ(store_->ServeRace(Id(n), level, now).status, server::RaceServed::Status::Served);
        return store_->AddResult(Id(n), Report(level, distance, change), kLevel, std::nullopt, now + kMinute);
    }

    // Writes past the store to put a player in a league without racing him there. His season week
    // stays as it was.
    void SetTrophies(int n, int64_t trophies) {
        db_->Acquire()->Run("UPDATE players SET trophies = ? WHERE player_id = ?", {trophies, Id(n)});
    }

    // Reads the first column of the first row; a query without rows throws and fails the test.
    int64_t Count(const std::string& sql) { return server::AsInt(db_->Acquire()->Run(sql).rows.at(0).at(0)); }

    testsupport::TempDir dir_;
    std::unique_ptr<FreshDatabase> fresh_;
    std::unique_ptr<server::Database> db_;
    std::unique_ptr<LeagueStore> store_;
};

TEST_P(StorageTest, NamesBelongToOnePlayerWhateverTheirCase) {
    Register(1, "Thorn");
    EXPECT_EQ(store_->Register(Id(2), "THORN", "device", "10.0.0.2", kMonday), Registration::NameTaken);
    EXPECT_EQ(store_->Register(Id(2), "thorn", "device", "10.0.0.2", kMonday), Registration::NameTaken);
    // The same registration again (an answer that got lost) stands; a rename frees the old name.
    EXPECT_EQ(store_->Register(Id(1), "Thorn", "device", "10.0.0.1", kMonday), Registration::Registered);
    // The rename has to come before player 2's next attempt: it is what turns that attempt from
    // NameTaken into Registered.
    EXPECT_EQ(store_->Register(Id(1), "Briar", "device", "10.0.0.1", kMonday), Registration::Registered);
    EXPECT_EQ(store_->Register(Id(2), "thorn", "device", "10.0.0.2", kMonday), Registration::Registered);
    // A refused rename changes nothing, so player 1 is still Briar below, and player 2 keeps the
    // spelling he gave himself.
    EXPECT_EQ(store_->Register(Id(1), "THORN", "device", "10.0.0.1", kMonday), Registration::NameTaken);
    EXPECT_EQ(store_->FindPlayer(Id(1))->name, "Briar");
    EXPECT_EQ(store_->FindPlayer(Id(2))->name, "thorn");
    EXPECT_FALSE(store_->FindPlayer(Id(3)).has_value());
}

TEST_P(StorageTest, NewPlayersPerAddressAndDayAreCapped) {
    server::LeagueOptions options;
    options.newIdsPerAddressPerDay = 2;
    Reopen(options);
    auto reg = [&](int n, const char* address, int64_t now) {
        return store_->Register(Id(n), "Name" + std::to_string(n), "device", address, now);
    };
    EXPECT_EQ(reg(1, "10.1.1.1", kMonday), Registration::Registered);
    EXPECT_EQ(reg(2, "10.1.1.1", kMonday), Registration::Registered);
    EXPECT_EQ(reg(3, "10.1.1.1", kMonday), Registration::AddressCapReached);
    // Player 3 was turned away one line earlier and left no trace, so from another address he
    // still counts as new.
    EXPECT_EQ(reg(3, "10.9.9.9", kMonday), Registration::Registered);
    // Renaming is no new player; the next day counts afresh.
    EXPECT_EQ(store_->Register(Id(1), "Renamed", "device", "10.1.1.1", kMonday), Registration::Registered);
    EXPECT_EQ(reg(4, "10.1.1.1", kMonday + server::league::kDayMs), Registration::Registered);

    options.rateLimits = false;
    Reopen(options);
    EXPECT_EQ(reg(5, "10.1.1.1", kMonday + server::league::kDayMs), Registration::Registered);
    // The third new player from this address on the second day, after 4 and 5. With a cap of 2 he
    // gets in only because the rate limits are off.
    EXPECT_EQ(reg(6, "10.1.1.1", kMonday + server::league::kDayMs), Registration::Registered);
}

TEST_P(StorageTest, ARaceServesTheNewestRunsOfOtherUnflaggedPlayersOfTheLeague) {
    // Twelve players in Wooden, one in Stone, each with a run on 3000; one with a run on 3001.
    for (int n = 1; n <= 14; ++n) Register(n, "Racer" + std::to_string(n));
    // The results land at minutes 3, 5 and so on up to 25, which makes a higher number a newer
    // run. Losing a trophy from 0 keeps everyone at 0 and so in Wooden.
    for (int n = 1; n <= 12; ++n) ASSERT_EQ(Race(n, 10.0 * n, -1, kMonday + n * kMinute * 2).status,
                                            ResultOutcome::Status::Accepted);
    // 25 trophies put player 13 in Stone before he races, so his run is stored under that league.
    // Player 14 stays in Wooden but runs another level; neither may show up for player 12.
    SetTrophies(13, 25);
    ASSERT_EQ(Race(13, 200.0, 1, kMonday + 30 * kMinute).status, ResultOutcome::Status::Accepted);
    ASSERT_EQ(Race(14, 99.0, -1, kMonday + 32 * kMinute, 3001).status, ResultOutcome::Status::Accepted);

    // Player 12 gets the ten newest of the others in Wooden on 3000: 11 down to 2.
    auto race = store_->ServeRace(Id(12), 3000, kMonday + 40 * kMinute);
    // Eleven others qualify and ten are served, so Racer1, the oldest, drops out. Player 12's own
    // run is the newest of all in Wooden on 3000 and is left out too.
    ASSERT_EQ(race.status, server::RaceServed::Status::Served);
    EXPECT_EQ(race.league, 0);
    ASSERT_EQ(race.runs.size(), 10u);
    for (std::size_t i = 0; i < race.runs.size(); ++i) {
        const int n = 11 - static_cast<int>(i);
        EXPECT_EQ(race.runs[i].name, "Racer" + std::to_string(n));
        EXPECT_DOUBLE_EQ(race.runs[i].distance, 10.0 * n);
        EXPECT_EQ(race.runs[i].trophies, 0);  // -1 from 0 stays 0
        EXPECT_EQ(race.runs[i].hairStyle, "02");
    }
    // The Stone player sees only his league (nobody else there).
    EXPECT_TRUE(store_->ServeRace(Id(13), 3000, kMonday + 50 * kMinute).runs.empty());
    // An unknown player gets no race.
    EXPECT_EQ(store_->ServeRace(Id(99), 3000, kMonday).status, server::RaceServed::Status::UnknownPlayer);
}

TEST_P(StorageTest, AResultNeedsItsOwnRaceOnceAndWithinHalfAnHour) {
    server::LeagueOptions options;
    // This test collects four refusals within one day. At the usual limit of three the player
    // would be flagged, and the last result would come back as Flagged instead of Accepted.
    options.refusalsPerDayBeforeFlag = 100;
    Reopen(options);
    Register(1, "Racer1");
    const auto add = [&](int64_t level, int64_t now) {
        // The distance equals the level's end, so the claim of 15 is always in order and only the
        // race decides between accepted and refused.
        return store_->AddResult(Id(1), Report(level, 100.0, 15), {0.0, 100.0}, std::nullopt, now).status;
    };
    EXPECT_EQ(add(3000, kMonday), ResultOutcome::Status::Refused);  // no race served

    store_->ServeRace(Id(1), 3000, kMonday);
    // A result for the wrong level doesn't use up the race: the right one is still accepted on the
    // next line.
    EXPECT_EQ(add(3001, kMonday + kMinute), ResultOutcome::Status::Refused);  // another level's
    EXPECT_EQ(add(3000, kMonday + kMinute), ResultOutcome::Status::Accepted);
    EXPECT_EQ(add(3000, kMonday + 2 * kMinute), ResultOutcome::Status::Refused);  // used once

    store_->ServeRace(Id(1), 3000, kMonday + 10 * kMinute);
    EXPECT_EQ(add(3000, kMonday + 41 * kMinute), ResultOutcome::Status::Refused);  // 31 minutes later
    store_->ServeRace(Id(1), 3000, kMonday + 50 * kMinute);
    // Served at minute 50 and reported at minute 80: exactly 30 minutes still counts.
    EXPECT_EQ(add(3000, kMonday + 80 * kMinute), ResultOutcome::Status::Accepted);  // 30 minutes
}

TEST_P(StorageTest, OneRacePerPlayerEveryTenSeconds) {
    Register(1, "Racer1");
    using Status = server::RaceServed::Status;
    EXPECT_EQ(store_->ServeRace(Id(1), 3000, kMonday).status, Status::Served);
    // The wait is per player and not per level, so asking for 3001 doesn't help. The refused
    // request doesn't restart the wait either, or the one a millisecond later would be too soon as
    // well.
    EXPECT_EQ(store_->ServeRace(Id(1), 3001, kMonday + 9'999).status, Status::TooSoon);
    EXPECT_EQ(store_->ServeRace(Id(1), 3000, kMonday + 10'000).status, Status::Served);
    server::LeagueOptions options;
    options.rateLimits = false;
    Reopen(options);
    EXPECT_EQ(store_->ServeRace(Id(1), 3000, kMonday + 10'001).status, Status::Served);
}

TEST_P(StorageTest, ThreeRefusalsInADayFlagAPlayerWhoseRunsThenStayHidden) {
    Register(1, "Cheat");
    Register(2, "Honest");
    ASSERT_EQ(Race(2, 100.0, -1, kMonday).status, ResultOutcome::Status::Accepted);  // ahead of every claim below
    ASSERT_EQ(Race(1, 50.0, -1, kMonday).status, ResultOutcome::Status::Accepted);
    ASSERT_EQ(store_->ServeRace(Id(2), 3000, kMonday + kMinute).runs.size(), 1u);

    // Two refusals on one day, one on the next: not yet.
    const int64_t day = server::league::kDayMs;
    EXPECT_EQ(Race(1, 50.0, 15, kMonday + 2 * kMinute).status, ResultOutcome::Status::Refused);
    EXPECT_EQ(Race(1, 50.0, 15, kMonday + 4 * kMinute).status, ResultOutcome::Status::Refused);
    // The three refusals so far lie less than 24 hours apart, at minutes 3 and 5 and one minute
    // into the next day. No flag follows, so the count starts again with the day instead of
    // looking back 24 hours.
    EXPECT_EQ(Race(1, 50.0, 15, kMonday + day).status, ResultOutcome::Status::Refused);
    EXPECT_FALSE(store_->FindPlayer(Id(1))->flagged);
    EXPECT_EQ(Race(1, 50.0, 15, kMonday + day + 2 * kMinute).status, ResultOutcome::Status::Refused);
    EXPECT_EQ(Race(1, 50.0, 15, kMonday + day + 4 * kMinute).status, ResultOutcome::Status::Refused);
    EXPECT_TRUE(store_->FindPlayer(Id(1))->flagged);

    // Later results are answered as done; he still gets races, but nobody races his runs.
    EXPECT_EQ(Race(1, 50.0, -1, kMonday + day + 6 * kMinute).status, ResultOutcome::Status::Flagged);
    // His run of 50.0 was accepted before the flag and was served to player 2 earlier. The flag
    // hides stored runs as well as new ones.
    EXPECT_TRUE(store_->ServeRace(Id(2), 3000, kMonday + day + 8 * kMinute).runs.empty());
    EXPECT_EQ(store_->ServeRace(Id(1), 3000, kMonday + day + 10 * kMinute).status,
              server::RaceServed::Status::Served);
    // A forged text counts as a refusal too.
    Register(3, "Forger");
    store_->ServeRace(Id(3), 3000, kMonday + day);
    // The fourth argument carries a reason to refuse found before the store is asked. The race is
    // fresh and the change is a plain loss, so the text alone causes the refusal.
    EXPECT_EQ(store_->AddResult(Id(3), Report(3000, 10.0, -1), kLevel, std::string("a bad colour"), kMonday + day)
                  .status,
              ResultOutcome::Status::Refused);
    EXPECT_EQ(store_->FindPlayer(Id(3))->refusals, 1);
}

TEST_P(StorageTest, TrophiesFollowAcceptedChangesAndTheWeeksTurn) {
    Register(1, "Climber");
    EXPECT_EQ(Race(1, 261.25, 15, kMonday).trophies, 15);  // at the end chest: first place
    EXPECT_EQ(Race(1, 10.0, -8, kMonday + 2 * kMinute).trophies, 7);
    // 7 - 8 would be -1, and the store stops at 0.
    EXPECT_EQ(Race(1, 10.0, -8, kMonday + 4 * kMinute).trophies, 0);  // never below 0

    // Sapphire at the turn: the next season starts with the Sapphire chest's 130.
    SetTrophies(1, 240);
    const int64_t nextWeek = kMonday + 7 * server::league::kDayMs;
    // Served 20 minutes and reported 19 minutes before the turn, so the whole race still belongs
    // to the old season.
    EXPECT_EQ(Race(1, 10.0, -1, nextWeek - 20 * kMinute).trophies, 239);
    // Asking for a race is enough to settle the season. It happens before the league is chosen, so
    // the race is served for 130 trophies and not for 239.
    auto race = store_->ServeRace(Id(1), 3000, nextWeek);
    EXPECT_EQ(store_->FindPlayer(Id(1))->trophies, 130);
    EXPECT_EQ(race.league, server::league::LeagueOf(130));
    // Two weeks away settle once, from the league he held.
    SetTrophies(1, 305);
    // Moves the player's stored week back instead of the clock forward, so that the next request
    // finds two turns to settle.
    db_->Acquire()->Run("UPDATE players SET season_week = season_week - 2 WHERE player_id = ?", {Id(1)});
    store_->ServeRace(Id(1), 3000, nextWeek + 20 * kMinute);
    EXPECT_EQ(store_->FindPlayer(Id(1))->trophies, 180);
}

TEST_P(StorageTest, OnlyTheNewestRunsOfALevelAndLeagueAreKept) {
    server::LeagueOptions options;
    options.keptRunsPerLevelAndLeague = 3;
    Reopen(options);
    for (int n = 1; n <= 5; ++n) {
        Register(n, "Racer" + std::to_string(n));
        ASSERT_EQ(Race(n, 20.0, -1, kMonday + n * kMinute).status, ResultOutcome::Status::Accepted);
    }
    // A player's newer run replaces his older one.
    ASSERT_EQ(Race(5, 30.0, -1, kMonday + 20 * kMinute).status, ResultOutcome::Status::Accepted);
    // Runs 1 and 2 were dropped as 4 and 5 came in. Had player 5's second run been added beside
    // his first, it would have pushed out player 3's, who is still expected below.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM runs"), 3);
    auto race = store_->ServeRace(Id(1), 3000, kMonday + 40 * kMinute);
    ASSERT_EQ(race.runs.size(), 3u);
    EXPECT_EQ(race.runs[0].name, "Racer5");
    EXPECT_DOUBLE_EQ(race.runs[0].distance, 30.0);
    EXPECT_EQ(race.runs[1].name, "Racer4");
    EXPECT_EQ(race.runs[2].name, "Racer3");
}

// The player is never registered here: recording a purchase doesn't depend on a known player.
TEST_P(StorageTest, APurchaseClaimsItsTransactionOnce) {
    server::PurchaseReport report;
    report.playerId = Id(1);
    report.platform = "iOS";
    EXPECT_EQ(store_->RecordPurchase(report, "gems", "t-1", "valid", kMonday), "valid");
    EXPECT_EQ(store_->RecordPurchase(report, "gems", "t-1", "valid", kMonday + 1), "repeated transaction");
    // A receipt that proves nothing claims nothing.
    EXPECT_EQ(store_->RecordPurchase(report, "gems", "t-2", "bad receipt: bad signature", kMonday), "bad receipt: bad signature");
    EXPECT_EQ(store_->RecordPurchase(report, "gems", "t-2", "valid", kMonday), "valid");
    // Every attempt leaves a row, repeated and bad ones too. Only the first t-1 and the second t-2
    // are stored as valid.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM purchases"), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM purchases WHERE verdict = 'valid'"), 2);
}

TEST_P(StorageTest, TheSchemaIsMadeOnceAndANewerOneIsRefused) {
    store_->EnsureSchema();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM schema_version"), 1);
    EXPECT_EQ(Count("SELECT version FROM schema_version"), LeagueStore::kSchemaVersion);
    // Stands in for a database that a newer server has already changed. EnsureSchema must throw
    // rather than go on with tables it doesn't know.
    db_->Acquire()->Run("UPDATE schema_version SET version = ?", {LeagueStore::kSchemaVersion + 1});
    EXPECT_THROW(store_->EnsureSchema(), server::SqlError);
}

TEST_P(StorageTest, AFailedTransactionLeavesNothingAndCommitsOutliveTheConnection) {
    {
        auto session = db_->Acquire();
        EXPECT_THROW(server::Transact(*session,
                                      [](server::SqlSession& s) {
                                          // The insert itself succeeds, so there is something to
                                          // undo when the exception comes. It is no SqlError,
                                          // which shows that any exception rolls back, and it
                                          // still reaches the caller.
                                          s.Run("INSERT INTO feedback (feedback_id, received_ms, pvp_name, feedback,"
                                                " address) VALUES ('x', 1, 'n', 'f', 'a')");
                                          throw std::runtime_error("midway");
                                      }),
                     std::runtime_error);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM feedback"), 0);
    store_->RecordFeedback("Name", "Kept", "10.0.0.1", kMonday);
    Register(1, "Kept");
    // The store works on the database object, so it goes first. The new connections then find only
    // what was really committed.
    store_.reset();
    db_.reset();
    db_ = fresh_->Open();
    Reopen({});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM feedback"), 1);
    EXPECT_EQ(store_->FindPlayer(Id(1))->name, "Kept");
}

TEST_P(StorageTest, WritersMeetingAtOnceLeaveOneWinner) {
    // Eight players want one name at the same moment; then eight results race for one race.
    std::vector<std::thread> threads;
    std::atomic<int> registered{0};
    for (int n = 1; n <= 8; ++n) {
        // The number is captured by value, since the loop changes it while the threads run. The
        // losers must get NameTaken as an answer: an exception leaving a thread would end the
        // whole test program.
        threads.emplace_back([&, n] {
            if (store_->Register(Id(n), "Wanted", "device", "10.0.0.1", kMonday) == Registration::Registered)
                ++registered;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(registered, 1);

    Register(20, "Racer");
    store_->ServeRace(Id(20), 3000, kMonday);
    threads.clear();
    std::atomic<int> accepted{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            auto outcome = store_->AddResult(Id(20), Report(3000, 50.0, 15), {0.0, 50.0}, std::nullopt,
                                             kMonday + kMinute);
            // Only acceptances are counted, because the losers' answers vary: after three refusals
            // in the day the player is flagged, and later results come back as Flagged.
            if (outcome.status == ResultOutcome::Status::Accepted) ++accepted;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(accepted, 1);
    // The gain was booked once; a second acceptance would have made it 30.
    EXPECT_EQ(store_->FindPlayer(Id(20))->trophies, 15);
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace servertest
