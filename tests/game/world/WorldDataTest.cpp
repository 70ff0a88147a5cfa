// The map's data: the packaged file keeps the checker's rules, and the checker catches what a
// broken edit would bring (a place twice or missing, a picture nobody draws, an arrow to nowhere).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/world/WorldData.h"
#include "game/world/WorldDataCheck.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::WorldData;

// Each test gets a WorldData from WorldData::Parse, either the packaged file through Packaged() or
// a small JSON text, and looks at what comes back together with the list of problems. The checker
// tests hand the packaged map to WorldDataCheck, once untouched and once per deliberate edit, and
// Mentions() searches the reported problems for the expected words. SetUp loads the level table
// into GameBalancer before any of this runs.
class WorldData_ : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
    }
    static WorldData Packaged() {
        std::vector<std::string> problems;
        auto data = WorldData::Parse(*engine::Assets::LoadText(WorldData::kFile), problems);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list. The failure does not stop the test: without a parsed map it
        // goes on with an empty one.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return data.value_or(WorldData{});
    }
    // A fragment is enough, so an expected text need not repeat the whole message.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WorldData_, ThePackagedMapKeepsEveryRule) {
    const auto problems = game::WorldDataCheck::CheckPackaged();
    // One failure per problem, so a single run lists them all.
    for (const std::string& p : problems) ADD_FAILURE() << p;
    const WorldData data = Packaged();
    // Exact counts: adding an area or location to the packaged map means raising these too, even
    // when the checker is content.
    EXPECT_EQ(data.areas.size(), 8u);
    EXPECT_EQ(data.locations.size(), 38u);
}

TEST_F(WorldData_, TheCheckerNamesWhatABrokenEditBrings) {
    struct Case {
        const char* name;
        std::function<void(WorldData&)> breakIt;
        std::string expected;
    };
    // Several edits lean on the packaged order: the first location and the first treasure entry
    // belong to World1, and World8 is the last area. Reordering the file changes what these cases
    // break.
    const Case cases[] = {
        {"a location twice", [](WorldData& d) { d.locations.push_back(d.locations.front()); }, "on the map twice"},
        {"a location missing", [](WorldData& d) { d.locations.pop_back(); }, "is missing"},
        {"a fight in another area",
         [](WorldData& d) { d.locations.front().area = game::WorldID::World5; }, "belongs in World1"},
        {"a picture nobody draws", [](WorldData& d) { d.locations.front().sprite = "WorldLocation/Nothing"; },
         "no picture \"WorldLocation/Nothing_Red\""},
        {"a boss without its portrait",
         [](WorldData& d) {
             for (auto& l : d.locations)
                 if (l.id == game::LocationID::Fight_1_2) l.icon = game::FloatingIconType::None;
         },
         "is a boss fight and shows Thorn"},
        {"an area missing", [](WorldData& d) { d.areas.pop_back(); }, "area World8 is missing"},
        {"an arrow to nowhere", [](WorldData& d) { d.arrows.front().target = game::WorldID::None; },
         "does not lead between two areas"},
        {"no way back", [](WorldData& d) {
             // Only the arrow from World3 to World2 goes; one from World2 to World3 would stay,
             // which makes the way back the missing half.
             std::erase_if(d.arrows, [](const game::WorldArrowData& a) { return a.area == game::WorldID::World3 &&
                                                                                  a.target == game::WorldID::World2; });
         },
         "no arrow back from World3"},
        {"an area without treasure spots", [](WorldData& d) { d.treasureSpots.front().spots.clear(); },
         "no treasure spots in World1"},
        {"a decoration of no location",
         [](WorldData& d) { d.removables.front().location = game::LocationID::TreasureLevel; }, "is not on the map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one edit from leaking into the next.
        WorldData data = Packaged();
        c.breakIt(data);
        const auto problems = game::WorldDataCheck::Check(data);
        // One edit may upset several rules, so the expected problem only has to be among those
        // found.
        EXPECT_TRUE(Mentions(problems, c.expected)) << (problems.empty() ? "no problem found" : problems.front());
    }
}

TEST_F(WorldData_, AMalformedEntryIsNamedAndLeftOutTheRestStays) {
    const std::string json = R"({
      "areas": [{"id": "World1", "position": [0, 0], "backdrop": "1 Forest", "hero": [0, 0]},
                {"id": "World9", "position": [1, 0], "backdrop": "x", "hero": [0, 0]}],
      "locations": [{"id": 1001, "area": "World1", "position": [1, 2], "sprite": "WorldLocation/Camp",
                     "lockingLocations": [1002, "Fight_1_3"], "requireOne": true, "icon": "Thorn"},
                    {"id": 1002, "area": "World1", "position": "here", "sprite": "WorldLocation/Camp"}],
      "removables": [], "arrows": [], "sounds": [], "treasureSpots": [], "advertSpots": []
    })";
    std::vector<std::string> problems;
    const auto data = WorldData::Parse(json, problems);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->areas.size(), 1u);
    ASSERT_EQ(data->locations.size(), 1u);
    // Ids may be written as numbers or names: 1002 gives Fight_1_2. The lock on it stays although
    // entry 1002 itself was dropped for its position.
    EXPECT_EQ(data->locations[0].lockingLocations,
              (std::vector<game::LocationID>{game::LocationID::Fight_1_2, game::LocationID::Fight_1_3}));
    EXPECT_TRUE(data->locations[0].requireOne);
    EXPECT_EQ(data->locations[0].icon, game::FloatingIconType::Thorn);
    EXPECT_TRUE(Mentions(problems, "areas[1]: \"id\" names nothing known"));
    EXPECT_TRUE(Mentions(problems, "locations[1]: \"position\" is not a pair of numbers"));

    // Valid JSON whose root is an array yields no map at all, unlike a bad entry, and still
    // reports a problem.
    std::vector<std::string> none;
    EXPECT_FALSE(WorldData::Parse("[1, 2]", none).has_value());
    EXPECT_FALSE(none.empty());
}

}  // namespace
