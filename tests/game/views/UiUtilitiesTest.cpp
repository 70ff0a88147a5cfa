// The overlays, the tutorial arrow, the typewriter, the status-effect countdown, the volume fade
// and the small helpers around templates, links, grey images and object paths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "game/views/FadeInLevel.h"
#include "game/common/GetObjectPath.h"
#include "game/common/GlobalShaders.h"
#include "game/views/InstructionArrow.h"
#include "game/common/LinkOpener.h"
#include "game/common/PrefabManager.h"
#include "game/audio/StartFade.h"
#include "game/views/TextPrinter.h"
#include "game/common/TimedActionsHelper.h"
#include "game/views/WorldSceneFade.h"
#include "platform/browser/Browser.h"
#include "tests/game/views/ViewsFixture.h"

namespace {

// Time is moved by hand: RunFor adds a step to `elapsed`, runs one frame and then calls a probe,
// so callbacks and probes of the same frame read the same time. Most timing tests note when
// something first happened in a variable that starts at -1, then compare it with the expected
// moment, give or take a frame or two. `elapsed` runs on through all RunFor calls of a test, so
// later expected times are sums counted from the test's start. Arrow extends this fixture with a
// target and an arrow on the same canvas.
class UiUtilities : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        canvas = game::UiStyle::CreateViewCanvas("Overlay", 200);
    }
    // Frames of `step` seconds until `seconds` have passed, calling `probe(t)` after each.
    // `elapsed` is the frame's time already while the frame runs.
    template <class Probe>
    void RunFor(double seconds, double step, Probe probe) {
        // The small margin absorbs rounding. Ten steps of 0.1 add up to slightly less than 1.0,
        // and without the margin an eleventh frame would run.
        const double end = elapsed + seconds - 1e-9;
        while (elapsed < end) {
            elapsed += step;
            Step(step);
            probe(elapsed);
        }
    }
    void RunFor(double seconds, double step) {
        RunFor(seconds, step, [](double) {});
    }

    engine::Canvas* canvas = nullptr;
    double elapsed = 0.0;
};

// ---- overlays ----

TEST_F(UiUtilities, WorldFadeGoesDarkCallsBackFadesBackAndSwitchesOff) {
    game::WorldSceneFade* fade = game::WorldSceneFade::Create(canvas->gameObject());
    EXPECT_EQ(fade->background->color().a, 0.0f);
    double midAt = -1, fadeBackAt = -1, offAt = -1;
    fade->FadeInAndFadeOut(0.6f, 0.75f, 1.0f, [&] { midAt = elapsed; });
    RunFor(2.0, 0.01, [&](double t) {
        // Alpha is below 1 during the darkening as well, so the probe looks only after 0.7 s,
        // between full dark at 0.6 and the way back at 0.75.
        if (fadeBackAt < 0 && t > 0.7 && fade->background->color().a < 1.0f) fadeBackAt = t;
        if (offAt < 0 && !fade->gameObject().activeSelf()) offAt = t;
    });
    EXPECT_NEAR(midAt, 0.6, 0.015);
    EXPECT_NEAR(fadeBackAt, 0.75, 0.025);
    // The way back starts at 0.75 s and lasts 1 s, so the overlay switches off at 1.75 s.
    EXPECT_NEAR(offAt, 1.75, 0.015);
    EXPECT_EQ(fade->background->color().a, 0.0f);
}

TEST_F(UiUtilities, SecondWorldFadeCancelsTheFirstFadeBack) {
    game::WorldSceneFade* fade = game::WorldSceneFade::Create(canvas->gameObject());
    int firstMid = 0;
    double secondMidAt = -1, fadeBackAt = -1, offAt = -1;
    fade->FadeInAndFadeOut(0.6f, 0.75f, 1.0f, [&] { ++firstMid; });
    // Stops at 0.7 s: the first fade has already called back at 0.6, but its way back, due at
    // 0.75, is still pending and must be dropped.
    RunFor(0.7, 0.01);
    fade->FadeInAndFadeOut(0.6f, 0.75f, 1.0f, [&] { secondMidAt = elapsed; });
    RunFor(2.0, 0.01, [&](double t) {
        // No time guard here: the screen is already dark and has to stay at full alpha until the
        // second fade's own way back. A flash of light in between would be recorded as too early a
        // time.
        if (fadeBackAt < 0 && fade->background->color().a < 1.0f) fadeBackAt = t;
        if (offAt < 0 && !fade->gameObject().activeSelf()) offAt = t;
    });
    EXPECT_EQ(firstMid, 1);
    // Counted from the second call at 0.7 s: 0.7 + 0.6 = 1.3 for the callback, 0.7 + 0.75 = 1.45
    // for the way back, and 1 s more for the switch-off at 2.45.
    EXPECT_NEAR(secondMidAt, 1.3, 0.015);
    EXPECT_NEAR(fadeBackAt, 1.45, 0.025);
    EXPECT_NEAR(offAt, 2.45, 0.015);
}

TEST_F(UiUtilities, FightOverlayFadesInAndOutPastItsOwnStartFade) {
    game::FadeInLevel* fade = game::FadeInLevel::Create(canvas->gameObject());
    EXPECT_EQ(fade->background->color(), engine::Color::Black());
    // The scene starts: the fade away begins, its switch-off due at 4 s.
    RunFor(0.5, 0.01);
    EXPECT_LT(fade->background->color().a, 1.0f);
    EXPECT_FALSE(fade->goldObject->activeSelf());

    // A finished race: black after 1 s, back to light from 1.2 s over 4 s, then off.
    fade->FadeIn(1.0f, 1.2f);
    double blackAt = -1, fadeBackAt = -1, offAt = -1;
    RunFor(6.0, 0.01, [&](double t) {
        const float a = fade->background->color().a;
        // Compares with exactly 1, so the fade must end on full black and not just close to it.
        if (blackAt < 0 && a == 1.0f) blackAt = t;
        if (blackAt > 0 && fadeBackAt < 0 && a < 1.0f) fadeBackAt = t;
        if (offAt < 0 && !fade->gameObject().activeSelf()) offAt = t;
    });
    // FadeIn was called at 0.5 s, so black comes at 0.5 + 1.0 = 1.5, the way back at 0.5 + 1.2 =
    // 1.7 and the switch-off 4 s after that. Had the start fade's own switch-off survived, the
    // overlay would have gone at 4 s.
    EXPECT_NEAR(blackAt, 1.5, 0.015);
    EXPECT_NEAR(fadeBackAt, 1.7, 0.025);
    EXPECT_NEAR(offAt, 5.7, 0.025);  // two delayed calls, each landing on a frame
}

TEST_F(UiUtilities, FightOverlayFadeInCompletesAndStaysDarkForTheFightDoneView) {
    game::FadeInLevel* fade = game::FadeInLevel::Create(canvas->gameObject());
    RunFor(2.0, 0.01);
    double doneAt = -1;
    fade->FadeIn(1.0f, [&] { doneAt = elapsed; });
    // Runs to 5 s, past the 4 s at which the start fade would have switched the overlay off. Still
    // being active afterwards shows that FadeIn cancelled it.
    RunFor(3.0, 0.01);
    EXPECT_NEAR(doneAt, 3.0, 0.015);
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_EQ(fade->background->color().a, 1.0f);

    fade->SetGoldLabel(1234567);
    EXPECT_TRUE(fade->goldObject->activeSelf());
    EXPECT_EQ(fade->goldLabel->text(), "1,234,567");
    // Hiding also empties the text, so an old amount cannot show when the object is next switched
    // on.
    fade->HideGoldLabel();
    EXPECT_FALSE(fade->goldObject->activeSelf());
    EXPECT_EQ(fade->goldLabel->text(), "");
}

// ---- tutorial arrow ----

class Arrow : public UiUtilities {
protected:
    void SetUp() override {
        // The base SetUp has to run first, since it makes the canvas that both the target and the
        // arrow are placed on.
        UiUtilities::SetUp();
        target = game::UiStyle::Rect(canvas->gameObject(), "Target", {100, 100}, {-200, -100});
        arrow = game::InstructionArrow::Create(*canvas);
    }
    static bool Always() { return true; }
    engine::RectTransform* target = nullptr;
    game::InstructionArrow* arrow = nullptr;
};

TEST_F(Arrow, RefusedConditionLeavesTheArrowAsItWas) {
    const engine::Vec3 before = arrow->transform().localPosition();
    // The condition is asked before anything is changed, so on false the parent, place, text and
    // inactive state all stay as they were.
    EXPECT_FALSE(arrow->TryInitArrow("Tap", &target->transform(), 120, [] { return false; }));
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_EQ(arrow->transform().parentObject(), &canvas->gameObject());
    EXPECT_EQ(arrow->transform().localPosition(), before);
    EXPECT_EQ(arrow->InstructionText->text(), "");
}

TEST_F(Arrow, ShowsAboveTheTargetSizedToItsTextAndHidesOnTime) {
    ASSERT_TRUE(arrow->TryInitArrow("Tap the chest to open it", &target->transform(), 120, Always, 2.0f));
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_EQ(arrow->transform().parentObject(), &target->gameObject());
    // The arrow becomes a child of the target, so its place is relative to it: 120 above the
    // target's origin, wherever that is on the screen.
    EXPECT_EQ(arrow->transform().localPosition(), (engine::Vec3{0, 120, 0}));
    EXPECT_EQ(arrow->InstructionText->text(), "Tap the chest to open it");
    EXPECT_EQ(arrow->InstructionText->fontSize(), 36.0f);
    const engine::Rect bounds = arrow->InstructionText->TextBounds();
    EXPECT_GT(bounds.width, 0.0f);
    // The bubble is fitted to the measured text: 25 wider in total, with no extra height.
    EXPECT_FLOAT_EQ(arrow->backgroundTransform->size().x, bounds.width + 25.0f);
    EXPECT_FLOAT_EQ(arrow->backgroundTransform->size().y, bounds.height);
    EXPECT_TRUE(arrow->Arrow->activeSelf());
    EXPECT_FALSE(arrow->Background->activeSelf());

    // The hide is due at 2.0 s, so the arrow is checked just before it, at 1.9, and just after, at
    // 2.1.
    RunFor(1.9, 0.1);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    RunFor(0.2, 0.1);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
}

TEST_F(Arrow, OptionsPlaceNudgeFlipAndFadeTheBackdrop) {
    ASSERT_TRUE(
        arrow->TryInitArrow("Here", nullptr, 0, Always, 0.0f, true, {300, 50}, 28.0f, true, 15.0f, true));
    // With no target the given place {300, 50} is used, and the nudge of 15 is added to x: 315.
    EXPECT_EQ(arrow->transform().localPosition(), (engine::Vec3{315, 50, 0}));
    EXPECT_EQ(arrow->InstructionText->fontSize(), 28.0f);
    EXPECT_FALSE(arrow->Arrow->activeSelf());
    EXPECT_TRUE(arrow->Background->activeSelf());
    // The flipped pointer sits above the bubble, unrotated. Its place is set even though the
    // pointer itself is switched off here.
    EXPECT_EQ(arrow->Arrow->transform().localPosition().y, 130.0f);
    EXPECT_EQ(arrow->Arrow->transform().localRotation(), 0.0f);

    // The next arrow, not flipped, points down under its bubble again.
    ASSERT_TRUE(arrow->TryInitArrow("There", &target->transform(), 120, Always));
    // The same arrow object is used again, so every option left out of this call must go back to
    // its default instead of keeping the last call's value.
    EXPECT_TRUE(arrow->Arrow->activeSelf());
    EXPECT_LT(arrow->Arrow->transform().localPosition().y, 0.0f);
    EXPECT_EQ(arrow->Arrow->transform().localRotation(), 180.0f);
}

TEST_F(Arrow, NewArrowReplacesTheEarlierBobAndPendingHide) {
    ASSERT_TRUE(arrow->TryInitArrow("First", &target->transform(), 120, Always, 1.0f));
    RunFor(0.5, 0.02);
    // The first arrow would have hidden at 1.0 s. The second comes at 0.5 s without a hide time,
    // so it must still be there at 3.5 s.
    ASSERT_TRUE(arrow->TryInitArrow("Second", &target->transform(), 120, Always));
    float lowest = 1e9f, highest = -1e9f;
    RunFor(3.0, 0.02, [&](double) {
        const float y = arrow->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    });
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_GE(lowest, 120.0f - 0.01f);
    // The bob spans 9 units, from 120 to 129. A first bob still running, or a second one started
    // from the height reached so far, would leave this range.
    EXPECT_LE(highest, 129.0f + 0.01f);
    EXPECT_GT(highest, 128.0f);
}

// ---- typewriter ----

class FakeBossTalk : public engine::Component, public game::ITextPrinterView {
public:
    std::vector<double> okShownAt;
    // Points at the fixture's `elapsed`. It must be set before the printer finishes, because
    // showOkButton reads through it.
    double* clock = nullptr;
    void showOkButton() override { okShownAt.push_back(*clock); }
};

TEST_F(UiUtilities, TypewriterQuotesTheFirstSentenceAndPausesAfterItsFullStop) {
    struct Case {
        bool speedUp;
        double perCharacter, sentenceEnd;
    };
    for (const Case c : {Case{false, 0.04, 0.3}, Case{true, 0.015, 0.1}}) {
        SCOPED_TRACE(c.speedUp);
        game::TextPrinter* printer = nullptr;
        FakeBossTalk* talk = nullptr;
        {
            // The printer and its text box are put together inside this scope. After it the
            // printer's view is the FakeBossTalk on the same object, though the test never assigns
            // it.
            engine::ConstructionScope scope;
            engine::RectTransform* root = game::UiStyle::Fill(canvas->gameObject(), "BossTalk");
            talk = root->gameObject().AddComponent<FakeBossTalk>();
            talk->clock = &elapsed;
            printer = root->gameObject().AddComponent<game::TextPrinter>();
            printer->textbox = game::UiStyle::Body(root->gameObject(), "Text", "", {800, 200});
        }
        ASSERT_EQ(printer->view, talk);
        printer->SpeedUp = c.speedUp;

        const double start = elapsed;
        printer->print({"Hi. Go", "Never typed"});
        // The whole text, quotes included, is set at once with no character visible; typing only
        // raises the visible count. The second string is not used.
        EXPECT_EQ(printer->textbox->text(), "\"Hi. Go\"");
        EXPECT_EQ(printer->textbox->maxVisibleCharacters(), 0);
        std::vector<double> shownAt;
        RunFor(1.0, 0.001, [&](double t) {
            // Adds one time per newly visible character, so two characters appearing in one frame
            // get the same time and fail the gap check below.
            while (static_cast<int>(shownAt.size()) < printer->textbox->maxVisibleCharacters())
                shownAt.push_back(t);
        });
        // ", H, i, . each after one wait; the blank after the full stop waits the extra pause.
        const double w = c.perCharacter, p = c.sentenceEnd;
        // Eight gaps for the eight characters of "Hi. Go" with its quotes. At normal speed they
        // add up to 8 * 0.04 + 0.3 = 0.62 s and at the fast one to 0.22 s, both well within the
        // second that was run.
        const std::vector<double> gaps{w, w, w, w, w + p, w, w, w};
        ASSERT_EQ(shownAt.size(), gaps.size());
        double previous = start;
        for (size_t i = 0; i < gaps.size(); ++i) {
            // Gaps are compared rather than absolute times, so small frame delays do not pile up;
            // each may be off by about two frames of 1 ms.
            EXPECT_NEAR(shownAt[i] - previous, gaps[i], 0.0025) << "character " << i;
            previous = shownAt[i];
        }
        ASSERT_EQ(talk->okShownAt.size(), 1u);
        // The OK button comes with the last character, at most one frame apart, and only once.
        EXPECT_NEAR(talk->okShownAt[0], shownAt.back(), 0.0011);
        // Removes this round's printer, and the frame after it completes the removal before the
        // next speed is tried.
        engine::GameObject::Destroy(&talk->gameObject());
        RunFor(0.001, 0.001);
    }
}

// ---- status-effect countdown ----

struct CountedEffect {
    // Whole seconds left. The countdown lowers it by one each second, and others may raise it
    // again while it runs.
    int CurrenDurationActiveEffect = 0;
};

TEST_F(UiUtilities, CountdownRunsTheActionWhenTheEffectRunsOutUnlessItsOwnerIsGone) {
    struct Case {
        const char* name;
        int seconds;
        double refreshAt;  // the effect is added again: back to 3 seconds
        double destroyAt;
        double expectedAt;  // -1: never
        int left;
    };
    // Refreshing does not shift the ticks: 3 drops to 2 at 1 s, is set back to 3 at 1.5 s, then
    // drops at 2, 3 and 4 s, so the action runs at 4.0 and not 4.5. With the owner gone at 1.5 s
    // only the first tick has happened, which leaves 2.
    const Case cases[] = {
        {"already run out", 0, -1, -1, 0.0, 0},
        {"three seconds", 3, -1, -1, 3.0, 0},
        {"refreshed after 1.5 s", 3, 1.5, -1, 4.0, 0},
        {"owner destroyed after 1.5 s", 3, -1, 1.5, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* helper = engine::GameObject::Create("TimedActions")->AddComponent<game::TimedActionsHelper>();
        auto effect = std::make_shared<CountedEffect>();
        effect->CurrenDurationActiveEffect = c.seconds;
        const double start = elapsed;
        double ranAt = -1;
        int runs = 0;
        // With nothing left to count the action runs inside this call, before any frame, hence the
        // expected time of 0.
        helper->DoDelayedAction(effect, [&] {
            ranAt = elapsed - start;
            ++runs;
        });
        // Binary-exact steps, so whole seconds land on frames.
        RunFor(6.0, 0.125, [&](double t) {
            // Comparing with == works because every step is 0.125, which doubles hold exactly.
            if (t - start == c.refreshAt) effect->CurrenDurationActiveEffect = 3;
            if (t - start == c.destroyAt) engine::GameObject::Destroy(&helper->gameObject());
        });
        EXPECT_EQ(runs, c.expectedAt < 0 ? 0 : 1);
        EXPECT_EQ(ranAt, c.expectedAt);
        EXPECT_EQ(effect->CurrenDurationActiveEffect, c.left);
        // In the row with a destroy time the helper is already gone, and the pointer must not be
        // used again.
        if (c.destroyAt < 0) engine::GameObject::Destroy(&helper->gameObject());
        // Lets the destruction finish; the same step keeps `elapsed` on exact eighths for the next
        // row.
        RunFor(0.125, 0.125);
    }
}

TEST_F(UiUtilities, StoppedCountdownNeverRunsItsAction) {
    auto* helper = engine::GameObject::Create("TimedActions")->AddComponent<game::TimedActionsHelper>();
    auto effect = std::make_shared<CountedEffect>();
    effect->CurrenDurationActiveEffect = 2;
    int runs = 0;
    engine::Coroutine countdown = helper->DoDelayedAction(effect, [&] { ++runs; });
    RunFor(1.0, 0.125);
    // One tick has passed, so the effect stands at 1. Stopping must freeze the count there as well
    // as drop the action.
    helper->StopRoutine(countdown);
    RunFor(3.0, 0.125);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(effect->CurrenDurationActiveEffect, 1);
}

// ---- volume fade ----

class Runner : public engine::Component {};

TEST_F(UiUtilities, VolumeFadeStartsAfterItsWaitAndMayDisableTheSource) {
    engine::GameObject* object = engine::GameObject::Create("Music");
    auto* source = object->AddComponent<engine::AudioSource>();
    // Only hosts the coroutines, since StartFade returns one and does not run it by itself.
    auto* runner = object->AddComponent<Runner>();

    // No duration: the volume stays; the source is disabled right after the wait.
    runner->StartCoroutine(game::ExtensionMethods::StartFade(*source, 0.0f, 0.2f, 0.5f, true));
    // Ends one frame short of the 0.5 s wait; the next frame reaches it and disables the source.
    RunFor(0.375, 0.125);
    EXPECT_TRUE(source->enabled());
    RunFor(0.125, 0.125);
    EXPECT_FALSE(source->enabled());
    // With a duration of 0 the target of 0.2 is never applied.
    EXPECT_EQ(source->volume(), 1.0f);

    // One second down to silence, the frame's time counted before each volume is set.
    source->SetEnabled(true);
    runner->StartCoroutine(game::ExtensionMethods::StartFade(*source, 1.0f, 0.0f, 0.5f));
    RunFor(0.375, 0.125);
    EXPECT_EQ(source->volume(), 1.0f);
    RunFor(0.125, 0.125);
    // The frame that ends the wait already counts as the first of the fade: 1 - 0.125 = 0.875.
    // Four more frames take off another 0.5.
    EXPECT_FLOAT_EQ(source->volume(), 0.875f);
    RunFor(0.5, 0.125);
    EXPECT_FLOAT_EQ(source->volume(), 0.375f);
    RunFor(1.0, 0.125);
    // The run goes on past the end of the fade, so the volume must stop at 0 and not go below.
    // Without the last argument the source stays enabled.
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(source->enabled());
}

// ---- links, templates, grey images, paths ----

TEST_F(UiUtilities, OnlyTheFirstLinkOfThePrivacyTextOpensThePrivacyPage) {
    std::vector<std::string> opened;
    // The recorder receives the addresses and holds a reference to the local list, so it has to be
    // removed before the test ends.
    platform::Browser::SetRecorderForTests([&](const std::string& url) { opened.push_back(url); });
    engine::Label* label = game::UiStyle::Body(
        canvas->gameObject(), "Privacy",
        "Read our <link=\"privacy\">Privacy Policy</link> and <link=\"terms\">Terms of Service</link>",
        {1000, 60});
    label->SetRaycastTarget(true);
    label->gameObject().AddComponent<game::LinkOpener>();
    // The layout must be up to date before the label's rectangle and link positions are read.
    engine::Canvas::ForceUpdateCanvases();

    // Points over each link, found along the text's middle line.
    const engine::Rect area = label->rectTransform().ScreenRect();
    engine::Vec2 onLink[2];
    bool found[2] = {false, false};
    for (float x = area.x; x < area.x + area.width; x += 2.0f) {
        const engine::Vec2 p{x, area.y + area.height / 2.0f};
        const int link = label->LinkAt(p);
        if (link >= 0 && link < 2 && !found[link]) {
            // The scan meets a link at its left edge; 6 further in, the click lands on the link
            // itself and not on its border.
            onLink[link] = {x + 6.0f, p.y};
            found[link] = true;
        }
    }
    // Without both points the clicks below would use positions that were never set.
    ASSERT_TRUE(found[0] && found[1]);

    // The terms link is clicked first, while the list is still empty, so an address opened by it
    // cannot be mistaken for the privacy page.
    engine::UiTestDriver::Click(onLink[1]);
    EXPECT_TRUE(opened.empty());
    engine::UiTestDriver::Click(onLink[0]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("privacy"), std::string::npos);
    platform::Browser::SetRecorderForTests(nullptr);
}

TEST_F(UiUtilities, TemplateCopySitsOnItsParentsOriginUnrotated) {
    // The template is given an offset and a rotation of its own so that the test can see both
    // being reset in the copy.
    engine::Templates::Register("UIItemPrefab", [](engine::GameObject& root) {
        root.transform().SetLocalPosition({40, 30, 0});
        root.transform().SetLocalRotation(25.0f);
        engine::GameObject::Create("Icon", &root);
    });
    game::PrefabManager* prefabs = engine::GameObject::Create("Prefabs")->AddComponent<game::PrefabManager>();
    ASSERT_EQ(game::PrefabManager::Instance(), prefabs);
    engine::GameObject* parent = engine::GameObject::Create("Slots");
    // A moved and turned parent tells the two cases apart: a copy that kept its world place would
    // not have a local position of 0 and a local rotation of 0.
    parent->transform().SetPosition({300, 200, 0});
    parent->transform().SetRotation(90.0f);

    engine::GameObject* copy = prefabs->InstantiatePrefab(prefabs->UIItemPrefab, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parentObject(), parent);
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(copy->transform().localRotation(), 0.0f);
    EXPECT_EQ(copy->transform().position(), parent->transform().position());
    EXPECT_NE(copy->transform().Find("Icon"), nullptr);

    engine::LogCapture log;
    // No template was registered under this name, so the call logs the name and returns null,
    // which callers must be ready for.
    EXPECT_EQ(prefabs->InstantiatePrefab(prefabs->PvPGrave, &parent->transform()), nullptr);
    EXPECT_TRUE(log.Contains("Could not load: PvPGrave"));
}

TEST_F(UiUtilities, GreyLookSwapsToAGreyTwinAndBack) {
    engine::Image* icon = game::UiStyle::Icon(canvas->gameObject(), "Card", "Icon/coin", {64, 64});
    // A copy taken before the change, since Apply swaps the image's sprite for another.
    const engine::Sprite original = *icon->sprite();
    auto* shaders = engine::GameObject::Create("GlobalShaders")->AddComponent<game::GlobalShaders>();
    shaders->greyShader.Apply(*icon);
    ASSERT_TRUE(game::GreyMaterial::IsApplied(*icon));
    const engine::Pixmap& grey = *icon->sprite()->pixels;
    ASSERT_EQ(grey.rgba.size(), original.pixels->rgba.size());
    // Four bytes a pixel: the three colours must be equal, and the alpha must match the original
    // so that the outline is kept.
    for (size_t i = 0; i < grey.rgba.size(); i += 4) {
        ASSERT_EQ(grey.rgba[i], grey.rgba[i + 1]);
        ASSERT_EQ(grey.rgba[i], grey.rgba[i + 2]);
        ASSERT_EQ(grey.rgba[i + 3], original.pixels->rgba[i + 3]);
    }
    shaders->greyShader.Remove(*icon);
    EXPECT_EQ(icon->sprite()->name, original.name);
    // The image is back on the very same pixels, not on a copy converted back from grey, which
    // would have lost its colours.
    EXPECT_EQ(icon->sprite()->pixels, original.pixels);
}

TEST_F(UiUtilities, ObjectPathNamesEveryAncestor) {
    engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->gameObject());
    engine::GameObject* button = engine::GameObject::Create("Button", panel);
    // The path starts with a slash at the topmost object, here the canvas named "Overlay" in
    // SetUp, and ends with the object itself.
    EXPECT_EQ(game::ExtensionMethods::GetObjectPath(*button), "/Overlay/Panel/Button");
    EXPECT_EQ(game::ExtensionMethods::GetObjectPath(canvas->gameObject()), "/Overlay");
}

}  // namespace
