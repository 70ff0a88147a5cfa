/*
 * Drives whole frames with Step and checks how objects, components, scenes, systems, transforms
 * and templates behave. Recorder components append their lifecycle hooks to the shared list
 * g_events, and tests compare it with the exact order expected. The list outlives each test, so
 * the fixture empties it first, and some tests empty it again after their own set-up. Scene loads
 * and Destroy take effect at the end of a frame, so their results are checked after a Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

// The label is read when a hook runs. One set after AddComponent is therefore missing from Awake
// and OnEnable unless something holds those back, such as a scene load, a template builder or an
// inactive object. Update only counts, so frames add nothing to the event list.
class Recorder : public Component {
public:
    std::string label;
    void Awake() override { g_events.push_back("Awake " + label); }
    void OnEnable() override { g_events.push_back("OnEnable " + label); }
    void Start() override { g_events.push_back("Start " + label); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back("OnDisable " + label); }
    void OnDestroy() override { g_events.push_back("OnDestroy " + label); }
    void OnApplicationPause(bool paused) override { g_events.push_back(std::string("Pause ") + (paused ? "1" : "0")); }
    int updates = 0;
};

// Looks for its partner in Awake: only works if the partner exists before any Awake runs.
class Seeker : public Component {
public:
    bool foundInAwake = false;
    void Awake() override { foundInAwake = FindFirstObjectOfType<Recorder>() != nullptr; }
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so that anything recorded during it does not count
        // either.
        g_events.clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, EveryAwakeOfASceneLoadRunsBeforeAnyStart) {
    SceneManager::RegisterScene("First", [] {
        for (const char* label : {"a", "b"}) {
            auto* go = GameObject::Create(label);
            go->AddComponent<Recorder>()->label = label;  // set before Awake: the load holds Awake back
        }
    });
    SceneManager::LoadScene("First");
    EXPECT_TRUE(g_events.empty()) << "the load waits for the end of the frame";
    Step();
    // The scene is built at the end of this frame, so its objects wake in it, but Start comes only
    // with the next frame. Each component gets Awake and OnEnable as a pair before the next one
    // wakes.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake a", "OnEnable a", "Awake b", "OnEnable b"}));
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake a", "OnEnable a", "Awake b", "OnEnable b", "Start a",
                                                  "Start b"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
    // Filled in by the scene builder, which runs inside Step, so it is still null right after
    // LoadScene.
    Recorder* kept = nullptr;
    SceneManager::RegisterScene("Splash", [&] {
        auto* go = GameObject::Create("Clock");
        kept = go->AddComponent<Recorder>();
        kept->label = "clock";
        GameObject::DontDestroyOnLoad(go);
        auto* other = GameObject::Create("Loader");
        other->AddComponent<Recorder>()->label = "loader";
        other->AddComponent<Seeker>();
    });
    SceneManager::RegisterScene("World", [] { GameObject::Create("Map"); });
    SceneManager::LoadScene("Splash");
    Step();
    Ref<Recorder> keptRef(kept);
    // Relies on the search listing recorders in creation order: the last one is on Loader, the
    // first on the persistent Clock.
    Ref<Recorder> loader(FindObjectsOfType<Recorder>().back());
    EXPECT_TRUE(FindFirstObjectOfType<Seeker>()->foundInAwake);
    SceneManager::LoadScene("World");
    Step();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(loader) << "a Ref answers null once its object is destroyed";
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), keptRef.Get());
    EXPECT_EQ(FindFirstObjectOfType<Seeker>(), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    SceneManager::RegisterScene("A", [] { GameObject::Create("a"); });
    SceneManager::LoadScene("A");
    Step();
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_TRUE(log.Contains("Nowhere"));
    // One live object means that the failed load neither destroyed "a" nor left anything new
    // behind.
    EXPECT_EQ(World::Get().LiveObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndRunsHooksOnce) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>()->label = "p";
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>()->label = "c";
    Ref<GameObject> childRef(child);
    // Awake and OnEnable ran as the recorders were added, before they had labels. They are dropped
    // here so that the list starts with the frame below.
    g_events.clear();
    GameObject::Destroy(parent);
    GameObject::Destroy(parent);  // twice is harmless
    EXPECT_TRUE(childRef);
    Step();
    EXPECT_FALSE(childRef);
    // Both objects still get their Start, because destruction waits for the end of the frame. The
    // hooks then go kind by kind, parent before child: both OnDisable calls come before the first
    // OnDestroy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Start p", "Start c", "OnDisable p", "OnDisable c", "OnDestroy p",
                                                  "OnDestroy c"}));
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    Ref<GameObject> go(GameObject::Create("x"));
    GameObject::Destroy(go.Get(), 1.0f);
    // 0.5 s is short of the 1 s delay; the next step brings the total to 1.1 s.
    Step(0.5);
    EXPECT_TRUE(go);
    Step(0.6);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    auto* go = GameObject::Create("view");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // No hook has run yet on the inactive object, so the label is in time for Awake.
    r->label = "v";
    Step();
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), nullptr) << "inactive objects are not found";
    go->SetActive(true);
    // Activation wakes the component at once, without a Step in between; its first Update comes
    // with the next frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake v", "OnEnable v"}));
    Step();
    EXPECT_EQ(r->updates, 1);
    go->SetActive(false);
    Step();
    EXPECT_EQ(r->updates, 1) << "no Update while inactive";
    EXPECT_EQ(g_events.back(), "OnDisable v");
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    GameObject::Create("a")->AddComponent<Recorder>();
    auto* hidden = GameObject::Create("b");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    // Drops the set-up's own events, among them the OnDisable of the hidden recorder.
    g_events.clear();
    Application::SetPaused(true);
    Application::SetPaused(false);
    // There are two recorders but only one pair of events, so the inactive one heard nothing. The
    // calls arrive at once, without a Step.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Pause 1", "Pause 0"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("broken behaviour"); }
    };
    // Created first, so its Update throws before the good component has had its turn in the same
    // pass.
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>();
    LogCapture log;
    Step();
    Step();
    EXPECT_EQ(good->updates, 2);
    // One entry for each of the two frames: throwing does not take a component out of later
    // passes.
    EXPECT_EQ(log.Count("broken behaviour"), 2);
}

// Modules hook themselves into the frame on first use, which may be from inside another system.
TEST_F(LifecycleTest, ASystemMayInstallOthersWhileItRuns) {
    int runs = 0;
    std::vector<int> added;
    // Captured by value, so the pointer is stored inside the closure itself. Reading it after the
    // additions fails if growth of the list has moved or freed the closure while it runs.
    int* counter = &runs;
    const int installer = Application::AddSystem(Application::Phase::AfterUpdate, [counter, &added] {
        // Adds on the first run only. As many as 64 at once make it likely that a list outgrows
        // its storage.
        if (added.empty()) {
            for (int i = 0; i < 64; ++i)
                added.push_back(Application::AddSystem(Application::Phase::EndOfFrame, [] {}));
        }
        ++*counter;  // read from the closure after the list has grown
    });
    Step();
    Step();
    // The installer refers to locals of this test, so it must be gone before they are.
    Application::RemoveSystem(installer);
    for (int id : added) Application::RemoveSystem(id);
    EXPECT_EQ(runs, 2);
}

TEST_F(LifecycleTest, AResetHookMayAddAnother) {
    // The hooks stay registered after this test, so they may refer only to statics, and a repeated
    // run in the same process must not add them a second time.
    static bool installed = false;
    static int resets = 0;
    if (!installed) {
        installed = true;
        Application::AddResetHook([] {
            static bool grown = false;
            if (grown) return;
            grown = true;
            for (int i = 0; i < 64; ++i) Application::AddResetHook([] {});
        });
        // Must count the reset during which the list grows as well as the one after it.
        Application::AddResetHook([] { ++resets; });
    }
    resets = 0;
    Application::ResetForTests();
    Application::ResetForTests();
    EXPECT_EQ(resets, 2);
}

TEST_F(LifecycleTest, TransformHierarchyComposesPositionsAndKeepsWorldPositionOnReparent) {
    auto* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("b", a);
    b->transform().SetLocalPosition({1, 1, 0});
    // The parent's scale applies to the local position before its own position is added: 10 + 2 *
    // 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(b->transform().position(), Vec3(12, 2, 0));
    // Without a parent the world values have to become the local ones, so the local scale goes
    // from 1 to the inherited 2.
    b->transform().SetParent(nullptr);
    EXPECT_EQ(b->transform().position(), Vec3(12, 2, 0));
    EXPECT_EQ(b->transform().localScale(), Vec3(2, 2, 1));
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
    auto* c = GameObject::Create("c", b);
    // Find follows a path of child names, one level for each part, and answers null when a part is
    // missing.
    EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
    EXPECT_EQ(a->transform().Find("b/x"), nullptr);
    // c is below b and b is below a, so this would make a its own ancestor.
    a->transform().SetParent(&c->transform());  // a cycle is refused
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(LifecycleTest, TemplatesInstantiateAtTheParentOriginWithAwakeAfterTheBuilder) {
    Templates::Register("Coin", [](GameObject& root) {
        // The label is set after AddComponent and still shows up in Awake, so Awake has to wait
        // until the builder returns.
        root.AddComponent<Recorder>()->label = "coin";
        root.transform().SetLocalRotation(30);
    });
    auto* parent = GameObject::Create("parent");
    parent->transform().SetPosition({5, 5, 0});
    GameObject* coin = Templates::Instantiate("Coin", parent);
    ASSERT_NE(coin, nullptr);
    // The instance sits at local zero under its parent, which puts it at the parent's world
    // position.
    EXPECT_EQ(coin->transform().position(), Vec3(5, 5, 0));
    EXPECT_EQ(g_events.front(), "Awake coin");
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Could not load: Nope"));
}

TEST_F(LifecycleTest, ComponentLookupsInChildren) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    auto* hidden = GameObject::Create("hidden", root);
    hidden->SetActive(false);
    child->AddComponent<Recorder>();
    hidden->AddComponent<Recorder>();
    // GetComponent looks at the object itself and does not search its children.
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), child->GetComponent<Recorder>());
    // The hidden child is skipped here; passing true below includes inactive objects and finds
    // both.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins with the object itself, not with its parent.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), child->GetComponent<Recorder>());
}

TEST(Assets, MissingAssetIsLoggedAndUnsafeNamesAreRefused) {
    LogCapture log;
    EXPECT_FALSE(Assets::LoadText("tables/does_not_exist.csv"));
    EXPECT_TRUE(log.Contains("Could not load: tables/does_not_exist.csv"));
    // A name that climbs with ".." gets no path, and neither does an absolute one.
    EXPECT_FALSE(Assets::PathOf("../etc/passwd"));
    EXPECT_FALSE(Assets::PathOf("/etc/passwd"));
}
