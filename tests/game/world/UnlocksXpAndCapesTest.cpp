// The list of level unlocks with its pages and info area, the experience bar on the curve, and the
// three capes with their rules, texts, pictures and equip button.
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/common/PvPLeagueType.h"
#include "game/hero/HeroRules.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/meta/AchievementManager.h"
#include "game/views/ViewPager.h"
#include "game/world/CapePartialView.h"
#include "game/world/XPSlider.h"
#include "tests/game/world/WorldGearFixture.h"

namespace worldtest {
namespace {

using game::LevelUnlock;
using game::LevelUnlockID;

class UnlockList : public WorldGearTest {
protected:
    void SetUp() override {
        WorldGearTest::SetUp();
        BuildScene();
    }
    game::LevelUpUnlocksPartialView* List() const { return inventory->levelUpUnlocks; }
    std::vector<game::UnlockAtLevelUI*> Icons() const {
        std::vector<game::UnlockAtLevelUI*> icons;
        for (engine::GameObject* child : List()->grid->children()) {
            if (!child->activeSelf()) continue;
            if (auto* icon = child->GetComponentInChildren<game::UnlockAtLevelUI>(true)) icons.push_back(icon);
        }
        return icons;
    }
    // A catalogue of `count` entries: the first one comes at level 6, the others are bought.
    static void Catalogue(int count) {
        game::CharacterLevelUpManager::ResetForTests();
        for (int i = 0; i < count; ++i) {
            const auto id = static_cast<LevelUnlockID>(static_cast<int>(LevelUnlockID::UnlockSkillLocations) + i);
            game::CharacterLevelUpManager::AddLevelUnlock(
                LevelUnlock(id, i == 0 ? 6 : LevelUnlock::kBoughtOnlyLevel, false, 1.0f, "MaxHP", i == 0 ? 0 : 2));
        }
    }
};

// 25 entries show no pager; 26 give a first page of 25 with a right arrow and a second of one with
// a left arrow. Cost entries carry no level label, level entries their level.
TEST_F(UnlockList, PagesOfTwentyFive) {
    Catalogue(25);
    OpenInventory();
    EXPECT_FALSE(List()->IsShown());
    engine::UiTestDriver::Click(*inventory->levelUnlocksButton);
    ASSERT_TRUE(List()->IsShown());
    Step();
    EXPECT_EQ(Icons().size(), 25u);
    EXPECT_FALSE(List()->levelUpPager->pagerButtons->activeSelf());
    List()->Hide();

    Catalogue(26);
    List()->Init();
    List()->Show();
    Step();
    EXPECT_EQ(Icons().size(), 25u);
    EXPECT_TRUE(List()->levelUpPager->pagerButtons->activeSelf());
    EXPECT_FALSE(List()->levelUpPager->pagerButtonLeft->activeSelf());
    EXPECT_TRUE(List()->levelUpPager->pagerButtonRight->activeSelf());
    const std::vector<game::UnlockAtLevelUI*> first = Icons();
    EXPECT_TRUE(first[0]->levelLabel->gameObject().activeSelf());
    EXPECT_EQ(Text(first[0]->levelLabel), "6");
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_FALSE(first[i]->levelLabel->gameObject().activeSelf());
        EXPECT_EQ(Text(first[i]->levelLabel).find("999999"), std::string::npos);
    }
    engine::UiTestDriver::PressKey(engine::Key::Right);
    Step();
    EXPECT_EQ(Icons().size(), 1u);
    EXPECT_TRUE(List()->levelUpPager->pagerButtonLeft->activeSelf());
    EXPECT_FALSE(List()->levelUpPager->pagerButtonRight->activeSelf());
    // Escape closes the list and leaves the inventory open.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_FALSE(List()->IsShown());
    EXPECT_TRUE(inventory->IsShowing);
}

// A tapped icon tells its entry's name and description in the info area, with its icon there
// without a level.
TEST_F(UnlockList, ATappedIconTellsItsEntry) {
    const game::ItemPtr boots = Worn(game::ItemCategory::Boots, game::ItemSlot::Boots);
    OpenInventory();
    List()->Show();
    Step();
    Layout();
    game::UnlockAtLevelUI* icon = Icons().at(3);
    const LevelUnlock entry = icon->levelUnlock;
    engine::UiTestDriver::Click(*icon->button);
    EXPECT_EQ(Text(List()->nameLabel), entry.GetName());
    EXPECT_FALSE(Text(List()->descriptionLabel).empty());
    EXPECT_TRUE(Shown(List()->infoImage));
    EXPECT_EQ(List()->infoImage->levelUnlock.ID, entry.ID);
    EXPECT_FALSE(List()->infoImage->levelLabel->gameObject().activeSelf());
    // Every refresh of the inventory starts the list hidden on page 1.
    inventory->DoDeEquip(boots);
    EXPECT_FALSE(List()->IsShown());
    EXPECT_EQ(List()->levelUpPager->PagePointer, 1);
}

class XpBar : public WorldGearTest {
protected:
    void SetUp() override {
        WorldGearTest::SetUp();
        BuildScene();
    }
    game::XPSlider* Bar() const { return inventory->XPSlider; }
    static int R(int level) { return game::GameBalancer::GetNextLevelXPRequirement(level); }
};

// Empty at R(L - 1), just short of full at R(L) - 1, with the experience and the next
// requirement; at the last level full with the maximum-level text.
TEST_F(XpBar, TheBarFollowsTheCurve) {
    OpenInventory();
    SetLevel(5);
    Bar()->SetXPSlider();
    EXPECT_FLOAT_EQ(Bar()->Value(), 0.0f);
    EXPECT_EQ(Text(Bar()->XpOnSlider), engine::Format(T("General.DoubleXP"), R(4), R(5)));
    Hero().AddXP(R(5) - 1 - Hero().XP, false);
    ASSERT_EQ(Hero().Level, 5);
    Bar()->SetXPSlider();
    EXPECT_LT(Bar()->Value(), 1.0f);
    EXPECT_GT(Bar()->Value(), 0.98f);

    for (int level : {game::GameBalancer::MaxLevel, game::GameBalancer::MaxLevel + 3}) {
        SCOPED_TRACE(level);
        Hero().Level = level;
        Hero().XP = R(level - 1) + 10;
        Bar()->SetXPSlider();
        EXPECT_FLOAT_EQ(Bar()->Value(), 1.0f);
        EXPECT_EQ(Text(Bar()->XpOnSlider), T("General.MaxLevelReached"));
    }
}

// A curve that ends before the maximum level, or asks the same experience twice, leaves nothing
// to count toward: the bar is full with the maximum-level text, never a division by zero.
TEST_F(XpBar, ACurveThatEndsOrStallsFillsTheBar) {
    OpenInventory();
    const struct {
        std::vector<int> curve;
        int level;
    } cases[] = {
        {{0, 10, 5000}, 3},      // R(3) lies past the curve's end
        {{0, 10, 10, 5000}, 2},  // R(2) == R(1)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        game::HeroRules::SetLevelCurveForTests(c.curve);
        Hero().Level = c.level;
        Hero().XP = R(c.level - 1);
        Bar()->SetXPSlider();
        EXPECT_FLOAT_EQ(Bar()->Value(), 1.0f);
        EXPECT_EQ(Text(Bar()->XpOnSlider), T("General.MaxLevelReached"));
    }
}

TEST_F(XpBar, TheMaximumLabelFreezesTheBar) {
    OpenInventory();
    SetLevel(3);
    Hero().AddXP(5, false);
    Bar()->SetXPSlider();
    const float value = Bar()->Value();
    Bar()->SetReachedMaxLabel();
    Hero().AddXP(30, false);
    Bar()->SetXPSlider();
    EXPECT_FLOAT_EQ(Bar()->Value(), value);
    EXPECT_EQ(Text(Bar()->XpOnSlider), T("General.MaxLevelReached"));
}

class Capes : public WorldGearTest {
protected:
    void SetUp() override {
        WorldGearTest::SetUp();
        BuildScene();
    }
    game::CapePartialView* Panel() const { return inventory->capePartialView; }
    static void ObsidianResults(int count) {
        for (int i = 0; i < count; ++i) Profile().AddChestTypesGiven(game::PvPLeagueType::Obsidian);
    }
};

// Each cape's rule, requirement text and locked picture.
TEST_F(Capes, RulesTextsAndPictures) {
    OpenInventory();
    Panel()->Show();
    // No progress achievements at all: the first cape counts as unlocked.
    EXPECT_TRUE(Panel()->cape1->IsUnlocked());
    EXPECT_TRUE(Panel()->cape1->EquipButton->activeSelf());
    EXPECT_FALSE(Text(Panel()->cape1->Description).empty());
    EXPECT_TRUE(Panel()->cape1->ArmorObject->activeSelf());
    EXPECT_EQ(Text(Panel()->cape1->CapeName), T("Cape.FullFillment.Name"));

    EXPECT_FALSE(Panel()->cape2->IsUnlocked());
    EXPECT_EQ(Text(Panel()->cape2->RequirmentLabel), T("Cape.Fever.Requirment"));
    EXPECT_FALSE(Panel()->cape2->EquipButton->activeSelf());
    EXPECT_FALSE(Panel()->cape2->ArmorObject->activeSelf());
    EXPECT_EQ(Panel()->cape2->itemImage->sprite()->name, "Cape/ChampionsCape_grey");
    EXPECT_EQ(Panel()->cape3->itemImage->sprite()->name, "Cape/FeverDreamCape_grey");
    // No Obsidian result: no count after the text.
    EXPECT_EQ(Text(Panel()->cape3->RequirmentLabel), engine::Format(T("Cape.Champion.Requirment"), 10) + " ");

    ObsidianResults(9);
    Hero().AddFisihedMission(game::LocationID::Fight25Hard1);
    game::AchievementManager& achievements = game::AchievementManager::Instance();
    game::BalancingTable rows = game::CSVReader::ReadFromString(
        "ID,Type,ProgressToReach,Reward,OrderInUI\nKillEnemyProgress,Progress,10,5,1\nGainGoldDaily,Daily,5,1,-1\n");
    achievements.Init(rows);
    Panel()->Show();
    EXPECT_FALSE(Panel()->cape1->IsUnlocked());
    EXPECT_EQ(Text(Panel()->cape1->RequirmentLabel), T("Cape.FullFillment.Requirment"));
    EXPECT_EQ(Panel()->cape1->itemImage->sprite()->name, "Cape/CapeOfFullfillment_grey");
    EXPECT_TRUE(Panel()->cape2->IsUnlocked());
    EXPECT_FALSE(Panel()->cape3->IsUnlocked());
    EXPECT_EQ(Text(Panel()->cape3->RequirmentLabel), engine::Format(T("Cape.Champion.Requirment"), 10) + " (9)");

    ObsidianResults(1);
    achievements.FindAchievement(game::AchievementID::KillEnemyProgress)->AddProgress(10);
    Panel()->Show();
    EXPECT_TRUE(Panel()->cape1->IsUnlocked());
    EXPECT_TRUE(Panel()->cape3->IsUnlocked());
    EXPECT_EQ(Panel()->cape3->itemImage->sprite()->name, game::CapeFactory::GetCape(game::ItemSeedController::Cape3)->GetSpritePath());
}

// The worn cape's button removes it and reads "Equip" in white again; another cape's button moves
// the slot to it and greys its label.
TEST_F(Capes, TheButtonTogglesTheCapeSlot) {
    ObsidianResults(10);
    OpenInventory();
    Panel()->Show();
    Layout();
    game::CapeUI* first = Panel()->cape1;
    game::CapeUI* third = Panel()->cape3;
    engine::UiTestDriver::Click(*first->EquipButton);
    EXPECT_TRUE(Equipment().IsItemEquipped(game::ItemSeedController::Cape1));
    EXPECT_EQ(Text(first->EquipButtonLabel), T("StartFight.Remove"));
    EXPECT_EQ(first->EquipButtonLabel->color(), game::CapeUI::kWornLabel);
    EXPECT_EQ(Played(first->capeItem->GetEquipSound()), 1);
    // No slot control for the cape: no effect plays.
    EXPECT_EQ(inventory->equipFx->PlayCount(), 0);

    engine::UiTestDriver::Click(*third->EquipButton);
    EXPECT_TRUE(Equipment().IsItemEquipped(game::ItemSeedController::Cape3));
    EXPECT_FALSE(Equipment().IsItemEquipped(game::ItemSeedController::Cape1));
    EXPECT_EQ(Text(first->EquipButtonLabel), T("Inventory.Equip"));
    EXPECT_EQ(first->EquipButtonLabel->color(), engine::Color::White());
    EXPECT_EQ(third->EquipButtonLabel->color(), game::CapeUI::kWornLabel);

    engine::UiTestDriver::Click(*third->EquipButton);
    EXPECT_FALSE(Equipment().IsItemEquipped(game::ItemSeedController::Cape3));
    EXPECT_EQ(Text(third->EquipButtonLabel), T("Inventory.Equip"));
    // The cape button toggles the panel and records the first look.
    EXPECT_FALSE(Profile().HasChoice(game::InGameChoices::HasViewedCapeUI));
    inventory->ShowCapeUI();
    EXPECT_FALSE(Panel()->IsShown());
    inventory->ShowCapeUI();
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_TRUE(Profile().HasChoice(game::InGameChoices::HasViewedCapeUI));
}

}  // namespace
}  // namespace worldtest
