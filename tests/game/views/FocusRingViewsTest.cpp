// The views as screens of the keyboard's focus ring: the topmost open view takes the keys, Escape
// closes it, and the message box answers Escape with "No" (or its only button).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FocusRing.h"
#include "game/views/DialogBoxHelper.h"
#include "tests/game/views/ViewsFixture.h"

using game::ViewType;

namespace {

class FocusRingViews : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        engine::FocusRing::Install();
    }
    static void Press(engine::Key key) { engine::UiTestDriver::PressKey(key); }
};

TEST_F(FocusRingViews, EscapeClosesTheTopmostViewAndItsCallbackRuns) {
    auto s = BuildScene();
    int closes = 0;
    s.manager->OpenView(ViewType::Inventory);
    s.manager->OpenView(ViewType::Shop, [&closes] { ++closes; });
    EXPECT_EQ(engine::FocusRing::TopScope(), s.shop);

    Press(engine::Key::Escape);
    EXPECT_FALSE(s.shop->IsShowing);
    EXPECT_TRUE(s.inventory->IsShowing);
    EXPECT_EQ(closes, 1);
    // The HUD stays hidden while the inventory is still open; it comes back with the last close.
    EXPECT_FALSE(s.hudBottom->activeSelf());
    Press(engine::Key::Escape);
    EXPECT_FALSE(s.inventory->IsShowing);
    EXPECT_TRUE(s.hudBottom->activeSelf());
    EXPECT_EQ(engine::FocusRing::TopScope(), nullptr);
}

TEST_F(FocusRingViews, AViewOpenedAgainComesToTheFront) {
    auto s = BuildScene();
    s.manager->OpenView(ViewType::Shop);
    s.manager->OpenView(ViewType::Inventory);
    EXPECT_EQ(engine::FocusRing::TopScope(), s.inventory);
    s.manager->OpenView(ViewType::Shop);
    EXPECT_EQ(engine::FocusRing::TopScope(), s.shop);
}

TEST_F(FocusRingViews, TheMessageBoxIsOnTopAndEscapeAnswersNoOrItsOnlyButton) {
    auto s = BuildScene();
    s.manager->OpenView(ViewType::Inventory);
    std::vector<std::string> answers;
    game::DialogBoxHelper::CreateYesNoDialog(
        "Sure?", "Yes", "No", [&answers] { answers.push_back("yes"); }, [&answers] { answers.push_back("no"); });
    EXPECT_EQ(engine::FocusRing::TopScope(), s.box);
    // Tab walks the box's two buttons only, left to right.
    const auto items = engine::FocusRing::Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], s.box->YesButton);
    EXPECT_EQ(items[1], s.box->NoButton);

    Press(engine::Key::Escape);
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(s.box->IsShowing);
    EXPECT_TRUE(s.inventory->IsShowing) << "the box's Escape leaves the view under it open";

    game::DialogBoxHelper::CreateOkDialogue("Done", "OK", [&answers] { answers.push_back("ok"); });
    Press(engine::Key::Escape);
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "ok"}));
    EXPECT_FALSE(s.box->IsShowing);
}

TEST_F(FocusRingViews, TabAndEnterPressTheBoxButtonsLikeAClick) {
    auto s = BuildScene();
    std::vector<std::string> answers;
    game::DialogBoxHelper::CreateYesNoDialog(
        "Sure?", "Yes", "No", [&answers] { answers.push_back("yes"); }, [&answers] { answers.push_back("no"); });
    Press(engine::Key::Tab);
    EXPECT_EQ(engine::FocusRing::Focused(), s.box->YesButton);
    Press(engine::Key::Return);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_FALSE(s.box->IsShowing);
}

}  // namespace
