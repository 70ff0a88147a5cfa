#pragma once
// Every test starts with fakes in the interfaces the fight installs when its scene is built
// (FakeFightSeams.h), no hooks set and no stand-in hero: the battle, the skills and the stops
// answer as in a fight without an interface. A test sets hooks on them, or builds a real fight
// scene, which installs the real ones; a process reset (ResetProcessStateForTests) puts the
// fakes back.
#include "tests/support/FakeFightSeams.h"

namespace testsupport {

FakeBattleInterface& BattleUi();
FakeSkillServices& SkillAnswers();
FakeStopServices& StopAnswers();
// Fresh fakes installed, no stand-in hero (each test's start, a process reset).
void InstallFakeFightSeams();
// In a real fight: the fakes back in front of the fight's own answers, to which they forward
// every call no hook takes (a test watches or replaces a few).
void WatchFightSeams();

}  // namespace testsupport
