#pragma once
// Test support for the hero's balancing rules, which live in GameBalancer.
#include <vector>

namespace game::HeroRules {

// Empties the balancing tables (experience curve and level data) and loads the given curve.
void SetLevelCurveForTests(const std::vector<int>& levelUpReq);

}  // namespace game::HeroRules
