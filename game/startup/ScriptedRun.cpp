#include "game/startup/ScriptedRun.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Enum.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/common/ProcessReset.h"
#include "game/hero/Party.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/hero/SceneLoader.h"
#include "game/pvp/ServerManager.h"
#include "platform/common/Worker.h"

namespace game {
namespace {

struct Request {
    std::optional<LocationID> fight;
    std::optional<int32_t> seed;
    bool entered = false;
};

Request& State() {
    static Request request;
    return request;
}

[[maybe_unused]] const bool kReset = ProcessReset::Register("ScriptedRun", [] { ScriptedRun::Reset(); });

bool IsHardModeCopy(LocationID location) {
    return GameBalancer::ConvertFromHardModeToNormal(location) != location;
}

// A league race reports under a registered name: a profile without one gets one first ("Runner"
// and four digits, another number while the server says it is taken), then enters the fight.
// A name the server will not give leaves the race to run unnamed.
void NameThenFight(LocationID location, std::optional<int32_t> seed, int attempt) {
    constexpr int kAttempts = 6;
    const uint32_t base = engine::StableHashU32(Party::Instance().GetPvPPlayerId());
    const std::string name = "Runner" + std::to_string(1000 + (base + static_cast<uint32_t>(attempt) * 7919u) % 9000u);
    auto enter = [location, seed] {
        if (seed) engine::Random::Shared().InitState(*seed);
        SceneLoader::LoadFightScene(location);
    };
    ServerManager::Instance().CreatePvPUser(
        name,
        [enter, name] {
            engine::Log::Info("The league knows the hero as " + name);
            enter();
        },
        [enter, location, seed, attempt](const std::string& reply) {
            if (reply == "501" && attempt + 1 < kAttempts) {
                NameThenFight(location, seed, attempt + 1);
                return;
            }
            engine::Log::Warning("The league gave the hero no name (" + (reply.empty() ? "no answer" : reply) +
                                 "): the race runs without one");
            enter();
        });
}

}  // namespace

std::optional<LocationID> ScriptedRun::ParseLocation(std::string_view text) {
    auto location = engine::EnumParse<LocationID>(text);
    if (!location || *location == LocationID::None) return std::nullopt;
    return location;
}

void ScriptedRun::RequestFight(LocationID location, std::optional<int32_t> seed) {
    State() = Request{location, seed, false};
}

std::optional<LocationID> ScriptedRun::RequestedFight() { return State().fight; }

std::optional<int32_t> ScriptedRun::RequestedSeed() { return State().seed; }

bool ScriptedRun::EnterRequestedFight() {
    Request& request = State();
    if (!request.fight || request.entered) return false;
    request.entered = true;
    const LocationID location = *request.fight;
    engine::Log::Info("Scripted fight at " + engine::EnumToString(location) + " (" +
                      std::to_string(static_cast<int>(location)) + ")");

    // The map only offers a mission's hard-mode copy in hard mode, and its normal level outside
    // it: the profile plays the mode the asked-for level belongs to, as after the switch.
    Party& party = Party::Instance();
    if (ExtensionMethods::IsOfLevelType(location, LevelType::Mission)) {
        party.LoadCurrentHardMode(IsHardModeCopy(location) ? 1 : 0);
    }
    // What the pre-fight view hands over when the player starts a fight from the map.
    DataBetweenScenes::SetCurrentWorld(AreaOf(location, DataBetweenScenes::CurrentWorld));
    DataBetweenScenes::SetData(static_cast<int>(location));
    if (ExtensionMethods::IsOfLevelType(location, LevelType::PvP) && party.GetPvPPlayerName().empty()) {
        NameThenFight(location, request.seed, 0);
        return true;
    }
    if (request.seed) engine::Random::Shared().InitState(*request.seed);
    SceneLoader::LoadFightScene(location);
    return true;
}

WorldID ScriptedRun::AreaOf(LocationID location, WorldID current) {
    const std::string name = engine::EnumToString(GameBalancer::ConvertFromHardModeToNormal(location));
    // Story fights are named Fight_<area>_<n>.
    if (name.size() >= 8 && name.compare(0, 6, "Fight_") == 0 && name[7] == '_') {
        const int area = name[6] - '1';
        if (area >= 0 && area < 8) return static_cast<WorldID>(static_cast<int>(WorldID::World1) + area);
    }
    return current;
}

int ScriptedRun::RunFixedStepFrames(int maxFrames) {
    constexpr double kFrame = 1.0 / 60.0;
    engine::MainThread::MarkCurrentThreadAsMain();
    // A task completed while the frame drains its main-thread queue may continue on the worker
    // and be polled later in that same frame: the frame waits for the worker right there.
    const int afterDrain =
        engine::Application::AddSystem(engine::Application::Phase::Input, [] { platform::Worker::WaitIdle(5.0); });
    for (int frames = 0; !engine::Application::IsQuitting();) {
        engine::Application::Step(kFrame);
        platform::Worker::WaitIdle(5.0);
        if (maxFrames > 0 && ++frames >= maxFrames) break;
    }
    engine::Application::RemoveSystem(afterDrain);
    return engine::Application::ExitCode();
}

void ScriptedRun::Reset() { State() = Request{}; }

}  // namespace game
