// The stop and pickup templates as data: the packaged file is sound and builds every stop with
// its kind, its trigger and its pictures; a faulty file is refused whole with each fault named.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/MoveCoin.h"
#include "game/levels/StopSprites.h"
#include "game/levels/StopTemplates.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

using game::StopTemplates;

// The packaged data is tested by building it: each required name is instantiated on the fixture's
// road and its components and sprites are inspected. Faulty data goes straight to Parse, which
// returns no value and fills a list of problems that the tests search. That list is cleared
// between parses so that messages from one input cannot satisfy the checks for the next.
class StopTemplatesTest : public StopsTest {};

TEST_F(StopTemplatesTest, ThePackagedTemplatesBuildEveryStopAndPickup) {
    for (const std::string& name : StopTemplates::RequiredNames()) {
        // Many names run through the same checks, so the trace tells which template a failure
        // belongs to.
        SCOPED_TRACE(name);
        const game::StopTemplate* data = StopTemplates::Find(name);
        ASSERT_NE(data, nullptr);
        engine::GameObject* object = engine::Templates::Instantiate(name, road);
        ASSERT_NE(object, nullptr);
        // A pickup is no stop: it needs a MoveCoin that already knows its player, and the stop
        // checks below do not apply to it.
        if (data->className == "Pickup") {
            EXPECT_NE(object->GetComponent<game::MoveCoin>(), nullptr);
            EXPECT_NE(object->GetComponent<game::MoveCoin>()->player, nullptr);
            continue;
        }
        auto* stop = object->GetComponent<game::LevelLocation>();
        ASSERT_NE(stop, nullptr);
        auto* trigger = object->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_NE(stop->visableObjects.Get(), nullptr);
        // Every picture the stop shows exists.
        for (auto* renderer : object->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            // An ASSERT is needed because the next check dereferences the sprite.
            ASSERT_NE(renderer->sprite(), nullptr) << renderer->gameObject().name();
            EXPECT_FALSE(engine::SpriteLibrary::IsPlaceholder(*renderer->sprite())) << renderer->gameObject().name();
        }
    }
    // The walk above reaches only sprites that a renderer holds on a newly built object, so the
    // listed names are also looked up directly.
    for (const std::string& sprite : game::StopSprites::Names()) {
        EXPECT_FALSE(engine::SpriteLibrary::IsPlaceholder(engine::SpriteLibrary::Get(sprite))) << sprite;
    }
}

TEST_F(StopTemplatesTest, AFaultyFileIsRefusedWithEveryFaultNamed) {
    std::vector<std::string> problems;
    // Several faults are put into one input to show that parsing goes on after the first:
    // LootLocation alone yields two messages, one for the unknown "lid" and one for the absent
    // "openSprite".
    const auto parsed = StopTemplates::Parse(R"({
        "LootLocation": {"class": "LootLocation", "sprite": "Stop/LootChestClosed", "lid": 3},
        "HealLocation": {"class": "Fountain", "sprite": "Stop/HealFountain", "healAmount": -2,
                         "idleFx": {"preset": "Smoke"}},
        "GoldCoin": {"class": "Pickup", "sprite": "Icon/coin", "size": [0.3]}
    })", problems);
    EXPECT_FALSE(parsed.has_value());
    // Matching a part of the message leaves the rest of its wording free to change.
    auto has = [&problems](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("LootLocation has an unknown key \"lid\""));
    EXPECT_TRUE(has("LootLocation needs an \"openSprite\""));
    EXPECT_TRUE(has("HealLocation names no stop class"));
    EXPECT_TRUE(has("HealLocation \"healAmount\" is no whole number"));
    EXPECT_TRUE(has("names no effect preset: Smoke"));
    EXPECT_TRUE(has("GoldCoin \"size\" is no positive size"));
    EXPECT_TRUE(has("the templates lack Camp"));
    // A heal beyond what an int holds is refused, not wrapped to a small one.
    problems.clear();
    // 4294967299 is 2^32 + 3, so cutting it to 32 bits would leave a plausible heal of 3.
    EXPECT_FALSE(StopTemplates::Parse(R"({"HealLocation": {"class": "HealLocation", "sprite": "Stop/HealFountain",
        "emptySprite": "Stop/HealFountainEmpty", "healAmount": 4294967299}})", problems).has_value());
    EXPECT_TRUE(has("HealLocation \"healAmount\" is no whole number of 0 to 100000 (4294967299)"));
    problems.clear();
    EXPECT_FALSE(StopTemplates::Parse("[1, 2]", problems).has_value());
    // A file that is no object gives one message, not one for each template it lacks.
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace stopstest
