// The gear screens in the real fight scene: the fight-done view's inventory button opens the
// inventory, which leads the player on to the item to equip and back to the fight-done view; the
// close of a level's details opens the skill tree.
#include <vector>

#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/hero/HeroRules.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/gear/UIItem.h"
#include "game/gear/ViewItemUI.h"
#include "game/views/InstructionArrow.h"
#include "game/world/InventoryView.h"
#include "game/world/SkillTreeView.h"
#include "tests/game/battle_ui/FightDoneFixture.h"

namespace worldtest {
namespace {

using game::LocationID;

class FightSceneGear : public fightdonetest::FightDoneTest {
protected:
    static game::InventoryView* Inventory() {
        auto* views = game::ViewManagerWorld::Instance();
        return views ? views->GetView<game::InventoryView>(game::ViewType::Inventory) : nullptr;
    }
    static game::SkillTreeView* SkillTree() {
        auto* views = game::ViewManagerWorld::Instance();
        return views ? views->GetView<game::SkillTreeView>(game::ViewType::SkillTreeView) : nullptr;
    }
};

// A run that reaches level 2 pays the gloves: after the count the fight-done view points at its
// inventory button; the button opens the inventory on the fight scene, whose arrow leads on to the
// grid; equipping there and closing brings the player back to the fight-done view, saved.
TEST_F(FightSceneGear, TheInventoryButtonOpensTheInventoryInTheFight) {
    StartFight(LocationID::Fight_1_3);
    game::HeroRules::SetLevelCurveForTests({0, 10, 5000});
    if (auto rows = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*rows);
    game::FightDoneRun run;
    run.rage = 40;
    run.didBeatLevel = true;
    EndRun(run);
    ASSERT_TRUE(FinishCount());
    game::FightDoneView* view = View();
    ASSERT_NE(Inventory(), nullptr);
    ASSERT_TRUE(Shown(view->inventoryButton));
    EXPECT_TRUE(Inventory()->showInstructionArrow);

    fight.Tap(*view->inventoryButton);
    ASSERT_TRUE(Inventory()->IsShowing);
    EXPECT_TRUE(Shown(Inventory()->instructionArrow));
    const game::Character& hero = game::Party::Instance().GetHeroCharacter();
    game::UIItem* gloves = nullptr;
    for (game::UIItem* cell : Inventory()->ItemCells())
        if (cell->item->Seed == game::ItemSeedController::FirstGloveItemFromLevelUp) gloves = cell;
    ASSERT_NE(gloves, nullptr);
    fight.Tap(*gloves);
    ASSERT_TRUE(Shown(Inventory()->clickedItemUI));
    fight.PressKey(engine::Key::E);
    EXPECT_TRUE(hero.equipment.HasItemEquippedToSlot(game::ItemSlot::Gloves));
    EXPECT_FALSE(Inventory()->showInstructionArrow);

    game::SaveHandler::Instance().WaitForWrites();
    const int saves = game::SaveHandler::SaveCount;
    fight.PressKey(engine::Key::Escape);
    EXPECT_FALSE(Inventory()->IsShowing);
    EXPECT_TRUE(view->IsShowing);
    game::SaveHandler::Instance().WaitForWrites();
    EXPECT_EQ(game::SaveHandler::SaveCount, saves + 1);
    EXPECT_EQ(Saved().equippedToSlot.count(game::ItemSlot::Gloves), 1u);
}

// Closing a level's details opens the skill tree over the fight-done view; the count goes on once
// it is closed.
TEST_F(FightSceneGear, ClosingALevelsDetailsOpensTheSkillTree) {
    StartFight(LocationID::Fight_1_3);
    game::HeroRules::SetLevelCurveForTests({0, 10, 5000});
    if (auto rows = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*rows);
    game::FightDoneRun run;
    run.rage = 40;
    EndRun(run);
    game::FightDoneView* view = View();
    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->LevelUpDetailsParent); }, 20.0));
    fight.PressKey(engine::Key::Space);
    ASSERT_NE(SkillTree(), nullptr);
    EXPECT_TRUE(SkillTree()->IsShowing);
    EXPECT_EQ(engine::FocusRing::TopScope(), SkillTree());
    EXPECT_EQ(TextOf(SkillTree()->availableSkillPoints), "4");
    ASSERT_TRUE(FinishCount());
    EXPECT_FALSE(SkillTree()->IsShowing);
}

}  // namespace
}  // namespace worldtest
