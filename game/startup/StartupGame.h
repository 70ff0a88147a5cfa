#pragma once
// The start-up scene's sequence and the process-wide flags it leaves behind for every later
// scene. The flags are static: they outlive the splash scene.
//
// The sequence runs once per start of the splash scene, with a loading percentage on screen: the
// language, the platform services, the backend and remote configuration, the sign-in, server
// time, the version gate, adverts and purchase offers, the ten balancing tables, set items and
// capes, the save (device or cloud), and finally the world scene, or a new hero and the intro.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/CSVReader.h"
#include "game/common/RemoteConfigHandler.h"
#include "game/common/StartupFlags.h"
#include "platform/cloud/GameServices.h"
#include "platform/common/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class StartUpLanguagePick;

// The flags (OfflineMode, Initilized, ServerTime, ...) come from StartupFlags, so the layers
// below can read them as StartupFlags:: while the rest of the game says StartupGame::.
class StartupGame : public engine::Component, public StartupFlags {
public:
    static constexpr const char* kAcceptedTermsKey = "ACCEPTEDPPANDSS";
    static constexpr const char* kPrivacyPolicyLink = "PrivacyPolicy";

    // The loader every table reader goes through: the packaged table when `useLocalBalancing` is
    // set or no text is given, else the given text. Nothing (logged) for a missing table.
    static std::optional<BalancingTable> Load(std::string_view name, std::string_view keyGameSettings,
                                              bool useLocalBalancing);
    // The tables read by name during the start-up, each handed to its consumer.
    static std::optional<BalancingTable> LoadEnemyBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> LoadLevelUpBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> LoadSkillsBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> LoadContractBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> FetchLocalIAPConfig(bool useLocalBalancing = true);

    RemoteConfigHandler remoteConfigHandler;
    // A device save existed when the sequence looked (step 5).
    bool savedGameExists = false;

    // The scene's interface pieces, set by the scene's builder.
    engine::Ref<engine::Label> loadingLabel;
    engine::Ref<engine::GameObject> errorScreen;
    engine::Ref<engine::Label> errorText;
    engine::Ref<engine::Label> errorButtonText;
    engine::Ref<engine::Button> errorButton;
    engine::Ref<engine::GameObject> ppAndTosPanel;
    engine::Ref<engine::Label> ppAndTosText;
    engine::Ref<engine::Button> ppAndTosLinkButton;
    engine::Ref<engine::Button> ppAndTosAcceptButton;
    engine::Ref<StartUpLanguagePick> languagePick;
    // Told before a new hero replaces a device save that could not be read.
    engine::Ref<engine::GameObject> saveNoticePanel;
    engine::Ref<engine::Label> saveNoticeText;
    engine::Ref<engine::Button> saveNoticeButton;

    StartupGame();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the timed sequence (after the language is known).
    void StartGame();
    // The number last shown on the loading label; -1 before the first.
    int ShownLoadingPercentage() const { return shownPercentage; }
    void SetLoadingPercentageTo(int percentage);
    void SetErrorScreen(const std::string& text, const std::string& buttonText);
    // A start-up step failed (its data damaged, or it threw): the reason is logged, the player is
    // told, and the sequence ends; the error screen's button then quits the game.
    void FailStartUp(const std::string& why);
    // Names every problem in the log and fails the start-up on the first; false when none.
    bool RefuseDamagedData(const std::vector<std::string>& problems);
    // The start-up ended on FailStartUp.
    bool StartUpFailed() const { return startUpFailed; }
    // The exit code of a game that quits from a failed start-up.
    static constexpr int kFailedStartUpExitCode = 2;

    // Buttons: the error screen's (the store page), the terms panel's accept and its link.
    void OnPressOk();
    void OnPressAcceptPPandTos();
    void OnPressPrivacyPolicy();
    // The unreadable-save notice's button: the new hero starts.
    void OnPressSaveNoticeOk();

    // Answers of the platform; each only sets flags the sequence polls.
    static void OnAuthStatusChange(const platform::SignInEvent& status);
    static void SyncCloudResult(const platform::SyncResult& result);
    static void OnServerTimeFetched(std::optional<engine::DateTime> time);
    // The server-time wait's delayed call.
    void TimeOutWaitingForTime();

    // The backend's dependency check; its answer runs on the platform worker thread.
    static void SetupBackend();
    // The version gate: the running version must be an entry of the fetched list. A
    // configuration without a list (or only empty entries) lets every version through.
    static bool IsVersionAllowed(std::string_view version);
    // A fresh random identifier: 32 lower-case hex digits in groups of 8-4-4-4-12.
    static std::string NewPvPPlayerId();

    // Connects the seams of the lower folders to their owners above: the clock's pause and resume
    // handling, the world ambience, the hero's services. Once per process, before the first scene
    // (ServiceConnections.cpp).
    static void ConnectServices();

    // Every flag back to its process-start value (tests).
    static void ResetForTests();

private:
    void CheckPPAndTos();
    engine::Routine StartGameRoutine();
    engine::Routine StartGameSteps();
    engine::Routine FetchRemoteConfig();
    engine::Routine LoadData();
    engine::Routine CheckForOfflineMode();
    engine::Routine WaitForIAPToInit();
    void LoadTables();
    void LoadScene();
    void StartNewHero();

    platform::Subscription authSubscription;
    int shownPercentage = -1;
    bool startUpFailed = false;
};

}  // namespace game
