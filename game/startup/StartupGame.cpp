#include "game/startup/StartupGame.h"

#include <openssl/rand.h>

#include <random>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/common/ConsoleFilter.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/StartupDataCheck.h"
#include "game/startup/ScriptedRun.h"
#include "game/audio/SoundSettings.h"
#include "game/startup/StartUpLanguagePick.h"
#include "game/common/TextExtensions.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/CloudManager.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/levels/EnemyFactory.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BreweryManager.h"
#include "game/monetisation/AdsInitializer.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyticsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPManagerSetup.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/skills/SkillFactory.h"
#include "platform/backend/Backend.h"
#include "platform/backend/CrashReporting.h"
#include "platform/browser/Browser.h"
#include "platform/device/Device.h"
#include "platform/namefilter/NameFilter.h"
#include "platform/rig/RigPartIndex.h"
#include "platform/storage/Preferences.h"

namespace game {
namespace {

constexpr const char* kTimeOutWaitingForTime = "TimeOutWaitingForTime";

// The remote-configuration wait counts from 10 to 40, one step a second; the label follows it
// up to 34 and then stays.
constexpr int kRemoteConfigCounterStart = 10;
constexpr int kRemoteConfigCounterCap = 40;
constexpr int kRemoteConfigLabelCap = 34;
constexpr float kServerTimeWaitSeconds = 30.0f;
constexpr int kPurchaseWaitSeconds = 10;
// Waits without a time-out poll ten times a second.
constexpr float kPollSeconds = 0.1f;

std::string Translate(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Waits a second of scaled time, or less when `ready` comes true first: an answer is taken the
// frame it arrives instead of at the next full second.
template <class Ready>
engine::Routine WaitASecondOrUntil(Ready ready) {
    const double until = engine::Time::time() + 1.0;
    auto done = [ready, until] { return ready() || engine::Time::time() >= until; };
    co_await engine::WaitUntil(done);
}

}  // namespace

StartupGame::StartupGame() {
    RegisterMethod(kTimeOutWaitingForTime, [this] { TimeOutWaitingForTime(); });
}

void StartupGame::Awake() {
    authSubscription = platform::GameServices::Get().OnSignInStatusChanged(&StartupGame::OnAuthStatusChange);
}

void StartupGame::OnDestroy() {
    authSubscription.Reset();
}

void StartupGame::Start() {
    LookForCloudSave = false;
    WaitingForCloudSync = false;
    SuccessfullyFetchedCloudData = false;
    Initilized = false;

    auto& localization = LocalizationManager::Instance();
    if (localization.HasPickedLanguageAtStartup()) {
        localization.LoadPickedLoanguage();
        StartGame();
        return;
    }
    if (auto* pick = languagePick.Get()) {
        pick->ShowPickLanguage([self = engine::Ref<StartupGame>(this)] {
            if (auto* startup = self.Get()) startup->StartGame();
        });
        return;
    }
    engine::Log::Warning("The splash scene has no language picker: starting in the current language");
    StartGame();
}

void StartupGame::StartGame() {
    StartCoroutine(StartGameRoutine());
}

void StartupGame::SetLoadingPercentageTo(int percentage) {
    shownPercentage = percentage;
    if (auto* label = loadingLabel.Get()) {
        ExtensionMethods::SetTranslatedText(*label, engine::Format(Translate("Intro.Loading"), percentage));
    }
}

void StartupGame::SetErrorScreen(const std::string& text, const std::string& buttonText) {
    if (auto* label = errorText.Get()) ExtensionMethods::SetTranslatedText(*label, text);
    if (auto* label = errorButtonText.Get()) ExtensionMethods::SetTranslatedText(*label, buttonText);
    if (auto* screen = errorScreen.Get()) screen->SetActive(true);
}

void StartupGame::OnPressOk() {
    if (startUpFailed) {
        engine::Application::Quit(kFailedStartUpExitCode);
        return;
    }
    ReviewHelper::SendToStore();
}

bool StartupGame::RefuseDamagedData(const std::vector<std::string>& problems) {
    if (problems.empty()) return false;
    for (const std::string& problem : problems) engine::Log::Error("Damaged game data: " + problem);
    FailStartUp(problems.front() +
                (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more in the log)" : std::string()));
    return true;
}

void StartupGame::FailStartUp(const std::string& why) {
    engine::Log::Error("The start-up stopped: " + why);
    startUpFailed = true;
    SetErrorScreen(engine::Format(Translate("StartUp.DataDamaged"), why), Translate("StartUp.Quit"));
}

void StartupGame::OnPressAcceptPPandTos() {
    ConfirmedPPAndTos = true;
    if (auto* panel = ppAndTosPanel.Get()) panel->SetActive(false);
    auto& preferences = platform::Preferences::Shared();
    preferences.SetInt(kAcceptedTermsKey, 1);
    preferences.Save();
}

void StartupGame::OnPressPrivacyPolicy() {
    platform::Browser::OpenConfiguredLink(kPrivacyPolicyLink);
}

void StartupGame::OnAuthStatusChange(const platform::SignInEvent& status) {
    HelperMethods::PrintSafe("Sign-in status changed: " + status.error, ConsoleFilter::Auth);
    WaitingForAuth = false;
}

void StartupGame::SyncCloudResult(const platform::SyncResult& result) {
    WaitingForCloudSync = false;
    SuccessfullyFetchedCloudData = result.success;
}

void StartupGame::OnServerTimeFetched(std::optional<engine::DateTime> time) {
    ServerTime = time;
}

void StartupGame::TimeOutWaitingForTime() {
    TimedOutWaitingForServerTime = true;
}

void StartupGame::SetupBackend() {
    platform::Backend::CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
        // On the platform worker thread: only the atomic flag and thread-safe services here.
        if (status != platform::DependencyStatus::Available) {
            BackendAvailable = false;
            engine::Log::Error(std::string("Could not resolve all backend dependencies: ") +
                               platform::DependencyStatusName(status));
            return;
        }
        BackendAvailable = true;
        const platform::BackendApp& app = platform::Backend::DefaultInstance();
        HelperMethods::PrintSafe("Backend ready: " + app.name, ConsoleFilter::Backend);
        RemoteConfigHandler::FetchAndLoadRemoteConfig();
        platform::CrashReporting::SetUncaughtExceptionsFatal(true);
    });
}

bool StartupGame::IsVersionAllowed(std::string_view version) {
    const auto& allowed = RemoteConfigValues::Instance().AllowedVersionsAndroid;
    bool anyListed = false;
    if (allowed) {
        for (const std::string& entry : *allowed) {
            if (entry == version) return true;
            anyListed = anyListed || !entry.empty();
        }
    }
    // A configuration that lists no version at all is a missing key, not a decision to lock
    // every player out.
    return !anyListed;
}

std::string StartupGame::NewPvPPlayerId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        // Only uniqueness matters here, not secrecy.
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    // A random (version 4, variant 1) identifier.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
        id.push_back(kHex[bytes[i] >> 4]);
        id.push_back(kHex[bytes[i] & 15]);
    }
    return id;
}

void StartupGame::ResetForTests() {
    ResetFlags();
}

void StartupGame::CheckPPAndTos() {
    if (SaveHandler::Instance().SavedGameExists() ||
        platform::Preferences::Shared().HasKey(kAcceptedTermsKey)) {
        ConfirmedPPAndTos = true;
        return;
    }
    if (auto* label = ppAndTosText.Get())
        ExtensionMethods::SetTranslatedText(*label, Translate("StartUp.ppandtos"));
    if (auto* panel = ppAndTosPanel.Get()) panel->SetActive(true);
}

engine::Routine StartupGame::StartGameRoutine() {
    // A step that throws must not leave the player on a loading screen that never moves.
    try {
        co_await StartGameSteps();
    } catch (const std::exception& error) {
        FailStartUp(error.what());
    }
}

engine::Routine StartupGame::StartGameSteps() {
    // 1. Without waiting.
    SetLoadingPercentageTo(0);
    if (auto* purchases = IAPManagerSetup::Instance()) {
        purchases->InitPlatformServices();
    } else {
        engine::Log::Error("The splash scene has no purchase set-up");
    }
    SetLoadingPercentageTo(1);
    SetLoadingPercentageTo(2);
    SetupBackend();
    SetLoadingPercentageTo(3);
    RemoteConfigValues::Instance().SetupDefaultValues();
    SetLoadingPercentageTo(4);
    platform::RigPartIndex::Shared().IndexCategory(platform::SlotCategory::Armor);
    SetLoadingPercentageTo(5);
    CheckPPAndTos();
    LookForCloudSave = CloudManager::Instance().ShouldAuthenticateAtStartUp();
    if (LookForCloudSave) {
        WaitingForAuth = true;
        platform::GameServices::Get().SignIn();
    }

    // 2. Remote configuration, at most 30 seconds.
    co_await FetchRemoteConfig();

    // 3. Server time, not waited for here.
    if (auto* clock = TimeHandler::Instance()) {
        clock->GetServerTime(&StartupGame::OnServerTimeFetched);
    } else {
        engine::Log::Error("The splash scene has no clock: no server time");
        OnServerTimeFetched(std::nullopt);
    }

    // 4. The version gate; the error screen ends the start-up.
    if (!OfflineMode && !IsVersionAllowed(platform::Device::ApplicationVersion())) {
        engine::Log::Warning("Version " + platform::Device::ApplicationVersion() +
                             " is not allowed any more");
        SetErrorScreen(Translate("General.NewVersionAvailable"), Translate("General.GoToStore"));
        co_return;
    }

    // 5. Without waiting.
    AdsManager::Instance().Setup();
    SetLoadingPercentageTo(54);
    AdsInitializer::InitializeAds();
    SetLoadingPercentageTo(56);
    IAPRotationManager::Instance().Init();
    SetLoadingPercentageTo(58);
    GraphicalItemsFactory::Init();
    SetLoadingPercentageTo(59);
    platform::NameFilter::Shared().LoadLists(engine::Assets::Root() / "names");
    SetLoadingPercentageTo(60);
    engine::Application::SetTargetFrameRate(60);
    // A damaged installation is named and refused here, before any of it is played with: the
    // tables before they are loaded (loading makes the level rewards' items), the templates after.
    if (RefuseDamagedData(StartupDataCheck::CheckShippedTables())) co_return;
    LoadTables();
    std::vector<std::string> levelProblems;
    const std::vector<std::string> templateProblems = StartupDataCheck::CheckShippedTemplates(&levelProblems);
    for (const std::string& problem : levelProblems) engine::Log::Error("Damaged level template: " + problem);
    if (RefuseDamagedData(templateProblems)) co_return;
    SetLoadingPercentageTo(65);
    SetItemsFactory::CreateSetItems();
    CapeFactory::CreateCapeItems();
    SetLoadingPercentageTo(67);
    if (auto* purchases = IAPManagerSetup::Instance()) purchases->InitProducts();
    SetLoadingPercentageTo(68);
    savedGameExists = SaveHandler::Instance().SavedGameExists();
    SetLoadingPercentageTo(70);
    SoundSettings::Init();
    SetLoadingPercentageTo(71);
    Party::Instance().Init();
    SetLoadingPercentageTo(72);
    BreweryManager::Instance().Init();
    SetLoadingPercentageTo(74);

    // 6. The sign-in answer, however long it takes.
    while (WaitingForAuth) co_await engine::WaitForSeconds(kPollSeconds);

    // 7. The save.
    SetLoadingPercentageTo(75);
    co_await LoadData();

    // 8. The level always follows the experience, whatever the save says.
    SetLoadingPercentageTo(88);
    Character& hero = Party::Instance().GetHeroCharacter();
    hero.Level = GameBalancer::GetLevelFromXP(hero.XP);
    SetLoadingPercentageTo(89);

    // 9. Server time, at most 30 seconds from here.
    co_await CheckForOfflineMode();

    // 10. The purchase service, at most 10 seconds.
    SetLoadingPercentageTo(91);
    co_await WaitForIAPToInit();

    // 11. The player's acceptance of the terms, however long it takes.
    while (!ConfirmedPPAndTos) co_await engine::WaitForSeconds(kPollSeconds);

    // 12. The next scene.
    SetLoadingPercentageTo(100);
    Initilized = true;
    LoadScene();
}

engine::Routine StartupGame::FetchRemoteConfig() {
    int counter = kRemoteConfigCounterStart;
    auto fetched = [] { return RemoteConfigHandler::remoteConfigFetched.load(); };
    while (!fetched()) {
        ++counter;
        if (counter <= kRemoteConfigLabelCap) SetLoadingPercentageTo(counter);
        co_await WaitASecondOrUntil(fetched);
        if (counter == kRemoteConfigCounterCap) {
            OfflineMode = true;
            break;
        }
    }
    // A fetch that failed, or came too late, leaves the built-in values for the whole process.
    if (!OfflineMode) RemoteConfigValues::Instance().Init();
}

void StartupGame::LoadTables() {
    // A table its reader cannot take is named here; the data check that follows refuses it.
    auto load = [](std::string_view name, auto consumer) {
        try {
            if (auto rows = Load(name, "", true)) consumer(*rows);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(name) + ": " + error.what());
        }
    };
    load("itemnames", [](const BalancingTable& rows) { ItemsNameFactory::Init(rows); });
    load("itemsdata", [](const BalancingTable& rows) { ItemsFactory::LoadBalancing(rows); });
    load("enemydata", [](const BalancingTable& rows) {
        // A faulty table is refused whole: no fight is built from part of it.
        try {
            EnemyFactory::CreateEnemies(rows);
        } catch (const EnemyTableError& error) {
            engine::Log::Error(error.what());
        }
    });
    // A broken catalogue row is named in the log; the rows before it stay and the game goes on.
    load("skillsdata", [](const BalancingTable& rows) {
        try {
            SkillFactory::CreateSkills(rows);
        } catch (const SkillTableError& e) {
            engine::Log::Error(e.what());
        }
    });
    load("levelupdata", [](const BalancingTable& rows) {
        try {
            CharacterLevelUpManager::Init(rows);
        } catch (const LevelUpTableError& e) {
            engine::Log::Error(e.what());
        }
    });
    load("contractsdata", [](const BalancingTable& rows) { AchievementManager::Instance().Init(rows); });
    load("miscdata", [](const BalancingTable& rows) { GameBalancer::LoadBalancing(rows); });
    load("adsdata", [](const BalancingTable& rows) { AdsManager::Instance().LoadAdsConfig(rows); });
    load("leveldata", [](const BalancingTable& rows) { GameBalancer::LoadLevelData(rows); });
    // The offers are read from the table's text: an ID must come back exactly as written.
    if (auto text = engine::Assets::TryLoadText("tables/iapdata.csv")) {
        IAPManager::Instance().FetchLocalIAPConfigText(*text);
    } else {
        engine::Log::Error("Could not load: iapdata");
    }
}

engine::Routine StartupGame::LoadData() {
    if (!LookForCloudSave) {
        SaveHandler::Instance().LoadLocalData();
        co_return;
    }
    WaitingForCloudSync = true;
    platform::GameServices::Get().Synchronize(&StartupGame::SyncCloudResult);
    int shown = 76;
    SetLoadingPercentageTo(shown);
    // No time-out: the label climbs once a second, up to 86.
    for (int waits = 1; WaitingForCloudSync; ++waits) {
        co_await engine::WaitForSeconds(kPollSeconds);
        if (waits % 10 == 0 && shown <= 85) SetLoadingPercentageTo(++shown);
    }
    SetLoadingPercentageTo(86);
    if (SuccessfullyFetchedCloudData) {
        CloudManager::Instance().TryLoadCloudSave();
    } else {
        platform::GameServices::Get().SignOut();
        SaveHandler::Instance().LoadLocalData();
    }
    SetLoadingPercentageTo(87);
}

engine::Routine StartupGame::CheckForOfflineMode() {
    if (OfflineMode) {
        TimedOutWaitingForServerTime = true;
    } else {
        Invoke(kTimeOutWaitingForTime, kServerTimeWaitSeconds);
    }
    co_await engine::WaitUntil([] { return ServerTime.has_value() || TimedOutWaitingForServerTime; });
    CancelInvoke(kTimeOutWaitingForTime);
    if (TimedOutWaitingForServerTime) OfflineMode = true;
}

engine::Routine StartupGame::WaitForIAPToInit() {
    auto ready = [] { return IAPManager::Instance().IsInitilzed; };
    for (int n = 0; !ready() && n < kPurchaseWaitSeconds; ++n) {
        co_await WaitASecondOrUntil(ready);
        SetLoadingPercentageTo(83 + n);
    }
}

void StartupGame::LoadScene() {
    if (IAPManager::Instance().IsInitilzed) {
        AnalyticsManager::Instance().SendIAPInited();
    } else {
        AnalyticsManager::Instance().SendIAPNotInited();
    }
    Party& party = Party::Instance();
    const bool saveLoaded = SaveHandler::Instance().HasLoadedSave();
    if ((savedGameExists && saveLoaded) || (SuccessfullyFetchedCloudData && party.GetTotalNumberOfTries() > 0)) {
        // The loaded profile is the one purchases are granted to from now on.
        IAPManager::Instance().SetProfileReady();
        if (ScriptedRun::EnterRequestedFight()) return;
        SceneLoader::LoadWorldScene(false);
        return;
    }
    if (savedGameExists && !saveLoaded) {
        // No copy could be read and no cloud copy took their place: the player hears it from us,
        // with where the damaged files were kept, before a new hero takes the save's place.
        engine::Log::Error("The device save could not be loaded: starting a new hero");
        if (auto* panel = saveNoticePanel.Get()) {
            if (auto* text = saveNoticeText.Get()) {
                ExtensionMethods::SetTranslatedText(
                    *text, engine::Format(Translate("Save.Unreadable"), SaveDataSerilizing::SavesFolder().string()));
            }
            panel->SetActive(true);
            return;
        }
    }
    StartNewHero();
}

void StartupGame::OnPressSaveNoticeOk() {
    auto* panel = saveNoticePanel.Get();
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    StartNewHero();
}

void StartupGame::StartNewHero() {
    Party& party = Party::Instance();
    party.GetHeroCharacter().SetupNewCharacter();
    party.SetPvPPlayerId(NewPvPPlayerId());
    const TimeHandler* clock = TimeHandler::Instance();
    const engine::DateTime deviceNow = clock ? clock->GetTimeNow(TimeSource::Local) : engine::DateTime::Now();
    party.LocalCreateDate = deviceNow;
    if (ServerTime) {
        PvPSeasonChest::Instance().SetDateTimeLastChest(*ServerTime);
        party.ServerCreateDate = *ServerTime;
    } else {
        PvPSeasonChest::Instance().SetDateTimeLastChest(deviceNow);
    }
    IAPManager::Instance().SetProfileReady();
    // A fight asked for on the command line is entered with the starting hero.
    if (ScriptedRun::EnterRequestedFight()) return;
    SceneLoader::LoadIntroScene();
}

}  // namespace game
