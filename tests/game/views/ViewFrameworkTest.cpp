// Views, their registry and the world HUD getting out of their way; the list pager.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewPager.h"
#include "tests/game/views/ViewsFixture.h"

using game::ViewType;
using viewstest::CountingView;

namespace {

// Opens and closes views and reads back what is visible, covering the registry, close callbacks,
// HUD hiding and the list pager. Most tests start from BuildScene, act through the manager or on a
// view directly, and then check active flags and hook counters. The two HUD objects are registered
// differently, the top one with the inventory as an exception and the bottom one with none, so
// comparing them tells a partial hide from a full one.
class ViewFramework : public viewstest::ViewsTest {
protected:
    // Reads the object's own flag. Needs a world scene, because BuildScene(false) leaves both HUD
    // pointers null.
    static bool HudTopShown(const viewstest::SceneViews& s) { return s.hudTop->activeSelf(); }
    static bool HudBottomShown(const viewstest::SceneViews& s) { return s.hudBottom->activeSelf(); }
};

TEST_F(ViewFramework, EveryViewTypeNameRoundTrips) {
    EXPECT_EQ(engine::EnumCount<ViewType>(), 26u);
    for (ViewType type : engine::EnumValues<ViewType>()) {
        // Parsing must give back the very value that was named, so two types sharing one name
        // would fail here.
        EXPECT_EQ(engine::EnumParse<ViewType>(engine::EnumName(type)), type);
    }
    // These numbers are pinned on top of the count: a type inserted ahead of one of them would
    // shift it while every name still round-trips.
    EXPECT_EQ(static_cast<int>(ViewType::DialogBox), 11);
    EXPECT_EQ(static_cast<int>(ViewType::StartFightView), 6);
    EXPECT_EQ(static_cast<int>(ViewType::CardView), 25);
}

TEST_F(ViewFramework, RegistersChildViewsInOrderWarnsAboutOthersThenAddsManualOnes) {
    engine::LogCapture log;
    game::ViewManagerWorld* manager = nullptr;
    game::View *first = nullptr, *second = nullptr, *manual = nullptr;
    {
        // The block ends before the checks so that the scope closes first. The manager is added
        // while its canvas is still empty, and it can find the children and the manual entry only
        // because its Awake waits for the finished tree.
        engine::ConstructionScope scope;
        engine::Canvas* canvas = game::UiStyle::CreateViewCanvas();
        manager = canvas->gameObject().AddComponent<game::ViewManagerWorld>();
        first = game::UiStyle::CreateView<game::View>(canvas->gameObject(), "First", ViewType::Settings);
        // A child without a View: it must be skipped with one warning, which leaves three
        // registered views and no gap between First and Second.
        game::UiStyle::Rect(canvas->gameObject(), "Decoration", {10, 10});
        second = game::UiStyle::CreateView<game::View>(canvas->gameObject(), "Second", ViewType::Settings);
        // This view sits on another canvas, so the manager does not meet it among its own
        // children. It is found only through viewsManuallyAdded, and comes after the children.
        engine::Canvas* other = game::UiStyle::CreateViewCanvas("Elsewhere", 5);
        manual = game::UiStyle::CreateView<game::View>(other->gameObject(), "Manual", ViewType::Chest);
        manager->viewsManuallyAdded.emplace_back(manual);
    }
    ASSERT_EQ(manager->views.size(), 3u);
    EXPECT_EQ(manager->views[0].Get(), first);
    EXPECT_EQ(manager->views[1].Get(), second);
    EXPECT_EQ(manager->views[2].Get(), manual);
    EXPECT_EQ(log.Count("Missing View Script on Decoration", engine::LogLevel::Warning), 1);

    // The first of a type wins; an unregistered type is none, and opening it is logged.
    EXPECT_EQ(manager->GetView(ViewType::Settings), first);
    EXPECT_EQ(manager->GetView(ViewType::Chest), manual);
    EXPECT_EQ(manager->GetView(ViewType::Brewery), nullptr);
    // An unregistered type gives null instead of stopping the test, so a caller that uses the
    // result has to check it.
    EXPECT_EQ(manager->OpenView(ViewType::Brewery), nullptr);
    EXPECT_TRUE(log.Contains("No view of type Brewery"));
    EXPECT_FALSE(manager->IsActive(ViewType::Brewery));
}

TEST_F(ViewFramework, OpeningShowsAndFillsCloseCallbackIsReplacedByTheManagerAndRunsOncePerOpening) {
    auto s = BuildScene();
    int closes = 0;
    EXPECT_EQ(s.manager->OpenView(ViewType::Inventory, [&] { ++closes; }), s.inventory);
    EXPECT_TRUE(s.inventory->gameObject().activeSelf());
    EXPECT_TRUE(s.manager->IsActive(ViewType::Inventory));
    EXPECT_EQ(s.inventory->opened, 1);

    // Opening it again fills it again.
    s.manager->OpenView(ViewType::Inventory, [&] { ++closes; });
    EXPECT_EQ(s.inventory->opened, 2);

    s.manager->CloseView(ViewType::Inventory);
    EXPECT_FALSE(s.inventory->gameObject().activeSelf());
    EXPECT_FALSE(s.inventory->IsShowing);
    EXPECT_EQ(s.inventory->closed, 1);
    // Both openings passed a callback, yet the count is 1, not 2: the second callback replaced the
    // first instead of joining it.
    EXPECT_EQ(closes, 1);
    // The callback belonged to that opening: closing the closed view again runs nothing stale,
    // and neither does a later opening of its own.
    s.inventory->CloseView();
    EXPECT_EQ(closes, 1);
    // The close hook has no such guard: it runs again on a view that is already closed, so
    // OnCloseView has to tolerate repeats.
    EXPECT_EQ(s.inventory->closed, 2);
    s.inventory->OpenView();
    s.inventory->CloseView();
    EXPECT_EQ(closes, 1);
    // A callback given again runs once more, once; opening without one leaves none.
    s.manager->OpenView(ViewType::Inventory, [&] { ++closes; });
    s.manager->CloseView(ViewType::Inventory);
    s.manager->CloseView(ViewType::Inventory);
    // One earlier run plus one for this opening makes 2; the second close finds the callback
    // already used up.
    EXPECT_EQ(closes, 2);
    s.manager->OpenView(ViewType::Inventory);
    s.manager->CloseView(ViewType::Inventory);
    EXPECT_EQ(closes, 2);
}

TEST_F(ViewFramework, MessageBoxOverTheInventoryLeavesTheHudAloneUntilTheInventoryCloses) {
    auto s = BuildScene();
    s.manager->OpenView(ViewType::Inventory);
    EXPECT_TRUE(HudTopShown(s));  // it stays under the inventory
    EXPECT_FALSE(HudBottomShown(s));

    // Opening the box would hide the top HUD if it touched the HUD at all.
    game::DialogBoxHelper::CreateInventoryFull();
    EXPECT_TRUE(s.manager->IsActive(ViewType::DialogBox));
    EXPECT_TRUE(HudTopShown(s));

    Click(*s.box->OkButton);
    EXPECT_FALSE(s.manager->IsActive(ViewType::DialogBox));
    EXPECT_TRUE(s.manager->IsActive(ViewType::Inventory));
    // Closing the box must not count as closing the last view, or the bottom HUD would reappear
    // over the open inventory.
    EXPECT_FALSE(HudBottomShown(s));

    s.manager->CloseView(ViewType::Inventory);
    EXPECT_TRUE(HudTopShown(s));
    EXPECT_TRUE(HudBottomShown(s));
}

TEST_F(ViewFramework, HudComesBackWhenTheLastViewClosesOrWhenForced) {
    auto s = BuildScene();
    s.manager->OpenView(ViewType::Inventory);
    s.manager->OpenView(ViewType::Shop);
    EXPECT_FALSE(HudTopShown(s));  // the shop hides even what stays under the inventory

    s.shop->CloseView();
    // The inventory alone would let the top HUD show, but closing the shop does not work the HUD
    // out again for the view that remains. What the shop hid stays hidden until the last view
    // closes.
    EXPECT_FALSE(HudTopShown(s));
    EXPECT_FALSE(HudBottomShown(s));
    s.inventory->CloseView();
    EXPECT_TRUE(HudTopShown(s));
    EXPECT_TRUE(HudBottomShown(s));

    s.manager->OpenView(ViewType::Inventory);
    s.manager->OpenView(ViewType::Shop);
    // The second argument forces the HUD back even though the inventory is still open.
    s.shop->CloseView(false, true);
    EXPECT_TRUE(s.manager->IsActive(ViewType::Inventory));
    EXPECT_TRUE(HudTopShown(s));
    EXPECT_TRUE(HudBottomShown(s));

    // Told to keep it hidden, the last close leaves the HUD hidden.
    s.manager->OpenView(ViewType::Shop);
    // The inventory goes first so that the shop is the last view showing. Closing it would
    // normally restore the HUD, so the hidden result below comes from the first argument.
    s.manager->CloseView(ViewType::Inventory);
    s.shop->CloseView(true, false);
    EXPECT_FALSE(HudBottomShown(s));
}

TEST_F(ViewFramework, HudShowsOnlyInTheAreasItBelongsTo) {
    auto s = BuildScene();
    engine::GameObject* areaSign = engine::GameObject::Create("AreaSign");
    // The empty list means no view spares the sign, and the second list ties it to World2.
    s.movement->RegisterHudObject(*areaSign, {}, {game::WorldID::World2});
    s.movement->HideGOWhileMoving(ViewType::None);
    EXPECT_FALSE(HudTopShown(s));  // None hides everything, whatever it stays under
    s.movement->ShowGOWhenDoneMoving();
    EXPECT_TRUE(HudTopShown(s));
    EXPECT_FALSE(areaSign->activeSelf());
    // The current world is read when the HUD is shown, not when the sign was registered, so it
    // takes another call to bring the sign up.
    game::DataBetweenScenes::CurrentWorld = game::WorldID::World2;
    s.movement->ShowGOWhenDoneMoving();
    EXPECT_TRUE(areaSign->activeSelf());
}

TEST_F(ViewFramework, CloseAllViewsClosesEveryShowingView) {
    auto s = BuildScene();
    s.manager->OpenView(ViewType::Inventory);
    s.manager->OpenView(ViewType::Shop);
    // The box is opened through the helper, not by the test's own manager call, and must be closed
    // along with the other two.
    game::DialogBoxHelper::CreateNoInternetPopup();
    EXPECT_TRUE(s.manager->AnyViewActive());
    s.manager->CloseAllViews();
    EXPECT_FALSE(s.manager->AnyViewActive());
    EXPECT_TRUE(HudBottomShown(s));
}

TEST_F(ViewFramework, FightSceneViewsOpenAndCloseWithoutWorldMovement) {
    // Without the movement the HUD pointers are null, so a plain unregistered object stands in to
    // show that nothing else gets hidden.
    auto s = BuildScene(false);
    engine::GameObject* battleHud = engine::GameObject::Create("BattleHud");
    int closes = 0;
    s.manager->OpenView(ViewType::Inventory, [&] { ++closes; });
    EXPECT_TRUE(s.manager->IsActive(ViewType::Inventory));
    EXPECT_TRUE(battleHud->activeSelf());
    // Asks for the HUD to be forced back although there is no movement to do it. The manager's
    // callback must still run when the view closes itself.
    s.inventory->CloseView(false, true);
    EXPECT_FALSE(s.manager->IsActive(ViewType::Inventory));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(battleHud->activeSelf());
}

TEST_F(ViewFramework, PagerShowsFourItemsAPageWithTheArrowsThatLeadSomewhere) {
    constexpr game::AudioClipID kPress = game::AudioClipID::ButtonClick;
    auto s = BuildScene();
    // The pager hangs under the shop, and a closed view is inactive, so the shop is opened before
    // its buttons are clicked.
    s.manager->OpenView(ViewType::Shop);
    game::ViewPager* pager = game::UiStyle::Pager(s.shop->gameObject(), {0, -280});
    const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> shown;
    // The pager keeps only the page; the caller cuts the list and updates the arrows. The same
    // function serves both directions because it reads the current page afresh.
    auto refresh = [&] {
        shown = pager->GetItemsToShow(items);
        pager->SetPageButtons(static_cast<int>(items.size()));
    };
    engine::Audio::UseNullBackend();
    // Empties the record of played sounds, so the counts below are exact.
    engine::Audio::Null().Reset();
    engine::GameObject* sound = engine::GameObject::Create("AudioManager");
    sound->AddComponent<engine::AudioSource>();
    sound->AddComponent<game::AudioManager>();
    auto presses = [] {
        return engine::Audio::Null().CountPlayed(game::AudioManager::ClipAssetName(kPress));
    };
    pager->Init(refresh, refresh, 4, kPress);
    refresh();

    struct Page {
        int page;
        std::vector<int> items;
        bool left, right;
    };
    // Ten items at four a page make three pages, the last with two items. Right shows while page *
    // 4 is below 10: 4 and 8 are, 12 is not. Left shows from page 2 on.
    const Page pages[] = {
        {1, {1, 2, 3, 4}, false, true}, {2, {5, 6, 7, 8}, true, true}, {3, {9, 10}, true, false}};
    for (const Page& expected : pages) {
        SCOPED_TRACE(expected.page);
        EXPECT_EQ(pager->PagePointer, expected.page);
        EXPECT_EQ(shown, expected.items);
        EXPECT_TRUE(pager->pagerButtons->activeSelf());
        EXPECT_EQ(pager->pagerButtonLeft->activeSelf(), expected.left);
        EXPECT_EQ(pager->pagerButtonRight->activeSelf(), expected.right);
        // The click moves on to the page the next round expects. The last page has no right arrow,
        // so the loop ends still on page 3.
        if (expected.right) Click(*pager->pagerButtonRight->GetComponent<engine::Button>());
    }
    Click(*pager->pagerButtonLeft->GetComponent<engine::Button>());
    EXPECT_EQ(pager->PagePointer, 2);
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 8}));
    // Two clicks to the right and one to the left.
    EXPECT_EQ(presses(), 3);
    ASSERT_FALSE(engine::Audio::Null().Played().empty());
    EXPECT_FLOAT_EQ(engine::Audio::Null().Played().back().volume, 0.1f);

    // Never below the first page; no sound for None.
    pager->audioClip = game::ViewPager::kNoSound;
    // Called directly, since the left arrow is gone on page 1 and could not be clicked. From page
    // 2 the first press reaches 1 and the second must stay there.
    pager->PressLeftSellButton();
    pager->PressLeftSellButton();
    EXPECT_EQ(pager->PagePointer, 1);
    EXPECT_EQ(presses(), 3);

    // A list that fits on one page needs no arrows.
    pager->SetPageButtons(4);
    // Four items is the boundary: exactly one full page. The holder of both arrows is switched
    // off, not just each arrow.
    EXPECT_FALSE(pager->pagerButtons->activeSelf());
}

}  // namespace
