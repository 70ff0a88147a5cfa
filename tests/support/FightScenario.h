#pragma once
// A fight, in-process and headless, for scenario tests: the fight scene of a location started
// the way the game starts it (a try counted, the save written, the scene loaded), on a fresh
// process state in a temporary data folder, with a fixed random seed; then driven frame by frame.
//
// Use it as a fixture base (or hold a FightScenario in your own fixture):
//
//   class MyFight : public testsupport::FightScenarioTest {};
//
//   TEST_F(MyFight, TheHeroReachesTheFirstEnemy) {
//       testsupport::FightOptions options;
//       options.location = game::LocationID::Fight_1_1;
//       options.seed = 7;                                  // the shared generator's seed
//       options.skills = {game::SkillID::KillHeal};        // active on the hero from the start
//       options.profile = [](game::Party& party) {         // after the starting hero is made
//           party.GetHeroCharacter().AddXP(5000, false);
//       };
//       ASSERT_TRUE(fight.Start(options));                 // false (and why, in the log) when
//                                                          // the scene did not come up
//       fight.RunUntil([&] { return fight.Controller()->OpponentInFront(); }, 30.0);
//       fight.StepSeconds(2.0);                            // whole frames of 1/60 s
//       fight.Tap(*someButton);                            // a real press through the UI
//       fight.PressKey(engine::Key::Space);
//       EXPECT_FALSE(fight.Log().Contains("Could not load: "));
//   }
//
// Frames are 1/60 s of the manual clock. Everything the game would write (preferences, saves,
// the cloud copy) goes to the scenario's temporary folder, never to a player's profile. The
// engine, the process-wide managers and the platform stand-ins are reset when the scenario ends.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/SkillID.h"
#include "tests/support/TestSupport.h"

namespace game {
class Party;
class FightController;
class FightInitialization;
class Level;
class Enemy;
}  // namespace game

namespace platform {
class LocalGameServices;
}

namespace testsupport {

struct FightOptions {
    game::LocationID location = game::LocationID::Fight_1_1;
    // Seeds the shared generator just before the scene loads, so the level's draws repeat.
    int32_t seed = 1;
    // Skills active on the hero once Start returns, as if gained from rage.
    std::vector<game::SkillID> skills;
    // Shapes the profile after the starting hero has been made and before the fight starts.
    std::function<void(game::Party&)> profile;
    // Hard mode of the profile (0 or 1) for mission levels.
    int hardMode = 0;
};

class FightScenario {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    FightScenario();
    ~FightScenario();
    FightScenario(const FightScenario&) = delete;
    FightScenario& operator=(const FightScenario&) = delete;

    // Starts the fight and runs until every object of the scene has started (two frames).
    // False when the fight scene did not come up or the level could not be built.
    bool Start(const FightOptions& options);

    // --- Time ----------------------------------------------------------------------------------
    void StepFrames(int frames = 1);
    // Whole frames covering at least `seconds`.
    void StepSeconds(double seconds);
    // Steps until the condition holds, at most `maxSeconds`; answers whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    // Game time since the fight scene was built.
    double FightTime() const;
    int Frames() const { return frames; }

    // --- Input ---------------------------------------------------------------------------------
    // A tap on the widget's centre (press and release in one frame, then one more frame).
    void Tap(const engine::GameObject& widget);
    void Tap(const engine::Component& widget) { Tap(widget.gameObject()); }
    // Down for one frame, up the next.
    void PressKey(engine::Key key);

    // --- Pictures ------------------------------------------------------------------------------
    // Draws every later frame with the SDL renderer off-screen, at 1280x720 (call before Start).
    // False when SDL cannot draw here.
    bool DrawOffscreen();
    // The last frame drawn, as a PNG.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    // --- State ---------------------------------------------------------------------------------
    static game::FightController* Controller();
    static game::FightInitialization* Initialization();
    static game::Level* ActiveLevel();
    // The level's enemies in level order, dead ones included.
    static std::vector<game::Enemy*> Enemies();
    // Every line logged since the scenario began.
    engine::LogCapture& Log() { return *log; }
    const TempDir& DataFolder() const { return dir; }

private:
    TempDir dir;
    std::unique_ptr<engine::LogCapture> log;
    std::shared_ptr<platform::LocalGameServices> cloud;
    double startTime = 0.0;
    bool offscreen = false;
    int frames = 0;
};

// A fixture holding one scenario per test.
class FightScenarioTest : public ::testing::Test {
protected:
    FightScenario fight;
};

}  // namespace testsupport
