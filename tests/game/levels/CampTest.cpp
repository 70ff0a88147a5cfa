// The camp stop: the hero halts and lights a fire without the shared arrival's wiggle or button,
// the camp view opens 1.6 s later, and after its last choice continue lets him run on while the
// fire's crackle fades away behind him.
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundSettings.h"
#include "game/levels/Camp.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

class CampTest : public StopsTest {};

TEST_F(CampTest, ArrivalLightsTheFireAndOpensTheCampViewAfterItsRoutine) {
    auto* camp = Place<game::Camp>("Camp", 0, 3.0f);
    Start();
    Reach(*camp);
    EXPECT_EQ(Count(game::LevelLocationType::Camp), 1);
    EXPECT_TRUE(controller->IsStoppedAtLocation);
    EXPECT_EQ(controller->activeLeveLocationEvent.Get(), camp);
    EXPECT_EQ(run.continueShown, 0) << "the camp view shows it when it closes";
    EXPECT_FALSE(camp->player->IsPlaying()) << "no arrival wiggle";
    EXPECT_EQ(skills->asked, (std::vector<SkillID>{SkillID::StoppingHeals, SkillID::StoppingRepairs,
                                                    SkillID::EachStopIncreasesDodgeAndCrit}));
    EXPECT_EQ(Progress(game::AchievementID::VisitCamps), 1);
    EXPECT_EQ(Progress(game::AchievementID::VisitCampsWeekly), 1);

    auto* view = View<game::CampView>(game::ViewType::Camp);
    StepSeconds(1.5);
    EXPECT_TRUE(camp->campFX->isPlaying()) << "lit at 0.6 s";
    EXPECT_TRUE(camp->audioSource->isPlaying());
    EXPECT_FALSE(view->IsShowing);
    // Each of the routine's six waits ends on the first frame past it.
    StepSeconds(0.25);
    EXPECT_TRUE(view->IsShowing);
}

TEST_F(CampTest, AMutedCampLightsItsFireWithoutItsCrackle) {
    game::SoundSettings::IsSFXMuted = true;
    auto* camp = Place<game::Camp>("Camp");
    Start();
    Reach(*camp);
    StepSeconds(1.7);
    EXPECT_TRUE(camp->campFX->isPlaying());
    EXPECT_FALSE(camp->audioSource->isPlaying());
    EXPECT_TRUE(View<game::CampView>(game::ViewType::Camp)->IsShowing);
}

TEST_F(CampTest, ContinueAfterTheLastChoiceRunsOnAndFadesTheFireOut) {
    auto* camp = Place<game::Camp>("Camp");
    Start();
    Reach(*camp);
    StepSeconds(2.5);
    auto* view = View<game::CampView>(game::ViewType::Camp);
    ASSERT_TRUE(view->ChoicesOpen());
    view->ChoosePotion();
    EXPECT_FALSE(view->IsShowing);
    EXPECT_EQ(run.continueShown, 1);
    EXPECT_TRUE(controller->IsStoppedAtLocation) << "the hero waits for the button";
    PressContinue();
    EXPECT_FALSE(controller->IsStoppedAtLocation);
    const float loud = camp->audioSource->volume();
    StepSeconds(2.5);
    EXPECT_LT(camp->audioSource->volume(), loud);
    EXPECT_TRUE(camp->audioSource->enabled());
    StepSeconds(2.0);
    EXPECT_FALSE(camp->audioSource->enabled()) << "switched off 4 s after continue";
}

}  // namespace
}  // namespace stopstest
