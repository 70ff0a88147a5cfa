// Floating numbers: the texts, colours and sizes of hits, their stacking over one head, the
// icons beside them, their motion by type, following the hero, and a pool widget reused while it
// still plays.
#include "tests/game/battle_ui/BattleUiFixture.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/common/Colors.h"
#include "tests/support/FightSeamsForTests.h"
#include "tests/support/TestSupport.h"

namespace battleuitest {
namespace {

using game::DmgDisplaySprite;
using game::DmgNumber;
using game::DmgNumbersType;

// Each test gets a newly built fight with one enemy at x = 3, and reads results back through the
// widget pool of the fight's own number manager.
class FloatingNumbers : public BattleUiTest {
protected:
    void SetUp() override {
        BattleUiTest::SetUp();
        BuildFight();
        enemy = AddBeing("Enemy", 3.0f, true, 40);
        Step();
    }
    game::DmgNumberManager& Numbers() const { return *ui.dmgNumberManager; }
    // The widget the last text went to.
    DmgNumber& Last() const {
        // The pointer is one step ahead of the widget used last. Adding the size before the modulo
        // keeps the index from going negative: in a pool of two with the pointer at 0, (0 + 2 - 1)
        // % 2 gives widget 1. The pool must not be empty.
        const int size = static_cast<int>(Numbers().dmgNumbers.size());
        return *Numbers().dmgNumbers[static_cast<size_t>((Numbers().pointer + size - 1) % size)];
    }
    static float Y(const DmgNumber& n) { return n.transform().position().y; }
    float Head(const game::Being& b) const { return b.head->transform().position().y; }
    // The critical flag is set after construction; further flags such as drain or armour piercing
    // are set by the tests on the returned copy.
    static game::Damage Hit(float amount, bool critical = false) {
        game::Damage d(nullptr, game::DamageType::Normal, amount);
        d.IsCritical = critical;
        return d;
    }
    RoadBeing* enemy = nullptr;
};

TEST_F(FloatingNumbers, AHitShowsItsRoundedAmountInItsColourAndSize) {
    struct Case {
        float amount;
        bool critical, drain, armorOnly;
        const char* text;
        engine::Color color;
        float size;
    };
    // Halves round to the even number, so 12.5 shows 12 while 13.5 shows 14. The third row is
    // critical and drain at once: the drain colour wins for the amount, and the critical flag
    // still raises the size from 8 to 11.
    const Case cases[] = {
        {12.5f, false, false, false, "12", {1, 0, 0, 1}, 8.0f},
        {13.5f, false, false, false, "14", {1, 0, 0, 1}, 8.0f},
        {12.5f, true, true, false, "12", game::Colors::DRAINCOLORRGB.ToColor(), 11.0f},
        {4.0f, false, false, true, "4", {0.5f, 0.5f, 0.5f, 1}, 8.0f},
    };
    for (const Case& c : cases) {
        game::Damage hit = Hit(c.amount, c.critical);
        hit.IsDrain = c.drain;
        Numbers().ShowDmgNumber(hit, enemy, c.armorOnly);
        DmgNumber& n = Last();
        EXPECT_EQ(n.text->text(), c.text);
        EXPECT_EQ(n.text->color(), c.color) << c.text;
        EXPECT_FLOAT_EQ(n.text->fontSize(), c.size);
        // The amount goes into text; statustext carries words such as the dodge text and has to be
        // empty for a plain hit.
        EXPECT_EQ(n.statustext->text(), "");
        EXPECT_EQ(n.extraText->gameObject().activeSelf(), c.critical);
        EXPECT_EQ(n.drainText->gameObject().activeSelf(), c.drain);
        if (c.critical) {
            // The critical word brings its colour as markup inside the string, so the colour is
            // checked as part of the text.
            EXPECT_EQ(n.extraText->text(), std::string("<color=") + game::Colors::CRITICALCOLOR + ">" +
                                               T("Fight.CriticalCapital") + "</color>");
            EXPECT_FLOAT_EQ(n.extraText->fontSize(), n.critTextDefault);
            // Without this check, a default size of zero would let the comparison above pass with
            // an invisible text.
            EXPECT_GT(n.critTextDefault, 0.0f);
        }
        EXPECT_EQ(n.type, DmgNumbersType::Damage);
        EXPECT_TRUE(n.IsPlaying);
    }
}

TEST_F(FloatingNumbers, NumbersOverOneHeadStackBelowTheLowestStillRising) {
    // A text with nothing to stack under starts 0.35 above the head.
    const float top = Head(*enemy) + 0.35f;
    Numbers().ShowDmgNumber(Hit(5), enemy, false);
    DmgNumber& first = Last();
    EXPECT_NEAR(Y(first), top, 1e-4f);
    // The first number has to move before the second appears, which shows that stacking goes by
    // its current height and not by where it started.
    StepSeconds(0.1);
    const float firstNow = Y(first);
    Numbers().ShowDmgNumber(Hit(6), enemy, false);
    EXPECT_NEAR(Y(Last()), firstNow - 0.35f, 1e-4f);
    DmgNumber& second = Last();
    // A critical hit keeps a wider gap to the number above it, 0.65 instead of 0.35, also when
    // that number is a normal one.
    Numbers().ShowDmgNumber(Hit(7, true), enemy, false);
    EXPECT_NEAR(Y(Last()), Y(second) - 0.65f, 1e-4f);

    // A text over another head does not stack with them.
    Numbers().ShowDmgNumber(Hit(8), heroBeing, false);
    EXPECT_NEAR(Y(Last()), Head(*heroBeing) + 0.35f, 1e-4f);

    // Once the lowest has risen far, the next one starts under the head instead.
    StepSeconds(1.0);
    Numbers().ShowDmgNumber(Hit(9), enemy, false);
    StepSeconds(0.5);
    // Precondition for the last step: stacking by the usual 0.35 would now place the next text
    // above the normal start. It then starts at top - 0.7, which is 0.35 below the head.
    ASSERT_GT(Y(Last()) - 0.35f, top);
    Numbers().ShowDmgNumber(Hit(10), enemy, false);
    EXPECT_NEAR(Y(Last()), top - 0.7f, 1e-4f);
}

// A pool of two: the third text takes the first widget back while it still rises. Its own rise
// must run to the end: the earlier rise, stopped, never ends the new text's play.
TEST_F(FloatingNumbers, AReusedWidgetDropsItsEarlierRiseAndFades) {
    auto* parent = engine::GameObject::Create("SmallPool", &ui.numbersCanvas->gameObject());
    auto* small = parent->AddComponent<game::DmgNumberManager>();
    small->CreatePool(*parent, 2);
    Step();
    small->ShowDmgNumber(Hit(1), enemy, false);
    // Taken straight from the small pool, because Last() reads the fight's own manager.
    DmgNumber& reused = *small->dmgNumbers[0];
    StepSeconds(0.5);
    // The second text takes widget 1 and the third wraps round to widget 0, leaving the pointer at
    // 1.
    small->ShowDmgNumber(Hit(2), heroBeing, false);
    small->ShowDmgNumber(Hit(3), heroBeing, false);
    EXPECT_EQ(small->pointer, 1);
    EXPECT_EQ(reused.text->text(), "3");
    // The widget first hung over the enemy, so reuse must replace its target as well as its text.
    EXPECT_EQ(reused.target.Get(), heroBeing->head.Get());
    const float start = Y(reused);
    StepSeconds(0.4);  // past where the first rise would have ended
    EXPECT_TRUE(reused.IsPlaying);
    EXPECT_GT(Y(reused), start);
    // Full opacity here shows that the fade of the first text was dropped along with its rise.
    EXPECT_FLOAT_EQ(reused.text->color().a, 1.0f);
    // This makes 0.8 seconds since the reuse, by which time the new rise has covered its whole 0.8
    // units. The fade is finished after another 0.6 seconds.
    StepSeconds(0.4);
    EXPECT_FALSE(reused.IsPlaying);
    EXPECT_NEAR(Y(reused), start + 0.8f, 1e-3f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(reused.text->color().a, 0.0f);
}

TEST_F(FloatingNumbers, IconsShowThePictureFirstThenUpToFiveSkills) {
    game::Damage pierce = Hit(10);
    pierce.IsArmorPiercing = true;
    pierce.AddSkillsAffecting(SkillID::Muscle);
    pierce.AddSkillsAffecting(SkillID::Dodge);
    Numbers().ShowDmgNumber(pierce, enemy, false);
    DmgNumber& n = Last();
    ASSERT_TRUE(n.Images[0]->gameObject().activeSelf());
    EXPECT_EQ(n.Images[0]->sprite()->name, "ArmorPiercing");
    // A picture gets a transparent frame; the skill icons below get a white one.
    EXPECT_EQ(n.Frames[0]->color(), engine::Color::Clear());
    EXPECT_EQ(n.Images[1]->sprite()->name, "Skill_Muscle");
    EXPECT_EQ(n.Images[2]->sprite()->name, "Skill_Dodge");
    EXPECT_FALSE(n.Images[3]->gameObject().activeSelf());

    Numbers().ShowDodgeText(T("Fight.Dodge"), enemy,
                            {SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP, SkillID::Brawn,
                             SkillID::KillHeal, SkillID::Frenzy, SkillID::HealNow});
    DmgNumber& many = Last();
    // With no picture the skills start at slot 0. Seven are passed, slots 0 to 4 are filled and
    // the other two skills are left out.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(many.Images[static_cast<size_t>(i)]->gameObject().activeSelf());
    EXPECT_FALSE(many.Images[5]->gameObject().activeSelf());
    EXPECT_EQ(many.Frames[0]->color(), engine::Color::White());
    EXPECT_EQ(many.statustext->text(), T("Fight.Dodge"));
}

TEST_F(FloatingNumbers, ACardPictureIsLargeOnceAndTheRecordForgetsIt) {
    DmgDisplaySprite card("cardicon_inbattle", false);
    card.IsCard = true;
    Numbers().ShowMiscHappeningText(enemy->head.Get(), "+1", engine::Color::White(), 9.0f, false, &card);
    EXPECT_EQ(Last().Images[0]->rectTransform().sizeDelta(), engine::Vec2(11.0f, 11.0f));
    // The call clears the flag in the caller's record, so showing the same record again draws the
    // icon at 7 by 7 instead of 11 by 11.
    EXPECT_FALSE(card.IsCard);
    Numbers().ShowMiscHappeningText(enemy->head.Get(), "+1", engine::Color::White(), 9.0f, false, &card);
    EXPECT_EQ(Last().Images[0]->rectTransform().sizeDelta(), engine::Vec2(7.0f, 7.0f));
}

TEST_F(FloatingNumbers, AMissingPictureLeavesOnlyItsSlotOutOfAWholeText) {
    // The capture has to exist before the text is shown, or the message about the missing picture
    // would not be caught.
    engine::LogCapture log;
    DmgDisplaySprite icons("NoSuchPicture", true);
    icons.skillIDs = std::make_shared<game::SkillList>(game::SkillList{SkillID::Muscle});
    const int before = Numbers().pointer;
    Numbers().ShowMiscHappeningText(enemy->head.Get(), "Hello", engine::Color::White(), 7.0f, false, &icons);
    EXPECT_TRUE(log.Contains("Failed to create sprite NoSuchPicture"));
    // The failed picture neither cancels the text nor uses up a second widget.
    EXPECT_EQ(Numbers().pointer, before + 1);
    DmgNumber& n = Last();
    EXPECT_EQ(n.statustext->text(), "Hello");
    EXPECT_TRUE(n.IsPlaying);
    EXPECT_TRUE(n.gameObject().activeSelf());
    // The skill icon moves up into slot 0, so the missing picture leaves no gap.
    EXPECT_EQ(n.Images[0]->sprite()->name, "Skill_Muscle");
    EXPECT_FALSE(n.Images[1]->gameObject().activeSelf());
}

TEST_F(FloatingNumbers, EachTypeMovesAndFadesOnItsOwnClock) {
    Numbers().ShowExtraXpOnKillNumbers(enemy, {});
    DmgNumber& rage = Last();
    EXPECT_EQ(rage.text->text(), "<B>" + T("Fight.Ragex2") + "</B>");
    EXPECT_FALSE(rage.IsPlaying);  // the jump is at once
    EXPECT_NEAR(Y(rage), Head(*enemy) + 0.1f, 1e-4f);
    // The text is still opaque after 0.25 seconds and gone after 0.95, although its motion was
    // over at once.
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(rage.text->color().a, 1.0f);
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(rage.text->color().a, 0.0f);

    Numbers().ShowBountyChest(enemy->head.Get());
    EXPECT_EQ(Last().type, DmgNumbersType::Chest);
    // No time passes between showing and checking, so these are starting heights. The chest and
    // the stun text keep their own offsets of 1.8 and 1.0 although other texts are already over
    // the same head.
    EXPECT_NEAR(Y(Last()), Head(*enemy) + 1.8f, 1e-4f);
    Numbers().ShowStunText(enemy, {});
    EXPECT_EQ(Last().type, DmgNumbersType::Misc);
    EXPECT_NEAR(Y(Last()), Head(*enemy) + 1.0f, 1e-4f);
}

TEST_F(FloatingNumbers, HealsOnTheHeroFollowHimAndHealsOnEnemiesStay) {
    Numbers().ShowHealNumber(game::Heal(5, false), heroBeing);
    DmgNumber& onHero = Last();
    EXPECT_EQ(onHero.text->text(), "+5");
    EXPECT_EQ(onHero.text->color(), game::Colors::HEALCOLORRGB.ToColor());
    Numbers().ShowHealNumber(game::Heal(3, false), enemy);
    DmgNumber& onEnemy = Last();
    heroBeing->transform().SetPosition({1.5f, 0.0f, 0.0f});
    // The number takes up the hero's new position during a step, not when he is moved.
    Step();
    // Heal numbers sit 0.1 left of their target: 1.4 for the hero after his move, and still 2.9
    // for the enemy, who stays at 3.
    EXPECT_NEAR(onHero.transform().position().x, 1.5f - 0.1f, 1e-4f);
    EXPECT_NEAR(onEnemy.transform().position().x, 3.0f - 0.1f, 1e-4f);
}

TEST_F(FloatingNumbers, RerollTextsCountInTheRightWord) {
    // No being is passed for a reroll text, yet it is marked to follow. One reroll uses the
    // singular translation key, two the plural.
    Numbers().ShowRerollText(1, {});
    EXPECT_EQ(Last().statustext->text(), engine::Format(T("Fight.SkillReroll"), 1));
    Numbers().ShowRerollText(2, {});
    EXPECT_EQ(Last().statustext->text(), engine::Format(T("Fight.SkillRerolls"), 2));
    EXPECT_TRUE(Last().followCharacter);
}

TEST_F(FloatingNumbers, TheBattleEngineReachesTheNumbersThroughItsServices) {
    // The service has to end at the same manager that Last() reads, otherwise the earlier widget
    // would be checked.
    game::BattleInterface::Get().ShowDmgNumber(Hit(21), *enemy, false);
    EXPECT_EQ(Last().text->text(), "21");
    game::BattleInterface::Get().ShowMarkedText(*enemy, game::SkillList{});
    EXPECT_EQ(Last().statustext->text(), T("Fight.Marked"));
    game::BattleInterface::Get().ShowIncreasedCriticalDamage(*enemy, 0.5f,
                                 game::SkillList{SkillID::MassiveBlow});
    // The bonus reaches the translated text as the fraction 0.5, while attack speed below is
    // passed as the whole number 30.
    EXPECT_EQ(Last().statustext->text(), engine::Format(T("Fight.CritDamage"), 0.5f));
    game::BattleInterface::Get().ShowIncreaseAttackSpeed(*enemy, 30,
                                 game::SkillList{});
    EXPECT_EQ(Last().statustext->text(), engine::Format(T("Fight.AttackSpeed"), 30));
}

}  // namespace
}  // namespace battleuitest
