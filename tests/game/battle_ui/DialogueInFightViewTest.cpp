// The dialogue in the fight: a text typed at 0.05 s a character with a pause at line breaks, the
// answers 0.7 s after the last character, the speaker talking meanwhile; a speed-up for the rest.
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "game/battle/BeingAnimationController.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

using game::DialogueInFightView;

class DialogueInFightViewTest : public StopsTest {
public:
    void SetUp() override {
        StopsTest::SetUp();
        auto* figure = engine::GameObject::Create("Speaker");
        auto* animator = figure->AddComponent<engine::Animator>();
        game::BeingAnimationController::AddRigStates(*animator);
        talker = figure->AddComponent<game::BeingAnimationController>();
        Start();
        manager->OpenView(game::ViewType::DialogueInFight);
        view = View<DialogueInFightView>(game::ViewType::DialogueInFight);
    }
    void Say(const std::string& text, DialogueInFightView::Choice one, DialogueInFightView::Choice two = nullptr) {
        view->SetView("Taldrin", talker, std::move(one), std::move(two), nullptr, nullptr, text, "Yes", "No", "Later",
                      "Never", [this] { ++shownCalls; });
    }
    bool Shown(int k) const {
        const std::array<engine::GameObject*, 4> buttons{view->Button1, view->Button2, view->Button3, view->Button4};
        return buttons[static_cast<std::size_t>(k - 1)]->activeSelf();
    }
    std::string_view Pose() const { return talker->animator->currentStateName(); }

    game::BeingAnimationController* talker = nullptr;
    DialogueInFightView* view = nullptr;
    int shownCalls = 0;
};

TEST_F(DialogueInFightViewTest, AnEmptyTextShowsItsAnswersAfterSevenTenths) {
    Say("", [] {});
    StepSeconds(0.65);
    EXPECT_FALSE(Shown(1));
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(shownCalls, 1);
}

TEST_F(DialogueInFightViewTest, TextIsTypedAtItsPaceWhileTheSpeakerTalks) {
    // Eight characters and two line breaks: 0.4 s + 0.4 s, then 0.7 s before the answers.
    Say("ab\ncd\nef", [] {});
    EXPECT_EQ(view->textLabel->maxVisibleCharacters(), 0);
    EXPECT_EQ(view->textLabel->text(), "ab\ncd\nef") << "the label holds the whole text from the start";
    EXPECT_EQ(Pose(), "Talk 3");
    StepSeconds(0.12);
    EXPECT_EQ(view->textLabel->maxVisibleCharacters(), 2);
    StepSeconds(1.33);
    EXPECT_FALSE(Shown(1));
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Pose(), "Idle");
}

TEST_F(DialogueInFightViewTest, SpeedingUpTypesTheRestOneCharacterAFrame) {
    const std::string text(60, 'a');
    Say(text + "\n" + text, [] {});
    StepSeconds(0.5);
    const int typed = view->textLabel->maxVisibleCharacters();
    EXPECT_LT(typed, 12);
    view->Speedup();
    StepFrames(30);
    EXPECT_GE(view->textLabel->maxVisibleCharacters(), typed + 28);
    // 121 characters a frame apart, the break 0.03 s: done and answered well before 3 s.
    StepSeconds(2.6);
    EXPECT_TRUE(Shown(1));
}

TEST_F(DialogueInFightViewTest, OnlyAnswersWithAChoiceAreShown) {
    int picked = 0;
    Say("Well?", [&picked] { picked = 1; });
    StepSeconds(1.5);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2)) << "a caption alone shows no button";
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(Shown(4));
    view->PressEndGameOption2();
    EXPECT_EQ(picked, 0);
    engine::Input::InjectKey(engine::Key::Num1, true);
    Step();
    engine::Input::InjectKey(engine::Key::Num1, false);
    Step();
    EXPECT_EQ(picked, 1);
}

TEST_F(DialogueInFightViewTest, ANewConversationStopsTheTypingOfTheOldOne) {
    Say("x", [] {});
    StepFrames(1);
    // The second conversation's answers are due only after its long text.
    Say(std::string(60, 'b'), nullptr, [] {});
    StepSeconds(1.0);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2)) << "the first conversation's typing must not show the second's answer";
    EXPECT_EQ(shownCalls, 0);
    StepSeconds(4.0);
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(shownCalls, 1);
    EXPECT_EQ(view->textLabel->maxVisibleCharacters(), -1);
}

}  // namespace
}  // namespace stopstest
