/*
 * Checks two ways of reaching a single object: a plain one that stays the same throughout, and one
 * looked up among the components of the current scene. The second keeps what it found, but looks
 * again once the scene has changed or the component was destroyed, and gives null when there is
 * none. The tests step a frame after each load or destruction before they look.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/common/Singleton.h"
#include "tests/support/EngineFixture.h"

namespace {

class Counter : public game::Singleton<Counter> {
public:
    int value = 0;
};

// The id tells which of several instances a lookup found.
class Registry : public game::SceneSingleton<Registry> {
public:
    int id = 0;
};

// Only the World scene creates one, so it must be gone in Fight.
class Hud : public game::SceneSingleton<Hud> {};

using SingletonTest = testsupport::EngineTest;

}  // namespace

TEST_F(SingletonTest, PlainSingletonKeepsItsStateAcrossSceneChanges) {
    Counter::Instance().value = 7;
    engine::SceneManager::RegisterScene("A", [] {});
    engine::SceneManager::LoadScene("A");
    Step();
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 7);
}

TEST_F(SingletonTest, SceneSingletonFindsTheFirstAndLooksAgainAfterTheSceneChanges) {
    engine::SceneManager::RegisterScene("World", [] {
        engine::GameObject::Create("registry")->AddComponent<Registry>()->id = 1;
        engine::GameObject::Create("registry2")->AddComponent<Registry>()->id = 2;
        engine::GameObject::Create("hud")->AddComponent<Hud>();
    });
    engine::SceneManager::RegisterScene("Fight", [] {
        engine::GameObject::Create("registry")->AddComponent<Registry>()->id = 3;
    });
    // Nothing has been created yet, and asking must not create anything.
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_FALSE(Registry::Instantiated());
    engine::SceneManager::LoadScene("World");
    Step();
    ASSERT_NE(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance()->id, 1);
    EXPECT_TRUE(Registry::Instantiated());
    ASSERT_NE(Hud::Instance(), nullptr);
    engine::SceneManager::LoadScene("Fight");
    Step();
    EXPECT_EQ(Hud::Instance(), nullptr) << "the fight scene has no HUD";
    EXPECT_FALSE(Hud::Instantiated());
    ASSERT_NE(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance()->id, 3);
}

TEST_F(SingletonTest, DestroyedCachedComponentIsLookedUpAgain) {
    auto* first = engine::GameObject::Create("a")->AddComponent<Registry>();
    first->id = 1;
    engine::GameObject::Create("b")->AddComponent<Registry>()->id = 2;
    EXPECT_EQ(Registry::Instance(), first);
    // The cached pointer is about to dangle; the next lookup has to notice that and find the
    // second object.
    engine::GameObject::Destroy(&first->gameObject());
    Step();
    ASSERT_NE(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance()->id, 2);
}
