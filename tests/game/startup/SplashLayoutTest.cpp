// The splash screen's loading percentage stays readable while a notice waits for the player: no
// notice panel (terms, error, unreadable save) covers any part of it.
#include "tests/game/startup/StartupFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace startuptest {
namespace {

TEST_F(StartupTest, NoNoticePanelCoversTheLoadingPercentage) {
    Launch();
    StartupGame* startup = Startup();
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
        EXPECT_FALSE(label.Overlaps(box)) << "the " << name << " panel covers the loading percentage";
        cover->SetActive(false);
    }
}

}  // namespace
}  // namespace startuptest
