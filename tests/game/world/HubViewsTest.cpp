// The hub's own views in the real world scene: the PvP name screen against the in-process game
// server, the settings with a local cloud, and the boss gallery.
#include <gtest/gtest.h>


#include <memory>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/audio/SoundSettings.h"
#include "game/common/LocalizationManager.h"
#include "game/common/StartupFlags.h"
#include "game/hero/CloudManager.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "game/views/DialogBoxView.h"
#include "game/world/CreatePvPNameView.h"
#include "game/world/RedDot.h"
#include "game/world/SettingsView.h"
#include "game/world/TheOndrelView.h"
#include "game/world/WorldHUD.h"
#include "platform/cloud/LocalGameServices.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/common/Worker.h"
#include "tests/game/world/HubFixture.h"
#include "tests/support/LeagueRequests.h"
#include "tests/support/LocalGameServer.h"

namespace {

using game::ViewType;

// Expected texts come from the same translation table the views use, so the checks hold in
// whichever language is current at the moment of the call.
std::string Tr(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }

constexpr const char* kPlayerId = "11111111-2222-4333-8444-555555555555";

// Each test gets its own local cloud, but no game server: a test that wants answers to its PvP
// calls must call InstallServer itself. The views find both through global installs, so these have
// to be in place before the view under test uses them.
class HubViewsTest : public worldtest::HubTest {
protected:
    void SetUp() override {
        cloud_ = std::make_shared<platform::LocalGameServices>(scene.DataFolder().Path() / "hubcloud");
        // With no delay on sign-in and synchronize, a few rounds of Pump are enough to see their
        // answers; no test has to step through real waiting time for the cloud.
        platform::GameServicesControl control;
        control.signIn.delaySeconds = 0.0;
        control.synchronize.delaySeconds = 0.0;
        cloud_->SetControl(control);
        platform::GameServices::Install(cloud_);
    }
    // These are statics that outlive the test. QuitApplication may hold a lambda that refers to a
    // local counter of the finished test body, so it must be cleared. The worker gets up to five
    // seconds to finish before the functions are taken away, so that a running call does not lose
    // them halfway.
    void TearDown() override {
        game::StartupFlags::OfflineMode = false;
        game::SettingsView::QuitApplication = nullptr;
        platform::Worker::WaitIdle(5.0);
        platform::Functions::Install(nullptr);
    }

    // The server is returned so that a test can send it requests directly or change its answers
    // later. A delay above zero keeps a call running for that long, which lets a test look at the
    // waiting state.
    std::shared_ptr<testsupport::LocalGameServer> InstallServer(double delaySeconds = 0.0) {
        // The client token comes from the game's settings, the same source the refusal test uses
        // for its direct request, so both sides agree on it.
        auto server = std::make_shared<testsupport::LocalGameServer>(
            scene.DataFolder().Path() / "server", platform::GameServerSettings::ClientToken().value_or(""));
        auto control = server->Control();
        control.answer.delaySeconds = delaySeconds;
        server->SetControl(control);
        platform::Functions::Install(std::make_shared<testsupport::LocalFunctions>(server));
        return server;
    }
    // The platform's answers, then a frame.
    void Pump(int frames = 3) {
        // One round is not always enough: the frame that handles an answer may start a follow-up
        // call, and that one needs another wait and another frame.
        for (int i = 0; i < frames; ++i) {
            platform::Worker::WaitIdle(5.0);
            scene.StepFrames(1);
        }
    }
    template <class T>
    static T* Open(ViewType type) {
        // The cast gives null both when no view was opened and when the opened view is of another
        // type, so callers should check the result before using it.
        return dynamic_cast<T*>(Views()->OpenView(type, nullptr));
    }

    // Shared with the installed game services: what a test does here, such as signing out or
    // making calls fail, is what the game sees.
    std::shared_ptr<platform::LocalGameServices> cloud_;
};

// --- The PvP name -----------------------------------------------------------------------------

TEST_F(HubViewsTest, NamesAreCheckedOnTheDeviceBeforeTheServerSeesThem) {
    ASSERT_TRUE(StartHub([](game::Party& p) { p.SetPvPPlayerId(kPlayerId); }));
    auto* view = Open<game::CreatePvPNameView>(ViewType::CreatePvPName);
    ASSERT_TRUE(view);
    struct Case {
        const char* name;
        std::string typed;
        std::string error;  // empty: sent to the server
    };
    const std::string tooShort = engine::Format(Tr("General.MinCharacter"), 4);
    // The emoji takes four bytes but two UTF-16 units, so with the "a" it makes 3, below the
    // minimum of 4; counting bytes would give 5 and let it through. At the other edge, "abcd"
    // without its tab and the four spaces have exactly 4 units and pass.
    const Case cases[] = {
        {"three letters", "abc", tooShort},
        {"an emoji is two units", "a\xF0\x9F\x98\x80", tooShort},
        {"markup", "<size=500>", Tr("General.NotValid")},
        {"a bad word", "Xfuckx", Tr("General.NotValid")},
        // The field itself keeps to 16 units and takes no control character.
        {"seventeen units", "abcdefghijklmnopq", ""},
        {"a control character", "ab\tcd", ""},
        {"spaces only", "    ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is set from code, not typed, and the two checks below show that the field's
        // length limit and its character filter apply on this path too.
        view->input->SetTextWithoutNotify(c.typed);
        EXPECT_LE(engine::Utf16Length(view->input->text()), 16);
        EXPECT_EQ(view->input->text().find('\t'), std::string::npos);
        view->OnPressOk();
        EXPECT_EQ(view->errorMessage->text(), c.error);
        EXPECT_EQ(view->IsWaiting(), c.error.empty());
        // The view stays in its waiting state until the call has ended, so the failure has to
        // arrive before the next case presses OK.
        if (view->IsWaiting()) Pump();  // no server: the call fails
        // Cleared by hand so that a message left from this case cannot be taken for the result of
        // the next one.
        view->errorMessage->SetText("");
    }
}

TEST_F(HubViewsTest, TypedNameWithEnterRegistersAndLeadsIntoTheFirstLeagueLevel) {
    // The 0.2 seconds keep the request running while the waiting state is checked; the half second
    // stepped further down outlasts them.
    InstallServer(0.2);
    ASSERT_TRUE(StartHub([](game::Party& p) {
        Win(p, {1001, 1002});
        p.SetPvPPlayerId(kPlayerId);
        // The trophies matter for the location check at the end: even with 400 of them the fight
        // view must open on location 3000.
        p.AddTrophies(400);
    }));
    Tap(*game::WorldHUD::Instance()->pvpButton);
    scene.StepFrames(2);
    // The view is looked up, not opened, because the tap on the PvP button has to have opened it
    // for a player who has no name yet.
    auto* view = Views()->GetView<game::CreatePvPNameView>(ViewType::CreatePvPName);
    ASSERT_TRUE(view && view->IsShowing);
    Tap(*view->input);
    engine::UiTestDriver::Type("Wanderer");
    scene.StepFrames(1);
    EXPECT_EQ(view->input->text(), "Wanderer");
    scene.PressKey(engine::Key::Return);
    EXPECT_TRUE(view->IsWaiting());
    EXPECT_TRUE(view->loadingScreen->activeSelf());
    EXPECT_FALSE(view->okButton->interactable()) << "no second request while the first runs";
    // Calling the handler directly goes past the greyed button. The outcome below must be the same
    // as after a single press.
    view->OnPressOk();
    scene.StepSeconds(0.5);
    Pump();
    EXPECT_FALSE(Showing(ViewType::CreatePvPName));
    EXPECT_TRUE(Showing(ViewType::StartFightView));
    EXPECT_EQ(game::StartFightView::locationID, static_cast<game::LocationID>(3000)) << "whatever the trophies";
    EXPECT_EQ(game::Party::Instance().GetPvPPlayerName(), "Wanderer");
}

TEST_F(HubViewsTest, EveryRefusalShowsItsMessageAndKeepsTheTypedName) {
    struct Case {
        const char* reply;
        const char* key;
    };
    const Case cases[] = {{"501", "ChoosePvPName.UsernameTaken"},
                          {"502", "ChoosePvPName.UsernameNotvalid"},
                          {"503", "ChoosePvPName.ServerError"},
                          {"", "ChoosePvPName.FailedToCreateUser"},
                          {"PVP DONE", "ChoosePvPName.FailedToCreateUser"}};
    // The mapping is checked without a view or a server. Three codes have their own message; an
    // empty reply and an unknown text both end in the general failure.
    for (const Case& c : cases) EXPECT_STREQ(game::CreatePvPNameView::FailureKey(c.reply), c.key) << c.reply;

    // A name another player holds, then a call that gets no answer.
    auto server = InstallServer();
    ASSERT_TRUE(StartHub([](game::Party& p) { p.SetPvPPlayerId(kPlayerId); }));
    // Another player takes the name first, straight on the server and under a different id, so the
    // refusal comes from the server's own data and not from a prepared reply. The check for "200"
    // makes sure the name really is taken before the view tries it.
    const platform::CallData other = testsupport::league::CreateUser(
        platform::GameServerSettings::ClientToken().value_or(""), "Taken", "99999999-2222-4333-8444-555555555555");
    ASSERT_EQ(platform::DataValueToText(server->Handle("createPvPUser", other).result), "200");
    auto* view = Open<game::CreatePvPNameView>(ViewType::CreatePvPName);
    view->input->SetTextWithoutNotify("Taken");
    view->OnPressOk();
    Pump();
    EXPECT_EQ(BoxText(), Tr("ChoosePvPName.UsernameTaken"));
    EXPECT_TRUE(view->IsShowing);
    EXPECT_EQ(view->input->text(), "Taken");
    // The profile takes over the name only after the server has accepted it, so a refusal must
    // leave it empty.
    EXPECT_EQ(game::Party::Instance().GetPvPPlayerName(), "");
    EXPECT_FALSE(view->loadingScreen->activeSelf());
    EXPECT_TRUE(view->okButton->interactable());

    auto control = server->Control();
    control.answer.mode = platform::AnswerMode::Fail;
    server->SetControl(control);
    // The first box is closed so that the text read at the end can only belong to the second
    // press.
    Views()->CloseView(ViewType::DialogBox);
    view->OnPressOk();
    Pump();
    EXPECT_EQ(BoxText(), Tr("ChoosePvPName.FailedToCreateUser"));
}

// --- The settings -----------------------------------------------------------------------------

TEST_F(HubViewsTest, OpeningOfflineHidesTheCloudButStillShowsVersionAndShortId) {
    // The second id is shorter than the six characters the label shows. It must appear whole, as
    // "abc", while the long one is cut to "111111".
    for (const char* id : {kPlayerId, "abc"}) {
        SCOPED_TRACE(id);
        game::Party::Instance().ResetForTests();
        ASSERT_TRUE(StartHub([id](game::Party& p) { p.SetPvPPlayerId(id); }));
        // The flag goes up after the hub has started, so it is the opening of the settings that
        // hides the cloud parts, not the start-up.
        game::StartupFlags::OfflineMode = true;
        auto* view = Open<game::SettingsView>(ViewType::Settings);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->cloudSaveButton->activeSelf());
        EXPECT_FALSE(view->cloudSaveHeader->activeSelf());
        EXPECT_FALSE(view->versionLabel->text().empty());
        EXPECT_EQ(view->idLabel->text(), std::string(id).substr(0, 6));
        EXPECT_FALSE(view->restorePurchases->activeSelf());
        EXPECT_EQ(view->signInLabel->text(), Tr("Settings.SignIn"));
        // Still hidden when online again within this scene.
        game::StartupFlags::OfflineMode = false;
        view->CloseView();
        view = Open<game::SettingsView>(ViewType::Settings);
        EXPECT_FALSE(view->cloudSaveButton->activeSelf());
    }
}

TEST_F(HubViewsTest, PickingALanguageRenamesTheHeaderAndTheSwitchesStoreTheSound) {
    ASSERT_TRUE(StartHub());
    auto* view = Open<game::SettingsView>(ViewType::Settings);
    EXPECT_EQ(view->languageHeader->text(), "Language");
    EXPECT_EQ(view->currentLangauge->text(), game::LocalizationManager::GetTranslatedLanguageName(game::LanguageGame::English));
    Tap(*view->currentLangauge);
    scene.StepFrames(2);
    ASSERT_TRUE(view->pickLanguage->activeSelf());
    // The buttons are found by position, counted from 0: French is at 4 and German at 5. Adding or
    // moving a language means changing the count and these indexes.
    ASSERT_EQ(view->languageButtons.size(), 24u);
    EXPECT_EQ(view->languageButtons[4]->label->text(), game::LocalizationManager::GetTranslatedLanguageName(game::LanguageGame::French));
    Tap(*view->languageButtons[5]);  // German
    scene.StepFrames(2);
    EXPECT_FALSE(view->pickLanguage->activeSelf());
    EXPECT_EQ(game::LocalizationManager::Instance().ChoosenLanguage, game::LanguageGame::German);
    // In English the header is the single word; in another language the English word stays in
    // front and the translation follows after a slash.
    EXPECT_EQ(view->languageHeader->text(), "Language/" + Tr("Settings.Language"));
    // The language lives in a singleton, so without this the rest of the test and the tests after
    // it would run in German.
    game::LocalizationManager::Instance().SetLanguage(game::LanguageGame::English);

    Tap(*view->worldSoundToggle);
    scene.StepFrames(2);
    EXPECT_TRUE(game::SoundSettings::IsAmbientMuted);
    // The running flag and the stored preference are separate values, and the switch has to change
    // both for the choice to last beyond this session.
    EXPECT_TRUE(game::SoundSettings::IsAmbientMutedInPreferences());
    Tap(*view->battleSoundToggle);
    scene.StepFrames(2);
    EXPECT_TRUE(game::SoundSettings::IsSFXMuted);
    Tap(*view->worldSoundToggle);
    Tap(*view->battleSoundToggle);
    scene.StepFrames(2);
    EXPECT_FALSE(game::SoundSettings::IsAmbientMuted);
    EXPECT_FALSE(game::SoundSettings::IsSFXMuted);

    // Escape closes the credits panel before the view.
    view->OnPressShowCredits();
    scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(view->credits->activeSelf());
    EXPECT_TRUE(view->IsShowing);
    scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(view->IsShowing);
}

TEST_F(HubViewsTest, SignInAnswersFollowTheCloudCopy) {
    struct Case {
        const char* name;
        int cloudCount;  // -1: no cloud copy
        bool unreadable, syncFails, signInFails;
        const char* message;
        bool authAtStartUp;
    };
    // The local save count is set to 1 before the tap, so a cloud count of 1 is equal and 50 is
    // newer. Signing in at the next start is switched on at once just where the message is Active;
    // a newer copy waits for the player's answer, and the failures leave it off.
    const Case cases[] = {
        {"equal copy", 1, false, false, false, "CloudSave.Active", true},
        {"no copy", -1, false, false, false, "CloudSave.Active", true},
        {"newer copy", 50, false, false, false, "CloudSave.Found", false},
        {"unreadable copy", -1, true, false, false, "CloudSave.Failed", false},
        {"failed synchronize", 1, false, true, false, "CloudSave.Failed", false},
        {"failed sign-in", -1, false, false, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a cloud copy and with both calls working, since the case before
        // may have left a save behind or set a call to fail.
        std::filesystem::remove_all(scene.DataFolder().Path() / "hubcloud");
        platform::GameServicesControl control = cloud_->Control();
        control.synchronize.mode = platform::AnswerMode::Succeed;
        control.signIn.mode = platform::AnswerMode::Succeed;
        cloud_->SetControl(control);
        cloud_->SignOut();
        ASSERT_TRUE(StartHub());
        Pump();
        // This first sign-in serves only to put the case's copy into the cloud. The sign-out
        // further down undoes it, so that the tap in the settings performs the sign-in under test.
        cloud_->SignIn();
        Pump();
        if (c.cloudCount >= 0) {
            game::SaveData record;
            record.saveCount = c.cloudCount;
            game::SaveDataSerilizing::SaveToCloud(record);
        }
        if (c.unreadable) {
            // The bytes are written past the game's own serializer, which would produce a readable
            // save, and then synchronized like a normal one.
            const std::vector<uint8_t> junk = {'A', 'S', 'H', 'S', 1, 2, 3};
            ASSERT_TRUE(cloud_->WriteBytes(game::SaveDataSerilizing::CLOUDKEY, junk));
            cloud_->Synchronize([](const platform::SyncResult&) {});
        }
        Pump();
        cloud_->SignOut();
        Pump();
        // The preparing sign-in can raise a question of its own. It is closed so that the box read
        // later comes from the settings.
        if (Showing(ViewType::DialogBox)) Views()->CloseView(ViewType::DialogBox);
        // Set after the preparation, because starting the hub and saving may have moved the count.
        game::SaveHandler::SaveCount = 1;
        // The failures are switched on only now: the preparation above needs a working sign-in and
        // synchronize.
        control.synchronize.mode = c.syncFails ? platform::AnswerMode::Fail : platform::AnswerMode::Succeed;
        control.signIn.mode = c.signInFails ? platform::AnswerMode::Fail : platform::AnswerMode::Succeed;
        cloud_->SetControl(control);

        auto* view = Open<game::SettingsView>(ViewType::Settings);
        Tap(*view->cloudSaveButton);
        scene.StepFrames(2);
        ASSERT_EQ(BoxText(), Tr("Settings.SignInAndActivate"));
        Tap(*Box()->YesButton);
        scene.StepFrames(1);
        // One round more than usual, as the answer to the sign-in is followed by a synchronize
        // with an answer of its own.
        Pump(4);
        EXPECT_EQ(BoxText(), c.message[0] ? Tr(c.message) : std::string());
        EXPECT_EQ(game::CloudManager::Instance().ShouldAuthenticateAtStartUp(), c.authAtStartUp);
        // The message is a plain character pointer, so it is turned into a string to compare the
        // text and not the addresses.
        const bool asked = std::string(c.message) == "CloudSave.Found";
        EXPECT_EQ(view->LoadingScreen->activeSelf(), asked) << "covered until the question is answered";
        if (asked) {
            // While asked, a pause pushes nothing; yes restarts into the cloud copy.
            game::SaveHandler::Instance().SyncToCloud();
            game::SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
            // The writes must have finished before the cloud is read; otherwise a count of 50
            // could just mean that a wrong push had not arrived yet.
            game::SaveHandler::Instance().WaitForWrites();
            Pump();
            EXPECT_EQ(game::SaveDataSerilizing::LoadFromCloud()->saveCount, 50);
            int quits = 0;
            // Counting replaces the real quit, which would end the test program. The lambda refers
            // to a local variable, so the default dialogs are put back before this block ends.
            game::CloudManager::Instance().Dialogs().QuitApplication = [&quits] { ++quits; };
            Tap(*Box()->YesButton);
            scene.StepFrames(2);
            EXPECT_EQ(quits, 1);
            EXPECT_TRUE(game::CloudManager::Instance().ShouldAuthenticateAtStartUp());
            // After the yes, the running game still holds the old save with count 1. Pushing it
            // before the restart would overwrite the copy the player has just chosen.
            game::SaveHandler::Instance().SyncToCloud();
            Pump();
            EXPECT_EQ(game::SaveDataSerilizing::LoadFromCloud()->saveCount, 50);
            game::CloudManager::Instance().Dialogs() = game::CloudDialogs::Default();
        } else if (c.signInFails) {
            EXPECT_EQ(view->signInLabel->text(), Tr("Settings.SignIn"));
        }
    }
}

TEST_F(HubViewsTest, SigningOutChangesTheCaptionWhenTheServicesReportIt) {
    ASSERT_TRUE(StartHub());
    cloud_->SignIn();
    Pump();
    auto* view = Open<game::SettingsView>(ViewType::Settings);
    EXPECT_EQ(view->signInLabel->text(), Tr("Settings.SignOut"));
    Tap(*view->cloudSaveButton);
    scene.StepFrames(2);
    ASSERT_EQ(BoxText(), Tr("Settings.SignOutAndDeactivate"));
    Tap(*Box()->YesButton);
    // The view stays open and is not refreshed by hand, so the new caption can only come from the
    // services' report.
    Pump();
    EXPECT_EQ(view->signInLabel->text(), Tr("Settings.SignIn"));
    EXPECT_FALSE(game::CloudManager::Instance().ShouldAuthenticateAtStartUp());
}

TEST_F(HubViewsTest, QuitAsksFirst) {
    ASSERT_TRUE(StartHub());
    int quits = 0;
    // Quitting becomes a counter: a No must leave it at 0, and a Yes to the second question must
    // bring it to exactly 1. TearDown removes the lambda.
    game::SettingsView::QuitApplication = [&quits] { ++quits; };
    auto* view = Open<game::SettingsView>(ViewType::Settings);
    view->OnPressExitGame();
    scene.StepFrames(1);
    ASSERT_EQ(BoxText(), Tr("Settings.ExitGameQuestion"));
    Tap(*Box()->NoButton);
    scene.StepFrames(1);
    EXPECT_EQ(quits, 0);
    view->OnPressExitGame();
    scene.StepFrames(1);
    Tap(*Box()->YesButton);
    scene.StepFrames(1);
    EXPECT_EQ(quits, 1);
}

// --- The boss gallery -------------------------------------------------------------------------

TEST(GalleryTables, BossesAndAreasMapBothWays) {
    using game::EnemyPrefab;
    using game::TheOndrelView;
    using game::WorldID;
    // Each pair is checked in both directions, so an entry changed in one of the two tables alone
    // fails here. The throne's boss stands for World6, although its name does not follow the
    // WorldBoss pattern.
    const std::pair<EnemyPrefab, WorldID> pairs[] = {
        {EnemyPrefab::WorldBoss_Thorn, WorldID::World1},     {EnemyPrefab::WorldBoss_Hvespa, WorldID::World2},
        {EnemyPrefab::WorldBoss_WitchCanibales, WorldID::World3}, {EnemyPrefab::WorldBoss_Gorlak, WorldID::World4},
        {EnemyPrefab::WorldBoss_Madstone, WorldID::World5},  {EnemyPrefab::ThroneBoss, WorldID::World6},
        {EnemyPrefab::WorldBoss_Ulfgar, WorldID::World7},    {EnemyPrefab::WorldBoss_Ashen, WorldID::World8},
    };
    for (const auto& [boss, area] : pairs) {
        EXPECT_EQ(TheOndrelView::EnemyPrefabToWorld(boss), area);
        EXPECT_EQ(TheOndrelView::WorldIdToEnemyPrefab(area), boss);
    }
    // An ordinary soldier has no area, just like None, so callers must be ready for None as a
    // result.
    EXPECT_EQ(TheOndrelView::EnemyPrefabToWorld(EnemyPrefab::None), WorldID::None);
    EXPECT_EQ(TheOndrelView::EnemyPrefabToWorld(EnemyPrefab::StandardSoldier1), WorldID::None);
    EXPECT_EQ(TheOndrelView::WorldIdToEnemyPrefab(WorldID::None), EnemyPrefab::None);
}

class GalleryTest : public HubViewsTest {
protected:
    // The view is looked up at each use, so no pointer to it is kept across a travel or a new
    // start of the hub.
    static game::TheOndrelView* Gallery() { return Views()->GetView<game::TheOndrelView>(ViewType::TheOndrelView); }
    // The search goes by the portrait's current boss and gives null if none matches. The tests use
    // the result without a check, so they must ask for a boss that has a portrait.
    static game::OndrelPortrait* PortraitOf(game::EnemyPrefab boss) {
        for (const auto& ref : Gallery()->portraits)
            if (ref->boss == boss) return ref.Get();
        return nullptr;
    }
};

TEST_F(GalleryTest, OpensOnTheBossOfTheAreaOnScreen) {
    struct Case {
        game::WorldID area;
        game::EnemyPrefab selected;
        std::string name;
    };
    const Case cases[] = {
        {game::WorldID::World1, game::EnemyPrefab::WorldBoss_Thorn, "<u>" + Tr("Boss.Name.Thorn") + "</u>"},
        {game::WorldID::World6, game::EnemyPrefab::ThroneBoss, "<u>" + Tr("OndrelView.TheThrone") + "</u>"},
        {game::WorldID::World8, game::EnemyPrefab::WorldBoss_Ashen, "<u>" + Tr("Boss.Name.Ashen") + "</u>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.area)));
        // The area is set before the hub starts, because the gallery must pick its boss from the
        // area the player is in. It is a static value, hence the return to World1 after the loop.
        game::SceneHandOver::SetCurrentWorld(c.area);
        game::Party::Instance().ResetForTests();
        ASSERT_TRUE(StartHub([](game::Party& p) {
            Win(p, {1001, 1002, 1008, 1012, 1015, 1020, 1025, 1030});
        }));
        Tap(*game::WorldHUD::Instance()->theondrelButton);
        scene.StepFrames(2);
        ASSERT_TRUE(Showing(ViewType::TheOndrelView));
        EXPECT_EQ(Gallery()->activeBoss, c.selected);
        EXPECT_EQ(Gallery()->nameLabel->text(), c.name);
        EXPECT_TRUE(Gallery()->TravelButton->activeSelf());
    }
    game::SceneHandOver::SetCurrentWorld(game::WorldID::World1);
}

TEST_F(GalleryTest, ColourCrossAndTravelFollowTheProfile) {
    // These two wins give all three states at once: Thorn is beaten, Hvespa is reached but not
    // beaten, and Gorlak is still out of reach.
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002}); }));
    Tap(*game::WorldHUD::Instance()->theondrelButton);
    scene.StepFrames(2);
    game::OndrelPortrait& thorn = *PortraitOf(game::EnemyPrefab::WorldBoss_Thorn);
    game::OndrelPortrait& hvespa = *PortraitOf(game::EnemyPrefab::WorldBoss_Hvespa);
    game::OndrelPortrait& gorlak = *PortraitOf(game::EnemyPrefab::WorldBoss_Gorlak);
    EXPECT_TRUE(thorn.IsColoured());
    EXPECT_TRUE(thorn.Cross->activeSelf()) << "Thorn is beaten";
    EXPECT_TRUE(hvespa.IsColoured());
    EXPECT_FALSE(hvespa.Cross->activeSelf());
    EXPECT_FALSE(gorlak.IsColoured());
    EXPECT_EQ(gorlak.Frame->color(), game::TheOndrelView::kGrey);
    // The name plate is the parent object of the label, so the label itself could be active and
    // still not be seen.
    EXPECT_FALSE(gorlak.nameLabel->transform().parentObject()->activeSelf()) << "no name plate";

    // A grey portrait still tells its name, but offers no travel.
    Tap(gorlak);
    scene.StepFrames(2);
    EXPECT_EQ(Gallery()->nameLabel->text(), "<u>" + Tr("Boss.Name.Gorlak") + "</u>");
    EXPECT_FALSE(Gallery()->TravelButton->activeSelf());

    // Travel to the boss of another area; on the same area the press only closes.
    Tap(hvespa);
    scene.StepFrames(2);
    ASSERT_TRUE(Gallery()->TravelButton->activeSelf());
    Tap(*Gallery()->TravelButton);
    // Travel takes several frames, so the test steps until the area changes and fails after five
    // seconds without it.
    ASSERT_TRUE(scene.RunUntil([] { return game::SceneHandOver::CurrentWorld == game::WorldID::World2; }, 5.0));
    EXPECT_FALSE(Showing(ViewType::TheOndrelView));
    // The new area gets time to settle before the next tap. The portraits fetched earlier are not
    // used after this point, and the gallery is looked up again.
    scene.StepSeconds(3.0);
    Tap(*game::WorldHUD::Instance()->theondrelButton);
    scene.StepFrames(2);
    EXPECT_EQ(Gallery()->activeBoss, game::EnemyPrefab::WorldBoss_Hvespa);
    Tap(*Gallery()->TravelButton);
    // Two seconds give a travel started by mistake the time to show itself before the area is
    // checked.
    scene.StepSeconds(2.0);
    EXPECT_FALSE(Showing(ViewType::TheOndrelView));
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, game::WorldID::World2);
    game::SceneHandOver::SetCurrentWorld(game::WorldID::World1);
}

TEST_F(GalleryTest, APortraitWithoutABossNeverTravels) {
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002}); }));
    Tap(*game::WorldHUD::Instance()->theondrelButton);
    scene.StepFrames(2);
    game::OndrelPortrait& thorn = *PortraitOf(game::EnemyPrefab::WorldBoss_Thorn);
    // The reference is taken before the boss is removed, since PortraitOf could no longer find
    // this portrait as Thorn's.
    thorn.boss = game::EnemyPrefab::None;
    thorn.locationToUnlockColored = game::LocationID::None;
    thorn.OnClick();
    EXPECT_FALSE(Gallery()->TravelButton->activeSelf());
    // The button is hidden by now, so the handler is called directly: it must refuse by itself and
    // not rely on the button being out of reach.
    Gallery()->OnPressTravelButton();
    scene.StepSeconds(2.0);
    EXPECT_EQ(game::SceneHandOver::CurrentWorld, game::WorldID::World1);
    EXPECT_FALSE(scene.Log().Contains("not an area"));
}

}  // namespace
