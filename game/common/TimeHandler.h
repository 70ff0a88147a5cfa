#pragma once
// The game's clock and its watcher of the app going to the background and coming back.
//
// Every date the game compares for resets, cooldowns and timers comes from GetTimeNow: either the
// device's time, or the last time the game server gave moved on by the game's own frame time
// (counted at full speed during the level-up pause). The component sits in the splash scene,
// survives scene loads and is reached through SceneSingleton from every scene.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Routine.h"
#include "game/common/Installed.h"
#include "game/common/Singleton.h"
#include "platform/common/Task.h"

namespace game {

#define ASHROAD_TIME_SOURCE_LIST(X) X(Local, 0) X(CachedServer, 1)
ASHROAD_ENUM(TimeSource, int, ASHROAD_TIME_SOURCE_LIST)
#undef ASHROAD_TIME_SOURCE_LIST

// What the clock and its pause and resume handling need of the game above it. The start-up
// implements and installs it; a clock asked before that fails, naming it.
class TimeHandlerServices : public InstalledInterface<TimeHandlerServices> {
public:
    static constexpr const char* kInterfaceName = "TimeHandlerServices";
    virtual ~TimeHandlerServices() = default;

    // Frame time is multiplied by this for the clock: PauseGame::PauseGameModifer during the
    // level-up pause (the engine then runs at its inverse), else 1.
    virtual float PausedTimeFactor() = 0;
    // The game server's time (ServerManager::GetServerTime).
    virtual platform::Task<std::string> RequestServerTime() = 0;
    // Every pause waits for the saves on their way to the disk (SaveHandler::WaitForWrites).
    virtual void FinishSaving() = 0;
    // A pause in the world scene pushes a cloud copy of the save (SaveHandler::SyncToCloud).
    virtual void SyncToCloud() = 0;
    virtual void ReloadAllAds() = 0;
    // The world HUD's temporary splash cover; nothing in a scene without the HUD.
    virtual void ShowTempSplash() = 0;
    virtual void HideTempSplash() = 0;
    // The could-not-connect message box (DialogBoxHelper::CreateCouldNotConnectToInternet).
    virtual void ShowCouldNotConnect() = 0;
};

class TimeHandler : public SceneSingleton<TimeHandler> {
public:
    using ServerTimeCallback = std::function<void(std::optional<engine::DateTime>)>;

    static constexpr double kAdsReloadAfterMinutes = 45.0;
    static constexpr double kSplashAfterSeconds = 12.0;
    static constexpr float kNoInternetAfterSeconds = 15.0f;

    engine::DateTime CachedServerTime;  // UTC, the last time the game server gave
    // Frame time counted since CachedServerTime was stored. A double: a float counter gains
    // less than a frame per frame after a day or two and stops after some days.
    double SecondsSinceCache = 0.0;
    bool HasCatchedServerTime = false;
    engine::DateTime timeAtPause;  // device local time of the last pause

    TimeHandler();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

    // Server-based time (raw UTC, or in the device's standard offset without daylight saving),
    // or the device's local time when asked for it or while no server time has arrived.
    engine::DateTime GetTimeNow(TimeSource ts, bool useRawServerTime = false) const;

    // Asks the game server for its time; `onDone` (may be empty) gets it, or nothing on failure.
    void GetServerTime(ServerTimeCallback onDone = {});
    void SetCachedServerTime(engine::DateTime time);

    // The resume's delayed call and fetch callback.
    void ShowNoInternet();
    void OnServerTimeFetched(std::optional<engine::DateTime> time);


    // The server's reply: milliseconds since 1970-01-01 UTC as decimal text. Nothing when it is
    // no number or lies outside the dates the clock can hold.
    static std::optional<engine::DateTime> ParseServerTime(std::string_view text);

private:
    engine::Routine FetchServerTime(ServerTimeCallback onDone);
};

}  // namespace game
