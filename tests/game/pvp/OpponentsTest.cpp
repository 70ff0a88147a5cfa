// Reading the game server's opponent records, topping the race up with generated opponents, the
// ranking that both the report and the reward count by, and the trophy counting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Random.h"
#include "game/hero/Party.h"
#include "game/pvp/PvPManager.h"
#include "game/pvp/PvPOpponentFactory.h"
#include "tests/game/hero/HeroFixture.h"

namespace pvptest {
namespace {

using game::Party;
using game::PvPLeagueType;
using game::PvPManager;
using game::PvPOpponentDTO;
using game::PvPOpponentFactory;
using platform::DataValue;

// A complete record in which every key is present and the number types are the ones the reader
// demands: a floating-point distance, integer trophies and tier. A part is written as its name and
// three colours split by semicolons. The odd values are deliberate: blanks around the boolean, a
// fifth field on the chest, an unreadable last colour on the weapon and empty texts for unused
// slots.
DataValue Record(const std::string& name, double distance = 120.5) {
    return DataValue{{"distance", distance},      {"trophyCount", 12},        {"ascension", 2},
                     {"name", name},              {"isMale", " true "},       {"hairStyle", "Hair 03"},
                     {"hairColor", "AA3311"},     {"skinColor", "F0C8A0FF"},  {"eye", "Eyes 01"},
                     {"eyeBrow", "Brow 02"},      {"nose", "Nose 01"},        {"mouth", "Mouth 03"},
                     {"chest", "Tunic 04;112233;445566;778899;extra"},
                     {"helmet", ""},              {"legs", "Pants 02;AABBCC;DDEEFF;001122"},
                     {"boots", ""},               {"weapon", "Sword 01;FF0000;00FF00;zz"},
                     {"shield", ""},              {"cape", ""}};
}

class Opponents : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // This name is what the reader compares with to leave out the player's own record.
        Party::Instance().SetPvPPlayerName("MeMyself");
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::Shared().InitState(11);
    }
};

TEST_F(Opponents, AReadableRecordKeepsItsLooksPartsAndNumbers) {
    const auto records = PvPOpponentFactory::CreateEnemiesFromServerData(DataValue::array({Record("Ghosty")}));
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1u);
    const PvPOpponentDTO& r = records->front();
    EXPECT_FLOAT_EQ(r.xPosResult, 120.5f);
    EXPECT_EQ(r.TrophyCount, 12);
    EXPECT_EQ(r.Ascension, 2);
    EXPECT_FALSE(r.IsDone);
    EXPECT_TRUE(r.apperance.isMale) << "the boolean text is read with blanks and in any case";
    // The first two hex digits are red: AA is 170, and 170 / 255 is about 0.667. This colour has
    // six digits, while the skin colour has eight, the last two being alpha.
    EXPECT_NEAR(r.apperance.HairColor.r, 0xAA / 255.0f, 1e-6);
    EXPECT_NEAR(r.apperance.skinColor.a, 1.0f, 1e-6);
    // Empty texts give no part; a colour that cannot be read leaves the part.
    ASSERT_EQ(r.equipment.size(), 3u);
    EXPECT_EQ(r.equipment[0].slotCategory, platform::SlotCategory::Armor);
    EXPECT_EQ(r.equipment[0].PartName, "Tunic 04");
    // The third colour is the fourth field, 778899, whose blue 0x99 gives 153 / 255 = 0.6. The
    // surplus fifth field does no harm.
    EXPECT_NEAR(r.equipment[0].Color3.b, 0x99 / 255.0f, 1e-6);
    EXPECT_EQ(r.equipment[1].slotCategory, platform::SlotCategory::Pants);
    // The weapon's last colour is "zz", yet the part is still listed.
    EXPECT_EQ(r.equipment[2].slotCategory, platform::SlotCategory::MainHand);
}

TEST_F(Opponents, EntriesThatCannotBeReadAreSkippedAndTheRestIsKept) {
    struct Case {
        const char* what;
        DataValue entry;
    };
    // Both helpers start from a readable record and spoil one key, so a skipped entry can be
    // blamed on that key alone.
    auto without = [](const char* key) {
        DataValue r = Record("Broken");
        r.erase(key);
        return r;
    };
    auto with = [](const char* key, DataValue value) {
        DataValue r = Record("Broken");
        r[key] = std::move(value);
        return r;
    };
    // Number types are not converted in either direction: the integer 300 is no distance and 12.0
    // is no trophy count. 1e39 is a finite double but lies above the largest float, about 3.4e38.
    // An empty helmet is allowed, but one with a name and a single colour spoils the whole record.
    const std::vector<Case> cases = {
        {"missing key", without("mouth")},
        {"integer distance", with("distance", 300)},
        {"float trophies", with("trophyCount", 12.0)},
        {"float tier", with("ascension", 1.0)},
        {"NaN distance", with("distance", std::numeric_limits<double>::quiet_NaN())},
        {"distance past a float", with("distance", 1e39)},
        {"null name", with("name", nullptr)},
        {"two-field helmet", with("helmet", "Helm 01;FFFFFF")},
        {"no boolean", with("isMale", "maybe")},
        {"not a map", DataValue("a text")},
    };
    for (const Case& c : cases) {
        // The spoiled entry comes first, so finding "Fine" proves that reading went on after it.
        const auto records = PvPOpponentFactory::CreateEnemiesFromServerData(DataValue::array({c.entry, Record("Fine")}));
        ASSERT_TRUE(records.has_value()) << c.what;
        ASSERT_EQ(records->size(), 1u) << c.what;
        EXPECT_EQ(records->front().Name, "Fine") << c.what;
    }
}

TEST_F(Opponents, TheOwnNameIsSkippedTheFirstOfARepeatedNameKeptAndNineGeneratedAdded) {
    // Of the three records the own name goes, Twin at 50 stays and Twin at 90 goes as a repeat.
    // One is left, and filling up to ten adds nine.
    DataValue reply = DataValue::array({Record("MeMyself"), Record("Twin", 50.0), Record("Twin", 90.0)});
    auto records = PvPOpponentFactory::CreateEnemiesFromServerData(reply);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1u);
    EXPECT_FLOAT_EQ(records->front().xPosResult, 50.0f);

    std::vector<std::string> table;
    for (int i = 0; i < 40; ++i) table.push_back("Name" + std::to_string(i));
    PvPOpponentFactory::FillListWithIsDoneEnemies(*records, table);
    ASSERT_EQ(records->size(), 10u);
    int generated = 0;
    // IsDone separates the generated opponents from those read from the server, which carry false.
    for (const PvPOpponentDTO& r : *records) generated += r.IsDone ? 1 : 0;
    EXPECT_EQ(generated, 9);
}

// No value means an unreadable reply, while an empty list is a valid answer with no opponents in
// it. Callers need the difference to choose between the error path and a race of generated
// opponents.
TEST_F(Opponents, AReplyThatIsNotAListIsNoListOfOpponents) {
    EXPECT_FALSE(PvPOpponentFactory::CreateEnemiesFromServerData(DataValue{{"distance", 1.0}}).has_value());
    EXPECT_FALSE(PvPOpponentFactory::CreateEnemiesFromServerData(DataValue("OK")).has_value());
    EXPECT_FALSE(PvPOpponentFactory::CreateEnemiesFromServerData(DataValue()).has_value());
    const auto empty = PvPOpponentFactory::CreateEnemiesFromServerData(DataValue::array());
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(Opponents, TrophiesAboveTheLeagueBandAreDrawnAnewAndNegativeOnesShowZero) {
    struct Case {
        int playerTrophies;
        int given;
        int low;
        int high;
    };
    const std::vector<Case> cases = {
        {150, 500, 120, 180},      // Silver: drawn from its band
        {150, 60, 60, 60},         // below the band stays
        {150, -3, 0, 0},           // never negative
        {400, 500, 500, 500},      // Obsidian reaches to 20000
        {400, 25000, 300, 20000},  // ... and no further
    };
    for (const Case& c : cases) {
        // AddTrophies() adds to what is there. Without the reset the second row would stand at 300
        // instead of 150, which is in another league's band.
        Party::Instance().ResetTrophies();
        Party::Instance().AddTrophies(c.playerTrophies);
        // The replacement is drawn at random, so one pass could hide a value outside the band.
        // Where low equals high, the two checks demand that exact number.
        for (int i = 0; i < 20; ++i) {
            const PvPOpponentDTO r(1.0f, c.given, 0, "X", {}, {}, false);
            EXPECT_GE(r.TrophyCount, c.low) << c.given;
            EXPECT_LE(r.TrophyCount, c.high) << c.given;
        }
    }
}

TEST_F(Opponents, GeneratedNamesAvoidEarlierRacesAndATableSpentStartsOver) {
    // The used names are shared by all races in the process, so names from earlier tests must be
    // cleared first.
    PvPOpponentFactory::UsedDoneNames().clear();
    std::vector<std::string> table;
    for (int i = 0; i < 40; ++i) table.push_back("Rival" + std::to_string(i));
    std::vector<PvPOpponentDTO> first;
    std::vector<PvPOpponentDTO> second;
    PvPOpponentFactory::FillListWithIsDoneEnemies(first, table);
    PvPOpponentFactory::FillListWithIsDoneEnemies(second, table);
    std::set<std::string> names;
    for (const auto& r : first) names.insert(r.Name);
    for (const auto& r : second) names.insert(r.Name);
    // Two races of ten need 20 different names. Even for the last one, at most 19 of 40 are taken,
    // so with even draws thirty misses in a row have a chance below one in a billion.
    EXPECT_EQ(names.size(), 20u) << "thirty redraws are plenty for 40 names";

    // Three names for ten opponents: the table starts over, and every opponent has a name.
    std::vector<PvPOpponentDTO> small;
    PvPOpponentFactory::FillListWithIsDoneEnemies(small, {"Ann", "Bo", "Cy"});
    ASSERT_EQ(small.size(), 10u);
    for (const auto& r : small) EXPECT_TRUE(r.Name == "Ann" || r.Name == "Bo" || r.Name == "Cy") << r.Name;
}

TEST_F(Opponents, AGeneratedNameAlwaysLooksTheSameAndKeepsItsTierInALeague) {
    const PvPOpponentDTO a = [] {
        PvPOpponentDTO r = PvPOpponentFactory::CreatePvPOpponent("Steady");
        r.SetIsDoneApperance();
        return r;
    }();
    // The generator is seeded differently before the second opponent is made, so equal looks must
    // come from the name and not from a repeated random sequence.
    engine::Random::Shared().InitState(99);
    PvPOpponentDTO b = PvPOpponentFactory::CreatePvPOpponent("Steady");
    b.SetIsDoneApperance();
    EXPECT_EQ(a.apperance.isMale, b.apperance.isMale);
    EXPECT_EQ(a.apperance.HairStyle, b.apperance.HairStyle);
    EXPECT_EQ(a.apperance.eye, b.apperance.eye);
    EXPECT_EQ(a.apperance.mouth, b.apperance.mouth);
    EXPECT_EQ(a.apperance.skinColor, b.apperance.skinColor);
    EXPECT_EQ(a.Ascension, b.Ascension);
    EXPECT_TRUE(a.IsDone);
    EXPECT_EQ(a.equipment.size(), 7u) << "boots to weapon, no cape";
    EXPECT_FALSE(a.apperance.eye.empty());
}

TEST_F(Opponents, GeneratedEndPointsStandInFrontOfAnEnemyEvenWhenTheSkipLeavesNone) {
    using Road = std::vector<PvPOpponentFactory::RoadEnemy>;
    Road road;
    // Enemies stand at 10, 20 and so on up to 200, with the flag set on every second one.
    for (int i = 0; i < 20; ++i) road.push_back({10.0f * static_cast<float>(i + 1), i % 2 == 1});
    for (int i = 0; i < 50; ++i) {
        const float x = PvPOpponentFactory::GetFakeXPosition(PvPLeagueType::Iron, road, 450.0f);
        // Iron skips 7 enemies; the bands cut more: never the first eight.
        EXPECT_GT(x, 70.0f);
        // The last enemy stands at 200 and the end point lies in front of an enemy, so 200 itself
        // is out of reach. The fifty rounds cover the random choice.
        EXPECT_LT(x, 200.0f);
    }
    // Obsidian skips nine: on a road of four every enemy is a candidate again.
    const Road shortRoad = {{5.0f, false}, {6.0f, false}, {7.0f, false}, {8.0f, false}};
    const float x = PvPOpponentFactory::GetFakeXPosition(PvPLeagueType::Obsidian, shortRoad, 450.0f);
    // The limits fit a point about one unit before an enemy: 5 - 1 = 4 for the first and 8 - 1 = 7
    // for the last, with 0.1 to spare.
    EXPECT_GT(x, 3.9f);
    EXPECT_LT(x, 7.1f);
    // No enemy at all: the end chest.
    EXPECT_FLOAT_EQ(PvPOpponentFactory::GetFakeXPosition(PvPLeagueType::Wooden, {}, 452.0f), 452.0f);
    // The band filter counts both cuts from the same n.
    EXPECT_EQ(PvPOpponentFactory::FilterEnemies(road, 0.25f, 0.1f).size(), 20u - 5u - 2u);
}

TEST_F(Opponents, ReportAndRewardRankTheHeroAheadOfAGhostAtExactlyHisX) {
    const std::vector<float> ghosts = {320, 310, 300, 250, 200, 150, 100, 90, 80, 70};
    // Only 320 and 310 are ahead. The ghost at exactly 300 does not push the hero down, so he is
    // third and not fourth.
    EXPECT_EQ(PvPManager::Ranking(300.0f, ghosts, false), 3);
    EXPECT_EQ(game::PvPGameBalancer::GetTrophyFromRanking(PvPManager::Ranking(300.0f, ghosts, false)), 6);
    // All ten ghosts are beyond 10, so the hero comes eleventh, the last place there is.
    EXPECT_EQ(PvPManager::Ranking(10.0f, ghosts, false), 11);
    EXPECT_EQ(PvPManager::Ranking(10.0f, ghosts, true), 1) << "the end chest wins whatever stands beyond";
}

TEST_F(Opponents, FourteenRecordsRaceTheTenThatEndedEarliest) {
    std::vector<PvPOpponentDTO> records;
    for (int i = 0; i < 14; ++i) {
        PvPOpponentDTO r;
        // The positions fall from 100 to 87, so the ten lowest are 87 to 96. Since the highest
        // come first, simply keeping the first ten records would fail.
        r.xPosResult = static_cast<float>(100 - i);
        records.push_back(r);
    }
    const auto kept = PvPManager::KeepLowest(records);
    ASSERT_EQ(kept.size(), 10u);
    for (const auto& r : kept) EXPECT_LE(r.xPosResult, 96.0f);
}

TEST_F(Opponents, CountingTrophiesStepsOneAtATimeAndStopsAtZero) {
    Party& party = Party::Instance();
    party.ResetTrophies();
    party.AddTrophies(2);
    int reward = -8;
    std::vector<int> emptyAt;
    for (int step = 1; reward != 0; ++step) {
        // The call takes the reward by reference and moves it one step towards zero, which is what
        // ends the loop. With 2 trophies and a reward of -8, steps one and two each take a trophy
        // and step three finds none, but the reward still runs down to zero.
        if (PvPManager::CountOneTrophy(reward)) emptyAt.push_back(step);
        // Eight steps are enough for a reward of -8; the limit also stops a loop whose reward
        // never reaches zero.
        ASSERT_LE(step, 8);
    }
    EXPECT_EQ(party.GetTrophies(), 0);
    ASSERT_FALSE(emptyAt.empty());
    EXPECT_EQ(emptyAt.front(), 3) << "the third step finds no trophy left";

    party.ResetTrophies();
    // 175 + 15 = 190 lies above Silver's upper end of 180, so this reward carries the player into
    // the next league.
    party.AddTrophies(175);
    reward = 15;
    while (reward != 0) PvPManager::CountOneTrophy(reward);
    EXPECT_EQ(party.GetTrophies(), 190);
    EXPECT_EQ(game::PvPGameBalancer::GetLeagueFromTrophyCount(190), PvPLeagueType::Gold);
}

}  // namespace
}  // namespace pvptest
