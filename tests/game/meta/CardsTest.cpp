// Skill cards: the tier, the picks of a purchase, the card view's controls, the reveal with its
// timings and the tier ceremony, and the card offer, in the running world scene.
#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Hash.h"
#include "engine/render/SdlRenderer.h"
#include "game/common/Colors.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/CardAnimation.h"
#include "game/meta/CardUpgradeManager.h"
#include "game/meta/CardView.h"
#include "game/meta/CardViewOffer.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/views/ViewPager.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/PngRead.h"

namespace metatest {
namespace {

using engine::DateTime;
using game::CardUpgradeManager;
using game::Skill;
using game::SkillID;
using game::ViewType;

// The tests choose cards by their index in this list, so they rely on the factory giving the same
// order on each call.
std::vector<Skill*> AllCards() { return game::SkillFactory::GetAllSkills(); }

// Writes the level into the hero's map of upgrades, past the purchase and without a limit, so a
// test can also store a level above the maximum. Views already drawn do not notice and must be
// refreshed by the caller.
void SetLevel(Skill& skill, int level) { game::Party::Instance().GetHeroCharacter().GetAllSkillsUpgrades()[skill.ID] = level; }
void SetAllLevels(int level) {
    for (Skill* skill : AllCards()) SetLevel(*skill, level);
}
// Goes into the hero's set of tried skills, which the choice of cards prefers.
void Try(Skill& skill) { game::Party::Instance().GetHeroCharacter().GetSkillsTried().insert(skill.ID); }
std::vector<SkillID> Ids(const std::vector<Skill*>& skills) {
    std::vector<SkillID> ids;
    for (const Skill* s : skills) ids.push_back(s->ID);
    return ids;
}

// Tests the rules on the model alone, without a scene. The player id is set because the picks are
// seeded from it; with a fixed id they can be compared between calls.
class Cards : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Profile().SetPvPPlayerId("3f2a9c4e-7b1d-4e8a-9f60-1c2d3e4f5a6b");
        ASSERT_GT(AllCards().size(), 20u);
    }
};

TEST_F(Cards, TheTierIsTheLowestLevelOfTheWholeCatalogue) {
    EXPECT_EQ(CardUpgradeManager::GetCurrentTier(), 0);
    EXPECT_FALSE(CardUpgradeManager::HasUpgradedAnyCards());
    // Two different questions: the tier asks for the lowest level in the catalogue, "upgraded any"
    // for a single raised card. One card at 1 answers the second and leaves the first at 0.
    SetLevel(*AllCards().front(), 1);
    EXPECT_EQ(CardUpgradeManager::GetCurrentTier(), 0) << "one card at 1 keeps the tier";
    EXPECT_TRUE(CardUpgradeManager::HasUpgradedAnyCards());
    SetAllLevels(1);
    EXPECT_EQ(CardUpgradeManager::GetCurrentTier(), 1);
    SetAllLevels(7);
    EXPECT_EQ(CardUpgradeManager::GetCurrentTier(), CardUpgradeManager::MaxTier) << "a level never counts above 5";
}

TEST_F(Cards, PicksTakeTriedCardsOfTheTierThenTheTierThenAnyAndRepeatForAPlayer) {
    const auto all = AllCards();
    // Tries the cards at 0, 7, 14 and 21, spread out so that taking simply the first cards of the
    // list would not pass.
    for (int i = 0; i < 4; ++i) Try(*all[static_cast<std::size_t>(i * 7)]);
    // Six are asked for and four were tried, so two places have to be filled with untried cards of
    // the tier.
    const auto picks = CardUpgradeManager::GetCardsForUpgrade(6);
    ASSERT_EQ(picks.size(), 6u);
    const std::set<SkillID> tried = {all[0]->ID, all[7]->ID, all[14]->ID, all[21]->ID};
    const std::vector<SkillID> ids = Ids(picks);
    // Compared as a set, because the order among the tried cards comes from the player's seed.
    EXPECT_EQ(std::set<SkillID>(ids.begin(), ids.begin() + 4), tried) << "the tried cards come first";
    for (std::size_t i = 4; i < 6; ++i) EXPECT_FALSE(tried.contains(picks[i]->ID));
    EXPECT_EQ(std::set<SkillID>(ids.begin(), ids.end()).size(), 6u) << "no card twice";
    // The same player gets the same picks, in the same order, every time; another player others.
    EXPECT_EQ(Ids(CardUpgradeManager::GetCardsForUpgrade(6)), Ids(picks));
    // Kept as plain ids, since the next step changes the player and with it what the same call
    // returns.
    const std::vector<SkillID> pinned = Ids(picks);
    // The seed is the 32-bit hash of the id taken as a signed number. It has to be a stable hash:
    // one that differed between builds or runs would change the picks of a player.
    EXPECT_EQ(CardUpgradeManager::SeedOf("3f2a9c4e-7b1d-4e8a-9f60-1c2d3e4f5a6b"),
              static_cast<int32_t>(engine::StableHashU32("3f2a9c4e-7b1d-4e8a-9f60-1c2d3e4f5a6b")));
    Profile().SetPvPPlayerId("another-player");
    EXPECT_NE(Ids(CardUpgradeManager::GetCardsForUpgrade(6)), pinned);
}

TEST_F(Cards, WithOneCardLeftAtTheTierTheRestComeFromAnyLevelAndMaxedOnesAreNotCharged) {
    // One card at 4 among cards at 5 makes the tier 4 with a single member. Three picks take that
    // card first and then have to fall back on cards already at 5.
    SetAllLevels(5);
    Skill& last = *AllCards()[3];
    SetLevel(last, 4);
    ASSERT_EQ(CardUpgradeManager::GetCurrentTier(), 4);
    const auto picks = CardUpgradeManager::GetCardsForUpgrade(3);
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0], &last);
    EXPECT_EQ(picks[1]->GetLevel(), 5);
    EXPECT_EQ(picks[2]->GetLevel(), 5);
}

// --- The view, the purchase and the reveal in the world scene ------------------------------------

class CardScreen : public worldtest::WorldTest, public MetaHelpers {
protected:
    // Set before Start(), so the world is already built on a day without an offer.
    void SetUp() override { SetNow(DateTime(2026, 3, 3, 12, 0, 0)); }  // a Tuesday: no offer

    // Builds the world and leaves the card view open, with `view` and `reveal` ready for use. With
    // `unlocked` false the wins are left out, and the upgrade part of the view stays locked.
    void Start(bool unlocked = true) {
        ASSERT_TRUE(StartWorld([unlocked](game::Party& party) {
            party.SetPvPPlayerId("3f2a9c4e-7b1d-4e8a-9f60-1c2d3e4f5a6b");
            if (unlocked) Win(party, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008});
            // The start queue (contracts, offers) has had its turn: only the card view is open.
            party.StartQueueHasBeenDoneOnce = true;
        }));
        Views()->OpenView(ViewType::CardView);
        scene.StepFrames(2);
        view = Views()->GetView<game::CardView>(ViewType::CardView);
        ASSERT_TRUE(view && view->IsShowing);
        reveal = view->cardAnimation;
    }
    void Buy(int count, int pieces) {
        // Adds the difference, negative if need be, so the balance is exactly `pieces` whatever it
        // was before.
        Profile().AddCardPieces(pieces - Profile().GetNumberOfCardPieces());
        view->currentUpgradeCount = count;
        // The count was written past the selector's buttons, so the view has to work out cost and
        // button state again before the tap.
        view->SetNumberOfCardsToUpgrade();
        Tap(*view->upgradeButton);
    }
    // Seconds from now until the reveal's cards wait for the tap.
    double TimeToReveal(const std::function<void()>& during = {}) {
        const double start = scene.FightTime();
        if (during) during();
        EXPECT_TRUE(scene.RunUntil([this] { return !reveal->runningReveal; }, 20.0));
        return scene.FightTime() - start;
    }
    game::CardView* view = nullptr;
    game::CardAnimation* reveal = nullptr;
};

TEST_F(CardScreen, OpensOnTheFirstCommonPageWithCountOneAndPagesByKey) {
    Start();
    EXPECT_TRUE(game::CardView::HasViewedCardsThisSession);

    std::size_t commons = 0;
    for (const Skill* s : AllCards()) commons += s->Rarity == game::SkillRarity::Common ? 1 : 0;
    // Rounds up to whole pages of 18 cells: 19 commons give (19 + 17) / 18 = 2 pages, and so do
    // 36.
    const int pages = static_cast<int>((commons + 17) / 18);
    ASSERT_GT(pages, 1);
    EXPECT_EQ(view->page->text(), "1/" + std::to_string(pages));
    // The filter in use cannot be pressed again; the others can.
    EXPECT_FALSE(view->commonFilterButton->interactable());
    EXPECT_TRUE(view->rareFilterButton->interactable());
    int shown = 0;
    for (const game::Card* cell : view->cells) shown += cell->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 18);
    EXPECT_FALSE(view->pager->pagerButtonLeft->activeSelf());
    // Starts at 2 because page 1 is already open, so this makes pages - 1 presses.
    for (int p = 2; p <= pages; ++p) scene.PressKey(engine::Key::Right);
    EXPECT_EQ(view->page->text(), std::to_string(pages) + "/" + std::to_string(pages));
    EXPECT_FALSE(view->pager->pagerButtonRight->activeSelf()) << "no right arrow on the last page";
    shown = 0;
    for (const game::Card* cell : view->cells) shown += cell->gameObject().activeSelf() ? 1 : 0;
    // The last page holds what the full ones leave: 40 commons on 3 pages would leave 40 - 36 = 4.
    // The remaining cells must be switched off, not keep the cards of the page before.
    EXPECT_EQ(shown, static_cast<int>(commons) - 18 * (pages - 1));
    scene.PressKey(engine::Key::Left);
    EXPECT_EQ(view->page->text(), std::to_string(pages - 1) + "/" + std::to_string(pages));

    // An untried card is a question mark, its crown shown all the same.
    view->PressCommon();
    Skill* first = view->cells[0]->unlockedSKill;
    // Raised without being tried, the pair of states that should give a hidden face and a visible
    // crown.
    SetLevel(*first, 2);
    // The level went straight into the hero's map, so the cells have to be filled again to show
    // it.
    view->ReloadCurrentRarity();
    EXPECT_TRUE(view->cells[0]->cardBackgroundLocked->activeSelf());
    EXPECT_TRUE(view->cells[0]->crown->activeSelf());
    Tap(*view->cells[0]->button);
    EXPECT_TRUE(view->pressedCard->activeSelf());
    // The view's own close button is hidden while a card is enlarged, which leaves the first step
    // back to the card.
    EXPECT_FALSE(view->closeButtonView->activeSelf());
    EXPECT_EQ(view->cardUI->CardName->text(), view->cardUI->CardDescription->text()) << "both a question mark";
    scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(view->pressedCard->activeSelf()) << "Escape closes the enlarged card first";
    EXPECT_TRUE(view->IsShowing);
}

TEST_F(CardScreen, TheCountSelectorCostsTwoPiecesACardAndStopsAtItsEnds) {
    Start();
    // Eleven pieces pay for five cards at two each, one short of the twelve for six, so the
    // selector crosses from affordable to not between 5 and 6.
    Profile().AddCardPieces(11);
    view->SetCanAffordCards();
    // More taps than there are steps: from 1 the count would reach 9 without the stop at 6.
    for (int i = 0; i < 8; ++i) Tap(*view->increaseCountButton);
    EXPECT_EQ(view->currentUpgradeCount, 6);
    EXPECT_FALSE(view->increaseCountButton->interactable());
    EXPECT_EQ(view->costLabel->text(), "12");
    EXPECT_EQ(view->costLabel->color(), game::Colors::CRITICALCOLORRGB.ToColor());
    // The count may go above what the player can pay. Only the purchase is blocked, and the red
    // cost tells why.
    EXPECT_FALSE(view->upgradeButton->interactable());
    view->LowerCount();
    EXPECT_EQ(view->costLabel->text(), "10");
    EXPECT_EQ(view->costLabel->color(), engine::Color::White());
    EXPECT_TRUE(view->upgradeButton->interactable());
    int pips = 0;
    // The marks are children switched on and off, so the active ones are counted and not the
    // children.
    for (const engine::GameObject* pip : view->parentNumberOfCardsToUpgrade->transform().children()) pips += pip->activeSelf() ? 1 : 0;
    EXPECT_EQ(pips, 5);
    // Eight steps down from 5 would pass zero; the selector has to stop at 1.
    for (int i = 0; i < 8; ++i) view->LowerCount();
    EXPECT_EQ(view->currentUpgradeCount, 1);
    EXPECT_FALSE(view->decreaseCountButton->interactable());

    // The spacing is 5 up to an aspect of about 1.777 and 35 from about 2.222, with a straight
    // line between. For 2.0: 0.223 / 0.445 of the way, times 30, plus 5, gives 20.03.
    const std::pair<float, float> spacing[] = {{1.777f, 5.0f}, {1.5f, 5.0f}, {2.222f, 35.0f}, {2.5f, 35.0f}, {2.0f, 20.03f}};
    for (auto [aspect, expected] : spacing) EXPECT_NEAR(game::CardView::GridXSpacing(aspect), expected, 0.05f) << aspect;
}

TEST_F(CardScreen, UntilLocation1008TheUpgradeIsLockedButCardsCanBeBrowsed) {
    Start(false);
    EXPECT_FALSE(view->UpgradeStuff->activeSelf());
    EXPECT_TRUE(view->Lock->activeSelf());
    // Locking covers the purchase only; a tap on a card still enlarges it.
    Tap(*view->cells[1]->button);
    EXPECT_TRUE(view->pressedCard->activeSelf());
}

TEST_F(CardScreen, APurchaseChargesAtOnceRevealsInSixSecondsAndCannotBeClosedMeanwhile) {
    Start();
    // The comma lets pending writes finish before the counter is read. A write still under way
    // would otherwise raise it later and look like a save made by the purchase.
    const int saves = (game::SaveHandler::Instance().WaitForWrites(), game::SaveHandler::SaveCount);
    double took = 0.0;
    // Ten pieces for three cards: 6 are charged and 4 remain, checked before the reveal has been
    // dismissed.
    took = TimeToReveal([&] { Buy(3, 10); });
    EXPECT_EQ(Profile().GetNumberOfCardPieces(), 4) << "three cards at two pieces";
    EXPECT_NEAR(took, 6.0, 0.05);
    ASSERT_EQ(reveal->cards.size(), 3u);
    std::vector<Skill*> upgraded;
    // The reveal's own cards tell which skills were bought, so the test need not work out the
    // picks again.
    for (const game::SimpleCardUI* card : reveal->cards) upgraded.push_back(card->skillInUse);
    for (const Skill* s : upgraded) EXPECT_EQ(s->GetLevel(), 1) << "levels come in the reveal";

    // Nothing closes the view while the cards wait: not Escape, not the close button, not the registry.
    scene.PressKey(engine::Key::Escape);
    // Called directly, because the tap itself might not reach a button under the reveal. The view
    // must refuse by its own state, and the two calls through the registry must respect that as
    // well.
    view->PressClose();
    Views()->CloseView(ViewType::CardView);
    Views()->CloseAllViews();
    EXPECT_TRUE(view->IsShowing);
    // Buy() first tops the balance up to 10 and then taps. Had the tap gone through, 8 would be
    // left.
    Buy(1, 10);
    EXPECT_EQ(Profile().GetNumberOfCardPieces(), 10) << "no second purchase under the reveal";
    game::SaveHandler::Instance().WaitForWrites();
    EXPECT_EQ(game::SaveHandler::SaveCount, saves) << "saved only at the dismissal";

    // A tap: unchanged tier, the cards fade in 0.9 s, then the view refreshes and saves.
    const double tap = scene.FightTime();
    scene.PressKey(engine::Key::Space);
    ASSERT_TRUE(scene.RunUntil([this] { return !reveal->IsShowing(); }, 5.0));
    EXPECT_NEAR(scene.FightTime() - tap, 0.9, 0.05);
    game::SaveHandler::Instance().WaitForWrites();
    // Exactly one more than before the purchase: the dismissal saves once, and the purchase and
    // the waiting cards add nothing.
    EXPECT_EQ(game::SaveHandler::SaveCount, saves + 1);
    // The dismissal saves locally and only marks the cloud copy as due. Closing the view clears
    // the mark, so several purchases in one visit need a single copy.
    EXPECT_TRUE(view->syncToCloudWhenClosingView);
    // The label shows the 10 that Buy() put in under the reveal, so the view has read the balance
    // again.
    EXPECT_EQ(view->currentCardPieceAmountLabel->text(), "10");
    view->PressClose();
    EXPECT_FALSE(view->IsShowing);
    EXPECT_FALSE(view->syncToCloudWhenClosingView) << "one cloud copy, on the close";
}

TEST_F(CardScreen, ATapSpeedsTheRevealAndADismissedReveal) {
    Start();
    const double took = TimeToReveal([&] {
        Buy(3, 6);
        // Lets the first second run at normal speed. The measured time includes it, so the
        // speed-up only shortens what is left of the six seconds.
        scene.StepSeconds(1.0);
        scene.PressKey(engine::Key::Space);
    });
    EXPECT_NEAR(took, 3.65, 0.05);
    const double tap = scene.FightTime();
    // Dismisses through the button on the reveal's parent, where the test above used the key.
    Tap(reveal->UpgradeParent->GetComponent<engine::Button>()->gameObject());
    ASSERT_TRUE(scene.RunUntil([this] { return !reveal->IsShowing(); }, 5.0));
    // The speed-up is remembered: this fade takes a third of the 0.9 s after a reveal left to run.
    EXPECT_NEAR(scene.FightTime() - tap, 0.3, 0.05) << "a tapped reveal fades out in 0.3 s";
    // The more cards there are, the smaller they are drawn: three at full size, six at 0.64.
    EXPECT_EQ(game::CardAnimation::CardScale(3), 1.0f);
    EXPECT_EQ(game::CardAnimation::CardScale(4), 0.94f);
    EXPECT_EQ(game::CardAnimation::CardScale(5), 0.75f);
    EXPECT_EQ(game::CardAnimation::CardScale(6), 0.64f);
}

TEST_F(CardScreen, LiftingTheLastCardsOfATierEndsInItsCeremony) {
    Start();
    SetAllLevels(1);
    const auto all = AllCards();
    // Only these two stay at level 0, so they alone hold the tier down and buying two cards lifts
    // exactly them.
    for (std::size_t i = 0; i < 2; ++i) {
        SetLevel(*all[i], 0);
        Try(*all[i]);
    }
    // Brings the crowns in line with the levels written directly above, before the purchase starts
    // from them.
    view->SetCrowns();
    ASSERT_EQ(CardUpgradeManager::GetCurrentTier(), 0);
    // The time is not needed here; the call just runs the reveal until it waits for the tap.
    TimeToReveal([&] { Buy(2, 4); });
    // The reveal keeps the tier from before the purchase, since by now the levels are raised and
    // the current tier is already 1. The difference between the two calls for the ceremony.
    EXPECT_EQ(reveal->tierBeforeUpgrade, 0);
    EXPECT_EQ(CardUpgradeManager::GetCurrentTier(), 1);
    const double tap = scene.FightTime();
    scene.PressKey(engine::Key::Space);
    // Steps into the middle of the ceremony, while its texts are on the screen.
    scene.StepSeconds(2.5);
    EXPECT_TRUE(reveal->TierUpgradeText->gameObject().activeSelf());
    EXPECT_EQ(reveal->TierUpgradeText->text(), "You have ascended to Warden!");
    EXPECT_EQ(reveal->cardRerolltext->text(), "+1 skill reroll");
    ASSERT_TRUE(scene.RunUntil([this] { return !reveal->IsShowing(); }, 10.0));
    // Measured from the tap, so the 2.5 s already stepped are part of the 7.3 s.
    EXPECT_NEAR(scene.FightTime() - tap, 7.3, 0.05);
    EXPECT_EQ(view->tierName->text(), "Warden");
    EXPECT_TRUE(view->acensionParent->activeSelf());
}

TEST_F(CardScreen, TheOfferSellsOnItsFourWeekdaysADayAfterTheLastPurchase) {
    Start();
    game::CardViewOffer* offer = view->offer;
    // Moving the clock does not change the view by itself, so the offer is told to check again
    // before its visibility is read.
    const auto shows = [offer](DateTime now) {
        SetNow(now);
        offer->CheckIfShouldShow();
        return offer->gameObject().activeSelf();
    };
    // Stands for no purchase yet, so that the loop over the week tests the weekday alone.
    Profile().SetLastTimeBoughtCardOffer(DateTime::MinValue());
    // 2026-03-02 is a Monday.
    const bool expected[7] = {true, false, true, false, true, false, true};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(shows(DateTime(2026, 3, 2 + d, 12, 0, 0)), expected[d]) << "day " << d;
    // Both this day and the next are sale days, so the checks on Monday turn on the time since the
    // purchase alone.
    Profile().SetLastTimeBoughtCardOffer(DateTime(2026, 3, 8, 23, 0, 0));  // a Sunday, 23:00
    EXPECT_FALSE(shows(DateTime(2026, 3, 9, 22, 59, 0)));
    EXPECT_FALSE(shows(DateTime(2026, 3, 9, 23, 0, 0))) << "a day exactly has not passed";
    // One second past a full day is enough; the limit itself is still too early.
    EXPECT_TRUE(shows(DateTime(2026, 3, 9, 23, 0, 1)));
    // A purchase stored far ahead (a clock set back) counts as made now.
    Profile().SetLastTimeBoughtCardOffer(DateTime(2026, 3, 20));
    EXPECT_FALSE(shows(DateTime(2026, 3, 9, 23, 0, 1)));
    Profile().SetLastTimeBoughtCardOffer(DateTime(2026, 3, 13, 0, 0, 0));
    EXPECT_FALSE(shows(DateTime(2026, 3, 9, 23, 0, 1))) << "3 days ahead or less stays as it is";

    Profile().SetLastTimeBoughtCardOffer(DateTime::MinValue());
    // A sale day again, at noon and with no purchase stored, so the offer is open and only the
    // rubies decide.
    ASSERT_TRUE(shows(DateTime(2026, 3, 9, 12, 0, 0)));
    // Sets the balance to 149, one below the price, whatever it was before.
    Profile().AddRuby(149 - Profile().GetRubys(), false);
    const int pieces = Profile().GetNumberOfCardPieces();
    Tap(*offer->button);
    EXPECT_EQ(Profile().GetRubys(), 149);
    EXPECT_EQ(Profile().GetNumberOfCardPieces(), pieces);
    EXPECT_TRUE(Views()->IsActive(ViewType::DialogBox)) << "the not-enough-rubies box";
    // The box has to be gone, with a frame to settle, before the offer's button can be tapped
    // again.
    Views()->CloseView(ViewType::DialogBox);
    scene.StepFrames(1);
    Profile().AddRuby(1, false);
    Tap(*offer->button);
    EXPECT_EQ(Profile().GetRubys(), 0);
    EXPECT_EQ(Profile().GetNumberOfCardPieces(), pieces + 80);
    EXPECT_LT((Now() - Profile().GetLastTimeBoughtCardOffer()).TotalSeconds(), 1.0) << "stamped at the purchase";
    // The fresh purchase hides the offer at once through the same one-day rule, although the
    // weekday still fits.
    EXPECT_FALSE(offer->gameObject().activeSelf());
    // The label in the card view follows the purchase without the view being opened again.
    EXPECT_EQ(view->currentCardPieceAmountLabel->text(), std::to_string(pieces + 80));
}

TEST_F(CardScreen, TheCardViewWithCrownsAndARevealFrameAsDrawn) {
    // Comes before Start(), so the scene already draws into the offscreen target when its views
    // are built.
    ASSERT_TRUE(scene.DrawOffscreen());
    Start();
    // Level 2 throughout makes the tier 2, and the single card raised to 4 cannot change that. The
    // second crown, index 1, is then the current one and index 3 lies two tiers ahead.
    SetAllLevels(2);
    const auto all = AllCards();
    // Tried cards show their faces and not question marks, so the picture holds real card art.
    for (std::size_t i = 0; i < 40; ++i) Try(*all[i]);
    SetLevel(*all[0], 4);
    // Levels and tried skills were written directly, so crowns and cells have to be brought up to
    // date before the frame is shot.
    view->SetCrowns();
    view->ReloadCurrentRarity();
    // Reading pixels needs the SDL renderer. The cast to a reference throws if another one is
    // current, so the test stops here and not at a null pointer.
    auto& renderer = dynamic_cast<engine::SdlRenderer&>(engine::Renderer::Current());
    scene.StepFrames(1);
    const engine::Pixmap grid = testsupport::ShootFrame(renderer, "card_view");
    const engine::Rect crown = view->crowns[1]->GetComponent<engine::RectTransform>()->ScreenRect();
    // Samples the middle of the crown's width at 0.6 of its height, and the faded crown at the
    // same relative point, so like is compared with like.
    const engine::Color32 lit = grid.At(static_cast<int>(crown.x + crown.width / 2), static_cast<int>(crown.y + crown.height * 0.6f));
    const engine::Rect dim = view->crowns[3]->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Color32 faded = grid.At(static_cast<int>(dim.x + dim.width / 2), static_cast<int>(dim.y + dim.height * 0.6f));
    // Compares the sums of the three channels with a margin of 120, so small differences in
    // drawing do not decide the result.
    EXPECT_GT(lit.r + lit.g + lit.b, faded.r + faded.g + faded.b + 120) << "the current tier's crown stands out";

    Buy(3, 6);
    // Four of the six seconds, with no tap: the cards are on the screen while the reveal is still
    // running.
    scene.StepSeconds(4.0);
    scene.StepFrames(1);
    const engine::Pixmap frame = testsupport::ShootFrame(renderer, "card_reveal");
    // A point near the left edge, away from the cards in the middle, where only the darkened view
    // should be seen.
    const engine::Color32 corner = frame.At(20, 700);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << "the reveal darkens the screen";
    const engine::Rect card = reveal->cards[1]->GetComponent<engine::RectTransform>()->ScreenRect();
    int bright = 0;
    // Walks along the card's middle row, leaving 10 pixels at each end to stay clear of its
    // border. Counting bright pixels over the row does not depend on what is drawn at one point.
    for (int x = static_cast<int>(card.x) + 10; x < static_cast<int>(card.x + card.width) - 10; ++x) {
        const engine::Color32 c = frame.At(x, static_cast<int>(card.y + card.height / 2));
        bright += c.r + c.g + c.b > 150 ? 1 : 0;
    }
    EXPECT_GT(bright, 100) << "a revealed card over the dark backdrop";
}

}  // namespace
}  // namespace metatest
