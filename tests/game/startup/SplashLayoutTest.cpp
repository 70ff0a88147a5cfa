// The splash screen's loading percentage stays readable while a notice waits for the player: no
// notice panel (terms, error, unreadable save) covers any part of it.
#include "tests/game/startup/StartupFixture.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace startuptest {
namespace {

TEST_F(StartupTest, NoNoticePanelCoversTheLoadingPercentage) {
    Launch();
    game::StartupGame* startup = Startup();
    ASSERT_NE(startup, nullptr);
    ASSERT_NE(startup->loadingLabel.Get(), nullptr);
    const std::pair<const char*, engine::GameObject*> notices[] = {
        {"terms", startup->ppAndTosPanel.Get()},
        {"error", startup->errorScreen.Get()},
        {"unreadable save", startup->saveNoticePanel.Get()},
    };
    for (const auto& [name, cover] : notices) {
        ASSERT_NE(cover, nullptr) << name;
        cover->SetActive(true);
        engine::Canvas::ForceUpdateCanvases();
        const engine::Transform* panel = cover->transform().Find("Panel");
        ASSERT_NE(panel, nullptr) << name;
        const engine::Rect label = engine::RectTransform::Require(startup->loadingLabel->gameObject()).ScreenRect();
        const engine::Rect box = engine::RectTransform::Require(panel->gameObject()).ScreenRect();
        ASSERT_GT(box.height, 0.0f) << name;
        ASSERT_GT(label.height, 0.0f);
        EXPECT_FALSE(label.Overlaps(box)) << "the " << name << " panel covers the loading percentage";
        cover->SetActive(false);
    }
}

}  // namespace
}  // namespace startuptest
