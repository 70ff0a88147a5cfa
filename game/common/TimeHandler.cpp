#include "game/common/TimeHandler.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle_ui/PauseGame.h"
#include "game/views/DialogBoxHelper.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/StartupGame.h"
#include "game/hero/SaveHandler.h"
#include "game/monetisation/AdsManager.h"
#include "game/pvp/ServerManager.h"
#include "game/world/WorldHUD.h"

namespace game {
namespace {

// The dates the clock can hold: 0001-01-01 to 9999-12-31 23:59:59.999 UTC.
constexpr int64_t kMinUnixMilliseconds = -62135596800000;
constexpr int64_t kMaxUnixMilliseconds = 253402300799999;

}  // namespace

TimeHandler::TimeHandler() {
    RegisterMethod("ShowNoInternet", [this] { ShowNoInternet(); });
}

void TimeHandler::Awake() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }

void TimeHandler::Update() {
    // Only foreground frames count; the resume's server answer catches up on the background.
    if (engine::Application::IsPaused()) return;
    float frame = engine::Time::deltaTime();
    if (PauseGame::IsGamePaused) frame *= PauseGame::PauseGameModifer;
    SecondsSinceCache += static_cast<double>(frame);
}

engine::DateTime TimeHandler::GetTimeNow(TimeSource ts, bool useRawServerTime) const {
    if (ts == TimeSource::CachedServer && HasCatchedServerTime) {
        // AddSeconds keeps millisecond precision, as the original did.
        const engine::DateTime t = CachedServerTime.AddSeconds(SecondsSinceCache);
        if (useRawServerTime) return t;
        return t + engine::DateTime::StandardUtcOffset();
    }
    return engine::DateTime::Now();
}

void TimeHandler::GetServerTime(ServerTimeCallback onDone) { StartCoroutine(FetchServerTime(std::move(onDone))); }

void TimeHandler::SetCachedServerTime(engine::DateTime time) {
    CachedServerTime = time;
    SecondsSinceCache = 0.0;
    HasCatchedServerTime = true;
}

std::optional<engine::DateTime> TimeHandler::ParseServerTime(std::string_view text) {
    auto milliseconds = engine::TryParseInt64(text);
    if (!milliseconds || *milliseconds < kMinUnixMilliseconds || *milliseconds > kMaxUnixMilliseconds) {
        return std::nullopt;
    }
    return engine::DateTime::FromUnixTimeMilliseconds(*milliseconds);
}

engine::Routine TimeHandler::FetchServerTime(ServerTimeCallback onDone) {
    const auto request = ServerManager::Instance().GetServerTime();
    // No time-out here: callers that need an answer in time apply their own. The predicate holds
    // a pointer to the frame's task: it lives as long as the wait.
    const auto* pending = &request;
    co_await engine::WaitUntil([pending] { return pending->IsCompleted(); });

    if (request.IsCompletedSuccessfully()) {
        const std::string text = request.Result();
        if (auto time = ParseServerTime(text)) {
            SetCachedServerTime(*time);
            if (onDone) onDone(*time);
            co_return;
        }
        // The reply is outside data: only a short piece of it goes into the log.
        engine::Log::Error("Could not read the server time: \"" + text.substr(0, 40) + "\"");
    }
    if (onDone) onDone(std::nullopt);
}

void TimeHandler::OnApplicationPause(bool pause) {
    if (!StartupGame::Initilized) return;
    if (pause && SceneLoader::CurrentScene == CurrentScene::WorldScene) SaveHandler::Instance().SyncToCloud();
    if (SceneLoader::CurrentScene == CurrentScene::SplashScene || SceneLoader::CurrentScene == CurrentScene::IntroScene) {
        return;
    }
    if (pause) {
        StartupGame::OfflineMode = true;
        timeAtPause = engine::DateTime::Now();
        return;
    }
    const engine::DateTime now = engine::DateTime::Now();
    if (timeAtPause.AddMinutes(kAdsReloadAfterMinutes) < now) AdsManager::Instance().ReloadAllAds();
    if (auto* hud = WorldHUD::Instance(); hud && timeAtPause.AddSeconds(kSplashAfterSeconds) < now) {
        hud->ShowTempSplash();
    }
    GetServerTime([this](std::optional<engine::DateTime> time) { OnServerTimeFetched(time); });
    Invoke("ShowNoInternet", kNoInternetAfterSeconds);
}

void TimeHandler::OnServerTimeFetched(std::optional<engine::DateTime> time) {
    if (!time) return;
    CancelInvoke("ShowNoInternet");
    StartupGame::OfflineMode = false;
    if (SceneLoader::CurrentScene == CurrentScene::WorldScene) {
        if (auto* hud = WorldHUD::Instance()) hud->HideTempSplash();
    }
}

void TimeHandler::ShowNoInternet() {
    if (SceneLoader::CurrentScene != CurrentScene::WorldScene) return;
    DialogBoxHelper::CreateCouldNotConnectToInternet();
    if (auto* hud = WorldHUD::Instance()) hud->HideTempSplash();
}

}  // namespace game
