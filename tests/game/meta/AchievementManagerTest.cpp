// The records, the hooks, the contract rotation and the manager's save.
#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/balancing/LocationID.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/hero/SaveData.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/ContractsTableCheck.h"
#include "tests/game/meta/MetaFixture.h"

namespace metatest {
namespace {

using engine::DateTime;

// The tests of this suite set up a state through the fixture's helpers: a small catalogue passed
// as CSV rows, a list of held contracts, or a progress value written straight into a record. They
// then call the manager and read the same records back. A test that makes no Catalogue call works
// on the records it finds at the start.
class Achievements : public MetaTest {};

TEST_F(Achievements, ThePackagedTableHasARowForEveryIdAndBothContractTypes) {
    const auto rows = game::CSVReader::Read("contractsdata");
    ASSERT_TRUE(rows.has_value());
    // Comparing with an empty list rather than testing for emptiness makes a failure print the
    // problems found.
    EXPECT_EQ(game::ContractsTableCheck::Check(*rows), std::vector<std::string>{});
    // And the checker does catch what it is there for.
    const auto broken = game::CSVReader::ReadFromString(
        "ID,Type,ProgressToReach,Reward,Name,Description,OrderInUI\n"
        "KillEnemyProgres,Progress,10,5,a,b,0\nDieDaily,Dayly,x,5,a,b,0\nDieDaily,Daily,3,5,a,b,0\n");
    // The three broken rows trip all six checks below. The first has a misspelt ID, the second a
    // misspelt type and "x" as its goal, and the second and third share the ID DieDaily. No row
    // mentions GainGoldWeekly or the type Weekly, so both are reported as absent.
    const auto problems = game::ContractsTableCheck::Check(broken);
    // Matches a fragment anywhere in a problem's text, so the checker may word the rest of its
    // message freely.
    const auto has = [&problems](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&text](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("names no achievement"));
    EXPECT_TRUE(has("names no type"));
    EXPECT_TRUE(has("ProgressToReach is not an integer"));
    EXPECT_TRUE(has("DieDaily has 2 rows"));
    EXPECT_TRUE(has("GainGoldWeekly has no row"));
    EXPECT_TRUE(has("no Weekly row"));
    // Every record of the packaged table reads its texts.
    for (const auto& record : Manager().GetAllAchievements()) {
        // Position 0 is the one that fails: a header that starts with "ERROR" is rejected, while
        // npos or a later hit passes.
        EXPECT_NE(record->GetHeader().find("ERROR"), 0u) << engine::EnumToString(record->ID);
        EXPECT_EQ(record->GetDescription().find("{0}"), std::string::npos) << engine::EnumToString(record->ID);
    }
}

// Each case sets a starting progress, adds an amount and compares the result. The goal is 10 for
// the achievement and 5 for the contract.
TEST_F(Achievements, AddProgressAdvancesTheFirstRecordAndOnlyHeldContracts) {
    struct Case {
        const char* what;
        AchievementID id;
        bool held;
        int start;
        int amount;
        int expected;
    };
    // The sum is limited to the goal: 8 + 5 gives 10, not 13. A record that stands exactly at its
    // goal ignores even a negative amount, while one above it, 14 + 1, comes down to 10. For a
    // contract, being held decides first: 1 + 1 gives 2 when held and stays 1 when not.
    const Case cases[] = {
        {"an achievement counts", AchievementID::KillEnemyProgress, false, 3, 4, 7},
        {"past the goal it stops at the goal", AchievementID::KillEnemyProgress, false, 8, 5, 10},
        {"a negative amount lowers it", AchievementID::KillEnemyProgress, false, 5, -3, 2},
        {"a reached goal is never changed again", AchievementID::KillEnemyProgress, false, 10, -3, 10},
        {"above the goal (a new table) it is lowered to the goal", AchievementID::KillEnemyProgress, false, 14, 1, 10},
        {"a held contract counts", AchievementID::KillEnemyProgressDaily, true, 1, 1, 2},
        {"a contract not held loses the progress", AchievementID::KillEnemyProgressDaily, false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // The catalogue is rebuilt for each case, so no progress carries over. KillEnemyProgress
        // is listed twice on purpose, to show which of two rows with one ID receives the progress.
        Catalogue("KillEnemyProgress,Progress,10,5,,,0\nKillEnemyProgress,Progress,10,5,,,1\n"
                  "KillEnemyProgressDaily,Daily,5,5,,,0\nDieDaily,Daily,5,5,,,1\n");
        // In the cases that are not held another contract takes the place, so the list of held
        // contracts is not empty and the ID itself must be what is compared.
        Hold({c.held ? c.id : AchievementID::DieDaily});
        Record(c.id)->CurrentProgress = c.start;
        Manager().AddProgress(c.amount, c.id);
        EXPECT_EQ(Progress(c.id), c.expected) << c.what;
        // Index 1 is the second KillEnemyProgress row. It must stay at 0 in the contract cases
        // too.
        EXPECT_EQ(Manager().GetAllAchievements()[1]->CurrentProgress, 0) << c.what << ": only the first row of an id";
    }
    Manager().AddProgress(1, AchievementID::UnlockLore);  // no row: nothing happens
}

TEST_F(Achievements, AGoalNewlyReachedReChecksItsDotOnceAndTheCountsFollow) {
    // The goals are staggered so that each kill crosses at most one of them: the daily contract is
    // done at the first kill, the achievement at the second. The weekly one would be done at the
    // first as well, but it is not held.
    Catalogue("KillEnemyProgress,Progress,2,5,,,0\nKillEnemyProgressDaily,Daily,1,5,,,0\n"
              "KillEnemyProgressWeekly,Weekly,1,5,,,0\n");
    std::vector<game::RedDotType> checks;
    testsupport::MetaDotAnswers().on.CheckDot = [&checks](game::RedDotType dot) { checks.push_back(dot); };
    game::MetaRedDots::Install(&testsupport::MetaDotAnswers());  // in front of the start-up's
    // Without this the daily contract would lose its progress, and the first kill would ask for no
    // dot.
    Hold({AchievementID::KillEnemyProgressDaily});

    Manager().AddKillProgress();
    EXPECT_EQ(checks, std::vector{game::RedDotType::ContractsHUD}) << "the daily contract is done";
    // Contracts and achievements are counted apart. After one kill the daily contract stands at 1
    // of 1 and the achievement at 1 of 2.
    EXPECT_EQ(Manager().GetNumberOfContractsAvailablebleForCollection(), 1);
    EXPECT_EQ(Manager().GetNumberOfAchivementsAvailablebleForCollection(), 0);
    Manager().AddKillProgress();
    EXPECT_EQ(checks, (std::vector{game::RedDotType::ContractsHUD, game::RedDotType::AchivementsHUD}));
    Manager().AddKillProgress();
    EXPECT_EQ(checks.size(), 2u) << "a reached record does not check again";
    EXPECT_EQ(Progress(AchievementID::KillEnemyProgressWeekly), 0) << "not held";
    // Collecting takes the record out of the count although its progress still stands at the goal,
    // so the count depends on RewardCollected as well.
    Record(AchievementID::KillEnemyProgress)->CollectReward();
    EXPECT_EQ(Manager().GetNumberOfAchivementsAvailablebleForCollection(), 0);
}

TEST_F(Achievements, EveryHookFeedsItsRecords) {
    // Daily and weekly records take progress only while held, so all of them must be held before a
    // hook can be seen to feed them.
    HoldAll();
    // Pairs a hook without parameters with the complete set of IDs it must raise by one. The hooks
    // that take an amount do not fit this signature and are tested after the loop.
    struct Hook {
        void (AchievementManager::*call)();
        std::vector<AchievementID> fed;
    };
    using M = AchievementManager;
    const Hook hooks[] = {
        {&M::AddKillProgress, {AchievementID::KillEnemyProgress, AchievementID::KillEnemyProgressDaily, AchievementID::KillEnemyProgressWeekly}},
        {&M::AddEpicSkillProgress, {AchievementID::GetEpicSkillsProgress, AchievementID::GetEpicSkillsProgressDaily, AchievementID::GetEpicSkillsProgressWeekly}},
        {&M::AddSecretChestProgress, {AchievementID::FindBountyChestProgress, AchievementID::FindBountyChestProgressDaily, AchievementID::FindBountyChestProgressWeekly}},
        {&M::AddFinishedHitByArrowsProgress, {AchievementID::GetHitByArrowsProgressDaily, AchievementID::GetHitByArrowsProgressWeekly}},
        {&M::AddProgressCamps, {AchievementID::VisitCamps, AchievementID::VisitCampsWeekly}},
        {&M::AddProgressGoldenEnemy, {AchievementID::DefeatGoldenEnemiesWeekly, AchievementID::DefeatGoldenEnemyDaily}},
        {&M::AddProgressPvP, {AchievementID::TryPvP, AchievementID::TryPvPWeekly}},
        {&M::AddProgressTreasureRun, {AchievementID::TryTreasureRun}},
        {&M::AddBrewerySlotProgress, {AchievementID::UnlockBrewingSlotProgress}},
        {&M::AddAngelOfDeathProgress, {AchievementID::UseAngelOfDeathProgress}},
        {&M::FinishLevelProgress, {AchievementID::FinishLevelsProgress}},
        {&M::FinishObsidianLevelProgress, {AchievementID::FinishObsidianLevelsProgress}},
        {&M::AddTryDifferentSkillsProgress, {AchievementID::TryNumberOfSkillsProgress}},
        {&M::AddDieProgress, {AchievementID::DieDaily}},
        {&M::AddProgressFreePackage, {AchievementID::CollectFreePackage}},
        {&M::AddProgressBuyFromStore, {AchievementID::PurchaseItemsInStore}},
        {&M::AddProgressLore, {AchievementID::UnlockLore}},
        {&M::AddFinishedDailyQuestProgress, {AchievementID::FinishDailyQuestsProgress}},
        {&M::AddFinishedWeeklyQuestProgress, {AchievementID::FinishWeeklyQuestProgress}},
    };
    // Collects the IDs fed by the table, for the completeness check at the end.
    std::set<AchievementID> seen;
    for (const Hook& hook : hooks) {
        // A snapshot per hook, because progress adds up over the loop. The map is keyed by ID and
        // so relies on each ID having one row in the catalogue.
        std::map<AchievementID, int> before;
        for (const auto& record : Manager().GetAllAchievements()) before[record->ID] = record->CurrentProgress;
        (Manager().*hook.call)();
        for (const auto& record : Manager().GetAllAchievements()) {
            const bool fed = std::find(hook.fed.begin(), hook.fed.end(), record->ID) != hook.fed.end();
            // Every record is compared, not just the expected ones, so a hook that also feeds a
            // foreign record fails here.
            EXPECT_EQ(record->CurrentProgress - before[record->ID], fed ? 1 : 0) << engine::EnumToString(record->ID);
        }
        seen.insert(hook.fed.begin(), hook.fed.end());
    }
    // One gold amount feeds the daily and the weekly contract in full. The amounts used here must
    // stay below the goals, or the limit at the goal would change the expected values.
    Manager().AddGetGoldProgress(250);
    EXPECT_EQ(Progress(AchievementID::GainGoldDaily), 250);
    EXPECT_EQ(Progress(AchievementID::GainGoldWeekly), 250);
    Manager().AddSpendGoldProgress(40);
    EXPECT_EQ(Progress(AchievementID::SpendGoldProgress), 40);
    Manager().AddPremiumProgress(7);
    EXPECT_EQ(Progress(AchievementID::SpendPremiumCurrencyProgress), 7);
    // The 4 stands for the IDs fed through the hooks with an amount: GainGoldDaily,
    // GainGoldWeekly, SpendGoldProgress and SpendPremiumCurrencyProgress. A new enum value without
    // a hook in the table or here breaks the sum.
    EXPECT_EQ(seen.size() + 4, engine::EnumCount<AchievementID>()) << "every id has its hook";
}

// --- Rotation --------------------------------------------------------------------------------------

class Rotation : public MetaTest {
protected:
    // Fixes the clock on a Wednesday, so that one day can be added without leaving the ISO week.
    // The base set-up has to run first.
    void SetUp() override {
        MetaTest::SetUp();
        SetNow(DateTime(2026, 3, 4, 10, 0, 0));
    }
    static std::vector<AchievementID> Ids(const std::vector<std::shared_ptr<Achievement>>& records) {
        std::vector<AchievementID> ids;
        for (const auto& r : records) ids.push_back(r->ID);
        return ids;
    }
};

TEST_F(Rotation, ANewProfileDrawsThreeDailyAndOneWeeklyContractAndSaves) {
    const int saves = game::SaveHandler::SaveCount;
    // Asking for the contracts is what draws them; there is no separate refresh call. Each type is
    // drawn by its own request.
    const auto daily = Manager().GetContracts(AchievementType::Daily);
    const auto weekly = Manager().GetContracts(AchievementType::Weekly);
    ASSERT_EQ(daily.size(), 3u);
    ASSERT_EQ(weekly.size(), 1u);
    const auto dailyIds = Ids(daily);
    EXPECT_EQ(std::set<AchievementID>(dailyIds.begin(), dailyIds.end()).size(), 3u) << "no repeats";
    for (const auto& c : daily) EXPECT_EQ(c->Type, AchievementType::Daily);
    EXPECT_EQ(weekly[0]->Type, AchievementType::Weekly);
    // The whole time of the draw is stored, not just its date.
    EXPECT_EQ(Manager().GetLastRefreshDateDaily(), Now());
    EXPECT_EQ(Manager().GetLastRefreshDateWeekly(), Now());
    game::SaveHandler::Instance().WaitForWrites();
    // Two saves, one for each type drawn. Waiting for the writes first makes sure that both are
    // counted.
    EXPECT_EQ(game::SaveHandler::SaveCount, saves + 2);
    EXPECT_EQ(Ids(Manager().GetContracts(AchievementType::Daily)), Ids(daily)) << "same day: the same contracts";
}

TEST_F(Rotation, DailyAndWeeklyRenewalFollowTheCalendarAndTheIsoWeek) {
    struct Case {
        const char* what;
        AchievementType type;
        DateTime last;
        DateTime now;
        bool renews;
    };
    // A daily contract renews once the calendar date has moved on, so two minutes around midnight
    // are enough while almost 24 hours within one day are not. Weekly renewal compares ISO week
    // numbers: 28 December 2026 and 3 January 2027 both lie in week 53, and 4 January begins week
    // 1. The year is not compared: 5 March 2025 and 4 March 2026 are both in week 10, so nothing
    // renews.
    const Case cases[] = {
        {"later the same day", AchievementType::Daily, DateTime(2026, 3, 4, 0, 5, 0), DateTime(2026, 3, 4, 23, 59, 0), false},
        {"just past midnight", AchievementType::Daily, DateTime(2026, 3, 4, 23, 59, 0), DateTime(2026, 3, 5, 0, 0, 1), true},
        {"a new year", AchievementType::Daily, DateTime(2026, 12, 31, 12, 0, 0), DateTime(2027, 1, 1, 8, 0, 0), true},
        {"the same ISO week", AchievementType::Weekly, DateTime(2026, 3, 2, 0, 0, 1), DateTime(2026, 3, 8, 23, 0, 0), false},
        {"a Monday begins a week", AchievementType::Weekly, DateTime(2026, 3, 8, 23, 0, 0), DateTime(2026, 3, 9, 0, 1, 0), true},
        {"week 53 goes on into January", AchievementType::Weekly, DateTime(2026, 12, 28, 9, 0, 0), DateTime(2027, 1, 3, 9, 0, 0), false},
        {"week 1 of the new year", AchievementType::Weekly, DateTime(2026, 12, 28, 9, 0, 0), DateTime(2027, 1, 4, 9, 0, 0), true},
        {"a year away in the week of the same number", AchievementType::Weekly, DateTime(2025, 3, 5, 9, 0, 0), DateTime(2026, 3, 4, 9, 0, 0), false},
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        // Both dates are set in every case, and the type asked for picks the one that counts.
        Manager().lastDailyRefresh = c.last;
        Manager().lastWeeklyRefresh = c.last;
        EXPECT_EQ(Manager().NeedsRefresh(c.type), c.renews) << c.what;
    }
    // Achievements of type Progress do not rotate.
    EXPECT_FALSE(Manager().NeedsRefresh(AchievementType::Progress));
}

TEST_F(Rotation, ADailyDateTooFarAheadIsCleanedAfterTheAnswer) {
    const DateTime now = Now();
    Manager().lastDailyRefresh = now.AddDays(3);
    EXPECT_FALSE(Manager().NeedsRefresh(AchievementType::Daily));
    EXPECT_EQ(Manager().lastDailyRefresh, now.AddDays(3)) << "exactly 3 days ahead is kept";

    // One second past the limit of three days. The call answers from the old date and then moves
    // it to one day ahead, so NeedsRefresh changes state as well as answering.
    Manager().lastDailyRefresh = now.AddDays(3).AddSeconds(1);
    EXPECT_FALSE(Manager().NeedsRefresh(AchievementType::Daily)) << "the answer does not see the cleaned date";
    EXPECT_EQ(Manager().lastDailyRefresh, now.AddDays(1));
    // With now at 4 March the cleaned date is 5 March. On the 5th it is still the same day and
    // nothing renews; on the 6th the date has moved on.
    SetNow(now.AddDays(1));
    EXPECT_FALSE(Manager().NeedsRefresh(AchievementType::Daily));
    SetNow(now.AddDays(2));
    EXPECT_TRUE(Manager().NeedsRefresh(AchievementType::Daily)) << "two calendar days after now at the earliest";
}

TEST_F(Rotation, AFinishedContractIsPaidOnceWhenReplacedEvenWhenDrawnAgain) {
    // Exactly three daily records: the draw takes all of them again.
    Catalogue("FinishDailyQuestsProgress,Progress,10,5,,,0\nKillEnemyProgressDaily,Daily,2,30,,,0\n"
              "DieDaily,Daily,2,7,,,1\nVisitCamps,Daily,3,11,,,2\n");
    // The contracts have to be drawn before progress is added, since a contract not held would
    // lose it. Two kills finish the first at 2 of 2 and pay 30 later; one death leaves the second
    // at 1 of 2.
    Manager().GetContracts(AchievementType::Daily);
    Manager().AddKillProgress();
    Manager().AddKillProgress();
    Manager().AddDieProgress();
    ASSERT_TRUE(Record(AchievementID::KillEnemyProgressDaily)->CanBeCollected());
    const int rubies = Profile().GetRubys();

    SetNow(Now().AddDays(1));
    const auto renewed = Manager().GetContracts(AchievementType::Daily);
    ASSERT_EQ(renewed.size(), 3u);
    EXPECT_EQ(Profile().GetRubys(), rubies + 30) << "the finished contract is paid, the unfinished one is not";
    // As the same three records are drawn again, progress and the collected flag have to be reset
    // on them. A finished state left behind would be paid again at the next rotation.
    for (const auto& c : renewed) {
        EXPECT_EQ(c->CurrentProgress, 0) << engine::EnumToString(c->ID);
        EXPECT_FALSE(c->RewardCollected) << engine::EnumToString(c->ID);
    }
    EXPECT_EQ(Progress(AchievementID::FinishDailyQuestsProgress), 0) << "paid by the rotation, not collected";
    // A second rotation with nothing finished: the balance must not move.
    SetNow(Now().AddDays(1));
    Manager().GetContracts(AchievementType::Daily);
    EXPECT_EQ(Profile().GetRubys(), rubies + 30) << "paid once";
}

TEST_F(Rotation, TheDrawLeavesOutWhatCannotBeDoneAndWhatWasShown) {
    Catalogue("TryPvP,Daily,1,5,,,0\nCollectFreePackage,Daily,1,5,,,1\nDefeatGoldenEnemyDaily,Daily,1,5,,,2\n"
              "TryTreasureRun,Daily,1,5,,,3\nKillEnemyProgressDaily,Daily,1,5,,,4\nDieDaily,Daily,1,5,,,5\n"
              "TryPvPWeekly,Weekly,1,5,,,0\nDefeatGoldenEnemiesWeekly,Weekly,1,5,,,1\n");
    // The manager asks this callback whether a free gift can be collected, so the test can switch
    // that contract on and off.
    Manager().CanCollectFreeGift = [] { return false; };
    Record(AchievementID::DieDaily)->IsActiveInUI = true;
    // A new hero: no PvP, no golden enemies, no gift; he never ran the treasure level, so it stays,
    // whatever the day (1 January included).
    SetNow(DateTime(2027, 1, 1, 9, 0, 0));
    // Of the six daily records four are barred, which leaves two. The draw returns these two
    // instead of filling up to three. The result is sorted because the order of a draw is not
    // fixed.
    auto daily = Ids(Manager().GetContracts(AchievementType::Daily));
    std::sort(daily.begin(), daily.end());
    EXPECT_EQ(daily, (std::vector{AchievementID::KillEnemyProgressDaily, AchievementID::TryTreasureRun}));
    EXPECT_TRUE(Manager().GetContracts(AchievementType::Weekly).empty()) << "nothing drawable";

    // A treasure run on the same day of an earlier year excludes it; every other bar lifted.
    Hero().AddFisihedMission(game::LocationID::Fight_1_2);
    Profile().UnlockTreeSkill(game::LevelUnlockID::GoldenEnemy);
    ASSERT_TRUE(game::CharacterLevelUpManager::IsUnlocked(game::LevelUnlockID::GoldenEnemy));
    Manager().CanCollectFreeGift = [] { return true; };
    SetNow(DateTime(2027, 1, 2, 9, 0, 0));
    Hero().DayOfLastTryTreasureGuards = DateTime(2026, 1, 2, 20, 0, 0);
    // Four daily records can now be drawn and three are taken, so a single draw might leave out a
    // forbidden one by chance. Ten draws make that unlikely.
    for (int draw = 0; draw < 10; ++draw) {
        // Put back to the day before in every round, as otherwise the second round would return
        // the contracts of the first.
        Manager().lastDailyRefresh = DateTime(2027, 1, 1);
        // Clears the shown mark, which would keep a record out of the next draw. DieDaily keeps
        // its mark and so must stay out in all ten rounds.
        for (const auto& r : Manager().GetAllAchievements()) {
            if (r->ID != AchievementID::DieDaily) r->IsActiveInUI = false;
        }
        const auto ids = Ids(Manager().GetContracts(AchievementType::Daily));
        EXPECT_EQ(ids.size(), 3u);
        for (AchievementID id : ids) {
            EXPECT_NE(id, AchievementID::TryTreasureRun);
            EXPECT_NE(id, AchievementID::DieDaily) << "shown since drawn";
        }
    }
    // 1 and 2 January 2027 lie in the same ISO week, yet the weekly contract is drawn now: an
    // empty list does not have to wait for the next week.
    EXPECT_EQ(Manager().GetContracts(AchievementType::Weekly).size(), 1u);
}

TEST_F(Rotation, SavedContractsLoadWithoutTheOneTheCatalogueLacks) {
    HoldAll();
    Record(AchievementID::KillEnemyProgress)->CurrentProgress = 17;
    Record(AchievementID::DieDaily)->CurrentProgress = 1;
    // Has to be taken before the catalogue is replaced, because the progress set above belongs to
    // the present records.
    const auto achievements = Manager().GetAchevementsForSave();
    ASSERT_EQ(achievements.size(), Manager().GetAllAchievements().size());
    std::vector<game::PersistAchievement> contracts;
    game::PersistAchievement die(*Record(AchievementID::DieDaily));
    game::PersistAchievement gone;
    gone.ID = AchievementID::GainGoldDaily;
    game::PersistAchievement weekly(*Record(AchievementID::VisitCampsWeekly));
    // This 4 is in the contract entry but not in the achievements saved above, so finding it after
    // loading proves that the contract entry was applied last.
    weekly.CurrentProgress = 4;
    contracts = {gone, die, weekly};

    // A catalogue without GainGoldDaily.
    Catalogue("KillEnemyProgress,Progress,100,5,,,0\nDieDaily,Daily,2,5,,,0\nVisitCampsWeekly,Weekly,9,5,,,0\n");
    // The capture must exist before the loading starts, or the message about the absent contract
    // would be missed.
    engine::LogCapture log;
    Manager().LoadAchevements(achievements);
    // The unknown contract comes first in the list, so the two behind it load only if the loader
    // goes on after the failure.
    Manager().LoadContracts(DateTime(2026, 3, 3), DateTime(2026, 3, 2), contracts);
    EXPECT_TRUE(log.Contains("Failed to load daily quests: "));
    EXPECT_EQ(Progress(AchievementID::KillEnemyProgress), 17);
    // The hero's list is read instead of the manager's, because the stored daily date is a day old
    // and asking the manager would renew the contracts.
    EXPECT_EQ(Ids(Hero().GetContracts(AchievementType::Daily)), std::vector{AchievementID::DieDaily});
    EXPECT_EQ(Progress(AchievementID::DieDaily), 1);
    EXPECT_EQ(Ids(Hero().GetContracts(AchievementType::Weekly)), std::vector{AchievementID::VisitCampsWeekly});
    EXPECT_EQ(Progress(AchievementID::VisitCampsWeekly), 4);
    EXPECT_EQ(Manager().GetLastRefreshDateDaily(), DateTime(2026, 3, 3));
    const auto saved = Manager().GetContractsForSave();
    // The skipped contract is not written back: two of the three loaded entries remain, daily
    // before weekly.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].ID, AchievementID::DieDaily) << "daily first";
}

}  // namespace
}  // namespace metatest
