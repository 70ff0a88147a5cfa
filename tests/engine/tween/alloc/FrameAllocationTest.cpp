// Counts heap allocations made while frames run: a fight keeps hundreds of routines waiting and
// tweens running, and none of them may cost an allocation per frame. This program replaces the
// global operator new, so it lives on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <new>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {
// Switched on only around measured frames, so setting up a test and printing results pass through
// the same operators uncounted.
bool g_counting = false;
long g_allocations = 0;

// Every non-aligned form of new ends here. The attempt is counted before malloc runs, and a size
// of zero is raised to one byte because malloc(0) may return null, which would look like running
// out of memory.
void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_counting) ++g_allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at
    // alignment 32 become (40 + 31) / 32 * 32 = 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms share Allocate so they are counted too. The exception has to be caught here,
// since letting it leave a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// Memory from both malloc and aligned_alloc is given back with free, so every delete form can do
// the same. Deletes leave the counter alone: a frame that frees a block and takes a new one still
// shows up as one allocation.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

// Starts one routine that waits far longer than the test runs, so it stays suspended through every
// measured frame.
class Idler : public Component {
public:
    void Start() override { StartCoroutine(Wait()); }
    Routine Wait() { co_await WaitForSeconds(1000.0f); }
};

class Ticker : public Component {
public:
    // Counts resumed frames, so the test can tell that the routine really ran while allocations
    // were measured.
    long ticks = 0;
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        for (;;) {
            // The wait comes before the increment, so starting the routine adds no tick; the first
            // comes when it is resumed.
            co_await NextFrame();
            ++ticks;
        }
    }
};

class Walker : public Component {
public:
    // Needs a CharacterController2D on the same object, since the result is used without a check.
    // The downward part of the move keeps pressing the figure onto the floor, which the grounded
    // check at the end relies on.
    void Update() override { GetComponent<CharacterController2D>()->Move({0.01f, -0.05f, 0}); }
};

class FrameAllocationTest : public testsupport::EngineTest {
protected:
    // Resets the count, so measurements don't add up, and returns the total for all the frames,
    // not an average. Two results can be compared only when they cover the same number of frames.
    static long AllocationsOver(int frames) {
        g_allocations = 0;
        g_counting = true;
        for (int i = 0; i < frames; ++i) Step();
        g_counting = false;
        return g_allocations;
    }
};

}  // namespace

TEST_F(FrameAllocationTest, WaitingRoutinesRunningTweensAndSteadyTriggersAllocateNothing) {
    for (int i = 0; i < 5; ++i) Step();
    // The baseline is measured, not assumed to be zero, because the frame loop may allocate by
    // itself. Five frames run first to keep start-up allocations out of it.
    const long empty = AllocationsOver(60);
    // The frame loop's own cost, for the record: it is the same in both measurements.
    std::cout << "[ info     ] an empty frame allocates " << static_cast<double>(empty) / 60.0 << " times\n";

    for (int i = 0; i < 50; ++i) {
        auto* go = GameObject::Create("idle");
        go->AddComponent<Idler>();
        // The three tweens made in each pass use a loop count of -1 to keep running. Fifty passes
        // give the 150 active tweens expected below, so none of them may finish early.
        Tween::MoveX(*go, 5, 1.0f).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
        Tween::ShakeScale(*go, 0.5f, {0.1f, 0.1f, 0}, 10, false).SetLoops(-1);
        float sink = 0.0f;
        // The callback holds its own copy of sink, hence mutable; a reference would dangle once
        // this pass of the loop ends. A value tween is given no target object, so it is linked to
        // one explicitly.
        Tween::Value(0.0f, 1.0f, 0.7f, [sink](float v) mutable { sink = v; }).SetLoops(-1).SetLink(go);
    }
    auto* ticker = GameObject::Create("ticker")->AddComponent<Ticker>();
    auto* seqTarget = GameObject::Create("sequenced");
    Sequence::Create()
        .Append(Tween::MoveY(*seqTarget, 1, 0.3f))
        .AppendCallback([] {})
        .Join(Tween::Scale(*seqTarget, 2.0f, 0.3f))
        .Append(Tween::MoveY(*seqTarget, 0, 0.3f))
        .SetLoops(-1, LoopType::Yoyo);
    auto* feedback = seqTarget->AddComponent<FeedbackPlayer>();
    feedback->AddEffect(FeedbackEffect::ScaleShake(0.3f, {0.1f, 0.1f, 0}).UntilStopped());
    feedback->Play();

    // Ten trigger pairs that stay overlapping, a moving kinematic body and a walking figure.
    for (int i = 0; i < 10; ++i) {
        auto* area = GameObject::Create("area");
        area->transform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
        area->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* other = GameObject::Create("other");
        // Each partner sits 0.2 beside its area, and the pairs are 10 apart: for i = 3 they are at
        // x = 30 and x = 30.2.
        other->transform().SetPosition({10.0f * static_cast<float>(i) + 0.2f, 0, 0});
        other->AddComponent<CircleCollider2D>();
    }
    auto* arrow = GameObject::Create("arrow");
    arrow->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* body = arrow->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // Enough to keep the body moving, but too little to change which colliders overlap during the
    // test.
    body->SetVelocity({0, 0.001f});
    auto* floor = GameObject::Create("floor");
    // The floor's top is at -100.5 + 0.5 = -100, and the figure's box, 2 high around -99, has its
    // bottom at -100 too, so the figure starts out standing on it.
    floor->transform().SetPosition({0, -100.5f, 0});
    floor->AddComponent<BoxCollider2D>()->SetSize({1000, 1});
    auto* figure = GameObject::Create("figure");
    figure->transform().SetPosition({0, -99, 0});
    figure->AddComponent<BoxCollider2D>()->SetSize({1, 2});
    figure->AddComponent<CharacterController2D>();
    figure->AddComponent<Walker>();

    for (int i = 0; i < 10; ++i) Step();  // first frames start routines and grow reused buffers
    const long busy = AllocationsOver(60);
    EXPECT_EQ(busy, empty) << "frames with routines, tweens and physics allocate more than empty frames";
    // These checks guard against an empty success: the counts would also match if the routines,
    // tweens or walking figure had stopped working.
    EXPECT_GE(ticker->ticks, 60);
    EXPECT_GE(Tween::ActiveCount(), 150);
    EXPECT_TRUE(figure->GetComponent<CharacterController2D>()->isGrounded());
}

TEST_F(FrameAllocationTest, WaitingDelayedDestroysAndDelayedMainThreadWorkAllocateNothing) {
    for (int i = 0; i < 5; ++i) Step();
    const long empty = AllocationsOver(60);

    auto* doomed = GameObject::Create("doomed");
    // Both delays of 1000 outlast the 70 frames that follow, so what is measured is the waiting,
    // not the destroy or the callback.
    GameObject::Destroy(doomed, 1000.0f);
    bool ran = false;
    MainThread::PostAfter(1000.0, [&ran] { ran = true; });

    for (int i = 0; i < 10; ++i) Step();
    const long waiting = AllocationsOver(60);
    EXPECT_EQ(waiting, empty) << "frames with a delayed destroy or delayed work waiting allocate";
    EXPECT_FALSE(ran);
    // The doomed object still counts as live, so its destroy was pending during the whole
    // measurement.
    EXPECT_EQ(World::Get().LiveObjectCount(), 1u);
}

TEST_F(FrameAllocationTest, AVolumeFadeAllocatesNothingPerFrame) {
    Audio::UseNullBackend();
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->SetClip(AudioClip::Create("Songs/Long", 1000, 1, std::vector<float>(60000, 0.0f)));
    music->SetLoop(true);
    music->Play();
    for (int i = 0; i < 5; ++i) Step();
    // Unlike in the other tests, the baseline already has music playing, so the fade is the only
    // difference between the two counts.
    const long empty = AllocationsOver(60);

    AudioFade::FadeTo(*music, 0.0f, 100.0f);
    for (int i = 0; i < 10; ++i) Step();
    const long fading = AllocationsOver(60);
    EXPECT_EQ(fading, empty) << "a running fade allocates every frame";
    // The fade must still be running, and must already have lowered the volume, or the equal
    // counts would say nothing about it.
    EXPECT_TRUE(AudioFade::IsFading(*music));
    EXPECT_LT(music->volume(), 1.0f);
}

TEST_F(FrameAllocationTest, AStillScreenUnderTheMouseAllocatesNothingPerFrame) {
    for (int i = 0; i < 5; ++i) Step();
    const long empty = AllocationsOver(60);

    Canvas* back = Canvas::Create("Back", RenderMode::ScreenSpaceOverlay, 0);
    Canvas* front = Canvas::Create("Front", RenderMode::ScreenSpaceOverlay, 1);
    // Both canvases get the same panel and button at the same place, so the pointer has a stack of
    // overlapping widgets to sort out, not just one.
    for (Canvas* canvas : {back, front}) {
        RectTransform* panel = RectTransform::Create("Panel", &canvas->gameObject());
        panel->SetSizeDelta({400, 300});
        panel->gameObject().AddComponent<Image>();
        RectTransform* button = RectTransform::Create("Button", &panel->gameObject());
        button->SetSizeDelta({100, 50});
        button->gameObject().AddComponent<Image>();
        button->gameObject().AddComponent<Button>();
    }
    Input::InjectMouseMove({640, 360});
    for (int i = 0; i < 10; ++i) Step();
    // Stops the test if the pointer hits nothing, as the frames measured next would then skip the
    // work in question.
    ASSERT_TRUE(EventSystem::IsPointerOverGameObject());
    const long still = AllocationsOver(60);
    EXPECT_EQ(still, empty) << "pointer handling over a still screen allocates every frame";
}
