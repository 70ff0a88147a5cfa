// The keyword legend of an offer and the first fight's tutorial, with its pause shared fairly
// with the level-up panel's.
#include "tests/game/battle_ui/BattleUiFixture.h"

#include "game/battle/Enemy.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LegendHandler.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/views/FadeInLevel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/common/TextExtensions.h"
#include "game/views/InstructionArrow.h"

namespace battleuitest {
namespace {

using game::PauseGame;
using game::PauseOwner;

// Checks the boxes that explain tagged keywords in an offer's texts, and the tutorial that holds
// the first fight until it has been tapped twice. The legend tests hand texts to CheckLegend and
// compare the boxes left showing. The tutorial tests record a try of the first fight, build a
// level, then start the tutorial by a kill or by a direct call. PauseGame keeps a separate pause
// for each owner, so with both the tutorial and the level-up panel holding one, time runs again
// only after both have let go.
class Legend : public BattleUiTest {
protected:
    void SetUp() override {
        BattleUiTest::SetUp();
        BuildFight();
    }
    game::LegendHandler& L() const { return *Panel().legends; }
    // Returns the whole text of each showing box, header and explanation together, in the order of
    // the handler's list, so one comparison checks content, order and number.
    std::vector<std::string> Headers() const {
        std::vector<std::string> shown;
        for (game::Legend* legend : L().legends) {
            if (legend->isShowing) shown.push_back(legend->text->text());
        }
        return shown;
    }
    // Builds the text a box should hold. The closing tag is the opening one with a slash put in at
    // index 1, so "<STUN>" gives "</STUN>"; an empty tag would make insert throw. Only the header
    // line passes through ToColorString, and the explanation follows on a new line as it is.
    std::string Box(const char* tag, const char* header, const char* text) const {
        std::string closing = tag;
        closing.insert(1, "/");
        return game::ExtensionMethods::ToColorString(tag + T(header) + closing) + "\n" + T(text);
    }
};

TEST_F(Legend, EachKeywordFoundGetsOneBoxInTableOrder) {
    // STUN is met first and twice, in two different texts, yet gets one box, placed after DRAIN:
    // the keyword table sets the order, not the texts.
    L().CheckLegend(std::vector<std::string>{"Hits <STUN>stun</STUN>.",
                                             "<DRAIN>Drain</DRAIN> and <STUN>stun</STUN>", "Nothing"});
    EXPECT_EQ(Headers(), (std::vector<std::string>{Box("<DRAIN>", "Legend.Header.Drain", "Legend.Drain"),
                                                   Box("<STUN>", "Legend.Header.Stun", "Legend.Stun")}));
    EXPECT_TRUE(L().LegendButton->activeSelf());
    // Finding keywords brings up the button only. The boxes wait for a press, and each further
    // press flips them.
    EXPECT_FALSE(L().LegendParent->activeSelf());
    L().OnPressLegendButton();
    EXPECT_TRUE(L().LegendParent->activeSelf());
    L().OnPressLegendButton();
    EXPECT_FALSE(L().LegendParent->activeSelf());
}

TEST_F(Legend, FourBoxesAtMostAndNoneWithoutKeywords) {
    // Five keywords for four boxes. The limit is applied in table order, so EXECUTE, the first in
    // the text, is the one left out, while INBACK, the last, takes the first box.
    L().CheckLegend(std::vector<std::string>{"<EXECUTE>x</EXECUTE> <REFLECT>x</REFLECT>",
                                             "<MARKED>x</MARKED>",
                                             "<ONSIGHT>x</ONSIGHT> <INBACK>x</INBACK>"});
    const std::vector<std::string> shown = Headers();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], Box("<INBACK>", "Legend.Header.Behind", "Legend.Behind"));
    EXPECT_EQ(shown[1], Box("<ONSIGHT>", "Legend.Header.OnSight", "Legend.OnSight"));
    EXPECT_EQ(shown[2], Box("<MARKED>", "Legend.Header.Mark", "Legend.Mark"));
    EXPECT_EQ(shown[3], Box("<REFLECT>", "Legend.Header.Reflect", "Legend.Reflect"));

    // The same handler is used again, so the four boxes of the previous texts must be cleared as
    // well as no new ones shown.
    L().CheckLegend(std::vector<std::string>{"plain", "words"});
    EXPECT_TRUE(Headers().empty());
    EXPECT_FALSE(L().LegendButton->activeSelf());
    EXPECT_FALSE(L().LegendParent->activeSelf());
}

TEST_F(Legend, EveryKeywordHasItsTexts) {
    // Walks the handler's own table, so a keyword added there is covered without a change here;
    // the key is printed to tell which text is missing.
    for (const auto& keyword : game::LegendHandler::Keywords()) {
        EXPECT_NE(T(keyword.headerKey), game::LocalizationManager::kMissingTranslation) << keyword.headerKey;
        EXPECT_NE(T(keyword.textKey), game::LocalizationManager::kMissingTranslation) << keyword.textKey;
    }
}

class Tutorial : public BattleUiTest {
protected:
    // Counts one try of Fight_1_1 whatever location is built, because that count is what the
    // tutorials look at. It is recorded before the fight is built.
    void FirstTry(int location) {
        game::Party::Instance().AddNumberOfTry(game::LocationID::Fight_1_1);
        BuildFight(location);
    }
    // Nothing dies here: this is a bare Enemy with only its order set, enough for
    // TryDoRageTutorial to decide whether it was the first.
    game::Enemy* Killed(int order) {
        auto* object = engine::GameObject::Create("Enemy");
        auto* enemy = object->AddComponent<game::Enemy>();
        enemy->OrderInLevel = order;
        return enemy;
    }
    game::TutorialManager& M() const { return *ui.tutorial; }
    // One arrow serves both the rage steps and the card hint. It is moved by giving it a new
    // parent, so the tests check the parent to learn where it points.
    game::InstructionArrow& Arrow() const { return *ui.hud->hudInstructionArrow; }
};

TEST_F(Tutorial, TheFirstKillOfTheFirstTryPausesForTwoTaps) {
    FirstTry(1001);
    M().TryDoRageTutorial(*Killed(2));  // not the first enemy
    StepSeconds(0.5);
    EXPECT_FALSE(PauseGame::IsGamePaused);

    M().TryDoRageTutorial(*Killed(1));
    // The pause comes a short while after the kill: not yet at 0.2 s, but in force by 0.4 s. The
    // half second given to the second enemy above is therefore long enough to prove that nothing
    // was started.
    StepSeconds(0.2);
    EXPECT_FALSE(PauseGame::IsGamePaused);
    StepSeconds(0.2);
    EXPECT_TRUE(PauseGame::IsPausedBy(PauseOwner::RageTutorial));
    EXPECT_TRUE(M().showingRageTutorial);
    EXPECT_TRUE(Arrow().gameObject().activeSelf());
    EXPECT_EQ(Arrow().InstructionText->text(), game::ExtensionMethods::ToColorString(T("Tutorial.Step1")));

    // The first tap ends the first step but keeps the pause: the flag drops while the arrow moves
    // to the rage bar with the second text. Only the second tap releases the fight.
    Tap(*M().tutorialClickArea->GetComponent<engine::Button>());
    EXPECT_FALSE(M().showingRageTutorial);
    EXPECT_EQ(Arrow().InstructionText->text(), game::ExtensionMethods::ToColorString(T("Tutorial.Step2")));
    EXPECT_EQ(Arrow().transform().parent(), &Panel().rageXpSlider->transform());
    EXPECT_TRUE(PauseGame::IsGamePaused);

    Press(engine::Key::Space);  // the keyboard taps too
    EXPECT_FALSE(PauseGame::IsGamePaused);
    EXPECT_FALSE(M().tutorialClickArea->activeSelf());
    EXPECT_FALSE(Arrow().gameObject().activeSelf());
}

// The first blow kills the first enemy while the scene's opening fade is still on screen: the
// fade stands still under the pause and must leave the taps to the tutorial.
TEST_F(Tutorial, APausedOpeningFadeLeavesTheTapsToTheTutorial) {
    FirstTry(1001);
    engine::Canvas* overlay = engine::Canvas::Create("FadeCanvas", engine::RenderMode::ScreenSpaceOverlay, 90);
    game::FadeInLevel* fade = game::FadeInLevel::Create(overlay->gameObject());
    StepSeconds(0.5);  // the fade away has begun; it ends at 4 s
    ASSERT_TRUE(fade->gameObject().activeInHierarchy());
    EXPECT_TRUE(fade->TakesInput()) << "while time runs the overlay is in front";

    // Called directly, which skips both the enemy check and the delay. The single step after it
    // gives the fade a frame in which to notice the pause.
    M().DoRageTutorial();
    Step();
    EXPECT_TRUE(fade->gameObject().activeInHierarchy()) << "standing still under the pause";
    EXPECT_FALSE(fade->TakesInput());
    // Brings the layout up to date before the click area's rectangle is read; the raycast below
    // depends on that point being right.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vec2 centre = engine::RectTransform::Require(*M().tutorialClickArea).ScreenRect().Center();
    // The fade's canvas is still active, so being topmost here means the fade has stepped out of
    // the raycast, not that it has gone.
    EXPECT_EQ(engine::EventSystem::RaycastTopMost(centre), M().tutorialClickArea);
    Tap(*M().tutorialClickArea->GetComponent<engine::Button>());
    EXPECT_FALSE(M().showingRageTutorial) << "the first tap reached the tutorial";
    Tap(*M().tutorialClickArea->GetComponent<engine::Button>());
    EXPECT_FALSE(PauseGame::IsGamePaused);
    // The fade takes its input back in its own update, so it needs one frame after the pause ends.
    Step();
    EXPECT_TRUE(fade->TakesInput()) << "the fade goes on once time runs again";
    StepSeconds(4.0);
    EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(Tutorial, ASecondTryOrAnotherLevelShowsNothing) {
    // Two recorded tries make the count 2. The level and the enemy would both qualify, so the
    // count alone keeps the tutorial away.
    game::Party::Instance().AddNumberOfTry(game::LocationID::Fight_1_1);
    game::Party::Instance().AddNumberOfTry(game::LocationID::Fight_1_1);
    BuildFight(1001);
    M().TryDoRageTutorial(*Killed(1));
    StepSeconds(0.5);
    EXPECT_FALSE(PauseGame::IsGamePaused);
}

TEST_F(Tutorial, TheTutorialsTapsNeverResumeAnOpenOffer) {
    FirstTry(1001);
    M().DoRageTutorial();
    // The offer opens while the tutorial already holds the fight, so two owners now pause it. The
    // two background taps may release only the tutorial's share, and time has to stay slowed until
    // the pick.
    Panel().ShowLevelUpUI(hero.Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP}));
    M().OnPressTutorialBackground();
    M().OnPressTutorialBackground();
    EXPECT_FALSE(PauseGame::IsPausedBy(PauseOwner::RageTutorial));
    EXPECT_TRUE(PauseGame::IsGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f / PauseGame::PauseGameModifer);
    Press(engine::Key::Num1);
    EXPECT_FALSE(PauseGame::IsGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Tutorial, AnOfferClosedDuringTheTutorialLeavesTheFightPaused) {
    FirstTry(1001);
    Panel().ShowLevelUpUI(hero.Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP}));
    M().DoRageTutorial();
    // While the tutorial waits for its tap, the cards' keys wait too.
    Press(engine::Key::Num1);
    EXPECT_TRUE(hero.activated.empty());
    // GiveSkill is called directly to get past the blocked key. The panel closes and gives up its
    // own pause, while the tutorial's keeps the fight still until its two taps.
    Panel().GiveSkill(0);
    EXPECT_TRUE(PauseGame::IsPausedBy(PauseOwner::RageTutorial));
    EXPECT_TRUE(PauseGame::IsGamePaused);
    M().OnPressTutorialBackground();
    M().OnPressTutorialBackground();
    EXPECT_FALSE(PauseGame::IsGamePaused);
}

TEST_F(Tutorial, TheFirstRageLevelUpOfTheFirstTryPointsAtTheMiddleCard) {
    FirstTry(1003);  // any level, while the first fight's try count is 1
    // Level 1 stands for the first rage level-up. The hint is asked for before an offer is on the
    // panel, and the arrow is attached to the middle card's button all the same.
    hero.battleLevel = 1;
    M().DoNewSkillTutorial();
    EXPECT_TRUE(Arrow().gameObject().activeSelf());
    EXPECT_EQ(Arrow().InstructionText->text(), T("Tutorial.Step3"));
    EXPECT_EQ(Arrow().transform().parent(), &Panel().LevelUpButton2->transform());
    // Only the text of the hint shows; the pointer image inside the arrow object is switched off.
    EXPECT_FALSE(Arrow().Arrow->activeSelf());
    // Picking hides it.
    Panel().ShowLevelUpUI(hero.Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP}));
    Press(engine::Key::Num2);
    EXPECT_FALSE(Arrow().gameObject().activeSelf());

    // The try count is still 1, so the higher battle level alone keeps the hint hidden this time.
    hero.battleLevel = 2;
    M().DoNewSkillTutorial();
    EXPECT_FALSE(Arrow().gameObject().activeSelf());
}

}  // namespace
}  // namespace battleuitest
