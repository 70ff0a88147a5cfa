// The camp view: its automatic effects in their order and time, the table of choices it offers
// and where they come to rest, each choice's reward, the advert's extra choice, and the keys.
#include "engine/input/Input.h"
#include "game/battle_ui/CampView.h"
#include "game/battle/PauseGame.h"
#include "game/views/AdButton.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillServices.h"
#include "game/skills/SkillsManager.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

using game::CampView;
using game::LevelUnlockID;

// Opens the camp view through the view manager and lets game time pass, because the cards are
// offered only once the camp's automatic effects are done. A test then chooses by calling the
// view, clicking a card or pressing a number key, and reads the outcome from what the fixture's
// hero, run and skills recorded. The last choice closes the view, so one test can make several
// visits. The visit count and the choices left are static members of CampView and outlive a single
// visit. Healing can be read right after the choice, while gold and rage are read after a wait.
class CampViewTest : public StopsTest {
public:
    // Runs no frame itself: the cards are not open yet when it returns, and callers step until
    // ChoicesOpen.
    CampView* Open() {
        manager->OpenView(game::ViewType::Camp);
        return View<CampView>(game::ViewType::Camp);
    }
    // Drops z so that the place can be compared with the view's two-dimensional constants. It
    // means something only after the cards have stopped moving.
    static engine::Vec2 RestOf(const engine::GameObject* button) {
        const engine::Vec3 at = button->transform().localPosition();
        return {at.x, at.y};
    }
    static std::string Text(const engine::Label* label) { return label->text(); }
    // A key pressed for a frame and let go.
    static void press(engine::Key key) {
        // The first frame shows the view the key held down, the second shows it released, so that
        // pressing the same key again later counts as a new press.
        engine::Input::InjectKey(key, true);
        Step();
        engine::Input::InjectKey(key, false);
        Step();
    }
};

TEST_F(CampViewTest, TheChoiceTableFollowsTheMoneyUnlockAndTheTriplingSkill) {
    struct Case {
        const char* name;
        bool money;
        bool tripled;
        bool goldShown;
        engine::Vec2 heal;
        engine::Vec2 xp;
        const char* goldText;
        const char* xpText;
        const char* healText;
    };
    // Unlocks and skills given in the loop are not taken back, so the rows must go from the fewest
    // to the most; "plain" placed last would still have the gold card. Tripling turns 15 gold into
    // 45, 5 rage into 15 and 3 HP into 9.
    const std::vector<Case> cases{
        {"plain", false, false, false, CampView::kHealPlaceWithoutGold, CampView::kXpPlaceWithoutGold, "+15", "+5", "3 HP"},
        {"money", true, false, true, CampView::kHealPlace, CampView::kXpPlace, "+15", "+5", "3 HP"},
        {"tripled", true, true, true, CampView::kHealPlace, CampView::kXpPlace, "+45", "+15", "9 HP"},
    };
    // The skill's icon and text come from the catalogue.
    if (auto rows = game::CSVReader::Read("skillsdata")) game::SkillFactory::CreateSkills(*rows);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.money) Unlock(LevelUnlockID::UnlockMoneyFromCamps, 1.0f);
        if (c.tripled) skills->Give(SkillID::TrippleAllRewardsAtCamp);
        CampView* view = Open();
        EXPECT_EQ(view->skillInUse->gameObject().activeInHierarchy(), c.tripled);
        EXPECT_EQ(view->skillInUseNote->activeSelf(), c.tripled) << "the note's plate and shadow with it";
        if (c.tripled) {
            EXPECT_EQ(view->skillInUseText->text(),
                      game::SkillFactory::GetSkill(SkillID::TrippleAllRewardsAtCamp).GetDescription(false));
        }
        // With no automatic effect the choices open after about 0.25 s; the rest of the second
        // lets the cards reach their places.
        StepSeconds(1.0);
        ASSERT_TRUE(view->ChoicesOpen());
        EXPECT_EQ(view->goldGo->activeSelf(), c.goldShown);
        EXPECT_TRUE(view->xpGo->activeSelf());
        EXPECT_TRUE(view->potionGo->activeSelf());
        EXPECT_EQ(RestOf(view->potionGo), c.heal);
        EXPECT_EQ(RestOf(view->xpGo), c.xp);
        if (c.goldShown) {
            EXPECT_EQ(RestOf(view->goldGo), CampView::kGoldPlace);
        }
        EXPECT_EQ(Text(view->gold), c.goldText);
        EXPECT_EQ(Text(view->xp), c.xpText);
        EXPECT_EQ(Text(view->potion), c.healText);
        // One choice is all a visit has here, so this closes the view and the next row can open it
        // afresh.
        view->ChoosePotion();
        EXPECT_FALSE(view->IsShowing);
    }
    EXPECT_EQ(CampView::currentCampCount, 3) << "every opening counts, for the process";
}

TEST_F(CampViewTest, TheChoicesComeAfterTheAutomaticEffectsInTheirOrder) {
    Start();
    // Nothing to apply: 0.05 s, then 0.2 s after the advert check.
    CampView* view = Open();
    // The two waits add up to 0.25 s: still closed at 0.2 s, open at 0.3 s.
    StepSeconds(0.2);
    EXPECT_FALSE(view->ChoicesOpen());
    StepSeconds(0.1);
    EXPECT_TRUE(view->ChoicesOpen());
    view->ChoosePotion();

    // Two camp skills: 0.15 s + 0.6 s each, in the camp's order whatever order they were gained.
    skills->Give(SkillID::HealingArmorAtCamp);
    skills->Give(SkillID::RaiseMaxDmgAtCamp);
    // Forgets what the first visit performed, so that the list below holds this visit's skills
    // alone.
    skills->performed.clear();
    view = Open();
    // Two skills take 2 * 0.75 = 1.5 s and the usual waits 0.25 s, so the choices are due at 1.75
    // s, between the checks at 1.7 s and 1.9 s.
    StepSeconds(1.7);
    EXPECT_FALSE(view->ChoicesOpen());
    StepSeconds(0.2);
    EXPECT_TRUE(view->ChoicesOpen());
    EXPECT_EQ(skills->performed, (std::vector<SkillID>{SkillID::RaiseMaxDmgAtCamp, SkillID::HealingArmorAtCamp}));
}

TEST_F(CampViewTest, TheCampHealAndTheCampSkillsThatActThemselves) {
    // The two unlocks are added up and given as one heal of 4 + 3 = 7, not as two heals.
    Unlock(LevelUnlockID::AutomaticHealAtCamp1, 4.0f);
    Unlock(LevelUnlockID::AutomaticHealAtCamp2, 3.0f);
    skills->Give(SkillID::InstantlyLevelUpWhenReachingCamp);
    skills->Give(SkillID::RefillPotionAtCamp);
    skills->Give(SkillID::UpgradePotionsAtCamp);
    run.battleLevel = 2;
    // Some rage is held beforehand so that the amount added has to be the difference; starting
    // from 0 would not tell it from the full need.
    run.rage = 10;
    Start();
    Open();
    StepSeconds(0.4);
    EXPECT_TRUE(hero->heals.empty());
    StepSeconds(0.1);
    ASSERT_EQ(hero->heals.size(), 1u);
    EXPECT_EQ(hero->heals[0].amount, 7.0f);
    StepSeconds(3.0);
    // Straight to the next rage level: 24 needed at level 2, 10 held.
    ASSERT_EQ(run.rageAdds.size(), 1u);
    EXPECT_EQ(run.rageAdds[0], std::make_pair(14, SkillID::InstantlyLevelUpWhenReachingCamp));
    ASSERT_EQ(run.refills.size(), 1u);
    EXPECT_EQ(run.refills[0].first, game::SkillList{SkillID::RefillPotionAtCamp});
    EXPECT_FALSE(run.refills[0].second);
    EXPECT_EQ(run.upgrades, std::vector<game::SkillList>{{SkillID::UpgradePotionsAtCamp}});
}

TEST_F(CampViewTest, EachChoiceGivesItsRewardAndTheLastShowsTheContinueButton) {
    Unlock(LevelUnlockID::UnlockMoneyFromCamps, 1.0f);
    Start();
    CampView* view = Open();
    StepSeconds(1.0);
    // Clicks the button instead of calling the view, so the link from each card to its reward is
    // tested too.
    Click(*view->goldGo->GetComponent<engine::Button>());
    EXPECT_FALSE(view->IsShowing);
    // The continue button is asked for at the moment of choosing, before the gold has arrived.
    EXPECT_EQ(run.continueShown, 1);
    StepSeconds(4.0);
    EXPECT_EQ(run.gold, 15);

    // The rage choice with no stop active (a fountain turned camp): the orbs start at the hero.
    view = Open();
    StepSeconds(1.0);
    Click(*view->xpGo->GetComponent<engine::Button>());
    StepSeconds(4.0);
    EXPECT_EQ(run.rage, 5);
    EXPECT_EQ(run.rageLabels, std::vector<int>{5});

    view = Open();
    StepSeconds(1.0);
    Click(*view->potionGo->GetComponent<engine::Button>());
    EXPECT_EQ(hero->Healed(), 3.0f);
    // One for each of the three visits.
    EXPECT_EQ(run.continueShown, 3);
}

TEST_F(CampViewTest, TheAdvertGivesOneMoreChoiceOncePerVisit) {
    Start();
    CampView* view = Open();
    StepSeconds(1.0);
    EXPECT_FALSE(view->adButton->IsShown()) << "no advert can be shown";
    // The advert button is hidden, so the reward is given directly. The second call must change
    // nothing: 1 + 1 = 2 choices, not 3.
    view->GiveAdReward();
    view->GiveAdReward();
    EXPECT_EQ(CampView::numberOfChoicesLeft, 2);
    view->ChoosePotion();
    EXPECT_TRUE(view->IsShowing);
    EXPECT_EQ(Text(view->choicesLeft), "Pick 1 more");
    // The first pick locks the cards for a moment. The potion card comes back afterwards, so a
    // card is not used up by being picked.
    EXPECT_FALSE(view->potionGo->GetComponent<engine::Button>()->interactable());
    // This call bypasses the disabled button, so the view itself has to refuse a choice during the
    // lock.
    view->ChooseXP();
    EXPECT_TRUE(view->IsShowing) << "locked for 0.75 s";
    StepSeconds(0.8);
    EXPECT_TRUE(view->potionGo->GetComponent<engine::Button>()->interactable());
    view->ChooseXP();
    EXPECT_FALSE(view->IsShowing);
    EXPECT_EQ(hero->Healed(), 3.0f);

    // A new visit starts with one choice and may take the advert again.
    view = Open();
    StepSeconds(1.0);
    // The counter is static and the last visit used it up, so opening has to set it again.
    EXPECT_EQ(CampView::numberOfChoicesLeft, 1);
    EXPECT_FALSE(view->adPressed);
}

TEST_F(CampViewTest, TheNumberKeysPickTheChoicesFromLeftToRightAsTheirHintsSay) {
    // Reads the caption from the card's child named "KeyHint"; each card asked about must have
    // that child.
    auto hint = [](const engine::GameObject* card) {
        return card->transform().Find("KeyHint")->gameObject().GetComponent<engine::Label>()->text();
    };
    Start();
    // Without the money unlock the rage card is the second.
    CampView* view = Open();
    StepSeconds(1.0);
    EXPECT_EQ(hint(view->potionGo), "1");
    EXPECT_EQ(hint(view->xpGo), "2");
    // Keys count the cards on show, not fixed rewards: with two cards 3 does nothing and 2 is
    // rage, while with the gold card in the middle 2 is gold and rage moves to 3.
    press(engine::Key::Num3);
    EXPECT_TRUE(view->IsShowing) << "no third card";
    press(engine::Key::Num2);
    EXPECT_FALSE(view->IsShowing);
    StepSeconds(4.0);
    EXPECT_EQ(run.rage, 5);

    Unlock(LevelUnlockID::UnlockMoneyFromCamps, 1.0f);
    view = Open();
    StepSeconds(1.0);
    EXPECT_EQ(hint(view->potionGo), "1");
    EXPECT_EQ(hint(view->goldGo), "2");
    EXPECT_EQ(hint(view->xpGo), "3");
    press(engine::Key::Num2);
    EXPECT_FALSE(view->IsShowing);
    StepSeconds(4.0);
    EXPECT_EQ(run.gold, 15) << "the middle card is the gold";
}

TEST_F(CampViewTest, AnOfferThatPausesTheFightIsNotCoveredByTheCampNorChosenThroughIt) {
    Start();
    CampView* view = Open();
    StepSeconds(1.0);
    ASSERT_TRUE(view->ChoicesOpen());
    // Rage flying in from a fountain or the camp's own skill opens an offer over the camp.
    game::PauseGame::Pause(game::PauseOwner::LevelUpPanel);
    Step();
    EXPECT_FALSE(view->potionGo->activeInHierarchy());
    EXPECT_FALSE(view->content->activeInHierarchy()) << "the dimming would block the offer's cards";
    press(engine::Key::Num1);
    EXPECT_TRUE(view->IsShowing) << "the key picks the offer's card, not the camp's";
    EXPECT_TRUE(hero->heals.empty());

    game::PauseGame::UnPause(game::PauseOwner::LevelUpPanel);
    Step();
    EXPECT_TRUE(view->potionGo->activeInHierarchy());
    press(engine::Key::Num1);
    EXPECT_FALSE(view->IsShowing);
    // Exactly one heal of 3: the key pressed under the offer was dropped, not kept for later. The
    // cards also return without the automatic effects' wait.
    EXPECT_EQ(hero->Healed(), 3.0f);
}

TEST_F(CampViewTest, TheCampsCommonSkillIsNoneOfThoseWaitingInAnOffer) {
    // A fight's own skills: the camp skill and eight commons, seven of them on an offer's cards.
    std::vector<std::unique_ptr<game::Skill>> catalogue;
    // These are plain pointers to skills owned by the catalogue. They stay valid while it grows,
    // because only the owning pointers move, but the catalogue has to outlive their use.
    std::vector<game::Skill*> all;
    auto make = [&](SkillID id) {
        catalogue.push_back(std::make_unique<game::Skill>(id));
        catalogue.back()->Rarity = game::SkillRarity::Common;
        all.push_back(catalogue.back().get());
        return catalogue.back().get();
    };
    make(SkillID::CommonSkillAtCamp);
    // The one common skill not put in the pending list below, and so the only one the camp may
    // give.
    game::Skill* free = make(SkillID::Muscle);
    std::vector<game::Skill*> pending;
    for (SkillID id : {SkillID::CritChance, SkillID::CritDamage, SkillID::Dodge, SkillID::AttackSpeed, SkillID::MaxHP,
                       SkillID::CounterAttack, SkillID::Brawn}) {
        pending.push_back(make(id));
    }
    // Hides the fixture's view manager of the same name inside this test; Open is a fixture method
    // and still uses that one. The skill list has to be complete by now.
    auto manager = std::make_shared<game::SkillsManager>(all);
    manager->AddActiveSkill(SkillID::CommonSkillAtCamp, false);
    game::SkillsManagerBackend::BindToSkillChecker(manager);
    testsupport::BattleUi().on.GetSkillsPendingLevelUp = [pending] { return pending; };
    Start();
    // Repeated because one right pick could be luck: with even odds among eight commons, four in a
    // row would come up once in 4096.
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(visit);
        // Cleared for each visit so that the count below means one skill per camp.
        run.activated.clear();
        CampView* view = Open();
        StepSeconds(1.5);
        ASSERT_TRUE(view->ChoicesOpen());
        ASSERT_EQ(run.activated.size(), 1u);
        EXPECT_EQ(run.activated.front(), free);
        view->ChoosePotion();
    }
}

}  // namespace
}  // namespace stopstest
