// The race's scoreboard (rows, "?" ahead of the hero, the saved place), the ghost's display texts
// and its end point, and the league panel's lines.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/Party.h"
#include "game/pvp/PvPAfterFightUI.h"
#include "game/pvp/PvPOpponent.h"
#include "game/pvp/PvPScoreboard.h"
#include "game/pvp/PvPTexts.h"
#include "platform/device/Device.h"
#include "tests/game/hero/HeroFixture.h"

namespace pvptest {
namespace {

using game::Party;
using game::PvPLeagueType;
using game::PvPOpponent;
using game::PvPOpponentUI;
using game::PvPScoreboard;

// Fixture with a board and ten ghosts on top of the hero test set-up. With the hero added the
// board has eleven rows, so the row numbers in the tests run from 1 to 11.
class Scoreboard : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::GameObject* board = &engine::RectTransform::Create("Board")->gameObject();
        scoreboard = PvPScoreboard::Create(*board);
        // Sorted from far to near with no two alike, so an expected row can be counted from the
        // list: a hero at 100 has 500, 450, 300 and 120 ahead of him and takes row 5.
        const float ends[] = {500, 450, 300, 120, 80, 60, 50, 40, 30, 20};
        for (int i = 0; i < 10; ++i) {
            auto* ghost = engine::GameObject::Create("Ghost" + std::to_string(i))->AddComponent<PvPOpponent>();
            ghost->PvPData.xPosResult = ends[i];
            // The name repeats the end point (80 gives "G80"), so the text of a row tells which
            // ghost stands there.
            ghost->PvPData.Name = "G" + std::to_string(static_cast<int>(ends[i]));
            ghosts.push_back(ghost);
        }
    }
    // Rows count from 1 as the player sees them, labels from 0: Row(11) reads scoreLabels[10]. The
    // index is not checked, so number must lie between 1 and the count of labels.
    std::string Row(int number) const { return scoreboard->scoreLabels[static_cast<size_t>(number - 1)]->text(); }

    PvPScoreboard* scoreboard = nullptr;
    // Plain pointers to components on the ghosts' game objects; the fixture itself deletes none of
    // them.
    std::vector<const PvPOpponent*> ghosts;
};

TEST_F(Scoreboard, GhostsAheadShowAQuestionMarkAndTheHerosPlaceIsSaved) {
    scoreboard->InitScoreBoard(ghosts, "Hero");
    scoreboard->UpdateScoreBoard(100.0f);
    // The four ghosts still ahead keep their place number, but their names stay hidden until the
    // hero reaches them.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(Row(row), std::to_string(row) + ". ?");
    EXPECT_EQ(Row(5), "5. <color=#C0344B>-> Hero</color>");
    EXPECT_EQ(Row(6), "6. G80");
    EXPECT_EQ(Row(11), "11. G20");
    // The test stores no place itself; UpdateScoreBoard writes it to the party as a side effect.
    EXPECT_EQ(Party::Instance().GetSavedPvPPosition(), 5);

    // Past the ghost at 120: its name shows, the place is saved again.
    scoreboard->UpdateScoreBoard(125.0f);
    EXPECT_EQ(Row(4), "4. <color=#C0344B>-> Hero</color>");
    EXPECT_EQ(Row(5), "5. G120");
    EXPECT_EQ(Party::Instance().GetSavedPvPPosition(), 4);

    // A ghost at exactly the hero's x shows its name and stays above him.
    scoreboard->UpdateScoreBoard(300.0f);
    // 500 and 450 are still ahead, so the tied ghost is third and the hero fourth.
    EXPECT_EQ(Row(3), "3. G300");
    EXPECT_EQ(Row(4), "4. <color=#C0344B>-> Hero</color>");
}

TEST_F(Scoreboard, ASecondFillNeverDoublesTheRowsAndAHiddenBoardStoresNothing) {
    scoreboard->InitScoreBoard(ghosts, "Hero");
    scoreboard->InitScoreBoard(ghosts, "Hero");
    // Ten ghosts and the hero. If the second fill appended to the first, the count would be 22.
    EXPECT_EQ(scoreboard->scores.size(), 11u);
    // No row has the number -1, so any place stored by the update below would show.
    Party::Instance().SetSavedPvPPosition(-1);
    scoreboard->Hide();
    scoreboard->UpdateScoreBoard(100.0f);
    EXPECT_EQ(Party::Instance().GetSavedPvPPosition(), -1);
    EXPECT_EQ(Row(1), "");
}

TEST_F(Scoreboard, NamesAreShownAsPlainText) {
    auto* ghost = engine::GameObject::Create("Markup")->AddComponent<PvPOpponent>();
    // The ghost ends at 1, behind the hero at 5. That puts it in row 2 with its name shown; ahead
    // of him it would read "?".
    ghost->PvPData.xPosResult = 1.0f;
    ghost->PvPData.Name = "<b>Bold</b>";
    scoreboard->InitScoreBoard({ghost}, "Hero<i>");
    scoreboard->UpdateScoreBoard(5.0f);
    const engine::Label* row = scoreboard->scoreLabels[1];
    EXPECT_EQ(row->text(), "2. <b>Bold</b>");
    EXPECT_FALSE(row->richText()) << "a ghost's row is never read as markup";
    // The hero's row needs markup for its colour, so the angle brackets are taken out of his name:
    // "Hero<i>" becomes "Heroi".
    EXPECT_EQ(Row(1), "1. <color=#C0344B>-> Heroi</color>") << "only the row's own colour is markup";
}

TEST(GhostDisplay, NamesAreCutByCharactersAndTrophyChangesColoured) {
    // Twelve characters still fit. The thirteenth triggers the cut to ten characters plus "..",
    // which is twelve again.
    EXPECT_EQ(PvPOpponentUI::NameText("TwelveChars!"), "TwelveChars!");
    EXPECT_EQ(PvPOpponentUI::NameText("ThirteenChars"), "ThirteenCh..");
    // Ten characters of a name with two-byte letters, never a cut inside one.
    EXPECT_EQ(PvPOpponentUI::NameText("ÉéÉéÉéÉéÉéÉéÉ"), "ÉéÉéÉéÉéÉé..");
    EXPECT_EQ(PvPOpponentUI::TrophyChangeText(6), "<color=green>+6</color>");
    EXPECT_EQ(PvPOpponentUI::TrophyChangeText(-4), "<color=red>-4</color>");
    // Zero has a space where the other two have their sign.
    EXPECT_EQ(PvPOpponentUI::TrophyChangeText(0), "<color=grey> 0</color>");
    EXPECT_EQ(PvPOpponentUI::CrownSprite(0), "");
    EXPECT_EQ(PvPOpponentUI::CrownSprite(3), "PvP/Crown3");
    EXPECT_EQ(PvPOpponentUI::CrownSprite(6), "");
    // The last two values mark a boundary: 16 gives the wide pose, 15 the narrow one. IdlePoseFor
    // is compared with STREQ, by characters and not by pointer.
    EXPECT_STREQ(PvPOpponent::IdlePoseFor(61), "Idle");
    EXPECT_STREQ(PvPOpponent::IdlePoseFor(41), "Idle Relaxed");
    EXPECT_STREQ(PvPOpponent::IdlePoseFor(16), "Idle Wide");
    EXPECT_STREQ(PvPOpponent::IdlePoseFor(15), "Idle Narrow");
}

class GhostEndPoint : public testsupport::EngineTest {};

// Each case builds its own road with one ghost, sends it to its end point and looks at which
// object is shown there.
TEST_F(GhostEndPoint, ShortOfTheEndALowEndDeviceShowsAGraveAtTheWorldX) {
    game::PvPGhosts::RegisterTemplates();
    struct Case {
        float end;
        bool lowEnd;
        bool grave;
    };
    // The limit is 444, and 444 itself counts as reached. A grave needs both conditions, a shorter
    // run and a low-end device, so one case in four has it.
    const Case cases[] = {{443.9f, true, true}, {444.0f, true, false}, {443.9f, false, false}, {444.0f, false, false}};
    for (const Case& c : cases) {
        // A device counts as low-end by comparison with this limit: the huge value puts the test
        // device below it, 0 puts no device below it.
        game::RemoteConfigValues::Instance().LowLevelDeviceRAMLimit = c.lowEnd ? 1 << 30 : 0;
        engine::GameObject* road = engine::GameObject::Create("Road");
        // The ghost hangs under the parent and the parent under the road, so destroying the road
        // at the end of the case removes all three.
        engine::GameObject* parent = engine::GameObject::Create("OpponentParent", road);
        engine::GameObject* ghost = engine::Templates::Instantiate("PvPOpponentMale", parent);
        ASSERT_NE(ghost, nullptr);
        Step();
        auto* opponent = ghost->GetComponent<PvPOpponent>();
        game::PvPOpponentDTO record;
        record.xPosResult = c.end;
        record.Name = "Ghost";
        opponent->Init(0, record);
        opponent->MoveToDeathSpot();
        EXPECT_FLOAT_EQ(ghost->transform().position().x, c.end);
        EXPECT_EQ(opponent->grave.Get() != nullptr, c.grave) << c.end << " low-end " << c.lowEnd;
        // Where there is a grave it takes the figure's place: it stands at the same x and the
        // ghost's root is switched off.
        if (engine::GameObject* grave = opponent->grave.Get()) {
            EXPECT_FLOAT_EQ(grave->transform().position().x, c.end);
            EXPECT_FALSE(opponent->root->gameObject().activeSelf());
        }
        engine::GameObject::Destroy(road);
        Step();
    }
    // The remote values are one shared instance that outlives this test.
    game::RemoteConfigValues::Instance().LowLevelDeviceRAMLimit = 0;
}

class LeaguePanel : public herotest::HeroTest {};

TEST_F(LeaguePanel, ThresholdLinesNameTheNeighbouringLeagues) {
    using game::PvPChestUI;
    // The next line gives the trophies at which the league above begins, the previous line the
    // highest count of the league below. Silver therefore runs from 120 to 179.
    EXPECT_EQ(PvPChestUI::NextLine(PvPLeagueType::Silver),
              game::ExtensionMethods::ToColorString(PvPLeagueType::Gold) + ": 180");
    EXPECT_EQ(PvPChestUI::PreviousLine(PvPLeagueType::Silver),
              game::ExtensionMethods::ToColorString(PvPLeagueType::Iron) + ": 119");
    // The ladder ends at Wooden and Obsidian; a missing neighbour gives an empty line.
    EXPECT_EQ(PvPChestUI::PreviousLine(PvPLeagueType::Wooden), "");
    EXPECT_TRUE(PvPChestUI::NextLine(PvPLeagueType::Wooden).ends_with(": 20"));
    EXPECT_EQ(PvPChestUI::NextLine(PvPLeagueType::Obsidian), "");
    EXPECT_TRUE(PvPChestUI::PreviousLine(PvPLeagueType::Obsidian).ends_with(": 299"));
    // The flag selects the closed chest; without it "_Open" is appended. The number follows the
    // league, from 1 for Wooden to 8 for Obsidian.
    EXPECT_EQ(game::ExtensionMethods::ToChestString(PvPLeagueType::Wooden, true), "PVPChest_1");
    EXPECT_EQ(game::ExtensionMethods::ToChestString(PvPLeagueType::Obsidian, false), "PVPChest_8_Open");
    EXPECT_NE(game::ExtensionMethods::ToColorString(PvPLeagueType::Gold).find("Gold League"), std::string::npos);

    const std::string red = PvPChestUI::SeasonTimeText(engine::TimeSpan::FromSeconds(12 * 3600));
    EXPECT_NE(red.find("<color=red>"), std::string::npos) << red;
    // 51 hours are left here against 12 above. Where between the two the red begins is not fixed
    // by this test.
    const std::string days = PvPChestUI::SeasonTimeText(engine::TimeSpan::FromSeconds((2 * 24 + 3) * 3600.0));
    EXPECT_EQ(days.find("<color=red>"), std::string::npos) << days;
}

}  // namespace
}  // namespace pvptest
