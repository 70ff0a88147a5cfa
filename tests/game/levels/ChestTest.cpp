// The bounty chest opens by itself and counts its gold up before it pays the run; the secret
// chest waits for the chest button, reveals its reward entry by entry and pays the run, the
// potion slots and (its keys) the profile.
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/battle_ui/SecretChestLocationAnimation.h"
#include "game/levels/ChestLocations.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

using game::ChestViewChestType;
using testsupport::Pick;
using testsupport::PickIn;
using testsupport::ScriptDraws;

// These tests drive the two chest stops through the stops fixture: a chest is placed, the scene
// started, the hero brought to it and time stepped forward, with the recorded effects checked
// between steps. Rewards are random, so the tests fix the shared generator beforehand, either with
// scripted draws or with a seed found by search. What was paid is then read from the run's records
// and the profile. Timing matters throughout, because a reward is shown on the overlay well before
// it is paid.
class ChestTest : public StopsTest {
public:
    // Puts the shared generator where the chest's next reward draw gives what `wanted` accepts.
    void ScriptReward(game::SecretChestLocation& chest,
                      const std::function<bool(const game::SecretChestLocation::Reward&)>& wanted) {
        // Tries seeds in turn by really drawing a reward for each, so the match depends on the
        // chest's and the run's state at the time of the call. Whatever draws from the shared
        // generator between this call and the chest's own draw would shift the result.
        for (int32_t seed = 1; seed < 200000; ++seed) {
            const engine::Random::State state = engine::Random(seed).GetState();
            engine::Random::Shared().SetState(state);
            if (wanted(chest.DrawReward())) {
                // The trial draw has advanced the generator, so its earlier state is put back and
                // the chest's next draw repeats the accepted reward.
                engine::Random::Shared().SetState(state);
                return;
            }
        }
        // FAIL only leaves this helper; the calling test carries on with an unscripted generator.
        FAIL() << "no seed gives the reward asked for";
    }
};

TEST_F(ChestTest, TheBountyChestCountsItsGoldUpThenPaysTheRunOnceAndRunsOn) {
    auto* chest = Place<game::ChestLocationEvent>("BountyChest", 2, 3.0f);
    Start();
    // The draw of 1 to 10 gives band 0 (40 to 60), which gives 40.
    ScriptDraws({Pick(0, 10), PickIn(40, 40, 60)});
    // The draws are scripted after Start and before the arrival, so nothing drawn during start-up
    // can use them up.
    Reach(*chest);
    EXPECT_EQ(Count(game::LevelLocationType::BountyChest), 1);
    EXPECT_EQ(run.bountyTexts, 1);
    EXPECT_EQ(run.continueShown, 0);
    // The visit count and the bounty text come with the arrival itself, while the achievements
    // follow within the next 0.45 s.
    EXPECT_EQ(Progress(game::AchievementID::FindBountyChestProgress), 0);
    StepSeconds(0.45);
    EXPECT_EQ(Progress(game::AchievementID::FindBountyChestProgress), 1);
    EXPECT_EQ(Progress(game::AchievementID::FindBountyChestProgressDaily), 1);
    EXPECT_EQ(Progress(game::AchievementID::FindBountyChestProgressWeekly), 1);

    // The backdrop behind the chest darkens to 0.8 while the gold is counted.
    ASSERT_NE(chest->sr.Get(), nullptr) << "the chest fades its own backdrop";
    // Keeping the maximum over 180 frames makes the check independent of the frame on which the
    // fade peaks; a peak short of 0.8 or beyond it fails alike.
    float darkest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        StepFrames(1);
        darkest = std::max(darkest, chest->sr->color.a);
    }
    EXPECT_NEAR(darkest, 0.8f, 1e-4f);
    // The label shows although the scene's opening fade has switched the overlay off by now.
    EXPECT_TRUE(fade->gameObject().activeInHierarchy());
    EXPECT_TRUE(fade->goldObject->activeSelf());
    EXPECT_EQ(chest->GoldReceived(), 40);
    EXPECT_EQ(fade->goldLabel->text(), "40");
    EXPECT_EQ(run.gold, 0) << "paid only when the count is over";
    EXPECT_TRUE(controller->IsStoppedAtLocation);

    StepSeconds(4.0);
    EXPECT_FALSE(fade->goldObject->activeSelf());
    EXPECT_FALSE(fade->gameObject().activeSelf()) << "a clear overlay must not catch the taps";
    // One entry of 40 shows that the gold is paid as a single sum and not step by step along with
    // the label.
    ASSERT_EQ(run.goldAdds.size(), 1u);
    EXPECT_EQ(run.goldAdds[0].second, 40);
    EXPECT_EQ(run.goldSounds, 1);
    EXPECT_FALSE(controller->IsStoppedAtLocation);
    EXPECT_EQ(chest->chestSprite->sortingOrder, -1);
    EXPECT_FLOAT_EQ(chest->sr->color.a, 0.0f) << "and back";
}

TEST_F(ChestTest, TheSecondBountyChestOfTheProfileDrawsFromTheRichBand) {
    // The profile starts with no bounty chest counted and the arrival adds one, so this earlier
    // count makes the chest below the second.
    game::Party::Instance().AddLevelLocationCount(game::LevelLocationType::BountyChest);
    auto* chest = Place<game::ChestLocationEvent>("BountyChest");
    Start();
    ScriptDraws({Pick(3, 10), PickIn(150, 140, 210)});
    Reach(*chest);
    StepSeconds(9.0);
    EXPECT_EQ(run.gold, 150);
}

TEST_F(ChestTest, TheSecretChestRevealsItsRewardAndPaysTheRunThePotionsAndTheProfile) {
    // One used potion leaves a slot to refill. With full slots the reward holds no potion, and the
    // search for a reward with one would find no seed.
    run.usedPotions = 1;
    run.allPotions = 3;
    auto* chest = Place<game::SecretChestLocation>("SecretChest", 1, 3.0f);
    Start();
    Reach(*chest);
    EXPECT_EQ(Count(game::LevelLocationType::SecretChest), 1);
    EXPECT_FALSE(chest->ForceCommonKey) << "only the profile's second secret chest";
    EXPECT_TRUE(run.chestButtons.empty());
    StepSeconds(0.15);
    ASSERT_EQ(run.chestButtons.size(), 1u);
    EXPECT_EQ(run.chestButtons[0], chest->transform().position());
    EXPECT_TRUE(controller->IsStoppedAtLocation);
    StepSeconds(5.0);
    EXPECT_TRUE(controller->IsStoppedAtLocation) << "it waits for the tap";

    // Scripted right before opening, since the reward is drawn only then. The gold is left free
    // here, which is why it is read from the reward later instead of being a fixed number.
    ScriptReward(*chest, [](const auto& r) { return r.rubies == 20 && r.potions == 1 && r.keys.size() == 1 && r.keys[0] == ChestViewChestType::Rare; });
    // The key is checked as a difference, so keys the profile already holds do not matter.
    const int rareBefore = game::Party::Instance().GetChestKeyCount(ChestViewChestType::Rare);
    controller->OpenActiveChestEvent();
    EXPECT_EQ(run.chestHidden, 1);
    EXPECT_EQ(run.worldCanvas, std::vector<bool>{false});
    EXPECT_TRUE(run.obsidianChest);

    auto* overlay = game::SecretChestLocationAnimation::Instance();
    StepSeconds(2.0);
    EXPECT_TRUE(overlay->Fade->gameObject().activeSelf());
    // Kept as a copy to compare with the payment once the reveal is over.
    const game::SecretChestLocation::Reward reward = chest->CurrentReward();
    EXPECT_GT(reward.gold, 0);
    StepSeconds(4.5);
    // Gold, rubies, potions and the rare key, one a second; the others stay hidden.
    EXPECT_TRUE(overlay->gold->activeSelf());
    EXPECT_TRUE(overlay->rubies->activeSelf());
    EXPECT_TRUE(overlay->potions->activeSelf());
    EXPECT_FALSE(overlay->key1->activeSelf());
    EXPECT_TRUE(overlay->key2->activeSelf());
    EXPECT_EQ(overlay->rubiesText->text(), "20");
    // Even with each entry on show, the run has not been paid yet.
    EXPECT_EQ(run.gold, 0);

    StepSeconds(6.0);
    EXPECT_EQ(run.gold, reward.gold);
    EXPECT_EQ(run.rubies, 20);
    EXPECT_EQ(run.refills.size(), 1u);
    EXPECT_EQ(game::Party::Instance().GetChestKeyCount(ChestViewChestType::Rare), rareBefore + 1);
    // The world canvas was hidden on opening and is shown again when the overlay closes.
    EXPECT_EQ(run.worldCanvas, (std::vector<bool>{false, true}));
    EXPECT_FALSE(overlay->Fade->gameObject().activeSelf());
    EXPECT_FALSE(controller->IsStoppedAtLocation);
}

TEST_F(ChestTest, TheProfilesSecondSecretChestHoldsACommonKeyWhenItDrewNone) {
    game::Party::Instance().AddLevelLocationCount(game::LevelLocationType::SecretChest);
    auto* chest = Place<game::SecretChestLocation>("SecretChest");
    Start();
    // Must come before the arrival, which sets ForceCommonKey: the search then sees a plain draw
    // without a key, and the same draw repeated with the flag set has to yield the common one.
    ScriptReward(*chest, [](const auto& r) { return r.keys.empty() && r.rubies == 0; });
    Reach(*chest);
    EXPECT_TRUE(chest->ForceCommonKey);
    StepSeconds(0.2);
    const int before = game::Party::Instance().GetChestKeyCount(ChestViewChestType::Common);
    controller->OpenActiveChestEvent();
    // With full potion slots and nothing but gold: one entry shown, then 3 s.
    StepSeconds(1.8);
    auto* overlay = game::SecretChestLocationAnimation::Instance();
    EXPECT_EQ(chest->CurrentReward().potions, 0) << "no empty slot to refill";
    StepSeconds(2.2);
    EXPECT_TRUE(overlay->gold->activeSelf());
    EXPECT_TRUE(overlay->key1->activeSelf());
    EXPECT_FALSE(overlay->rubies->activeSelf());
    EXPECT_FALSE(overlay->potions->activeSelf());
    StepSeconds(8.0);
    EXPECT_EQ(game::Party::Instance().GetChestKeyCount(ChestViewChestType::Common), before + 1);
    EXPECT_TRUE(run.refills.empty());
    EXPECT_FALSE(controller->IsStoppedAtLocation);
}

TEST_F(ChestTest, AForcedCommonKeyDoesNotReplaceADrawnKey) {
    auto* chest = Place<game::SecretChestLocation>("SecretChest");
    // The flag is set by hand, without an arrival. It is already on during the search, so a forced
    // key that replaced or joined the epic one would leave no seed to find.
    chest->ForceCommonKey = true;
    ScriptReward(*chest, [](const auto& r) { return r.keys.size() == 1 && r.keys[0] == ChestViewChestType::Epic; });
    const auto reward = chest->DrawReward();
    EXPECT_EQ(reward.keys, std::vector<ChestViewChestType>{ChestViewChestType::Epic});
}

}  // namespace
}  // namespace stopstest
