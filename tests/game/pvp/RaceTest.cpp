// A league race in the real fight scene against the game server's handlers: another profile's run
// among the ghosts, the run-in and release, the report and the reward; and the error path when
// the opponents do not come in time, come late or come as something other than a list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/Label.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/HUD.h"
#include "game/common/SceneHandOver.h"
#include "game/fight/FightController.h"
#include "game/hero/Party.h"
#include "game/pvp/PvPAfterFightUI.h"
#include "game/pvp/PvPManager.h"
#include "game/pvp/PvPOpponent.h"
#include "game/pvp/PvPScoreboard.h"
#include "game/views/DialogBoxView.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/functions/Functions.h"
#include "platform/functions/GameServerSettings.h"
#include "tests/support/FightScenario.h"
#include "tests/support/LeagueRequests.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/PngRead.h"

namespace pvptest {
namespace {

using game::Party;
using game::PvPManager;
using game::PvPOpponent;

// The hero's id is used both for the account on the server and for the local profile. They must
// agree, or the stored result could not be found under it.
const std::string kHeroId = testsupport::league::PlayerId(1);
const std::string kRivalId = testsupport::league::PlayerId(2);

// Answers every call with one fixed reply (or never).
class FixedFunctions : public platform::Functions {
public:
    explicit FixedFunctions(platform::DataValue reply) : reply_(std::move(reply)) {}
    // The function name is ignored, so every server call gets this reply and not just the one for
    // opponents. The task is already complete when it is returned.
    platform::CallTask Call(std::string_view, const platform::CallData&) override {
        platform::TaskSource<platform::DataValue> source;
        source.SetResult(reply_);
        return source.GetTask();
    }

private:
    platform::DataValue reply_;
};

// SetUp prepares a server on which another player has already finished a run, then installs it as
// the process-wide Functions. Tests that change the server's answers or replace Functions do so
// before StartRace(), because the race asks for its opponents on its own once it runs.
class Race : public testsupport::FightScenarioTest {
protected:
    void SetUp() override {
        token = platform::GameServerSettings::ClientToken().value_or("");
        server = std::make_shared<testsupport::LocalGameServer>(fight.DataFolder().Path() / "server", token);
        testsupport::GameServerControl control = server->Control();
        // A short delay makes the answers arrive some frames after the call, as they would over a
        // network, yet far inside the waiting limits of the tests.
        control.answer.delaySeconds = 0.2;
        server->SetControl(control);
        namespace league = testsupport::league;
        // These requests go straight to the server's handlers, so they need no installed
        // Functions. Both accounts are created first; then Rival asks for opponents and reports a
        // run ending at 180.5, which the hero later meets as his one real ghost.
        server->Handle("createPvPUser", league::CreateUser(token, "Hero", kHeroId));
        server->Handle("createPvPUser", league::CreateUser(token, "Rival", kRivalId));
        server->Handle("getPvPOpponents", league::Opponents(token, kRivalId));
        server->Handle("addPvPResult", league::Result(token, kRivalId, 180.5f, -1));
        platform::Functions::Install(std::make_shared<testsupport::LocalFunctions>(server));
    }
    // The installed Functions are shared by the process and hold the server, so they are taken out
    // after each test.
    void TearDown() override { platform::Functions::Install(nullptr); }

    bool StartRace() {
        testsupport::FightOptions options;
        options.location = game::LocationID::PvPLevel1;
        // The identity is set in the profile callback so that the race's requests go out under the
        // account created in SetUp.
        options.profile = [](Party& party) {
            party.SetPvPPlayerId(kHeroId);
            party.SetPvPPlayerName("Hero");
        };
        return fight.Start(options);
    }

    // Accepts the league's first-visit message when it shows.
    void AcceptIntroMessage() {
        // The tests call this on every pass of a waiting loop, often before the views exist or the
        // message is up, so each step is checked and a missing one simply means no tap.
        auto* views = game::ViewManagerWorld::Instance();
        auto* box = views != nullptr ? views->GetView<game::DialogBoxView>(game::ViewType::DialogBox) : nullptr;
        if (box != nullptr && box->gameObject().activeInHierarchy() && box->OkButton != nullptr) fight.Tap(*box->OkButton);
    }

    // The pointers do not own the ghosts and are good only while the race keeps them alive.
    static std::vector<PvPOpponent*> Ghosts() {
        std::vector<PvPOpponent*> out;
        for (const auto& ref : PvPManager::Instance()->opponents) out.push_back(ref.Get());
        return out;
    }

    std::string token;
    std::shared_ptr<testsupport::LocalGameServer> server;
};

TEST_F(Race, TheHeroRacesAnotherPlayersRunAndIsCountedByTheSameRankingHeReports) {
    ASSERT_TRUE(StartRace());
    PvPManager* race = PvPManager::Instance();
    ASSERT_NE(race, nullptr);
    game::FightController* controller = fight.Controller();
    EXPECT_TRUE(controller->WaitingForPvPIntro);
    // The message has to be accepted inside the condition because it may appear at any moment of
    // the wait.
    ASSERT_TRUE(fight.RunUntil([&] {
        AcceptIntroMessage();
        return race->HasOpponents();
    }, 10.0));
    EXPECT_TRUE(race->waintingLabel->gameObject().activeSelf()) << "up until the ghosts run in";

    const auto ghosts = Ghosts();
    ASSERT_EQ(ghosts.size(), 10u);
    int real = 0;
    // Generated ghosts carry IsDone and are passed over. Exactly one must remain, Rival, with the
    // distance reported in SetUp.
    for (PvPOpponent* ghost : ghosts) {
        if (ghost->IsDone()) continue;
        ++real;
        EXPECT_EQ(ghost->GetName(), "Rival");
        EXPECT_FLOAT_EQ(ghost->GetDistance(), 180.5f);
    }
    EXPECT_EQ(real, 1);

    // The run-in ends with the continue button; Space lets them run off and releases the hero.
    game::HUD* hud = controller->Hud.Get();
    ASSERT_TRUE(fight.RunUntil([&] { return hud->IsInteractButtonShown(); }, 15.0));
    EXPECT_FALSE(race->waintingLabel->gameObject().activeSelf());
    const float heroStart = game::BattleCharacter::Hero()->transform().position().x;
    for (PvPOpponent* ghost : ghosts) EXPECT_LT(ghost->transform().position().x, heroStart) << "behind the hero";
    fight.PressKey(engine::Key::Space);
    ASSERT_TRUE(fight.RunUntil([&] { return !controller->WaitingForPvPIntro; }, 8.0));
    // By the time the hero is released, each ghost already stands at its final position.
    for (PvPOpponent* ghost : ghosts) EXPECT_FLOAT_EQ(ghost->transform().position().x, ghost->GetDistance());
    ASSERT_TRUE(race->scoreboard->gameObject().activeSelf());
    // Ten ghosts and the hero make eleven rows.
    EXPECT_EQ(race->scoreboard->scores.size(), 11u);
    EXPECT_GE(Party::Instance().GetSavedPvPPosition(), 1);

    // The run ends a few seconds in: the report and the reward count the same place.
    fight.StepSeconds(3.0);
    // Both numbers are read before the report, because counting the reward changes the player's
    // trophies afterwards.
    const int expected = race->GetMyTrophyResult();
    const int before = Party::Instance().GetTrophies();
    controller->SendPvPResult();
    controller->ShowUIWhenRunIsDone();
    // The result is sent a second time on purpose. It must not reach the server as another change,
    // which the stored trophies below confirm.
    controller->SendPvPResult();
    auto* panel = game::ViewManagerWorld::Instance()->GetView<game::PvPAfterFightUI>(game::ViewType::PvPAfterFight);
    ASSERT_NE(panel, nullptr);
    // The OK button is awaited before the trophies are read, so that the counting cannot be caught
    // halfway.
    ASSERT_TRUE(fight.RunUntil([&] { return panel->OkButton->activeInHierarchy(); }, 20.0));
    // Trophies stop at zero: with 0 before and a result of -1, the count stays 0.
    EXPECT_EQ(Party::Instance().GetTrophies(), std::max(0, before + expected));
    EXPECT_EQ(game::SceneHandOver::PvPTrophyResult, expected);
    EXPECT_FALSE(Party::Instance().IsInPvPFight);
    // The server took the same change, once.
    const auto stored = server->Store().FindPlayer(kHeroId);
    ASSERT_TRUE(stored.has_value());
    // The account was new in SetUp and had no trophies, so the stored count is the result itself.
    // A gain of 6 counted twice would show as 12.
    EXPECT_EQ(stored->trophies, std::max(0, expected));

    fight.Tap(*panel->OkButton);
    // The tap only requests the next view at first; the change itself may take some frames, hence
    // the wait.
    EXPECT_TRUE(controller->IsFightDoneViewRequested());
    auto* views = game::ViewManagerWorld::Instance();
    ASSERT_TRUE(fight.RunUntil([&] { return views->IsActive(game::ViewType::FightDone); }, 3.0));
    EXPECT_FALSE(views->IsActive(game::ViewType::PvPAfterFight));
}

// The line-up as the player sees it: ten ghosts and the hero on the road, each with its trophy
// change over it, and the panel along the bottom with the league and the count.
TEST_F(Race, TheLineUpShowsEveryRacerWithItsTrophyChangeAboveThePanel) {
    // The picture is checked pixel by pixel further down, so drawing is switched on before the
    // race starts.
    ASSERT_TRUE(fight.DrawOffscreen());
    ASSERT_TRUE(StartRace());
    PvPManager* race = PvPManager::Instance();
    game::FightController* controller = fight.Controller();
    // One wait covers both the arrival of the opponents and their run-in, so its limit is the 10
    // and 15 seconds of the race above added together.
    ASSERT_TRUE(fight.RunUntil([&] {
        AcceptIntroMessage();
        return controller->Hud->IsInteractButtonShown();
    }, 25.0));
    fight.StepFrames(2);
    const std::filesystem::path runIn = fight.DataFolder().Path() / "runin.png";
    ASSERT_TRUE(fight.SaveScreenshot(runIn));
    // When the variable is set, the picture is also copied to that folder, replacing one from an
    // earlier run. The folder must exist, because copy_file throws when it cannot write.
    if (const char* keep = std::getenv("ASHROAD_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(runIn, std::filesystem::path(keep) / "league-runin.png",
                                   std::filesystem::copy_options::overwrite_existing);
    fight.PressKey(engine::Key::Space);
    ASSERT_TRUE(fight.RunUntil([&] { return !controller->WaitingForPvPIntro; }, 8.0));
    // Two seconds keep the hero short of all the ghosts. A longer run could pass one of them and
    // change his place in the line-up.
    fight.StepSeconds(2.0);
    // The run ends where the hero stands (as at a death: he moves no more).
    controller->IsStoppedAtLocation = true;
    controller->SendPvPResult();
    controller->ShowUIWhenRunIsDone();
    auto* panel = game::ViewManagerWorld::Instance()->GetView<game::PvPAfterFightUI>(game::ViewType::PvPAfterFight);
    ASSERT_TRUE(fight.RunUntil([&] { return panel->OkButton->activeInHierarchy(); }, 20.0));
    fight.StepFrames(2);
    const float heroX = game::BattleCharacter::Hero()->transform().position().x;
    // The line-up moves the racers out of their race positions, and the eleventh place stands at
    // its starting x.
    EXPECT_NEAR(heroX, PvPManager::kLineUpStartX, 0.01f) << "last of eleven, leftmost";
    const std::filesystem::path path = fight.DataFolder().Path() / "lineup.png";
    ASSERT_TRUE(fight.SaveScreenshot(path));
    if (const char* keep = std::getenv("ASHROAD_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / "league-lineup.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const std::optional<engine::Pixmap> png = testsupport::ReadPng(path);
    ASSERT_TRUE(png.has_value());
    // The coordinates below are fixed pixels, so they hold for this picture size only.
    ASSERT_EQ(png->width, 1280);
    ASSERT_EQ(png->height, 720);

    // Green "+" and red "-" changes float over the racers in the upper half.
    int green = 0;
    int red = 0;
    for (int y = 60; y < 470; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const engine::Color32 c = png->At(x, y);
            // A channel has to stand out clearly from both others. (40, 180, 40) counts as green
            // and (220, 60, 60) as red, while grey such as (180, 180, 180) counts as neither, and
            // orange such as (220, 140, 40) is not red because 220 is not above 140 + 90.
            if (c.g > 100 && c.g > c.r + 60 && c.g > c.b + 60) ++green;
            if (c.r > 150 && c.r > c.g + 90 && c.r > c.b + 90) ++red;
        }
    }
    EXPECT_GT(green, 40) << "the winners' green changes";
    EXPECT_GT(red, 40) << "the losers' red changes";
    // The panel's dark strip along the bottom, the OK button on it.
    const engine::Color32 strip = png->At(40, 650);
    // A sum below 200 means less than 67 per channel on average, which is a dark pixel.
    EXPECT_LT(strip.r + strip.g + strip.b, 200);
    // The pixel counts cannot tell whose change is drawn, so each ghost's own label is checked as
    // well.
    for (const auto& ref : race->opponents) {
        const PvPOpponent* ghost = ref.Get();
        ASSERT_NE(ghost, nullptr);
        EXPECT_TRUE(ghost->pvpOpponentUI->newTrophyCount->activeInHierarchy()) << ghost->GetName();
    }
}

TEST_F(Race, NoAnswerWithin25SecondsShowsTheErrorScreenAndALateOneIsIgnored) {
    testsupport::GameServerControl control = server->Control();
    // Only the opponents call is slowed to 40 seconds, well past the 25 the race waits; the other
    // calls keep their short delay.
    control.perFunction["getPvPOpponents"] = platform::AnswerControl{platform::AnswerMode::Succeed, 40.0, ""};
    server->SetControl(control);
    ASSERT_TRUE(StartRace());
    PvPManager* race = PvPManager::Instance();
    ASSERT_TRUE(fight.RunUntil([&] {
        AcceptIntroMessage();
        return race->IsShowingError();
    }, 30.0));
    // The error must not come early: the loop above would also end on a failure in the first
    // seconds.
    EXPECT_GT(fight.FightTime(), 25.0);
    EXPECT_FALSE(Party::Instance().IsInPvPFight);
    EXPECT_TRUE(fight.Controller()->WaitingForPvPIntro) << "the hero stays held";
    // The wait ended about 25 seconds after the request, and 20 more make 45, so the reply due at
    // 40 has arrived by the next check.
    fight.StepSeconds(20.0);
    EXPECT_FALSE(race->HasOpponents()) << "the late reply is not read";
}

TEST_F(Race, AReplyThatIsNotAListTakesTheErrorPath) {
    // This replaces the server installed in SetUp and must happen before the race sends its first
    // call.
    platform::Functions::Install(std::make_shared<FixedFunctions>(platform::DataValue("OK")));
    ASSERT_TRUE(StartRace());
    PvPManager* race = PvPManager::Instance();
    // The limit of 10 seconds is below the 25-second timeout, so the error can only come from the
    // reply itself.
    ASSERT_TRUE(fight.RunUntil([&] {
        AcceptIntroMessage();
        return race->IsShowingError();
    }, 10.0));
    EXPECT_FALSE(race->HasOpponents());
}

}  // namespace
}  // namespace pvptest
