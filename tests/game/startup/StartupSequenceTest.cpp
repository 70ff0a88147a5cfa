// The start-up sequence as a player meets it: headless, on the manual clock, with the local
// platform stand-ins answering, failing or staying silent.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestDriver.h"
#include "game/battle/BattleImageCache.h"
#include "game/audio/MusicHandler.h"
#include "game/views/ViewType.h"
#include "game/audio/AudioManager.h"
#include "game/startup/StartUpLanguagePick.h"
#include "game/common/TimeHandler.h"
#include "game/views/ViewManagerWorld.h"
#include "game/hero/Character.h"
#include "game/meta/Shop.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "platform/device/Device.h"
#include "tests/game/startup/StartupFixture.h"

namespace {

using game::StartupGame;
using startuptest::StartupTest;

// Looks the key up at the moment of the call, in the language chosen by then. Expectations built
// on it follow the translation table, so rewording a text does not break these tests.
std::string English(std::string_view key) {
    return game::LocalizationManager::Instance().GetTranslation(key);
}

// Stores the same value that a click on the accept button leaves behind. Call it before
// LaunchAndStart: on a start without a device save the terms panel otherwise holds the splash
// scene until someone clicks. WriteDeviceSave resets the shared preferences, and tests that use it
// need no acceptance because a save skips the terms.
void AcceptTermsBeforehand() {
    platform::Preferences::Shared().SetInt(StartupGame::kAcceptedTermsKey, 1);
}

TEST_F(StartupTest, FirstStartOnAnEnglishDeviceWaitsForTheTermsThenMakesANewHero) {
    engine::LogCapture log;
    LaunchAndStart();
    StartupGame* startup = Startup();
    ASSERT_NE(startup, nullptr);
    ASSERT_NE(startup->languagePick.Get(), nullptr);
    EXPECT_FALSE(startup->languagePick->pickerScreen->activeInHierarchy());
    EXPECT_TRUE(TermsPanelShown());
    EXPECT_EQ(startup->ppAndTosText->text(), English("StartUp.ppandtos"));

    // The link opens the privacy page in the browser and leaves the panel up.
    engine::UiTestDriver::Click(*startup->ppAndTosLinkButton);
    // An assertion that stops the test, because the next line indexes the first entry. The
    // recorder set in SetUp catches the address, so no real browser opens.
    ASSERT_EQ(openedUrls_.size(), 1u);
    EXPECT_NE(openedUrls_[0].find("privacy"), std::string::npos);
    EXPECT_TRUE(TermsPanelShown());

    // Everything else is done within seconds; the sequence still waits for the player.
    Run(120.0);
    // 120 s is well beyond the 30 s configuration wait and the 10 s purchase wait together, so the
    // unanswered terms are all that can still hold the splash scene here.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SplashScene");
    EXPECT_FALSE(StartupGame::Initilized);
    EXPECT_EQ(Percentage(), 91);
    // Must stop the test when empty: the hero's creation date and the season chest's date are
    // compared with the dereferenced value further down.
    ASSERT_TRUE(StartupGame::ServerTime.has_value());
    EXPECT_FALSE(StartupGame::OfflineMode);

    // The click takes effect at once: the panel and the stored key are checked before another
    // frame runs. The scene change does need frames, and one second (eight of them) is enough
    // because the other steps have already finished. The startup pointer is not used after that
    // change, since it belongs to the splash scene.
    engine::UiTestDriver::Click(*startup->ppAndTosAcceptButton);
    EXPECT_FALSE(TermsPanelShown());
    EXPECT_EQ(platform::Preferences::Shared().GetInt(StartupGame::kAcceptedTermsKey), 1);
    ASSERT_TRUE(RunUntilScene("IntroScene", 1.0));
    EXPECT_EQ(game::SceneLoader::CurrentScene, game::CurrentScene::IntroScene);
    EXPECT_TRUE(StartupGame::Initilized);
    EXPECT_TRUE(log.Contains("Loading scene IntroScene"));

    game::Party& party = game::Party::Instance();
    // regex_match has to cover the whole string, so a prefix, a suffix, braces or upper-case
    // digits would all fail. The id is lower-case hexadecimal in groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(std::regex_match(party.GetPvPPlayerId(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << party.GetPvPPlayerId();
    const game::Character& hero = party.GetHeroCharacter();
    EXPECT_EQ(hero.Level, 1);
    EXPECT_TRUE(hero.equipment.HasItemInSlot(game::ItemSlot::Weapon));
    // With a server answer, the creation date and the season chest both take the server's time
    // exactly. The local date comes from the device clock, which has moved on since, so that one
    // is compared by calendar day.
    EXPECT_EQ(party.ServerCreateDate, *StartupGame::ServerTime);
    EXPECT_EQ(game::PvPSeasonChest::Instance().GetDateTimeLastChest(), *StartupGame::ServerTime);
    EXPECT_EQ(party.LocalCreateDate.Date(), engine::DateTime::Now().Date());

    const auto events = AnalyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "IAP_Initilized"), events.end());
    // The clock and the purchase set-up outlive the splash scene.
    EXPECT_NE(game::TimeHandler::Instance(), nullptr);
    EXPECT_NE(game::IAPManagerSetup::Instance(), nullptr);
}

TEST_F(StartupTest, AnotherDeviceLanguageAsksFirstAndStartsOnlyAfterTheChoice) {
    // SetUp has already saved the machine's own locale, and a second SetLocale call leaves that
    // saved value alone, so TearDown still restores the right one. The change has to come before
    // the launch, which is when the device language decides whether the picker opens.
    SetLocale("de_DE.UTF-8");
    AcceptTermsBeforehand();
    LaunchAndStart();
    StartupGame* startup = Startup();
    ASSERT_TRUE(startup->languagePick->pickerScreen->activeInHierarchy());
    Run(5.0);
    // Percentage also gives -1 when there is no StartupGame, but the object is still in use just
    // below, so here -1 is the label's own value before the sequence has begun.
    EXPECT_EQ(Percentage(), -1) << "nothing starts before the choice";

    // No frame runs between this click and the checks after it: closing the picker, storing the
    // language and starting the sequence all happen inside the click.
    engine::UiTestDriver::Click(*startup->languagePick->languageButton);
    EXPECT_FALSE(startup->languagePick->pickerScreen->activeInHierarchy());
    EXPECT_EQ(game::LocalizationManager::Instance().ChoosenLanguage, game::LanguageGame::German);
    EXPECT_GE(Percentage(), 0);
    EXPECT_TRUE(RunUntilScene("IntroScene", 5.0));
}

TEST_F(StartupTest, TwoNewHeroesNeverShareAPvPId) {
    EXPECT_NE(StartupGame::NewPvPPlayerId(), StartupGame::NewPvPPlayerId());
}

TEST_F(StartupTest, ADeviceSaveSkipsTheTermsAndOpensTheWorld) {
    WriteDeviceSave(3);
    // Guards the premise: with the key absent, a missing terms panel can be explained by the save
    // and not by an earlier acceptance.
    ASSERT_FALSE(platform::Preferences::Shared().HasKey(StartupGame::kAcceptedTermsKey));
    // Launch alone stops before the sequence's first frame, so the loop below can look for the
    // terms panel from that frame on. The two pointers are taken while the splash scene is active
    // and later compared by address, to show that the world scene did not create second instances.
    Launch();
    const auto* clock = game::TimeHandler::Instance();
    const auto* purchases = game::IAPManagerSetup::Instance();
    bool termsShown = false;
    // At most 80 frames of 1/8 s, which is 10 s of game time. The panel is sampled after each
    // frame, so even a brief appearance is caught.
    for (int i = 0; i < 80 && engine::SceneManager::ActiveSceneName() != "WorldScene"; ++i) {
        Run(kFrame);
        termsShown = termsShown || TermsPanelShown();
    }
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "WorldScene");
    EXPECT_FALSE(termsShown);
    EXPECT_EQ(game::SceneLoader::CurrentScene, game::CurrentScene::WorldScene);

    // The saved profile, not a new one.
    EXPECT_EQ(game::Party::Instance().GetPvPPlayerId(), "saved-player");
    EXPECT_EQ(game::Party::Instance().GetTotalNumberOfTries(), 3);
    // The world's scene singletons, and the same clock and purchase set-up as in the splash.
    EXPECT_NE(game::ViewManagerWorld::Instance(), nullptr);
    EXPECT_NE(game::AudioManager::Instance(), nullptr);
    EXPECT_NE(game::BattleImageCache::Instance(), nullptr);
    EXPECT_EQ(game::TimeHandler::Instance(), clock);
    EXPECT_EQ(game::IAPManagerSetup::Instance(), purchases);
    // Message boxes open there, and the area's ambience starts.
    EXPECT_NE(game::ViewManagerWorld::Instance()->GetView(game::ViewType::DialogBox), nullptr);
    for (int i = 0; i < 20; ++i) Run(kFrame);  // the ambience fades in after a short silence
    ASSERT_NE(game::MusicHandler::Instance(), nullptr);
    EXPECT_TRUE(game::MusicHandler::Instance()->audioSource->isPlaying());
}

TEST_F(StartupTest, WithoutAnyNetworkTheStartGoesOnOfflineAfterItsTimeOuts) {
    SetRemoteConfigAnswer(platform::AnswerMode::Fail, 0.5);
    SetServerAnswer(platform::AnswerMode::Fail, 0.1);
    // A purchase store that never comes up shows the purchase wait's limit too.
    platform::LocalStoreControl silent = testsupport::InstantStore();
    // The silence is placed on the online services, the step before the store itself, so the 10 s
    // limit is shown to cover that step too. Set this after any reset of the process state,
    // because ResetProcessState puts the instant store back.
    silent.onlineServices.mode = platform::AnswerMode::NeverAnswer;
    platform::LocalStore::SetControl(silent);
    AcceptTermsBeforehand();
    const double start = LaunchAndStart();

    // The label counts once a second and stops at 34; a failed fetch is offline at once but
    // does not shorten the wait.
    std::vector<int> shown;
    // Stops one frame short of the limit: the last pass starts at 29.75 s and leaves the clock at
    // 29.875 s, so the checks below see the final moment of the wait. Repeated readings are
    // dropped, which turns eight frames a second into one entry per number: 11, 12 and so on up to
    // 34.
    while (engine::Time::time() + kFrame < start + 30.0) {
        Run(kFrame);
        if (shown.empty() || shown.back() != Percentage()) shown.push_back(Percentage());
    }
    std::vector<int> counted;
    for (int i = 11; i <= 34; ++i) counted.push_back(i);
    EXPECT_EQ(shown, counted);
    EXPECT_TRUE(StartupGame::OfflineMode);
    EXPECT_TRUE(game::GameBalancer::GetLevelData().empty()) << "the tables load only after the wait";

    // After 30 s: no version gate and no server-time wait; the purchase wait runs its 10 s.
    RunUntilTime(start + 30.0 + kFrame);
    EXPECT_FALSE(game::GameBalancer::GetLevelData().empty());
    EXPECT_TRUE(StartupGame::TimedOutWaitingForServerTime);
    EXPECT_EQ(Percentage(), 91);
    // Leaves the clock at 39.875 s after the start. The single frame that follows reaches 40 s,
    // which pins the end of the purchase wait to one frame.
    RunUntilTime(start + 40.0 - kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SplashScene");
    EXPECT_EQ(Percentage(), 91);  // 83, 84, ... after each second
    Run(kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "IntroScene") << "10 s after the tables";

    // Built-in values only, and a new hero dated by the device.
    const auto& values = game::RemoteConfigValues::Instance();
    EXPECT_FALSE(values.UseInAppReview);
    EXPECT_EQ(values.ChanceForPrimaryNetwork, 0);
    EXPECT_FALSE(values.AllowedVersionsAndroid.has_value());
    EXPECT_FALSE(StartupGame::ServerTime.has_value());
    // Without a server time the creation date stays at the minimum value, while the season chest
    // falls back to the hero's local creation date.
    EXPECT_EQ(game::Party::Instance().ServerCreateDate, engine::DateTime::MinValue());
    EXPECT_EQ(game::PvPSeasonChest::Instance().GetDateTimeLastChest(),
              game::Party::Instance().LocalCreateDate);
    const auto events = AnalyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "IAP_NotInitilized"), events.end());
}

TEST_F(StartupTest, RemoteValuesArrivingAfterTheWaitAreNeverApplied) {
    // 35 s falls between the end of the 30 s wait and the last check at 40 s, so the answer
    // arrives while the app is still running but after the sequence has moved on. The fetched flag
    // then turns true although the values keep their defaults: receiving an answer and applying it
    // are separate steps.
    SetRemoteConfigAnswer(platform::AnswerMode::Succeed, 35.0);
    AcceptTermsBeforehand();
    const double start = LaunchAndStart();
    RunUntilTime(start + 30.0 + kFrame);
    EXPECT_TRUE(StartupGame::OfflineMode);
    EXPECT_FALSE(game::RemoteConfigHandler::remoteConfigFetched);

    RunUntilTime(start + 40.0);
    EXPECT_TRUE(game::RemoteConfigHandler::remoteConfigFetched) << "the fetch did arrive";
    const auto& values = game::RemoteConfigValues::Instance();
    EXPECT_FALSE(values.UseInAppReview);
    EXPECT_EQ(values.ShowIAPScreenEveryXFight, 0);
    EXPECT_FALSE(values.AllowedVersionsAndroid.has_value());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "IntroScene");
}

TEST_F(StartupTest, AVersionNotInTheListStopsOnTheErrorScreen) {
    UseRemoteConfigText(R"({"AllowedVersionsAndroid": "0.0.9;0.0.8"})");
    AcceptTermsBeforehand();
    LaunchAndStart();
    Run(5.0);
    StartupGame* startup = Startup();
    ASSERT_TRUE(startup->errorScreen->activeInHierarchy());
    EXPECT_EQ(startup->errorText->text(), English("General.NewVersionAvailable"));
    EXPECT_EQ(startup->errorButtonText->text(), English("General.GoToStore"));

    // Nothing after the gate: no tables, no profile, no scene, however long the app stays open.
    Run(60.0);
    EXPECT_TRUE(game::GameBalancer::GetLevelData().empty());
    EXPECT_TRUE(game::Party::Instance().GetCharacters().empty());
    EXPECT_FALSE(StartupGame::Initilized);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SplashScene");
    // A scene load takes effect at the end of a frame, so the active scene's name alone could miss
    // one that has just been requested.
    EXPECT_FALSE(engine::SceneManager::IsLoadPending());

    engine::UiTestDriver::Click(*startup->errorButton);
    ASSERT_EQ(openedUrls_.size(), 1u);
    EXPECT_NE(openedUrls_[0].find("store"), std::string::npos);
}

TEST_F(StartupTest, TheVersionGateNeedsAnExactEntryUnlessNoVersionIsListed) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> list;
        bool allowed;
    };
    // The list is empty of meaning in two forms: not read at all, or a single empty entry, which
    // is what a missing key gives. Once a real version stands beside the empty entry it counts as
    // a list again and needs an exact match. Entries are not trimmed, so " 0.1.0" does not admit
    // 0.1.0.
    const std::vector<Case> cases = {
        {"no list read", std::nullopt, true},
        {"key missing: one empty entry", std::vector<std::string>{""}, true},
        {"listed", std::vector<std::string>{"0.1.0"}, true},
        {"second of two", std::vector<std::string>{"0.0.9", "0.1.0"}, true},
        {"space before the entry", std::vector<std::string>{"0.0.9", " 0.1.0"}, false},
        {"other versions only", std::vector<std::string>{"0.0.9"}, false},
        {"an empty entry beside another version", std::vector<std::string>{"", "0.0.9"}, false},
    };
    for (const Case& c : cases) {
        game::RemoteConfigValues::Instance().AllowedVersionsAndroid = c.list;
        EXPECT_EQ(StartupGame::IsVersionAllowed("0.1.0"), c.allowed) << c.name;
    }
}

TEST_F(StartupTest, AFetchedConfigurationWithoutTheVersionListLetsThePlayerIn) {
    UseRemoteConfigText(R"({"UseInAppReview": true})");
    AcceptTermsBeforehand();
    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("IntroScene", 5.0));
    // Shows that the player got in through the gate with a fetched configuration, and not through
    // the offline path, which skips the gate.
    EXPECT_FALSE(StartupGame::OfflineMode);
    EXPECT_TRUE(game::RemoteConfigValues::Instance().UseInAppReview);
}

TEST_F(StartupTest, CloudSavingWithASuccessfulSynchronizeButNoTriesMakesANewHero) {
    game::CloudManager::Instance().SetAuthenticateAtStartUp(true);
    // This is a copy, so the delay takes effect when SetControl hands it back, and the other
    // answers keep their settings.
    auto control = cloud_->Control();
    control.synchronize.delaySeconds = 2.0;
    cloud_->SetControl(control);
    AcceptTermsBeforehand();
    LaunchAndStart();
    EXPECT_TRUE(StartupGame::LookForCloudSave);

    // While the synchronize is out the label climbs once a second from 76.
    std::vector<int> shown;
    while (engine::Time::time() < 10.0) {
        Run(kFrame);
        // The wait has not begun in the first frames, so its flag being false ends the loop only
        // once a number has been recorded. With a 2 s answer the label shows 76 for the first
        // second and 77 for the next, and the wait is over before 78. The 10 s bound on the clock
        // keeps a wait that never starts from looping forever.
        if (!StartupGame::WaitingForCloudSync && !shown.empty()) break;
        if (StartupGame::WaitingForCloudSync && (shown.empty() || shown.back() != Percentage())) {
            shown.push_back(Percentage());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{76, 77}));
    ASSERT_TRUE(RunUntilScene("IntroScene", 2.0));
    EXPECT_TRUE(StartupGame::SuccessfullyFetchedCloudData);
    EXPECT_TRUE(cloud_->IsSignedIn());
    EXPECT_FALSE(game::Party::Instance().GetPvPPlayerId().empty());
}

TEST_F(StartupTest, ASignInThatNeverAnswersHoldsTheStartAt74) {
    game::CloudManager::Instance().SetAuthenticateAtStartUp(true);
    auto control = cloud_->Control();
    control.signIn.mode = platform::AnswerMode::NeverAnswer;
    cloud_->SetControl(control);
    AcceptTermsBeforehand();
    LaunchAndStart();
    // Unlike the configuration and purchase waits, the sign-in shows no time limit here: after 120
    // s it is still pending.
    Run(120.0);
    EXPECT_TRUE(StartupGame::WaitingForAuth);
    EXPECT_EQ(Percentage(), 74);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SplashScene");
}

TEST_F(StartupTest, AFailedSynchronizeSignsOutAndLoadsTheDeviceSave) {
    WriteDeviceSave(2);
    // Comes after WriteDeviceSave, which puts the managers back to their process-start state and
    // would undo an earlier setting.
    game::CloudManager::Instance().SetAuthenticateAtStartUp(true);
    auto control = cloud_->Control();
    control.synchronize.mode = platform::AnswerMode::Fail;
    cloud_->SetControl(control);
    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("WorldScene", 10.0));
    EXPECT_FALSE(StartupGame::SuccessfullyFetchedCloudData);
    EXPECT_FALSE(cloud_->IsSignedIn());
    EXPECT_EQ(game::Party::Instance().GetPvPPlayerId(), "saved-player");
}

TEST_F(StartupTest, TheShopStockAndPurchasesComeOnlyFromTheSave) {
    // The item tables are loaded first because the stock is created from them. Stock and history
    // must both exist before WriteDeviceSave, which writes the file and then clears the live
    // state. The empty checks that follow prove the clearing, so the two items and one purchase
    // found at the end can have come only from the file.
    LoadItemWorld();
    game::Shop::Instance().CreateItemInStore(1, game::ItemCategory::Chest, game::ItemRarity::Common, 2);
    game::IAPPurchaseHistoryManager::Instance().LoadHistory({{"rubies_small", engine::DateTime::Now(), 0.99}});
    WriteDeviceSave(2);  // forgets them again, as a new process would not know them
    EXPECT_TRUE(game::Shop::Instance().GetItemsInStore().empty());
    EXPECT_TRUE(game::IAPPurchaseHistoryManager::Instance().GetPurchaseHistory().empty());

    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("WorldScene", 10.0));
    EXPECT_EQ(game::Shop::Instance().GetItemsInStore().size(), 2u);
    EXPECT_EQ(game::IAPPurchaseHistoryManager::Instance().GetPurchaseHistory().size(), 1u);
}

// The player is told, with where the damaged files were kept, before a new hero takes the save's
// place; nothing is made until the notice is confirmed.
TEST_F(StartupTest, AnUnreadableDeviceSaveIsToldBeforeANewHeroStarts) {
    WriteDeviceSave(2);
    // Both device copies damaged beyond reading.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "saves")) {
        if (entry.is_regular_file())
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "damaged";
    }
    // Overwriting leaves the files in place, and this check goes by their presence and not by
    // whether they can be read. That is what sends the start down the damaged-save path instead of
    // the ordinary new-hero one.
    ASSERT_TRUE(game::SaveHandler::Instance().SavedGameExists());
    LaunchAndStart();
    Run(10.0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SplashScene");
    StartupGame* startup = Startup();
    ASSERT_NE(startup, nullptr);
    ASSERT_TRUE(startup->saveNoticePanel->activeInHierarchy());
    const std::string told = startup->saveNoticeText->text();
    EXPECT_NE(told.find("could not be read"), std::string::npos) << told;
    EXPECT_NE(told.find((dir_.Path() / "saves").string()), std::string::npos) << told;
    EXPECT_TRUE(game::Party::Instance().GetPvPPlayerId().empty()) << "no new hero yet";

    engine::UiTestDriver::Click(*startup->saveNoticeButton);
    ASSERT_TRUE(RunUntilScene("IntroScene", 2.0));
    const game::Character& hero = game::Party::Instance().GetHeroCharacter();
    EXPECT_TRUE(hero.equipment.HasItemInSlot(game::ItemSlot::Weapon));
    EXPECT_FALSE(game::Party::Instance().GetPvPPlayerId().empty());
    // The damaged files are still there, beside the new hero's save to come.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "saves")) {
        // Tests the file name alone, so a match in the folder's path cannot count. Two are
        // expected, one for each damaged device copy.
        kept += entry.path().filename().string().find(".unreadable-") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(kept, 2);
}

TEST_F(StartupTest, TheWaitsEndAsSoonAsTheShippedStandInsAnswer) {
    AcceptTermsBeforehand();
    const double start = LaunchAndStart();
    // At 60 frames a second, as the game runs.
    while (engine::SceneManager::ActiveSceneName() != "IntroScene" && engine::Time::time() < start + 5.0) {
        // Equal duration and frame length make this exactly one frame. The short frame matters for
        // the limit below: each wait can cost up to a frame before its answer is noticed, and
        // several frames of 1/8 s would use up much of the second.
        Run(1.0 / 60.0, 1.0 / 60.0);
    }
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "IntroScene");
    // The stand-ins answer within a second of game time; each wait takes its answer the frame it
    // arrives instead of at the next full second.
    EXPECT_LT(engine::Time::time() - start, 1.0);
}

}  // namespace
