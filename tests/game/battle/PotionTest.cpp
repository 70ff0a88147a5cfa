// Potions in a fight: the slots filled at the start, drinking, refills, upgrades and the
// automatic drink that saves a dying hero.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/Potion.h"
#include "game/battle/PotionButtonInFight.h"
#include "game/battle/PotionManager.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "tests/support/FakeStartupServices.h"
#include "tests/game/battle/HeroFixture.h"

namespace herofight {
namespace {

using game::HealingPotion;
using game::PotionManager;
using game::PotionType;
using game::SkillID;

// The slots belong to the profile's hero and the buttons to the potion manager. Tests prepare the
// slots first and then call Init, which fills the usable slots and ties them to buttons.
class PotionTest : public HeroFightTest {
protected:
    PotionManager& Potions() { return *PotionManager::Instance(); }
    // The hero may use `count` of his five slots.
    static void UnlockSlots(int count) {
        // The count is captured by value because the handler runs long after UnlockSlots has
        // returned.
        testsupport::HeroAnswers().on.GetPotionUnlockCount = [count] { return count; };
    }
    std::shared_ptr<game::PotionSlot> Slot(int i) {
        return game::Party::Instance().GetHeroCharacter().potionSlots[i];
    }
};

TEST_F(PotionTest, EveryUsableSlotShowsAPotionAndFullOnesCarryOver) {
    UnlockSlots(3);
    Slot(1)->potion = std::make_shared<HealingPotion>(PotionType::LargeHealing);
    Slot(2)->potion = std::make_shared<HealingPotion>(PotionType::HugeHealing);
    // A used potion isn't carried over: Init puts a fresh small one in its place, whatever its
    // size was. The unused large one in slot 1 is kept.
    Slot(2)->potion->HasBeenUsed = true;
    Potions().Init();
    auto shown = Potions().GetAllPotions();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->potion->PotionType, PotionType::SmallHealing);
    EXPECT_EQ(shown[1]->potion->PotionType, PotionType::LargeHealing);
    EXPECT_EQ(shown[2]->potion->PotionType, PotionType::SmallHealing);
    EXPECT_FALSE(shown[2]->potion->HasBeenUsed);
    // The fourth button exists but is hidden, since only three slots are unlocked.
    EXPECT_TRUE(Potions().potionButtons[3] && !Potions().potionButtons[3]->gameObject().activeSelf());
}

TEST_F(PotionTest, WithoutFreeButtonsNoPotionIsLost) {
    UnlockSlots(5);
    auto kept = std::make_shared<HealingPotion>(PotionType::LargeHealing);
    Slot(4)->potion = kept;
    // Five slots are usable but only two buttons are left, so slot 4 gets none. Its potion must
    // remain the very same object in the profile.
    Potions().potionButtons.resize(2);
    Potions().Init();
    EXPECT_EQ(Potions().GetAllPotions().size(), 2u);
    EXPECT_EQ(Slot(4)->potion, kept);
}

TEST_F(PotionTest, DrinkingHealsOnceAndAnEmptyOrHiddenButtonDrinksNothing) {
    UnlockSlots(1);
    Potions().Init();
    hero->hp = 50;
    Potions().DrinkPotion(0);
    // A small potion heals 5, which takes him from 50 to 55.
    EXPECT_EQ(hero->hp, 55);
    EXPECT_TRUE(Slot(0)->potion->HasBeenUsed);
    // The four calls cover a potion already drunk, a hidden button, and an index below and above
    // the range. Each is ignored without healing.
    Potions().DrinkPotion(0);
    Potions().DrinkPotion(3);
    Potions().DrinkPotion(-1);
    Potions().DrinkPotion(99);
    EXPECT_EQ(hero->hp, 55);
}

TEST_F(PotionTest, PotionsHealMoreInAFightAndTheLabelSaysSo) {
    skills->Give(SkillID::PotionsHealMore, 0.5f);
    HealingPotion medium(PotionType::MediumHealing);
    // The skill's 0.5 adds half of the normal heal, so the medium potion's 10 becomes 15. The
    // label is built from the raised number.
    EXPECT_EQ(medium.GetHealFromHealthPotions(), 15);
    EXPECT_EQ(medium.GetUIText(), "15 HP");
}

TEST_F(PotionTest, KeepingAPotionLeavesItFullAndCreditsTheSkill) {
    UnlockSlots(1);
    Potions().Init();
    // The value is unused here; the chance of 100 makes the roll to keep the potion succeed each
    // time.
    skills->Give(SkillID::KeepPotionAfterDrinking, 0.0f, 100.0f);
    game::SkillList credited;
    testsupport::BattleUi().on.ShowHealNumber = [&](const game::Heal& heal, game::Being&) {
        // The credit is read from the heal as it is shown, so the skill has to be added to it
        // before the number appears.
        credited = heal.GetSkillsAffecting();
    };
    hero->hp = 50;
    Potions().DrinkPotion(0);
    EXPECT_FALSE(Slot(0)->potion->HasBeenUsed);
    EXPECT_EQ(credited, game::SkillList{SkillID::KeepPotionAfterDrinking});
}

TEST_F(PotionTest, UpgradesAndRefills) {
    HealingPotion largest(PotionType::EnourmousHealingPlusPlus);
    // The largest size has nothing above it, so the call returns false even without a button.
    EXPECT_FALSE(largest.TryUpgradePotion(nullptr, {}));

    UnlockSlots(2);
    Potions().Init();
    Slot(0)->potion->HasBeenUsed = true;
    EXPECT_TRUE(Slot(0)->potion->TryUpgradePotion(Potions().potionButtons[0].Get(), {}));
    // Upgrading changes the size but does not refill: the potion stays used until
    // RefillAllPotions, which in turn keeps the new medium size.
    EXPECT_TRUE(Slot(0)->potion->HasBeenUsed);
    Potions().RefillAllPotions(SkillID::RefillAllPotionsNow);
    EXPECT_FALSE(Slot(0)->potion->HasBeenUsed);
    EXPECT_EQ(Slot(0)->potion->PotionType, PotionType::MediumHealing);

    // Nothing used: an upgrade request upgrades a shown potion and refills nothing.
    Potions().RefillRandomPotion({SkillID::UpgradePotionsAtCamp}, true);
    // The upgraded potion is picked at random, so the test adds up the sizes instead of looking at
    // one slot. Medium counts 2 and small 1, and one upgrade of either adds 1, which gives 4.
    const int sizes =
        static_cast<int>(Slot(0)->potion->PotionType) + static_cast<int>(Slot(1)->potion->PotionType);
    EXPECT_EQ(sizes, 2 + 1 + 1);
    Potions().RefillRandomPotion(SkillID::RefillAllPotionsNow);  // nothing used, no upgrade: nothing
    // No potion shown at all: nothing to upgrade either.
    for (auto& button : Potions().potionButtons) button->gameObject().SetActive(false);
    Potions().RefillRandomPotion({SkillID::UpgradePotionsAtCamp}, true);
}

TEST_F(PotionTest, TheAutomaticDrinkSavesADyingHero) {
    UnlockSlots(2);
    Potions().Init();
    // The first potion is already used, so the automatic drink has to pass over it and find the
    // second.
    Slot(0)->potion->HasBeenUsed = true;
    skills->Give(SkillID::AutomaticallyDrinkWhenReachingZero);
    hero->TakeDamage(game::Damage(nullptr, game::DamageType::Thorns, 500.0f));
    // The drink starts from zero hit points, so he is left with exactly the 5 of a small potion.
    EXPECT_EQ(hero->hp, 5);
    EXPECT_TRUE(Slot(1)->potion->HasBeenUsed);
    // With every potion drunk he dies.
    hero->TakeDamage(game::Damage(nullptr, game::DamageType::Thorns, 500.0f));
    EXPECT_FALSE(hero->IsAlive());
    // As with any final death, the run ends only after a short delay.
    Run(1.2);
    EXPECT_TRUE(controller->IsRunDone());
}

TEST_F(PotionTest, AddedSlotsTakeTheNextButtonUntilNoneIsLeft) {
    UnlockSlots(5);
    Potions().Init();
    // All five unlocked slots are shown already. The calls go on past the last free button, and
    // the extra ones must leave the count at kButtons.
    for (int i = 0; i < 4; ++i) Potions().AddPotionSlotDuringBattle(SkillID::AddPotionSlot);
    EXPECT_EQ(Potions().GetAllPotions().size(), static_cast<size_t>(PotionManager::kButtons));
}

}  // namespace
}  // namespace herofight
