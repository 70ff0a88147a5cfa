// Every road stop the hero halts at, reached through his real reach and left through the HUD's
// continue button: the profile counts its type, the hero halts and stands, the stop hooks run in
// their order before the kind's own, the stop pays what it gives, and continue lets him run on.
#include <functional>

#include "engine/core/Log.h"
#include "game/levels/RestoreLocations.h"
#include "game/levels/RewardLocations.h"
#include "tests/game/levels/StopsFixture.h"
#include "tests/support/TestSupport.h"

namespace stopstest {
namespace {

using game::LevelLocationType;

// One row per kind of stop: what to place, how it must be counted, which hooks it adds and what it
// must pay. The check receives the fixture by its base type StopsTest, so it can read the run, the
// hero and the stop together.
struct ArrivalCase {
    const char* templateName;
    LevelLocationType type;
    // The kind's own hooks, after the three every halt runs.
    std::vector<SkillID> hooks;
    // Checks what the stop gave, a few seconds after arrival.
    std::function<void(StopsTest&, game::LevelLocation&)> gave;
};

// The table is a static inside a function, so it is built on the first call. That matters because
// the suite registration at the end asks for its size during static initialisation, before main
// runs.
const std::vector<ArrivalCase>& Cases() {
    static const std::vector<ArrivalCase> cases = {
        {"LootLocation", LevelLocationType::Loot, {SkillID::LootChestsWillHealAndGiveRage},
         [](StopsTest& t, game::LevelLocation& stop) {
             // A cast to a reference throws std::bad_cast when the template carries another kind,
             // so a wrong template fails the test instead of passing unchecked.
             auto& chest = dynamic_cast<game::LootLocation&>(stop);
             EXPECT_GE(chest.gold, 2);
             EXPECT_EQ(t.run.gold, chest.gold) << "the whole chest reaches the run";
         }},
        {"TreasureLevelChest", LevelLocationType::TreasureLevelChest, {SkillID::LootChestsWillHealAndGiveRage},
         [](StopsTest& t, game::LevelLocation& stop) {
             // Only the match between chest and run is checked here, with no lower bound on the
             // amount.
             EXPECT_EQ(t.run.gold, dynamic_cast<game::LootLocation&>(stop).gold);
         }},
        {"HealLocation", LevelLocationType::Heal,
         {SkillID::FountainsIncreasesMaxHP, SkillID::FountainsAlsoGiveGold, SkillID::FountainsRepair,
          SkillID::TurnNextFountainIntoaCamp},
         [](StopsTest& t, game::LevelLocation& stop) {
             EXPECT_EQ(t.hero->Healed(), static_cast<float>(dynamic_cast<game::HealLocation&>(stop).healAmount));
         }},
        {"RageLocation", LevelLocationType::Rage,
         {SkillID::ReachingFountainWithFullArmorHealsFully, SkillID::FountainsAlsoGiveGold, SkillID::FountainsRepair,
          SkillID::TurnNextFountainIntoaCamp},
         [](StopsTest& t, game::LevelLocation& stop) {
             const int amount = dynamic_cast<game::RageLocation&>(stop).rageAmount;
             EXPECT_EQ(t.run.rage, amount) << "every orb arrived";
             // Comparing with a one-element list also proves that the label was shown just once,
             // with the full amount.
             EXPECT_EQ(t.run.rageLabels, std::vector<int>{amount});
         }},
        {"SmithLocation", LevelLocationType::Smith, {},
         [](StopsTest& t, game::LevelLocation&) {
             // A failed ASSERT leaves only this lambda, not the test that called it; it protects
             // the index on the next line.
             ASSERT_EQ(t.hero->repairs.size(), 1u);
             EXPECT_EQ(t.hero->repairs[0].amount, 8.0f);
         }},
        {"AngelOfDeathLocation", LevelLocationType::AngelOfDeath, {},
         [](StopsTest& t, game::LevelLocation& stop) {
             EXPECT_EQ(t.run.angelBuffs, 1);
             ASSERT_EQ(t.run.hudMessages.size(), 1u);
             EXPECT_EQ(t.run.hudMessages[0].second, "LevelUpIcon_AngelOfDeath");
             EXPECT_TRUE(dynamic_cast<game::AngelOfDeathLocation&>(stop).emptyHandsSprite->activeSelf());
         }},
        {"FullRestorationLocation", LevelLocationType::FullRestore, {},
         [](StopsTest& t, game::LevelLocation&) {
             EXPECT_EQ(t.hero->hp, 100);
             EXPECT_TRUE(t.hero->repairs.empty()) << "repairing needs its unlock";
         }},
        {"InstantLevelUpLocation", LevelLocationType::InstantLevelup, {},
         [](StopsTest& t, game::LevelLocation&) {
             // The whole first rage level: 3 at battle level 0.
             EXPECT_EQ(t.run.rage, 3);
         }},
        {"RageToXPLocation", LevelLocationType::RageToXp, {},
         [](StopsTest& t, game::LevelLocation&) { EXPECT_EQ(t.run.statueBonuses, std::vector<float>{0.0f}); }},
        {"RefillPotionLocation", LevelLocationType::RefillPotion, {},
         [](StopsTest& t, game::LevelLocation&) {
             // With no slot to refill, the stop heals the hero by 5 instead.
             EXPECT_TRUE(t.run.refills.empty()) << "every slot is full";
             EXPECT_EQ(t.hero->Healed(), 5.0f);
         }},
        {"GainSkillLocation", LevelLocationType::GainSkill, {SkillID::SkillLocationFullyHealAndRepair},
         [](StopsTest&, game::LevelLocation&) {}},
    };
    return cases;
}

class StopArrivalTest : public StopsTest {};
// The parameter is an index into Cases() and not the row itself, which keeps the parameter a
// simple printable number.
class EveryStopArrival : public StopsTest, public ::testing::WithParamInterface<std::size_t> {};

// Follows one stop from arrival to departure. What must happen at the moment of arrival is checked
// before any further time is stepped, the payout after four seconds, and the release after the
// continue button.
TEST_P(EveryStopArrival, CountsHaltsHooksPaysAndRunsOnAtContinue) {
    const ArrivalCase& c = Cases()[GetParam()];
    {
        auto* stop = Place<game::LevelLocation>(c.templateName, 1, 3.0f);
        ASSERT_NE(stop, nullptr);
        Start();
        EXPECT_EQ(stop->Type, c.type);

        Reach(*stop);
        EXPECT_EQ(Count(c.type), 1);
        EXPECT_TRUE(controller->IsStoppedAtLocation);
        EXPECT_EQ(controller->activeLeveLocationEvent.Get(), stop);
        EXPECT_EQ(run.continueShown, 1);
        // The expected list is the three shared hooks followed by the kind's own: three entries
        // for SmithLocation, four for LootLocation, seven for HealLocation. Since whole vectors
        // are compared, a hook in the wrong place, asked twice or asked in addition fails as well.
        std::vector<SkillID> expected{SkillID::StoppingHeals, SkillID::StoppingRepairs,
                                      SkillID::EachStopIncreasesDodgeAndCrit};
        expected.insert(expected.end(), c.hooks.begin(), c.hooks.end());
        EXPECT_EQ(skills->asked, expected);

        // Coins and orbs need time to fly, so the totals are read only after they have had time to
        // land.
        StepSeconds(4.0);
        c.gave(*this, *stop);

        PressContinue();
        EXPECT_FALSE(controller->IsStoppedAtLocation);
        // The active stop has to be cleared along with the flag, or a later press would still find
        // a stop to continue from.
        EXPECT_EQ(controller->activeLeveLocationEvent.Get(), nullptr);
        EXPECT_EQ(run.interactHidden, 1);
    }
}

// The range excludes its upper end, so the indexes run from 0 to the last row and a new row is
// picked up by itself. The template name becomes part of the test name, so it must be unique in
// the table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stops, EveryStopArrival, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(Cases()[info.param].templateName);
                         });

TEST_F(StopArrivalTest, OnlyTheChestsSkipTheArrivalWiggleAndTheContinueButton) {
    auto* fountain = Place<game::LevelLocation>("HealLocation");
    auto* bounty = Place<game::LevelLocation>("BountyChest", 1, 6.0f);
    Start();
    Reach(*fountain);
    EXPECT_TRUE(fountain->player->IsPlaying());
    // The hero has to be let go from the fountain before he can be brought to the chest.
    PressContinue();
    Reach(*bounty);
    EXPECT_FALSE(bounty->player->IsPlaying());
    // The counter still stands at the 1 from the fountain, so the chest added nothing.
    EXPECT_EQ(run.continueShown, 1) << "only the fountain showed it";
}

TEST_F(StopArrivalTest, ContinueWithNothingToContinueIsLoggedAndAPendingActionRunsFirst) {
    Start();
    // The capture has to exist before the press, as it is what the message is looked up in.
    engine::LogCapture log;
    PressContinue();
    EXPECT_TRUE(log.Contains("No location to interact with and InteractButtonAction is null"));

    auto* fountain = Place<game::LevelLocation>("HealLocation");
    Reach(*fountain);
    int ran = 0;
    // Set while the hero is already halted, so both the action and the stop are waiting for the
    // same button.
    controller->InteractButtonAction = [&ran] { ++ran; };
    PressContinue();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(controller->IsStoppedAtLocation) << "the action ran instead of the stop";
    // The second press reaches the stop, which shows that the action was used up by the first one.
    PressContinue();
    EXPECT_FALSE(controller->IsStoppedAtLocation);
}

TEST_F(StopArrivalTest, AStopBeyondTheHerosActivatorStartsHidden) {
    // Set before placing, because the stop settles its visibility while it is being placed; the
    // checks come without a Start or any step of time.
    run.activatorReaches = false;
    auto* far = Place<game::LevelLocation>("LootLocation", 1, 40.0f);
    EXPECT_FALSE(far->visableObjects->activeSelf());
    run.activatorReaches = true;
    auto* near = Place<game::LevelLocation>("LootLocation", 1, 4.0f);
    EXPECT_TRUE(near->visableObjects->activeSelf());
    // The treasure chest starts hidden wherever it stands.
    auto* treasure = Place<game::LevelLocation>("TreasureLevelChest", 1, 4.0f);
    // The activator still reaches here, and the loot stop at the same 4.0 was visible, so the
    // difference comes from the kind of stop and not from distance.
    EXPECT_FALSE(treasure->visableObjects->activeSelf());
}

TEST_F(StopArrivalTest, TheShrineGrantsARolledSkillOrLogsWhenNoneIsLeft) {
    auto* shrine = Place<game::LevelLocation>("GainSkillLocation");
    Start();
    engine::LogCapture log;
    // No skills manager in this fight: nothing can be rolled.
    Reach(*shrine);
    // Uses the constant from the class, so rewording the message doesn't break the test.
    EXPECT_TRUE(log.Contains(game::GainSkillLocation::kNoSkillFound));
    EXPECT_TRUE(run.activated.empty());
    // Having granted nothing must not trap the hero: the stop is still the active one and is left
    // in the usual way.
    PressContinue();
    EXPECT_FALSE(controller->IsStoppedAtLocation) << "the hero goes on without a skill";
}

}  // namespace
}  // namespace stopstest
