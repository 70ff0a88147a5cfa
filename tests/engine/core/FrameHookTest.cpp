// The frame loop calls Update, FixedUpdate and LateUpdate only on components that have them,
// still in creation order, and keeps to the lifecycle while its lists shrink and grow: a
// component made or destroyed during a pass, disabled or deactivated, and one inheriting its
// hook from a base class.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Plain : public Component {};

class Ticker : public Component {
public:
    std::string tag;
    std::function<void()> onUpdate;
    void Update() override {
        calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
};

// Inherits Update from Ticker and adds LateUpdate.
class LateTicker : public Ticker {
public:
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
};

class FixedTicker : public Component {
public:
    void FixedUpdate() override { calls.push_back("fixed"); }
};

class FrameHookTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    template <class T>
    static T* Make(const std::string& tag) {
        auto* c = GameObject::Create(tag)->AddComponent<T>();
        if constexpr (std::is_base_of_v<Ticker, T>) c->tag = tag;
        return c;
    }
    static std::vector<std::string> Frame() {
        calls.clear();
        Step(1.0 / 60.0);
        return calls;
    }
};

}  // namespace

TEST_F(FrameHookTest, OnlyComponentsWithAHookAreCalledInCreationOrder) {
    Make<Plain>("p1");
    Make<Ticker>("a");
    Make<Plain>("p2");
    Make<LateTicker>("b");
    Make<Ticker>("c");
    const std::vector<std::string> expected{"a.Update", "b.Update", "c.Update", "b.LateUpdate"};
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), expected) << "frame " << frame;
}

TEST_F(FrameHookTest, FixedStepsCallOnlyTheComponentsWithFixedUpdate) {
    Make<Plain>("p");
    Make<FixedTicker>("f");
    Make<Ticker>("a");
    Step(0.05);  // two fixed steps of 0.02 s, then the frame's Update
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "fixed", "a.Update"}));
}

TEST_F(FrameHookTest, MadeDuringAPassItWaitsForTheNextFrameAndDestroyedItIsNotCalled) {
    Ticker* a = Make<Ticker>("a");
    Make<Plain>("p");
    Ticker* b = Make<Ticker>("b");
    Ticker* c = Make<Ticker>("c");
    Frame();
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        Make<Plain>("late plain");
        Make<Ticker>("d");
        World::Get().DestroyImmediate(&b->gameObject());
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update", "d.Update"}));
    GameObject::Destroy(&c->gameObject());
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update", "d.Update"})) << "gone at the frame's end";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "d.Update"}));
}

TEST_F(FrameHookTest, DisabledOrInactiveComponentsSkipTheirHooksAndComeBack) {
    Ticker* a = Make<Ticker>("a");
    LateTicker* b = Make<LateTicker>("b");
    Frame();
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    a->SetEnabled(true);
    b->gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "b.Update", "b.LateUpdate"}));
}
