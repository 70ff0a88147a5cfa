/*
 * Owns the four fakes for the whole test process and puts them back in a clean state whenever a
 * test starts or the process state is reset. Two static initialisers register those triggers, and
 * both lead to InstallFakeStartupServices, which clears each fake and then installs it. The
 * objects themselves are never replaced, so references from the accessors stay valid while their
 * hooks and recorded calls are dropped.
 */
#include "tests/support/FakeStartupServices.h"

#include <gtest/gtest.h>

#include "game/battle/BattleCharacter.h"
#include "game/battle/Potion.h"
#include "game/battle/SkillChecker.h"
#include "game/common/ProcessReset.h"

namespace testsupport {
namespace {

FakeHeroServices heroAnswers;
FakeMonetisationServices offerAnswers;
FakeInventoryServices inventoryAnswers;
FakeMetaRedDots metaDotAnswers;

class FreshFakesEachTest : public ::testing::EmptyTestEventListener {
public:
    // googletest sends this event before it builds the fixture, so hooks set in a fixture's
    // constructor or SetUp are still there when the test body runs.
    void OnTestStart(const ::testing::TestInfo&) override { InstallFakeStartupServices(); }
};

// The listener list takes ownership, so the listener is not deleted here.
[[maybe_unused]] const bool kListener = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFakesEachTest);
    return true;
}();

[[maybe_unused]] const bool kReset =
    game::ProcessReset::Register("TestStartupServices", [] { InstallFakeStartupServices(); });

template <class Fake>
void Fresh(Fake& fake) {
    fake.on = {};
    fake.forward = nullptr;
    fake.calls.clear();
}

}  // namespace

FakeHeroServices& HeroAnswers() { return heroAnswers; }
FakeMetaRedDots& MetaDotAnswers() { return metaDotAnswers; }
FakeMonetisationServices& OfferAnswers() { return offerAnswers; }
FakeInventoryServices& InventoryAnswers() { return inventoryAnswers; }

void InstallFakeStartupServices() {
    Fresh(heroAnswers);
    Fresh(offerAnswers);
    Fresh(inventoryAnswers);
    Fresh(metaDotAnswers);
    game::HeroServices::Install(&heroAnswers);
    game::MonetisationServices::Install(&offerAnswers);
    game::InventoryServices::Install(&inventoryAnswers);
    game::MetaRedDots::Install(&metaDotAnswers);
}

// Call it after the fakes are installed: the next install drops these hooks again. While set, they
// also win over `forward`.
void AnswerHeroEntriesFromTheFight() {
    FakeHeroServices::Hooks& hero = heroAnswers.on;
    hero.IncreaseCountIfPlayerHasIt = [](game::SkillID id) { game::SkillChecker::IncreaseCountIfPlayerHasIt(id); };
    hero.ResetCountIfPlayerHasIt = [](game::SkillID id) { game::SkillChecker::ResetCountIfPlayerHasIt(id); };
    hero.ResetHaltingCounters = [] { game::BattleCharacter::ResetHeroHaltingCounters(); };
    hero.CountAttackSinceHalting = [] { game::BattleCharacter::CountHeroAttackSinceHalting(); };
    hero.CreatePotionSlot = [] { return std::make_shared<game::PotionSlot>(); };
}

}  // namespace testsupport
