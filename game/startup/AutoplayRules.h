#pragma once
// What the autoplay knows of the game's screens: where each widget it presses lives, and how a
// run's numbers are read. Kept apart from the pressing itself, which knows no screen.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/startup/Autoplay.h"

namespace game::autoplay {

struct Rule {
    const char* name;
    // The scene whose screens the rule knows.
    const char* scene;
    // The widget to press now, or null when the screen does not offer it.
    engine::GameObject* (*find)();
};

// In priority order: the first rule whose widget is pressable wins the frame.
const std::vector<Rule>& Rules();

// The start-up ended on its message without failing (a version the configuration does not allow):
// the message's text; empty while it is not shown. Its button would open the store page.
std::string StartUpStoppedOn();

// A new fight scene has started.
void BeginRun();
// Takes the run's numbers that can only be read while the fight scene lives (victory, kills,
// rage level) into the summary.
void ObserveRun(RunSummary& summary);
// Whether the hero's position changed since `lastX` (updated).
bool HeroMoved(float& lastX);
// The active scene and the views and panels open on it, for a soft-lock report.
std::string DescribeScreen();
// The location the autoplay would play next from the map (None when the map offers none).
LocationID NextMapTarget();

}  // namespace game::autoplay
