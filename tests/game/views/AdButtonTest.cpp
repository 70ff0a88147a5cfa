// The advert button: its one looping bob per show, started from where the button rests, its
// hiding while the map travels, and a tap that does nothing while a view is open.
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/views/AdButton.h"
#include "game/views/UiStyle.h"
#include "tests/game/views/ViewsFixture.h"

namespace viewstest {
namespace {

// The tests judge the button by its local height and by the number of live tweens. SetUp makes an
// inactive button with no hooks. A test then fills in the callbacks it needs, calls Show, advances
// 60 frames a second with Seconds and reads the result.
class AdButtonTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        engine::RectTransform* rect = engine::RectTransform::Create("AdButton");
        button = rect->gameObject().AddComponent<game::AdButton>();
        rect->gameObject().SetActive(false);
    }
    // The sum of sixtieths is not exact, so a call may run one frame more than s * 60; heights
    // read mid-bob therefore get a range or a tolerance.
    static void Seconds(double s) {
        for (double t = 0.0; t < s; t += 1.0 / 60.0) Step(1.0 / 60.0);
    }
    float Y() const { return button->transform().localPosition().y; }

    game::AdButton* button = nullptr;
};

TEST_F(AdButtonTest, EveryShowBobsOnceFromTheRestingPlace) {
    button->transform().SetLocalPosition({0.0f, 100.0f, 0.0f});
    const int before = engine::Tween::ActiveCount();
    button->Show();
    EXPECT_TRUE(button->IsShown());
    EXPECT_EQ(engine::Tween::ActiveCount(), before + 1);
    Seconds(1.0);
    EXPECT_GT(Y(), 100.0f);
    EXPECT_LE(Y(), 108.0f);
    for (int i = 0; i < 5; ++i) {
        // If Show took the current height as the new rest, five calls in mid-bob would lift the
        // button further each time.
        button->Show();  // mid-bob, again and again
        Seconds(0.7);
    }
    EXPECT_EQ(engine::Tween::ActiveCount(), before + 1) << "no stacking";
    button->Show();
    Seconds(2.0);  // the top of the first loop
    EXPECT_NEAR(Y(), 108.0f, 0.5f) << "no creep: the bob reaches 8 above the rest, not more";
    // Hide ends the tween and puts the button back at 100, wherever the bob was.
    button->Hide();
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_EQ(engine::Tween::ActiveCount(), before);
}

TEST_F(AdButtonTest, TheWorldOfferBobsItsPartAndComesBackAfterTravelOnlyIfItWasShowing) {
    engine::RectTransform* part = engine::RectTransform::Create("Part", &button->gameObject());
    button->alternativeTweenTarget = engine::Ref<engine::GameObject>(&part->gameObject());
    button->positionForAdButton = [] { return engine::Vec3{40.0f, 20.0f, 0.0f}; };
    button->Show();
    Seconds(3.5);
    EXPECT_NEAR(part->transform().localPosition().y, 0.1f, 0.01f);
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "the button itself stays";

    // This turns the object off but keeps isShowing set, and that lets ShowIfShouldBeVisible bring
    // it back. After a plain Hide the same call does nothing.
    button->HideWhileMoving();
    EXPECT_FALSE(button->IsShown());
    EXPECT_TRUE(button->isShowing);
    EXPECT_FLOAT_EQ(part->transform().localPosition().y, 0.0f);
    button->ShowIfShouldBeVisible(2);
    EXPECT_TRUE(button->IsShown());
    // The position callback takes effect here: x becomes 40. The first Show had left the button at
    // height 0, although the callback gives 20.
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, 40.0f);

    button->Hide();
    button->ShowIfShouldBeVisible(3);
    EXPECT_FALSE(button->IsShown()) << "hidden stays hidden";
}

TEST_F(AdButtonTest, TheLabelShowsWhatThePlacementPaysAndATapWaitsForTheViewsToClose) {
    auto* label = engine::RectTransform::Create("Reward", &button->gameObject())->gameObject().AddComponent<engine::Label>();
    button->rewardLabel = label;
    button->goldReward = [] { return 1500; };
    // The label and goldReward must be set before Show, which writes the amount with a thousands
    // comma.
    button->Show();
    EXPECT_EQ(label->text(), "1,500");

    SceneViews views = BuildScene();
    int presses = 0;
    button->pressAdsButton = [&presses] { ++presses; };
    views.manager->OpenView(game::ViewType::Inventory);
    button->OnTap();
    EXPECT_EQ(presses, 0);
    views.inventory->CloseView();
    button->OnTap();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace viewstest
