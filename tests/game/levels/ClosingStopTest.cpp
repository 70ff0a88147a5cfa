// The closing stops behind the end chest of the story levels: the hero halts without a stop's
// hooks or button, a figure talks to him, and his answer (kept in the profile) ends the run.
#include "engine/render/Animator.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/FightCamera.h"
#include "game/levels/ClosingLocations.h"
#include "platform/browser/Browser.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

using game::DialogueInFightView;
using game::InGameChoices;

// The closing stops are tested as a conversation: the hero reaches the figure, the dialogue opens,
// its text is typed out, and an answer is pressed. The tests then read the profile for the choice
// and the controller for the request to end the run. Answers may be pressed only once the typing
// is over, so FinishTyping sits between the opening of a page and the press. The last test skips
// the fixture's Place and checks that a stop made straight from its template still gets
// initialised.
class ClosingStopTest : public StopsTest {
public:
    DialogueInFightView* Dialogue() const { return View<DialogueInFightView>(game::ViewType::DialogueInFight); }
    // Types the rest of the conversation at once and waits for the answers.
    void FinishTyping() {
        Dialogue()->Speedup();
        // The limit of 2000 steps turns a conversation that never offers its answers into a failed
        // assertion instead of an endless loop.
        for (int i = 0; i < 2000 && !Dialogue()->AnswersShown(); ++i) Step();
        ASSERT_TRUE(Dialogue()->AnswersShown());
    }
    // Reads the button's own active flag, which tells the answers a page offers from those it
    // leaves out.
    static bool Shown(const engine::GameObject* button) { return button->activeSelf(); }
};

TEST_F(ClosingStopTest, TheRulersChoiceIsKeptAndItsSecondPageEndsTheRun) {
    auto* ruler = Place<game::FinishGameLocation>("FinishGameLocation", 0, 6.0f);
    Start();
    Reach(*ruler);
    EXPECT_TRUE(controller->IsStoppedAtLocation);
    // With no active event there is nothing for the continue button to release, so the hero stays
    // halted until the run ends.
    EXPECT_EQ(controller->activeLeveLocationEvent.Get(), nullptr) << "not a stop to continue from";
    EXPECT_EQ(Count(game::LevelLocationType::None), 1);
    EXPECT_TRUE(skills->asked.empty()) << "no stop hooks";
    // The camera's target waits at the chest until the camera is handed to it after a second.
    auto* follow = engine::GameObject::Create("Camera")->AddComponent<game::SmoothFollow>();
    game::TemporaryCameraTarget* target = ruler->tempTarget.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->transform().position(), game::FinishGameLocation::kCameraStart);
    // The camera is to travel to the x the stop was placed at, 6.0.
    EXPECT_EQ(target->xPositionToMoveTo, 6.0f);
    // Just past the one-second hand-over, and still before the dialogue, which opens during the
    // second that follows.
    StepSeconds(1.05);
    EXPECT_EQ(follow->target, &target->transform());
    EXPECT_FALSE(Dialogue()->IsShowing);
    StepSeconds(1.0);
    ASSERT_TRUE(Dialogue()->IsShowing);
    EXPECT_EQ(Dialogue()->talkerName->text(), "Astrum");
    FinishTyping();
    for (auto* button : {Dialogue()->Button1, Dialogue()->Button2, Dialogue()->Button3, Dialogue()->Button4}) {
        EXPECT_TRUE(Shown(button));
    }
    EXPECT_EQ(Dialogue()->ButtonText2->text(), "You should rule, Astrum.");

    // The first answer stores the choice and turns to the second page; ending the run is left to
    // that page's OK.
    Click(*Dialogue()->Button2->GetComponent<engine::Button>());
    EXPECT_TRUE(game::Party::Instance().HasChoice(InGameChoices::ChooseRuler2));
    EXPECT_FALSE(game::Party::Instance().HasChoice(InGameChoices::ChooseRuler1));
    EXPECT_TRUE(Dialogue()->IsShowing) << "the second page";
    FinishTyping();
    EXPECT_TRUE(Shown(Dialogue()->Button1));
    EXPECT_FALSE(Shown(Dialogue()->Button2));
    EXPECT_EQ(Dialogue()->ButtonText1->text(), "OK");
    EXPECT_FALSE(controller->IsFightDoneViewRequested());
    Click(*Dialogue()->Button1->GetComponent<engine::Button>());
    EXPECT_FALSE(Dialogue()->IsShowing);
    EXPECT_TRUE(controller->IsFightDoneViewRequested());
    EXPECT_TRUE(controller->IsStoppedAtLocation) << "the hero never runs on";
}

TEST_F(ClosingStopTest, InHardModeTheRulerOnlyThanksTheHero) {
    // Loaded before the stop is placed, so the arrival and the dialogue already meet hard mode.
    game::Party::Instance().LoadCurrentHardMode(1);
    auto* ruler = Place<game::FinishGameLocation>("FinishGameLocation", 0, 6.0f);
    Start();
    Reach(*ruler);
    // Covers both waits of the normal ending, the camera's second and the one before the dialogue.
    StepSeconds(2.1);
    ASSERT_TRUE(Dialogue()->IsShowing);
    EXPECT_EQ(Dialogue()->textToDisplay, game::LocalizationManager::Instance().GetTranslation("Dialog.Astrum3"));
    FinishTyping();
    EXPECT_TRUE(Shown(Dialogue()->Button1));
    EXPECT_FALSE(Shown(Dialogue()->Button2));
    // The same first option that could choose a ruler in normal mode must only close the talk
    // here, hence the check of all four choices below.
    Dialogue()->PressEndGameOption1();
    for (InGameChoices choice : {InGameChoices::ChooseRuler1, InGameChoices::ChooseRuler2, InGameChoices::ChooseRuler3,
                                 InGameChoices::ChooseRuler4}) {
        EXPECT_FALSE(game::Party::Instance().HasChoice(choice));
    }
    EXPECT_TRUE(controller->IsFightDoneViewRequested());
}

TEST_F(ClosingStopTest, TheRatingRequestIsAskedOnceAndRecordedOnlyOnYes) {
    std::vector<std::string> opened;
    // Takes the place of opening a real page: each requested address lands in the vector, where it
    // can be counted.
    platform::Browser::SetRecorderForTests([&opened](const std::string& url) { opened.push_back(url); });
    auto* rate = Place<game::RateLocation>("RateLocation", 0, 6.0f);
    Start();
    Reach(*rate);
    Reach(*rate);  // the trigger met again asks nothing more
    ASSERT_TRUE(Dialogue()->IsShowing) << "at once";
    EXPECT_EQ(Dialogue()->talkerName->text(), "Taldrin");
    FinishTyping();
    EXPECT_EQ(Dialogue()->ButtonText1->text(), "Sure!");
    EXPECT_EQ(Dialogue()->ButtonText2->text(), "No");
    EXPECT_FALSE(Shown(Dialogue()->Button3));
    Dialogue()->PressEndGameOption1();
    // A second press after the answer was taken must not open the page again, so one address stays
    // recorded.
    Dialogue()->PressEndGameOption1();
    EXPECT_TRUE(game::Party::Instance().HasChoice(InGameChoices::DidRateFirstTime));
    EXPECT_EQ(opened.size(), 1u) << "the store page, once";
    EXPECT_TRUE(controller->IsFightDoneViewRequested());
    // The recorder refers to the local vector, so it is removed before that vector goes out of
    // scope.
    platform::Browser::SetRecorderForTests(nullptr);
}

TEST_F(ClosingStopTest, DecliningTheRatingRecordsNothingAndStillEndsTheRun) {
    auto* rate = Place<game::RateLocation>("RateLocation", 0, 6.0f);
    Start();
    Reach(*rate);
    FinishTyping();
    // Declining goes through the real button, so its wiring to the second option is tested as
    // well.
    Click(*Dialogue()->Button2->GetComponent<engine::Button>());
    EXPECT_FALSE(game::Party::Instance().HasChoice(InGameChoices::DidRateFirstTime));
    EXPECT_FALSE(Dialogue()->IsShowing);
    EXPECT_TRUE(controller->IsFightDoneViewRequested());
}

TEST_F(ClosingStopTest, AClosingStopOfTheLevelTemplateInitialisesItselfWhenTheSceneStartsIt) {
    // Level building leaves the fixed stops alone: nobody calls Init for them.
    engine::GameObject* object = engine::Templates::Instantiate("RateLocation", road);
    auto* rate = object->GetComponent<game::RateLocation>();
    ASSERT_NE(rate->controller.Get(), nullptr);
    engine::Animator* figure = rate->controller->animator;
    ASSERT_NE(figure, nullptr);
    // Puts the figure into another state first; finding it in Idle afterwards then proves that the
    // start-up initialised the stop, and not merely that Idle was the state it began in.
    figure->Play("Talk 3");
    Start();
    EXPECT_EQ(figure->currentStateName(), "Idle");
}

}  // namespace
}  // namespace stopstest
