/*
 * Keeps one fake each for the battle, the skills and the stops, shared by the whole test program,
 * and resets all three before each test and on a process reset. WatchFightSeams belongs after the
 * real scene has installed its own answers, because it takes whatever is current at that moment as
 * the forwarding target.
 */
#include "tests/support/FightSeamsForTests.h"

#include <gtest/gtest.h>

#include "game/battle/Battlefield.h"
#include "game/common/ProcessReset.h"

namespace testsupport {
namespace {

FakeBattleInterface battleUi;
FakeSkillServices skillAnswers;
FakeStopServices stopAnswers;

class FreshFakesEachTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { InstallFakeFightSeams(); }
};

[[maybe_unused]] const bool kListener = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFakesEachTest);
    // The value only gives the static initializer something to store; the work is the Append,
    // which hands the listener to the test framework to delete.
    return true;
}();

[[maybe_unused]] const bool kReset = game::ProcessReset::Register("TestFightSeams", [] { InstallFakeFightSeams(); });

}  // namespace

FakeBattleInterface& BattleUi() { return battleUi; }
FakeSkillServices& SkillAnswers() { return skillAnswers; }
FakeStopServices& StopAnswers() { return stopAnswers; }

void InstallFakeFightSeams() {
    battleUi.on = {};
    battleUi.forward = nullptr;
    battleUi.calls.clear();
    skillAnswers.on = {};
    skillAnswers.forward = nullptr;
    skillAnswers.calls.clear();
    stopAnswers.on = {};
    stopAnswers.forward = nullptr;
    stopAnswers.calls.clear();
    game::BattleInterface::Install(&battleUi);
    game::SkillServices::Install(&skillAnswers);
    game::StopServices::Install(&stopAnswers);
    game::Battlefield::StandInHero = nullptr;
}

namespace {

template <class Interface, class Fake>
void PutInFront(Fake& fake) {
    Interface* current = Interface::Current();
    // Without this a second call would make the fake forward to itself and recurse without end.
    if (current == &fake) return;
    fake.forward = current;
    Interface::Install(&fake);
}

}  // namespace

void WatchFightSeams() {
    PutInFront<game::BattleInterface>(battleUi);
    PutInFront<game::SkillServices>(skillAnswers);
    PutInFront<game::StopServices>(stopAnswers);
}

}  // namespace testsupport
