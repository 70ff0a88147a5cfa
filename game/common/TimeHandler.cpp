#include "game/common/TimeHandler.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/CurrentScene.h"
#include "game/common/StartupFlags.h"

namespace game {
namespace {

// The dates the clock can hold: 0001-01-01 to 9999-12-31 23:59:59.999 UTC.
constexpr int64_t kMinUnixMilliseconds = -62135596800000;
constexpr int64_t kMaxUnixMilliseconds = 253402300799999;

bool InScene(CurrentScene scene) {
    return SceneLoaderState::CurrentScene == scene;
}

}  // namespace

TimeHandler::TimeHandler() {
    RegisterMethod("ShowNoInternet", [this] { ShowNoInternet(); });
}

void TimeHandler::Awake() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }

void TimeHandler::Update() {
    // Only foreground frames count; the resume's server answer catches up on the background.
    if (engine::Application::IsPaused()) return;
    const float frame = engine::Time::deltaTime() * TimeHandlerServices::Get().PausedTimeFactor();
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
    const auto request = TimeHandlerServices::Get().RequestServerTime();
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
    if (!StartupFlags::Initilized) return;
    TimeHandlerServices& services = TimeHandlerServices::Get();
    // The app may be closed while in the background: what is being saved reaches the disk first.
    if (pause) services.FinishSaving();
    if (pause && InScene(CurrentScene::WorldScene)) services.SyncToCloud();
    if (InScene(CurrentScene::SplashScene) || InScene(CurrentScene::IntroScene)) return;
    if (pause) {
        StartupFlags::OfflineMode = true;
        timeAtPause = engine::DateTime::Now();
        return;
    }
    const engine::DateTime now = engine::DateTime::Now();
    if (timeAtPause.AddMinutes(kAdsReloadAfterMinutes) < now) services.ReloadAllAds();
    if (timeAtPause.AddSeconds(kSplashAfterSeconds) < now) services.ShowTempSplash();
    GetServerTime([this](std::optional<engine::DateTime> time) { OnServerTimeFetched(time); });
    Invoke("ShowNoInternet", kNoInternetAfterSeconds);
}

void TimeHandler::OnServerTimeFetched(std::optional<engine::DateTime> time) {
    if (!time) return;
    CancelInvoke("ShowNoInternet");
    StartupFlags::OfflineMode = false;
    if (InScene(CurrentScene::WorldScene)) TimeHandlerServices::Get().HideTempSplash();
}

void TimeHandler::ShowNoInternet() {
    if (!InScene(CurrentScene::WorldScene)) return;
    TimeHandlerServices::Get().ShowCouldNotConnect();
    TimeHandlerServices::Get().HideTempSplash();
}

}  // namespace game
