// The league race's hot paths: reading a ten-record "getPvPOpponents" reply and creating the ten
// ghosts (each dressed on the rig and painted), and one race frame headless with the ten ghosts
// running and the eleven-row scoreboard updated.
//
//   ASHROAD_ASSETS=assets bench_league
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/pvp/PvPOpponent.h"
#include "game/pvp/PvPOpponentFactory.h"
#include "game/pvp/PvPScoreboard.h"
#include "game/startup/ProcessState.h"
#include "bench/BenchSeams.h"

namespace {

using namespace engine;

// The clock is manual, so game time moves only by this step, however long a frame takes to
// compute.
constexpr double kFrame = 1.0 / 60.0;

// Builds the same ten records on each call, so runs can be compared; no server is involved.
platform::DataValue Reply() {
    platform::DataValue list = platform::DataValue::array();
    for (int i = 0; i < 10; ++i) {
        // Distances are 37 apart, from 40.5 for the first record to 373.5 for the last. Flags are
        // sent as the texts "True" and "False", not as booleans: records 0, 3, 6 and 9 are female
        // and the other six male, so both ghost templates get used.
        list.push_back({{"distance", 40.5 + 37.0 * i},
                        {"trophyCount", 10 + i},
                        {"ascension", i % 4},
                        {"name", "Runner" + std::to_string(1000 + i)},
                        {"isMale", i % 3 == 0 ? "False" : "True"},
                        {"hairStyle", "02"},
                        {"hairColor", "3A2B1C"},
                        {"skinColor", "E0B090"},
                        {"eye", "00"},
                        {"eyeBrow", "01"},
                        {"nose", "04"},
                        {"mouth", "05"},
                        {"chest", "Fantasy 01;A1B2C3;000000;FFFFFF"},
                        {"helmet", ""},
                        {"legs", "Fantasy 02;101010;202020;303030"},
                        {"boots", "Fantasy 00;101010;202020;303030"},
                        {"weapon", "Sword 01;101010;202020;303030"},
                        {"shield", "Shield 01;101010;202020;303030"},
                        {"cape", ""}});
    }
    return list;
}

// Each benchmark starts here, before it creates any object, because the reset would otherwise hit
// its own scene. The ghost templates must be registered before MakeGhosts, which looks them up by
// name.
void SetUp() {
    Clock::UseManual();
    Application::ResetForTests();
    Audio::UseNullBackend();
    game::ResetProcessStateForTests();
    bench::InstallSeams();
    game::PvPGhosts::RegisterTemplates();
}

// Returns the ghosts in record order, each initialised with its index in the reply. The pointers
// are to components of game objects placed under the parent; the vector does not own them, and
// they must not be used once those objects are destroyed.
std::vector<game::PvPOpponent*> MakeGhosts(const std::vector<game::PvPOpponentDTO>& records, GameObject* parent) {
    std::vector<game::PvPOpponent*> ghosts;
    int i = 0;
    for (const auto& record : records) {
        GameObject* ghost = Templates::Instantiate(record.apperance.isMale ? "PvPOpponentMale" : "PvPOpponentFemale", parent);
        auto* opponent = ghost->GetComponent<game::PvPOpponent>();
        opponent->Init(i++, record);
        ghosts.push_back(opponent);
    }
    return ghosts;
}

void BM_ReadReplyAndCreateTenGhosts(benchmark::State& state) {
    SetUp();
    // The reply is built once, before the loop, so the timing covers reading it and creating the
    // ghosts but not putting the JSON-like value together.
    const platform::DataValue reply = Reply();
    GameObject* parent = GameObject::Create("OpponentParent");
    for (auto _ : state) {
        const auto records = game::PvPOpponentFactory::CreateEnemiesFromServerData(reply);
        const auto ghosts = MakeGhosts(*records, parent);
        benchmark::DoNotOptimize(ghosts.data());
        state.PauseTiming();
        // Destroying the ghosts and stepping a frame to finish their removal stay untimed. Without
        // this, ten more ghosts would gather under the shared parent with each iteration.
        for (game::PvPOpponent* ghost : ghosts) GameObject::Destroy(&ghost->gameObject());
        Application::Step(kFrame);
        state.ResumeTiming();
    }
    Application::ResetForTests();
}
BENCHMARK(BM_ReadReplyAndCreateTenGhosts)->Unit(benchmark::kMillisecond);

void BM_RaceFrameWithTenGhostsAndTheBoard(benchmark::State& state) {
    SetUp();
    GameObject* parent = GameObject::Create("OpponentParent");
    const auto records = game::PvPOpponentFactory::CreateEnemiesFromServerData(Reply());
    std::vector<game::PvPOpponent*> ghosts = MakeGhosts(*records, parent);
    Canvas* canvas = Canvas::Create("HUD", RenderMode::ScreenSpaceOverlay, 20);
    GameObject& board = RectTransform::Create("PvPScoreBoard", &canvas->gameObject())->gameObject();
    game::PvPScoreboard* scoreboard = game::PvPScoreboard::Create(board);
    // The board gets its own copy of the ghost list; the hero's name supplies the eleventh row.
    scoreboard->InitScoreBoard({ghosts.begin(), ghosts.end()}, "Hero");
    // One frame runs before the loop, so that first-frame work of the new objects does not fall
    // into the measurement.
    Application::Step(kFrame);
    // They run the whole time: a target they never reach.
    for (game::PvPOpponent* ghost : ghosts) ghost->RunToSpot(1.0e6f, nullptr);
    // Arg 1: the board is brought up to date every frame (the game does it when the hero meets a
    // ghost, a few times a race); arg 0: the ghosts alone.
    const bool everyFrame = state.range(0) != 0;
    // The hero is only a number here: 0.1 a frame is 6 units a second at 60 frames, about 60 units
    // after 600 frames. It advances in both variants, which keeps the board update as their only
    // difference.
    float heroX = 0.0f;
    for (auto _ : state) {
        heroX += 0.1f;
        // The update comes before the step, so the frame that follows it is timed together with
        // it.
        if (everyFrame) scoreboard->UpdateScoreBoard(heroX);
        Application::Step(kFrame);
    }
    // Clears the application again, so the ghosts and the board do not carry over into the next
    // benchmark.
    Application::ResetForTests();
}
// Subtracting the Arg 0 time from the Arg 1 time gives the cost per frame of keeping the board
// current.
BENCHMARK(BM_RaceFrameWithTenGhostsAndTheBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
