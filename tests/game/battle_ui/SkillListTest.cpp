// The in-battle skill list and the offer's cards: the grid's layout by the number of skills shown
// and its way back, the counters, and the "new" badge and number of a card.
#include "tests/game/battle_ui/BattleUiFixture.h"

#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/common/TextExtensions.h"

namespace battleuitest {
namespace {

using game::BattleSkillDisplayUI;

// Checks the skill list by feeding it chosen sets of catalogue skills and reading back the
// laid-out objects. Each test starts from a freshly set up fight, calls UpdateUI one or more times
// on the same list, then compares scale, columns, positions and cards. Because the list keeps its
// layout between calls, the order of the calls matters in the tests that shrink it. The last two
// tests go through the level-up panel instead, which moves the grid and fills the offer's cards.
class SkillList : public BattleUiTest {
protected:
    void SetUp() override {
        BattleUiTest::SetUp();
        BuildFight();
    }
    BattleSkillDisplayUI& List() const { return *ui.skillList; }
    // The first n visible skills of the catalogue.
    static std::vector<game::Skill*> Visible(int n) {
        std::vector<game::Skill*> skills;
        for (game::Skill* skill : game::SkillFactory::GetAllSkills()) {
            // Tested before a skill is added, so n = 0 gives an empty list. If the catalogue has
            // fewer than n visible skills the result is simply shorter, which the size check in
            // the first test would show.
            if (static_cast<int>(skills.size()) == n) break;
            if (!skill->HideInBattleUI()) skills.push_back(skill);
        }
        return skills;
    }
    // Reads x only, so a scale that differed in y would go unnoticed.
    float Scale() const { return List().transform().localScale().x; }
    float PanelY() const { return List().Panel().anchoredPosition().y; }
};

TEST_F(SkillList, TheGridGrowsInStepsWithTheNumberOfSkills) {
    EXPECT_FALSE(List().MoveableTop->gameObject().activeSelf());
    EXPECT_FALSE(List().background->gameObject().activeSelf());
    struct Case {
        int n;
        bool top;
        float scale;
        int columns;
    };
    const Case cases[] = {{0, false, 1.0f, 4},  {1, true, 1.0f, 4},    {5, true, 1.0f, 4},
                          {9, false, 0.9f, 4},  {13, false, 0.75f, 5}, {17, false, 0.7f, 5},
                          {21, false, 0.66f, 5}};
    // The rows run on one list in rising order, so each update must also undo the one before: the
    // top is switched on going from 0 to 1 skills and off again going from 5 to 9.
    for (const Case& c : cases) {
        List().UpdateUI(Visible(c.n));
        EXPECT_EQ(static_cast<int>(List().skillIDsInGrid.size()), c.n);
        EXPECT_TRUE(List().background->gameObject().activeSelf());
        EXPECT_EQ(List().MoveableTop->gameObject().activeSelf(), c.top) << c.n;
        // With no skills the background is still shown, but the bottom is not.
        EXPECT_EQ(List().Bottom->activeSelf(), c.n > 0);
        EXPECT_FLOAT_EQ(Scale(), c.scale) << c.n;
        EXPECT_EQ(List().gridLayout->constraintCount(), c.columns) << c.n;
    }
}

TEST_F(SkillList, TheLayoutTableSetsTheEdgesAndHeights) {
    List().UpdateUI(Visible(5));
    EXPECT_FLOAT_EQ(List().background->offsetMax().y, 41.0f);
    EXPECT_FLOAT_EQ(List().MoveableTop->transform().localPosition().y, 94.3f);
    EXPECT_FLOAT_EQ(PanelY(), List().startPos.y);
    List().UpdateUI(Visible(9));
    EXPECT_FLOAT_EQ(List().background->offsetMax().y, 129.0f);
    // The top is placed even though the first test expects it to be inactive at 9 skills.
    EXPECT_FLOAT_EQ(List().MoveableTop->transform().localPosition().y, 179.65f);
    EXPECT_FLOAT_EQ(PanelY(), 215.0f);
    List().UpdateUI(Visible(13));
    EXPECT_FLOAT_EQ(PanelY(), 186.7f);
    EXPECT_FLOAT_EQ(List().MoveableTop->sizeDelta().x, BattleSkillDisplayUI::kFiveColumnTopWidth);
    List().UpdateUI(Visible(17));
    EXPECT_FLOAT_EQ(PanelY(), 184.4f);
    List().UpdateUI(Visible(21));
    EXPECT_FLOAT_EQ(PanelY(), 162.0f);
}

TEST_F(SkillList, BackToEightOrFewerOnlyASmallScaleReturnsToTheStart) {
    List().UpdateUI(Visible(9));
    List().UpdateUI(Visible(8));
    EXPECT_FLOAT_EQ(Scale(), 0.9f);  // not below 0.8: kept
    EXPECT_FLOAT_EQ(PanelY(), 215.0f);
    List().UpdateUI(Visible(13));
    // Thirteen skills shrink the list to 0.75, below 0.8, so dropping to 6 restores scale, panel
    // height and four columns together. The 0.9 left by nine skills does not trigger this.
    List().UpdateUI(Visible(6));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(PanelY(), List().startPos.y);
    EXPECT_EQ(List().gridLayout->constraintCount(), 4);
}

TEST_F(SkillList, CardsComeOncePerSkillAndHiddenSkillsGetNone) {
    std::vector<game::Skill*> skills = Visible(3);
    skills.push_back(&game::SkillFactory::GetSkill(SkillID::RerollThisOne));
    // Five entries go in: three visible skills, one hidden and one repeat. Only three cards may
    // come out, in both the map and the grid's children.
    skills.push_back(skills[0]);
    List().UpdateUI(skills);
    EXPECT_EQ(List().skillIDsInGrid.size(), 3u);
    EXPECT_EQ(List().Grid->transform().childCount(), 3);
    EXPECT_FALSE(List().skillIDsInGrid.contains(SkillID::RerollThisOne));
}

TEST_F(SkillList, ACountShowsOnlyAboveZero) {
    game::Skill& counted = game::SkillFactory::GetSkill(SkillID::KillHeal);
    List().UpdateUI({&counted});
    game::SkillDisplayItem* item = List().skillIDsInGrid.at(SkillID::KillHeal);
    EXPECT_FALSE(item->skillCountBackground->gameObject().activeSelf());
    EXPECT_EQ(item->skillCount->text(), "");
    counted.SetCountValue(3);
    // The card is asked to read the count again; the same item is kept, with no new UpdateUI.
    item->SetSkillCountLabel();
    EXPECT_TRUE(item->skillCountBackground->gameObject().activeSelf());
    EXPECT_EQ(item->skillCount->text(), "3");
    EXPECT_EQ(item->Frame->color(), game::ExtensionMethods::ToColor(counted.Rarity));
}

TEST_F(SkillList, TheGridStepsDownWhileAnOfferIsOpen) {
    List().UpdateUI(Visible(2));
    auto gridY = [this] { return List().Grid->GetComponent<engine::RectTransform>()->anchoredPosition().y; };
    // Measured before the offer opens, so the 65 unit step is checked relative to wherever the
    // layout put the grid.
    const float up = gridY();
    Panel().ShowLevelUpUI(hero.Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP}));
    EXPECT_FLOAT_EQ(gridY(), up - 65.0f);
    EXPECT_FALSE(List().Skillsbackground->activeSelf());
    // Choosing the first card closes the offer, which brings the grid and its background back.
    Press(engine::Key::Num1);
    EXPECT_FLOAT_EQ(gridY(), up);
    EXPECT_TRUE(List().Skillsbackground->activeSelf());
}

TEST_F(SkillList, TheNewBadgeAndTheNumberOfAnOfferCard) {
    struct Case {
        int location;
        bool tried;
        bool showNewText;
        bool badge;
        bool number;
    };
    // At 1003 the badge goes away only for a tried skill with showNewText true; with showNewText
    // false it stays even when tried. At 1001 neither badge nor number is shown.
    const Case cases[] = {
        {1003, false, true, true, true},   {1003, true, true, false, true},   {1003, true, false, true, true},
        {1001, false, true, false, false}, {1001, true, false, false, false},
    };
    game::Skill& skill = game::SkillFactory::GetSkill(SkillID::Frenzy);
    game::LevelUpButton& card = *Panel().LevelUpButton1;
    for (const Case& c : cases) {
        game::SceneHandOver::Level = c.location;
        // The tried skills belong to the shared hero, so a row that tried Frenzy would otherwise
        // carry over into the next.
        game::Party::Instance().GetHeroCharacter().GetSkillsTried().clear();
        if (c.tried) game::Party::Instance().GetHeroCharacter().TryAddSkillData(SkillID::Frenzy);
        card.SetButton(skill, c.showNewText);
        EXPECT_EQ(card.NewText->activeSelf(), c.badge) << c.location << c.tried << c.showNewText;
        // Visibility is read from the label's parent, while the text below is expected to be
        // filled in even when that parent is hidden.
        EXPECT_EQ(card.OrderInUi->transform().parentObject()->activeSelf(), c.number);
        EXPECT_EQ(card.OrderInUi->text(), std::to_string(skill.OrderInUI));
        EXPECT_EQ(card.Name->text(), skill.GetName(true));
        EXPECT_EQ(card.CardBackground->sprite()->name, card.RareCard);
    }
}

}  // namespace
}  // namespace battleuitest
