// The autoplay's soft-lock report on the fight-done view: an open view is no progress by itself.
// A view that offers nothing to press must be reported once the idle time has passed, not kept
// alive until the half-hour cap of a fight.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/startup/Autoplay.h"
#include "game/views/View.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewType.h"
#include "tests/support/FightScenario.h"

namespace {

class AutoplaySoftLock : public testsupport::FightScenarioTest {
protected:
    void TearDown() override { game::Autoplay::Stop(); }

    static game::View* FightDoneView() {
        const game::ViewManagerWorld* views = game::ViewManagerWorld::Instance();
        if (views == nullptr || !views->IsActive(game::ViewType::FightDone)) return nullptr;
        return views->GetView(game::ViewType::FightDone);
    }
};

TEST_F(AutoplaySoftLock, AFightDoneViewWithNothingToPressIsReportedAfterTheIdleTime) {
    game::Autoplay::Settings settings;
    settings.quitWhenDone = false;
    settings.printSummary = false;
    settings.stuckSeconds = 20.0;
    game::Autoplay::Start(settings);
    ASSERT_TRUE(fight.Start({}));

    ASSERT_TRUE(fight.RunUntil([] { return FightDoneView() != nullptr; }, 900.0)) << "the fight never ended";
    // Whatever the view shows from now on, none of it can be pressed.
    const double opened = engine::Time::unscaledTime();
    const auto disable = [] {
        if (game::View* view = FightDoneView()) {
            for (engine::Button* button : view->gameObject().GetComponentsInChildren<engine::Button>(true)) {
                button->SetInteractable(false);
            }
        }
        return game::Autoplay::IsDone();
    };
    ASSERT_TRUE(fight.RunUntil(disable, 120.0)) << "no soft-lock report two minutes after the view opened";

    const auto& summary = game::Autoplay::Summary();
    ASSERT_TRUE(summary.has_value());
    EXPECT_TRUE(summary->stuck);
    const double waited = engine::Time::unscaledTime() - opened;
    EXPECT_GE(waited, settings.stuckSeconds);
    EXPECT_LT(waited, settings.stuckSeconds + 1.0);
    EXPECT_TRUE(fight.Log().Contains("nothing moved for 20 s"));
    EXPECT_TRUE(fight.Log().Contains("view FightDoneView"));
}

}  // namespace
