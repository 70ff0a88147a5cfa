// The shop in the real fight scene: the fight-done view's store button opens it over the view, and
// after a purchase Escape steps back out to the fight-done view.
#include "engine/core/SceneManager.h"
#include "game/gear/UIItemStore.h"
#include "game/hero/SceneLoader.h"
#include "game/gear/ViewItemUI.h"
#include "game/meta/ShopView.h"
#include "tests/game/battle_ui/FightDoneFixture.h"

namespace metatest {
namespace {

using game::LocationID;

class FightSceneShop : public fightdonetest::FightDoneTest {
protected:
    static game::ShopView* Shop() {
        auto* views = game::ViewManagerWorld::Instance();
        return views ? views->GetView<game::ShopView>(game::ViewType::Shop) : nullptr;
    }
};

TEST_F(FightSceneShop, TheStoreButtonOpensTheShopAndClosingItComesBackToTheFightDoneView) {
    StartFight(LocationID::Fight_1_3);
    game::FightDoneRun run;
    run.didBeatLevel = true;
    EndRun(run);
    ASSERT_TRUE(FinishCount());
    game::FightDoneView* view = View();
    ASSERT_NE(Shop(), nullptr) << "the fight scene holds a shop";
    ASSERT_TRUE(Shown(view->shopButton));
    game::Party::Instance().AddGold(100000, false);

    fight.Tap(*view->shopButton);
    ASSERT_TRUE(Shop()->IsShowing);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kFightScene) << "no way back to the map";
    const auto cells = Shop()->ItemCells();
    ASSERT_FALSE(cells.empty());
    const game::ItemPtr bought = cells.front()->item;
    fight.Tap(*cells.front());
    fight.Tap(*game::ViewItemUI::ButtonOf(Shop()->clickedItemUI->buyButton));
    fight.PressKey(engine::Key::Escape);  // the equip question
    fight.PressKey(engine::Key::Escape);  // the selection
    fight.PressKey(engine::Key::Escape);  // the shop
    EXPECT_FALSE(Shop()->IsShowing);
    EXPECT_TRUE(view->IsShowing);
    EXPECT_TRUE(game::Party::Instance().GetHeroCharacter().equipment.HasItem(bought.get()));
}

}  // namespace
}  // namespace metatest
