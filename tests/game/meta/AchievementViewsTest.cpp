// The achievement list and the contracts view in the running world scene: their order and entry
// states, collecting by mouse and keyboard, the renewal on opening, and how they look.
#include <cstdlib>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/FocusRing.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/AchievementViews.h"
#include "game/meta/RubyBurst.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/PngRead.h"

namespace metatest {
namespace {

using engine::DateTime;
using game::ViewType;

// Joins the running world scene with the helpers for records, profile and clock. Each test calls
// Start itself, so that it can prepare something beforehand, as the drawing test does with its
// offscreen renderer.
class WorldMeta : public worldtest::WorldTest, public MetaHelpers {
protected:
    // The clock is fixed before the world starts, since opening the contracts view draws or renews
    // by date.
    void SetUp() override { SetNow(DateTime(2026, 3, 4, 10, 0, 0)); }
    void TearDown() override {
    }

    // A failed ASSERT leaves just the function it stands in, and that function must return void.
    void Start() { ASSERT_TRUE(StartWorld()); }
    game::AchievementView* Achievements() { return Views()->GetView<game::AchievementView>(ViewType::Achievement); }
    game::ContractsView* Contracts() { return Views()->GetView<game::ContractsView>(ViewType::Contracts); }
    // The two frames let the opened view run before a test reads its widgets.
    void Open(ViewType type) {
        Views()->OpenView(type);
        scene.StepFrames(2);
    }
    // Waits for pending writes before reading the counter, so the difference between two calls
    // counts all saves in between.
    static int SavesWritten() {
        game::SaveHandler::Instance().WaitForWrites();
        return game::SaveHandler::SaveCount;
    }
    // Tab until the focus ring is on the widget; false when it never gets there.
    bool FocusOn(const engine::Selectable& widget) {
        // The key is pressed before the ring is checked, so a widget that already has the focus is
        // found only when the ring comes round to it again. The limit of 40 keeps an unreachable
        // widget from looping forever.
        for (int i = 0; i < 40; ++i) {
            scene.PressKey(engine::Key::Tab);
            if (engine::FocusRing::Focused() == &widget) return true;
        }
        return false;
    }
    // A null pointer counts as not active. The whole hierarchy is asked, so a widget under a
    // hidden parent is inactive as well.
    static bool Active(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Active(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

// Sorting is a static function over records and needs no world, so this suite uses the plain
// fixture.
class ListOrder : public MetaTest {};

TEST_F(ListOrder, CollectableFirstThenOpenThenCollectedEachByOrderInUI) {
    Catalogue("KillEnemyProgress,Progress,1,5,A,,2\nDieDaily,Progress,5,5,B,,1\nVisitCamps,Progress,1,5,C,,0\n"
              "TryPvP,Progress,1,5,D,,5\nUnlockLore,Progress,5,5,E,,1\n");
    Record(AchievementID::KillEnemyProgress)->CurrentProgress = 1;                     // A collectable
    Record(AchievementID::VisitCamps)->LoadProgress(1, true);                           // C collected
    Record(AchievementID::TryPvP)->CurrentProgress = 1;                                // D collectable
    // The state outranks OrderInUI: C has the lowest number, 0, but ends the list because it is
    // collected, and D with 5 still comes before B and E with 1 because it can be collected.
    // Records with equal numbers keep their places, so the sort has to be stable.
    const auto sorted = game::AchievementView::SortForList(Manager().GetAllProgressAchievements());
    std::vector<AchievementID> ids;
    for (const auto& r : sorted) ids.push_back(r->ID);
    EXPECT_EQ(ids, (std::vector{AchievementID::KillEnemyProgress, AchievementID::TryPvP, AchievementID::DieDaily,
                                AchievementID::UnlockLore, AchievementID::VisitCamps}))
        << "B and E share OrderInUI 1 and keep table order";
}

TEST_F(WorldMeta, TheAchievementListShowsEachStateAndPaysACollectOnce) {
    Start();
    // Adds the difference, which brings the balance to exactly 12345 whatever the profile started
    // with.
    Profile().AddRuby(12345 - Profile().GetRubys(), false);
    Manager().AddKillProgress();
    auto kills = Record(AchievementID::KillEnemyProgress);
    kills->CurrentProgress = kills->ProgressToReach;  // reached, not collected
    auto levels = Record(AchievementID::FinishLevelsProgress);
    levels->LoadProgress(levels->ProgressToReach, true);  // collected
    Record(AchievementID::UnlockLore)->OrderInUI = -1;    // never listed
    // The recorder has to be installed before the view opens, as opening is what switches the dot
    // off.
    std::vector<game::RedDotType> offs;
    testsupport::MetaDotAnswers().on.ForceOffDot = [&offs](game::RedDotType d) { offs.push_back(d); };
    game::MetaRedDots::Install(&testsupport::MetaDotAnswers());  // in front of the start-up's

    Open(ViewType::Achievement);
    game::AchievementView* view = Achievements();
    ASSERT_TRUE(view && view->IsShowing);
    EXPECT_EQ(offs, std::vector{game::RedDotType::AchivementsHUD});
    // One less than all achievements, because UnlockLore with its negative order is left out.
    const std::size_t listed = Manager().GetAllProgressAchievements().size() - 1;
    ASSERT_EQ(view->entries.size(), listed);
    EXPECT_EQ(view->rubiesAmount->text(), "12,345");
    game::AchievementEntryUI* first = view->entries.front();
    game::AchievementEntryUI* last = view->entries.back();
    EXPECT_EQ(first->achievement, kills) << "the collectable one heads the list";
    EXPECT_EQ(last->achievement, levels) << "the collected one ends it";
    EXPECT_TRUE(Active(first->collectButton));
    EXPECT_FALSE(Active(first->progressSlider));
    EXPECT_TRUE(Active(last->DoneLabel));
    EXPECT_FALSE(Active(last->collectButton));
    EXPECT_FALSE(Active(last->RewardLabel)) << "the reward group is hidden";
    // Between the collectable head and the collected end stand the open records, which show a
    // slider instead of a button.
    game::AchievementEntryUI* open = view->entries[1];
    EXPECT_TRUE(Active(open->progressSlider));
    EXPECT_FALSE(Active(open->collectButton));
    EXPECT_EQ(first->NameLabel->text(), "Slayer");
    EXPECT_EQ(first->DescriptionLabel->text(), "Kill 1,000 enemies.");

    // Counted right before the tap, so that saves made while opening are not included.
    const int saves = SavesWritten();
    Tap(*first->collectButton);
    EXPECT_EQ(Profile().GetRubys(), 12345 + kills->RubyReward);
    EXPECT_TRUE(kills->RewardCollected);
    EXPECT_TRUE(Active(first->DoneLabel));
    EXPECT_FALSE(Active(first->collectButton));
    // 12,345 plus the reward of 50. The label must follow at once, without the view being opened
    // again.
    EXPECT_EQ(view->rubiesAmount->text(), "12,395");
    EXPECT_EQ(view->rubyFx->played, 1);
    EXPECT_EQ(SavesWritten(), saves + 1);
    // The button is hidden by now, so the handler is called directly to prove that it refuses a
    // second payment itself.
    first->OnPressCollect();
    EXPECT_EQ(Profile().GetRubys(), 12345 + kills->RubyReward) << "paid once";

    // Recording begins after the collect, so the list holds just what closing the view asks for.
    std::vector<game::RedDotType> checks;
    testsupport::MetaDotAnswers().on.CheckDot = [&checks](game::RedDotType d) { checks.push_back(d); };
    game::MetaRedDots::Install(&testsupport::MetaDotAnswers());  // in front of the start-up's
    scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(view->IsShowing);
    // Closing empties the list, so the entry pointers taken above must not be used from here on.
    EXPECT_TRUE(view->entries.empty());
    EXPECT_EQ(checks, std::vector{game::RedDotType::AchivementsHUD});
}

TEST_F(WorldMeta, TheContractsViewDrawsShowsAndCollectsWithTheKeyboard) {
    Start();
    Open(ViewType::Contracts);
    game::ContractsView* view = Contracts();
    ASSERT_TRUE(view && view->IsShowing);
    // Reads the hero's list, which does not renew anything, so the three contracts must come from
    // the opening of the view.
    const auto daily = Hero().GetContracts(AchievementType::Daily);
    ASSERT_EQ(daily.size(), 3u) << "a new profile draws on the first opening";
    for (std::size_t i = 0; i < 3; ++i) {
        // The buttons follow the order of the held contracts. Showing a contract also marks it as
        // active in the UI, the mark that keeps it out of a later draw.
        EXPECT_EQ(view->dailyContracts[i]->achievement, daily[i]);
        EXPECT_TRUE(daily[i]->IsActiveInUI);
        EXPECT_EQ(view->dailyContracts[i]->ProgressLabel->text(), "0/" + std::to_string(daily[i]->ProgressToReach));
    }
    EXPECT_EQ(view->weeklyContracts[0]->achievement, Hero().GetContracts(AchievementType::Weekly).at(0));
    // A contract button puts the description in its name label, unlike an entry of the achievement
    // list.
    EXPECT_EQ(view->dailyContracts[0]->NameLabel->text(), daily[0]->GetDescription());

    // The first daily contract is finished; the view shows it on its next opening.
    Manager().AddProgress(daily[0]->ProgressToReach, daily[0]->ID);
    // The balance is set while the view is open, and the label is checked after the next opening.
    Profile().AddRuby(12345 - Profile().GetRubys(), false);
    view->CloseView();
    Open(ViewType::Contracts);
    game::ContractUIButton* done = view->dailyContracts[0];
    EXPECT_EQ(done->achievement, daily[0]) << "the same day: the same contracts";
    EXPECT_TRUE(Active(done->CollectLabel));
    EXPECT_TRUE(done->IsPulsing());
    // The name is faded to a tenth, and the call to collect takes the place of the slider.
    EXPECT_FLOAT_EQ(done->NameLabel->color().a, 0.1f);
    EXPECT_FALSE(Active(done->progressSlider));
    // This view writes the amount without a thousands separator, while the achievement list shows
    // 12,345.
    EXPECT_EQ(view->rubyLabel->text(), "12345");
    // The pulse needs time to grow: after 0.4 seconds the label must be more than one percent
    // larger than normal.
    scene.StepSeconds(0.4);
    EXPECT_GT(done->CollectLabel->transform().localScale().x, 1.01f) << "the call to collect pulses";

    const int saves = SavesWritten();
    // From here the contract is collected through focus and Return alone, with no pointer
    // involved.
    ASSERT_TRUE(FocusOn(*done->button));
    scene.PressKey(engine::Key::Return);
    EXPECT_EQ(Profile().GetRubys(), 12345 + daily[0]->RubyReward);
    // Collecting by hand counts towards the daily quest achievement, which a payment by the
    // rotation does not.
    EXPECT_EQ(Progress(AchievementID::FinishDailyQuestsProgress), 1);
    EXPECT_EQ(SavesWritten(), saves + 1);
    EXPECT_FALSE(done->button->interactable());
    EXPECT_FALSE(Active(done->Reward));
    EXPECT_FALSE(done->IsPulsing());
    EXPECT_EQ(done->NameLabel->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // Called directly, since the button no longer accepts input. The count staying at 1 shows that
    // the handler checks the state itself.
    done->OnPress();
    EXPECT_EQ(Progress(AchievementID::FinishDailyQuestsProgress), 1) << "a collected contract does nothing";

    // A weekly collect counts the weekly quest.
    auto weekly = view->weeklyContracts[0]->achievement;
    // The contract was drawn at the first opening and is therefore held; otherwise this progress
    // would be lost.
    Manager().AddProgress(weekly->ProgressToReach, weekly->ID);
    view->CloseView();
    Open(ViewType::Contracts);
    Tap(*view->weeklyContracts[0]->button);
    EXPECT_EQ(Progress(AchievementID::FinishWeeklyQuestProgress), 1);
    // Still 1 from the daily contract: a weekly collect must not count for both quests.
    EXPECT_EQ(Progress(AchievementID::FinishDailyQuestsProgress), 1);
}

TEST_F(WorldMeta, AButtonWithoutAContractIsHidden) {
    Start();
    Open(ViewType::Contracts);
    game::ContractsView* view = Contracts();
    // Proves that the third button was visible first, so that hiding it later is a real change.
    EXPECT_TRUE(Active(view->dailyContracts[2]));
    view->CloseView();
    // Only two daily contracts can be drawn on the next day.
    Catalogue("KillEnemyProgressDaily,Daily,5,5,,,0\nDieDaily,Daily,2,5,,,1\nVisitCampsWeekly,Weekly,3,5,,,0\n");
    // The new day forces a renewal at the next opening. The new catalogue has two daily records,
    // so the third button gets none.
    SetNow(Now().AddDays(1));
    Open(ViewType::Contracts);
    EXPECT_TRUE(Active(view->dailyContracts[0]));
    EXPECT_TRUE(Active(view->dailyContracts[1]));
    EXPECT_FALSE(Active(view->dailyContracts[2])) << "not left showing yesterday's contract";
    // The button must also let go of its old contract, not just disappear.
    EXPECT_EQ(view->dailyContracts[2]->achievement, nullptr);
}

TEST_F(WorldMeta, TheListAndTheContractsAsDrawn) {
    // Offscreen drawing has to be set up before the world starts.
    ASSERT_TRUE(scene.DrawOffscreen());
    Start();
    auto kills = Record(AchievementID::KillEnemyProgress);
    // A reached goal puts a collect button in the first row, which is sampled below; the 12
    // finished levels give another row some progress to draw.
    kills->CurrentProgress = kills->ProgressToReach;
    Record(AchievementID::FinishLevelsProgress)->CurrentProgress = 12;
    Open(ViewType::Achievement);
    // The cast to a reference throws if another renderer is running, so the test fails here and
    // not at the pixel checks.
    auto& renderer = dynamic_cast<engine::SdlRenderer&>(engine::Renderer::Current());
    scene.StepFrames(1);
    const engine::Pixmap list = testsupport::ShootFrame(renderer, "achievement_list");
    ASSERT_EQ(list.width, 1280);
    game::AchievementView* view = Achievements();
    // Gives the middle of a widget in whole screen pixels, cut down: a left edge of 100 and a
    // width of 201 give 200.
    const auto centre = [](const engine::GameObject& o) {
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect();
        return std::pair{static_cast<int>(r.x + r.width / 2.0f), static_cast<int>(r.y + r.height / 2.0f)};
    };
    // The collect button is drawn green, its row's name in gold.
    const auto [bx, by] = centre(view->entries[0]->collectButton->gameObject());
    // Sampled 80 pixels left of the middle, so the button must be more than 160 pixels wide for
    // the point to lie on it.
    const engine::Color32 button = list.At(bx - 80, by);
    EXPECT_GT(button.g, button.r) << "the collect button";
    // Half way across the 1280 pixels and near the top. The three channels together must stay
    // under 200 of a possible 765.
    const engine::Color32 panel = list.At(640, 40);
    EXPECT_LT(panel.r + panel.g + panel.b, 200) << "the dimmed screen above the panel";
    view->CloseView();

    Open(ViewType::Contracts);
    scene.StepFrames(1);
    const engine::Pixmap contracts = testsupport::ShootFrame(renderer, "contracts_view");
    // The middle contract is unfinished, so its reward group is still visible and has a place on
    // the screen.
    const auto [rx, ry] = centre(*Contracts()->dailyContracts[1]->Reward);
    int reddish = 0;
    // Scans 60 pixels along one row, from the left up to the middle of the reward. More than five
    // must be strongly red with little green, so the icon may shift a little without failing the
    // test.
    for (int dx = -60; dx < 0; ++dx) {
        const engine::Color32 c = contracts.At(rx + dx, ry);
        if (c.r > 150 && c.g < 110) ++reddish;
    }
    EXPECT_GT(reddish, 5) << "the ruby of the reward";
}

}  // namespace
}  // namespace metatest
