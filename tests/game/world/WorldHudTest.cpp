// The world HUD in the real world scene: which hub buttons a profile unlocks and how the menu and
// the smoke wall follow, the PvP button's decisions, the "+n" notices and the advert offer on the
// manual clock, the way home, red dots and the hard-mode switch.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiTestDriver.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/StartupFlags.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/views/AdButton.h"
#include "game/views/DialogBoxView.h"
#include "game/views/InstructionArrow.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/world/HardModeButton.h"
#include "game/world/InventoryServices.h"
#include "game/world/RedDot.h"
#include "game/world/WorldHUD.h"
#include "tests/game/world/HubFixture.h"
#include "tests/support/Adverts.h"

namespace {

using game::RedDotType;
using game::ViewType;

// Fetches a text from the same translation table the HUD reads, so an expectation built with it
// follows the loaded wording. The plain tests below use it too, without any fixture.
std::string Tr(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }

// Runs the HUD inside a started hub. A test passes StartHub a callback that shapes the profile,
// taps buttons or calls the HUD, steps the scene's clock by hand and then reads the outcome
// through the static helpers. The helpers ask the singletons again on each call, so they stay
// valid after the world has been rebuilt, which happens in the hard-mode test and in the tests
// that start the hub several times.
class WorldHudTest : public worldtest::HubTest {
protected:
    // The PvP cases set these two switches on state that outlives the scene. Putting them back
    // here also covers a test that stopped early on a failed ASSERT, because the test framework
    // still runs TearDown then.
    void TearDown() override {
        game::StartupFlags::OfflineMode = false;
        game::RemoteConfigValues::Instance().DisablePvP = false;
    }
    // Needs a started hub, since the instance is dereferenced unchecked. A reference kept from
    // here belongs to that one world and must not be used after the scene is rebuilt.
    static game::WorldHUD& Hud() { return *game::WorldHUD::Instance(); }
    // An unset reference counts as inactive. The hierarchy is checked rather than the object's own
    // switch, so a button under a hidden parent is inactive as well.
    static bool Active(const engine::Ref<game::HUDButton>& button) {
        return button.Get() != nullptr && button->gameObject().activeInHierarchy();
    }
    // Gives the number of the lowest panel that is switched on, counted from 1 so that it can be
    // compared with MenuCount(), or 0 when all five are off. With the panel at index 3 on, the
    // result is 4.
    static int ActiveMenuPanel() {
        for (int i = 0; i < 5; ++i)
            if (Hud().menu[static_cast<size_t>(i)]->gameObject().activeSelf()) return i + 1;
        return 0;
    }
    static std::vector<game::RedDot*> Dots(RedDotType type) {
        return game::RedDotManager::Instance()->GetRedDots(type);
    }
    // The first registered dot speaks for its kind. A kind with no dot at all also reads as false,
    // so a false result alone does not prove that a dot exists.
    static bool DotShows(RedDotType type) {
        const auto dots = Dots(type);
        return !dots.empty() && dots.front()->IsShowing();
    }
};

// Starts the hub afresh for each profile, because the unlocks are expected to be in place from the
// start without any further call from the test.
TEST_F(WorldHudTest, UnlocksMenuAndSmokeWallFollowTheProfile) {
    struct Case {
        const char* name;
        std::vector<int> won;
        bool gallery, shop, contracts, chest, hardMode, pvp;
        int menu;
        int bossesAlive;
    };
    // Fight 1001 opens three buttons of the table but leaves seven bosses alive, so it is no boss;
    // 1002 and 1008 bring the count to 7 - 2 = 5. The last two rows differ in hard mode and the
    // boss count while the menu stays at 5, so the hard-mode button takes no place in the menu's
    // size.
    const Case cases[] = {
        {"fresh", {}, false, false, false, false, false, false, 1, 7},
        {"first fight won", {1001}, true, true, true, false, false, false, 4, 7},
        {"two bosses down", {1001, 1002, 1008}, true, true, true, true, false, true, 5, 5},
        {"every boss down", {1001, 1002, 1008, 1012, 1015, 1020, 1025, 1030, 1034}, true, true, true, true, true, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is a singleton, so without this the fights won in the previous row would
        // carry over into the next one.
        game::Party::Instance().ResetForTests();
        ASSERT_TRUE(StartHub([&](game::Party& p) {
            for (int id : c.won) Win(p, {id});
        }));
        game::WorldHUD& hud = Hud();
        EXPECT_TRUE(Active(hud.inventoryButton));
        EXPECT_TRUE(Active(hud.Menu));
        EXPECT_TRUE(Active(hud.currencyButton));
        EXPECT_TRUE(Active(hud.SettingsButton));
        EXPECT_EQ(Active(hud.theondrelButton), c.gallery);
        EXPECT_EQ(Active(hud.shopButton), c.shop);
        EXPECT_EQ(Active(hud.contractsButton), c.contracts);
        // Achievements have no column of their own: they are expected to appear together with
        // contracts.
        EXPECT_EQ(Active(hud.achivmentButton), c.contracts);
        EXPECT_EQ(Active(hud.ChestButton), c.chest);
        EXPECT_EQ(Active(hud.hardModeButton), c.hardMode);
        EXPECT_EQ(Active(hud.pvpButton), c.pvp);
        EXPECT_EQ(hud.MenuCount(), c.menu);
        EXPECT_EQ(ActiveMenuPanel(), c.menu);
        // Panels are numbered from 1 but stored from 0, so menu 4 is read at index 3 and must
        // carry the sprite ending in 4. The ASSERT comes first because the next check dereferences
        // the sprite.
        ASSERT_TRUE(hud.menu[static_cast<size_t>(c.menu - 1)]->sprite());
        EXPECT_EQ(hud.menu[static_cast<size_t>(c.menu - 1)]->sprite()->name,
                  "Button_Panel_Container_" + std::to_string(c.menu));
        // The wall is gone exactly when the count reaches zero; one living boss is enough to keep
        // it.
        EXPECT_EQ(hud.smokeWall->activeSelf(), c.bossesAlive > 0);
        // With 5 bosses left the label is the translated pattern filled with 5. At zero it must be
        // empty rather than a sentence about 0 bosses.
        EXPECT_EQ(hud.bossesAlive->text(),
                  c.bossesAlive > 0 ? engine::Format(Tr("WorldHud.StillAlive"), c.bossesAlive) : std::string());
    }
}

// One way a press can end: the conditions at the moment of the tap, the message expected in the
// dialog box and the view expected to be open.
struct PvPCase {
    const char* name;
    bool offline, disabled, named;
    const char* messageKey;  // the box shown: a translation key, a fixed text, or none
    ViewType opens;
};

class PvPButtonTest : public WorldHudTest, public ::testing::WithParamInterface<PvPCase> {};

// A refused press counts for the tutorial just as much as one that leads to a fight: in all four
// cases the choice is recorded and the arrow disappears.
TEST_P(PvPButtonTest, DecidesInOrderAndAlwaysRecordsTheTutorial) {
    const PvPCase& c = GetParam();
    ASSERT_TRUE(StartHub([&](game::Party& p) {
        Win(p, {1001, 1002});
        if (c.named) p.SetPvPPlayerName("Ghost");
    }));
    ASSERT_TRUE(Hud().arrow->gameObject().activeInHierarchy()) << "the tutorial arrow points at the button";
    // The switches are flipped after the hub is up, so the button exists in all cases and it is
    // the press that has to notice them.
    game::StartupFlags::OfflineMode = c.offline;
    game::RemoteConfigValues::Instance().DisablePvP = c.disabled;
    Tap(*Hud().pvpButton);
    scene.StepFrames(2);
    EXPECT_TRUE(game::Party::Instance().HasChoice(game::InGameChoices::SeenPvPTutorial));
    EXPECT_FALSE(Hud().arrow->gameObject().activeInHierarchy());
    EXPECT_TRUE(Showing(c.opens));
    // A dot marks a translation key: "General.InternetNeeded" is looked up, while "PvP is
    // currently not available" has none and is compared as it stands. The empty text has no dot
    // either, so those cases demand that no message is shown.
    const std::string key = c.messageKey;
    EXPECT_EQ(BoxText(), key.find('.') != std::string::npos ? Tr(key) : key);
    if (c.opens == ViewType::StartFightView) {
        // The chosen level is handed to the fight view through a static field, which is why it can
        // be read without the view itself. It is checked only when that view opens, because the
        // other outcomes choose no level.
        EXPECT_EQ(game::StartFightView::locationID, game::PvPGameBalancer::GetLevelFromLeague());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Branches, PvPButtonTest,
    ::testing::Values(PvPCase{"offline", true, false, true, "General.InternetNeeded", ViewType::DialogBox},
                      PvPCase{"switched off", false, true, true, "PvP is currently not available", ViewType::DialogBox},
                      PvPCase{"no name yet", false, false, false, "", ViewType::CreatePvPName},
                      PvPCase{"named", false, false, true, "", ViewType::StartFightView}),
    [](const ::testing::TestParamInfo<PvPCase>& info) {
        // The test framework does not accept spaces in the names of parameterised tests, so "no
        // name yet" becomes "no_name_yet".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Follows two overlapping notices on one label. The second gain replaces the first text instead of
// adding to it, and the timer of the first must not clear the second.
TEST_F(WorldHudTest, ASecondGainShowsItsFullTimeAndZeroShowsNothing) {
    ASSERT_TRUE(StartHub());
    engine::Label& notice = *Hud().goldJustCollectedLabel;
    // A gain of nothing leaves the label empty rather than writing "+0".
    Hud().AddGoldJustCollected(0);
    EXPECT_EQ(notice.text(), "");
    Hud().AddGoldJustCollected(1500);
    EXPECT_EQ(notice.text(), "+1500");
    scene.StepSeconds(1.0);
    // One second into the first notice. From here the second has its own three seconds, so it ends
    // at second 4 of this timeline and not at second 3.
    Hud().AddGoldJustCollected(7);
    EXPECT_EQ(notice.text(), "+7");
    // A replacement starts at full opacity, whatever the earlier notice had reached.
    EXPECT_FLOAT_EQ(notice.color().a, 1.0f);
    // Second 3.5 of the timeline, 2.5 into the second notice: the text stands, but the fade has
    // begun.
    scene.StepSeconds(2.5);  // past the first notice's three seconds
    EXPECT_EQ(notice.text(), "+7");
    EXPECT_LT(notice.color().a, 1.0f) << "fading after two seconds";
    // Now 2.5 + 0.7 = 3.2 seconds into the second notice, just past its end.
    scene.StepSeconds(0.7);
    EXPECT_EQ(notice.text(), "");
}

// Walks the offer through two rounds on the manual clock, one ignored and one tapped. The steps
// stop shortly before and shortly after each limit, so changing one wait shifts the sums of those
// that follow.
TEST_F(WorldHudTest, TheAdvertOfferComesAfterItsWaitLeavesAfterThirtySecondsAndComesBack) {
    testsupport::OfferEveryAdvert();
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002}); }));
    // Puts a known row in place of whatever the hub loaded; its cooldown of 20 seconds is the base
    // for the waits below.
    game::AdsManager::Instance().LoadAdsConfig(game::CSVReader::ReadFromString(
        "ID,AllowedDailyViewCount,CoolDownSeconds,BaseRollChance,LevelRequirement\nWorldGold,100,20,100,0\n"));
    // Stops here if the row was not taken over, since the later timing checks would then fail for
    // a misleading reason.
    ASSERT_EQ(game::AdsManager::Instance().GetCoolDownConfigAd(game::AdPlacement::WorldGold), 20);
    game::AdButton& offer = *Hud().AdButton;
    scene.StepSeconds(2.4);  // 2.9 s into the scene
    EXPECT_FALSE(offer.isShowing) << "a fresh start waits 3 to 10 seconds";
    // 2.9 + 7.4 = 10.3 seconds, just beyond the longest first wait. Stopping as soon as the offer
    // shows makes that moment the zero point for the thirty seconds.
    ASSERT_TRUE(scene.RunUntil([&offer] { return offer.isShowing; }, 7.4));
    scene.StepSeconds(29.8);
    EXPECT_TRUE(offer.isShowing);
    // 29.8 + 0.3 = 30.1 seconds on screen, so the offer left about 0.1 seconds ago.
    scene.StepSeconds(0.3);
    EXPECT_FALSE(offer.isShowing) << "nobody tapped it within 30 seconds";
    // About 0.1 + 19.6 = 19.7 seconds since it left, still inside the cooldown of 20; the next 0.3
    // seconds complete it.
    scene.StepSeconds(19.6);
    EXPECT_FALSE(offer.isShowing) << "the placement's cooldown";
    scene.StepSeconds(0.3);
    ASSERT_TRUE(offer.isShowing);
    const engine::Vec3 spot = offer.transform().localPosition();
    EXPECT_TRUE(spot.x != 0.0f || spot.y != 0.0f) << "a spot of the area";

    // Taken before the tap so that the check below measures the increase, not a total that depends
    // on earlier views.
    const int views = game::AdsManager::Instance().GetViewCountAd(game::AdPlacement::WorldGold);
    Hud().PressAdsButton();
    EXPECT_FALSE(offer.isShowing);
    // Gives the advert time to finish. The view is counted by then, and these three seconds
    // already belong to the wait after the tap.
    scene.StepSeconds(3.0);
    EXPECT_EQ(game::AdsManager::Instance().GetViewCountAd(game::AdPlacement::WorldGold), views + 1);
    // 3.0 + 18.8 = 21.8 seconds after the tap, short of 20 + 2 = 22; another 0.3 seconds bring it
    // to 22.1.
    scene.StepSeconds(18.8);
    EXPECT_FALSE(offer.isShowing) << "cooldown plus two seconds after a tap";
    scene.StepSeconds(0.3);
    EXPECT_TRUE(offer.isShowing);
}

TEST_F(WorldHudTest, TheWayHomeShowsOnEveryAreaButTheFirstFromTheStart) {
    for (game::WorldID area : {game::WorldID::World1, game::WorldID::World5}) {
        SCOPED_TRACE(std::string(engine::EnumName(area)));
        // The area is handed over through static state and has to be set before the hub starts,
        // because the button's visibility is expected from the start.
        game::SceneHandOver::SetCurrentWorld(area);
        game::Party::Instance().ResetForTests();
        ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002, 1008, 1012, 1015}); }));
        // Inactive objects are searched too. In the first area the button exists but is switched
        // off, and it must still be found to be checked.
        auto homes = Hud().gameObject().GetComponentsInChildren<game::HomeButton>(true);
        ASSERT_EQ(homes.size(), 1u);
        EXPECT_EQ(homes[0]->gameObject().activeSelf(), area != game::WorldID::World1);
    }
    // The hand-over outlives this test, so the first area is restored for those that follow.
    game::SceneHandOver::SetCurrentWorld(game::WorldID::World1);
}

// The views are opened one after another, and each must be closed before the next tap, as an open
// view would lie over the HUD.
TEST_F(WorldHudTest, HubButtonsOpenTheirViewsByMouseAndKeyboard) {
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002}); }));
    const std::pair<engine::Ref<game::HUDButton>, ViewType> presses[] = {
        {Hud().inventoryButton, ViewType::Inventory},
        {Hud().theondrelButton, ViewType::TheOndrelView},
        {Hud().SettingsButton, ViewType::Settings},
        {Hud().currencyButton, ViewType::IAP},
    };
    for (const auto& [button, view] : presses) {
        SCOPED_TRACE(std::string(engine::EnumName(view)));
        Tap(*button);
        scene.StepFrames(2);
        EXPECT_TRUE(Showing(view));
        // Escape has to close the view that the tap opened; the two frames let the change take
        // effect before it is checked.
        scene.PressKey(engine::Key::Escape);
        scene.StepFrames(2);
        EXPECT_FALSE(Showing(view));
    }
    // The shop opens from its button too.
    Tap(*Hud().shopButton);
    scene.StepFrames(2);
    EXPECT_TRUE(Showing(ViewType::Shop));
    // Closed through the view manager, which leaves no view active before the keyboard part
    // begins.
    Views()->CloseView(ViewType::Shop);
    scene.StepFrames(2);
    EXPECT_FALSE(Views()->AnyViewActive());

    // The keyboard walks the HUD's buttons and Enter presses the one it stands on.
    bool reachedSettings = false;
    // Sixty presses are a bound, so a focus order that never reaches the settings button fails the
    // test instead of hanging it.
    for (int i = 0; i < 60 && !reachedSettings; ++i) {
        scene.PressKey(engine::Key::Tab);
        // Nothing may be focused, so the pointer is tested first. The game objects are compared
        // because the focus ring hands out a Selectable while the HUD holds a HUDButton.
        const engine::Selectable* focused = engine::FocusRing::Focused();
        reachedSettings = focused && &focused->gameObject() == &Hud().SettingsButton->gameObject();
    }
    ASSERT_TRUE(reachedSettings);
    scene.PressKey(engine::Key::Return);
    scene.StepFrames(2);
    EXPECT_TRUE(Showing(ViewType::Settings));
}

// --- Red dots ---------------------------------------------------------------------------------

TEST(RedDotRules, EveryKindFollowsItsRule) {
    using game::RedDotFacts;
    // Starts from default facts and changes only what the row names, so a dot's rule is tested
    // against an otherwise untouched profile. The rule is a static function of these facts and
    // needs no scene.
    const auto with = [](auto set) {
        RedDotFacts facts;
        set(facts);
        return facts;
    };
    struct Case {
        const char* name;
        RedDotType type;
        RedDotFacts facts;
        bool shows;
    };
    // Most kinds are off on default facts and need something to turn them on; the hard-mode dot
    // works the other way round and goes off once the mode was tried. The shield dot stays off
    // even with keys and unread lore present. Boss lore is matched by boss, so unread lore of one
    // boss does not light the dot of another.
    const Case cases[] = {
        {"no contract", RedDotType::ContractsHUD, {}, false},
        {"a contract", RedDotType::ContractsHUD, with([](RedDotFacts& f) { f.contractsForCollection = 1; }), true},
        {"an achievement", RedDotType::AchivementsHUD, with([](RedDotFacts& f) { f.achievementsForCollection = 2; }), true},
        {"a key", RedDotType::ChestHUD, with([](RedDotFacts& f) { f.chestKeys = 1; }), true},
        {"hard mode untried", RedDotType::HardModeHUD, {}, true},
        {"hard mode tried", RedDotType::HardModeHUD, with([](RedDotFacts& f) { f.triedHardMode = true; }), false},
        {"market open, unseen", RedDotType::InventoryBlackMarketButton, with([](RedDotFacts& f) { f.blackMarketUnlocked = true; }), true},
        {"market seen", RedDotType::InventoryBlackMarketHUD,
         with([](RedDotFacts& f) { f.blackMarketUnlocked = f.viewedBlackMarket = true; }), false},
        {"market closed", RedDotType::InventoryBlackMarketHUD, {}, false},
        {"cape open", RedDotType::CapeUi, with([](RedDotFacts& f) { f.capeUnlocked = true; }), true},
        {"shield never", RedDotType::UnlockedShield, with([](RedDotFacts& f) { f.chestKeys = 5; f.unviewedLore = true; }), false},
        {"unread lore", RedDotType::LoreHud, with([](RedDotFacts& f) { f.unviewedLore = true; }), true},
        {"the throne's lore", RedDotType::ThroneBoss,
         with([](RedDotFacts& f) { f.bossesWithUnviewedLore = {game::EnemyPrefab::ThroneBoss}; }), true},
        {"another boss's lore", RedDotType::LoreBossAshen,
         with([](RedDotFacts& f) { f.bossesWithUnviewedLore = {game::EnemyPrefab::WorldBoss_Ulfgar}; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(game::RedDotManager::ShouldShowRedDot(c.type, c.facts), c.shows) << c.name;

    // The cards: pieces x card view opened this session x a card ever upgraded.
    struct Cards {
        int pieces;
        bool viewed, upgraded, shows;
    };
    // With 13 pieces the dot goes off only when the cards were both viewed and upgraded. With 2
    // pieces an upgrade alone turns it off and viewing makes no difference. With 1 piece it never
    // shows.
    const Cards cards[] = {
        {13, false, false, true}, {13, false, true, true},  {13, true, false, true},  {13, true, true, false},
        {2, false, false, true},  {2, false, true, false},  {2, true, false, true},   {2, true, true, false},
        {1, false, false, false}, {1, false, true, false},  {1, true, false, false},  {1, true, true, false},
    };
    for (const Cards& c : cards) {
        RedDotFacts facts;
        facts.cardPieces = c.pieces;
        facts.viewedCardsThisSession = c.viewed;
        facts.upgradedAnyCard = c.upgraded;
        EXPECT_EQ(game::RedDotManager::ShouldShowRedDot(RedDotType::Cards, facts), c.shows)
            << c.pieces << " pieces, viewed " << c.viewed << ", upgraded " << c.upgraded;
    }
}

TEST_F(WorldHudTest, ForcingADotLastsUntilItsKindIsCheckedAndLeavesOtherKindsAlone) {
    ASSERT_TRUE(StartHub([](game::Party& p) {
        Win(p, {1001, 1002, 1025});
        // Marks the market as seen, so its dot starts switched off and can only be on later
        // because it was forced.
        p.AddInGameChoices(game::InGameChoices::HasViewedBlackMarket);
    }));
    game::RedDotManager& dots = *game::RedDotManager::Instance();
    EXPECT_FALSE(DotShows(RedDotType::ContractsHUD));
    dots.ForceShowReddot(RedDotType::ContractsHUD);
    // Also proves that such a dot is registered, which the false result before it could not.
    EXPECT_TRUE(DotShows(RedDotType::ContractsHUD)) << "shown with nothing to collect";
    // Checking a kind evaluates its facts again, and with no contract to collect the forced state
    // is dropped.
    dots.CheckRedDot(RedDotType::ContractsHUD);
    EXPECT_FALSE(DotShows(RedDotType::ContractsHUD));

    EXPECT_FALSE(DotShows(RedDotType::InventoryBlackMarketHUD));
    dots.ForceShowReddot(RedDotType::InventoryBlackMarketHUD);
    // The button inside the inventory and the one on the HUD both concern the market but are
    // separate kinds; switching off the first must not reach the second.
    dots.ForceTurnOffRedDot(RedDotType::InventoryBlackMarketButton);
    EXPECT_TRUE(DotShows(RedDotType::InventoryBlackMarketHUD)) << "the market button's kind is another kind";

    // The hard-mode dot shows until hard mode was tried.
    EXPECT_TRUE(DotShows(RedDotType::HardModeHUD));
}

// Calls the service objects that other screens use instead of the HUD itself, so it fails if
// start-up did not connect them to the dots and the free offer.
TEST_F(WorldHudTest, TheInventoryAndTheFreeOfferReachTheHudThroughTheGamesConnections) {
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002, 1025}); }));
    // Forced on first, so that the call through the inventory's services has something visible to
    // switch off.
    game::RedDotManager::Instance()->ForceShowReddot(RedDotType::InventoryBlackMarketHUD);
    game::InventoryServices::Get().ForceTurnOffRedDot(RedDotType::InventoryBlackMarketHUD);
    EXPECT_FALSE(DotShows(RedDotType::InventoryBlackMarketHUD));
    // Hidden by hand so that an offer that can be collected has to be shown again by the call. The
    // expected state is asked from the purchase manager because it depends on the profile.
    Hud().FreeObject->SetActive(false);
    game::MonetisationServices::Get().SetFreeIAPButton();
    EXPECT_EQ(Hud().FreeObject->activeSelf(), game::IAPManager::Instance().CanCollectFreeIAP());
}

// The key is in the profile before the scene exists, and no check is requested here: the dot must
// evaluate itself during the start.
TEST_F(WorldHudTest, AChestKeyShowsTheChestDotWhenTheSceneStarts) {
    ASSERT_TRUE(StartHub([](game::Party& p) {
        Win(p, {1001, 1002});
        p.AddChestKey(game::ChestViewChestType::Rare, 1);
    }));
    EXPECT_TRUE(DotShows(RedDotType::ChestHUD));
}

TEST(RedDotWithoutManager, SwitchesItselfOffForGood) {
    // A bare scene without the hub, so no red dot manager is there for the dot to register with.
    testsupport::FightScenario scene;
    engine::GameObject* button = engine::GameObject::Create("Button");
    game::RedDot* dot = game::RedDot::Create(*button, RedDotType::ChestHUD, {80.0f, 80.0f});
    // The dot switches itself off during its first frame, and forcing it afterwards must not bring
    // it back.
    scene.StepFrames(1);
    EXPECT_FALSE(dot->gameObject().activeSelf());
    dot->ForceShow();
    EXPECT_FALSE(dot->IsShowing());
}

// --- Hard mode --------------------------------------------------------------------------------

TEST(HardModeText, ComposesTheSixValuesAsWholeNumbers) {
    const std::string text = game::HardModeButton::EnterHardModeText();
    // The opening is built from the translations with the four combat values as whole numbers. The
    // remaining two, experience and gold, are checked as finished English lines below.
    const std::string expected =
        "<B>" + Tr("FeverDream.Header") + "</B>\n\n" +
        engine::Format(Tr("FeverDream.EnemyHP") + "\n" + Tr("FeverDream.EnemyDamage") + "\n" +
                           Tr("FeverDream.PlayerDodge") + "\n" + Tr("FeverDream.PlayerCriticalChance"),
                       "150", "150", "-6", "-6");
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_NE(text.find("Enemy health +150%"), std::string::npos);
    EXPECT_NE(text.find("Your dodge chance -6%"), std::string::npos);
    EXPECT_NE(text.find("Experience +20%"), std::string::npos);
    EXPECT_NE(text.find("Gold +5%"), std::string::npos);
    // Guards against a value printed as a decimal, such as 150.0 in place of 150.
    EXPECT_EQ(text.find("150.0"), std::string::npos);
    EXPECT_EQ(text.find("<XP>"), std::string::npos) << "the colour tags are turned into colour markup";
    EXPECT_TRUE(text.ends_with("\n\n" + Tr("FeverDream.CanLeave")));
}

TEST_F(WorldHudTest, HardModeSwitchesOnceAndTheMistFollowsTheMode) {
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002, 1025}); }));
    // This reference belongs to the current world. It may be used up to the reload below, after
    // which the button has to be fetched again.
    game::HardModeButton& button = *Hud().hardModeButton->GetComponent<game::HardModeButton>();
    EXPECT_TRUE(button.mistEffect->activeSelf());

    // Declined: nothing changes.
    Tap(*Hud().hardModeButton);
    scene.StepFrames(2);
    ASSERT_TRUE(Box());
    EXPECT_EQ(BoxText(), game::HardModeButton::EnterHardModeText());
    Tap(*Box()->NoButton);
    scene.StepFrames(2);
    EXPECT_EQ(game::Party::Instance().GetCurrentHardMode(game::LocationID::None), 0);
    EXPECT_FALSE(game::Party::Instance().HasChoice(game::InGameChoices::TryHardMode));

    // Accepted: once, however often it is pressed while the world darkens.
    Tap(*Hud().hardModeButton);
    scene.StepFrames(2);
    Tap(*Box()->YesButton);
    scene.StepFrames(1);
    // One frame after the answer the mode and the choice are already stored, although the world
    // has not been rebuilt yet. The dot follows the choice at once.
    EXPECT_EQ(game::Party::Instance().GetCurrentHardMode(game::LocationID::None), 1);
    EXPECT_TRUE(game::Party::Instance().HasChoice(game::InGameChoices::TryHardMode));
    EXPECT_FALSE(DotShows(RedDotType::HardModeHUD));
    // Calls the handler directly, so the press arrives even if the darkening screen would block a
    // tap. No second question may open while the switch is under way.
    button.OnPress();
    scene.StepFrames(1);
    EXPECT_FALSE(Showing(ViewType::DialogBox));

    // The world comes back in hard mode: no mist, the dot stays off.
    const game::HardModeButton* before = &button;
    // Waits for a different button object, which shows that the world was rebuilt. The HUD and its
    // button are tested for null because neither need exist between the two worlds.
    ASSERT_TRUE(scene.RunUntil([before] {
        auto* hud = game::WorldHUD::Instance();
        return hud && hud->hardModeButton.Get() && hud->hardModeButton->GetComponent<game::HardModeButton>() != before;
    }, 5.0));
    scene.StepFrames(2);
    EXPECT_FALSE(Hud().hardModeButton->GetComponent<game::HardModeButton>()->mistEffect->activeSelf());
    EXPECT_FALSE(DotShows(RedDotType::HardModeHUD));

    // Leaving asks its own question.
    Tap(*Hud().hardModeButton);
    scene.StepFrames(2);
    // In hard mode the same button offers the way back, so the box carries another text than on
    // entering.
    EXPECT_EQ(BoxText(), Tr("FeverDream.Return"));
}

// The counterpart of the mist check above: the same start without fight 1025 leaves the effect
// off.
TEST_F(WorldHudTest, BeforeTheThroneIsBeatenTheMistIsOff) {
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002}); }));
    EXPECT_FALSE(Hud().hardModeButton->GetComponent<game::HardModeButton>()->mistEffect->activeSelf());
}

// --- The currency display ---------------------------------------------------------------------

TEST(CurrencyDisplay, PurchaseListenersEndWithTheirDisplay) {
    game::IAPManager& iap = game::IAPManager::Instance();
    // Measured rather than assumed to be zero, because the manager is shared by the whole process
    // and may already have listeners.
    const std::size_t before = iap.ListenerCount();
    {
        // The subscription owns the registration: held in a named variable it lasts until the
        // closing brace, and its end removes the listener without an explicit call.
        platform::Subscription first = iap.AddListener([] {});
        EXPECT_EQ(iap.ListenerCount(), before + 1);
    }
    EXPECT_EQ(iap.ListenerCount(), before);
}

}  // namespace
