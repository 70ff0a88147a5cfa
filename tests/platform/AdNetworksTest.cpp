// The desktop's two advert networks: initialisation, loads, the drawn advert with its countdown
// and close button, and the outcomes their controls script.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "platform/adverts/AdNetworks.h"
#include "platform/adverts/AdvertCard.h"
#include "platform/common/Overlay.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using namespace platform;

// Callbacks from the primary network become lines of text in a list, so a test can compare both
// their order and their content. The fixture resets both networks, hands them one shared control
// that scripts their answers, and moves time in fixed frames. A test therefore changes the
// control, calls Apply, issues a load or show, and steps with Seconds before it reads what
// arrived. The secondary network answers through lambdas instead of this listener.
struct Recorder final : IPrimaryInitializationListener, IPrimaryLoadListener, IPrimaryShowListener {
    std::vector<std::string> calls;
    void OnInitializationComplete() override { calls.push_back("init complete"); }
    // Keeps the message and drops the error code; the load and show failures below do the
    // opposite, so expected strings there end in the enum's name.
    void OnInitializationFailed(PrimaryInitializationError, const std::string& m) override {
        calls.push_back("init failed " + m);
    }
    void OnAdLoaded(const std::string& u) override { calls.push_back("loaded " + u); }
    void OnFailedToLoad(const std::string& u, PrimaryLoadError e, const std::string&) override {
        calls.push_back("load failed " + u + " " + std::string(engine::EnumName(e)));
    }
    void OnShowFailure(const std::string& u, PrimaryShowError e, const std::string&) override {
        calls.push_back("show failed " + u + " " + std::string(engine::EnumName(e)));
    }
    void OnShowStart(const std::string& u) override { calls.push_back("start " + u); }
    void OnShowClick(const std::string& u) override { calls.push_back("click " + u); }
    void OnShowComplete(const std::string& u, PrimaryShowCompletionState s) override {
        calls.push_back("complete " + u + " " + std::string(engine::EnumName(s)));
    }
};

class AdNetworksTest : public platformtest::PlatformTest {
protected:
    // The networks keep static state, so they are reset before the control is applied. Zero delays
    // let answers arrive within a few frames, and the three-second card is the countdown that the
    // waits of 1.0 and 3.2 s are measured against.
    void SetUp() override {
        PlatformTest::SetUp();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        engine::EventSystem::Install();
        PrimaryAdNetwork::ResetForTests();
        SecondaryAdNetwork::ResetForTests();
        control.initialize.delaySeconds = 0.0;
        control.load.delaySeconds = 0.0;
        control.cardSeconds = 3.0;
        Apply();
    }
    // The base fixture was set up first and is torn down last, after the networks, the overlay and
    // the application have been reset.
    void TearDown() override {
        PrimaryAdNetwork::ResetForTests();
        SecondaryAdNetwork::ResetForTests();
        Overlay::ResetForTests();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        PlatformTest::TearDown();
    }
    // Needed after every edit of control, since changing the member alone tells the networks
    // nothing.
    void Apply() {
        PrimaryAdNetwork::SetControl(control);
        SecondaryAdNetwork::SetControl(control);
    }
    // Simulated time, with no real waiting. The length is rounded up to whole frames: 0.04 s runs
    // three, at t = 0, 0.0167 and 0.0333.
    static void Seconds(double s) {
        for (double t = 0.0; t < s; t += 1.0 / 60.0) engine::Application::Step(1.0 / 60.0);
    }
    // Leaves "init complete" as a line in the recorder, so a test comparing the whole list must
    // expect it or clear the list first.
    void Started() {
        PrimaryAdNetwork::Initialize("game", true, recorder);
        Seconds(0.05);
    }

    AdNetworkControl control;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AdNetworksTest, PrimaryLoadsOnlyOnceStartedAndTellsTheListenerOfItsOwnLoad) {
    auto other = std::make_shared<Recorder>();
    // Loading before Initialize is answered with a failure to the listener, not an exception.
    PrimaryAdNetwork::Load("unit", recorder);
    Seconds(0.05);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"load failed unit INITIALIZE_FAILED"});
    recorder->calls.clear();
    Started();
    // Two loads are pending at once with different listeners, which shows that each answer goes to
    // the listener of its own load.
    PrimaryAdNetwork::Load("other", other);
    PrimaryAdNetwork::Load("unit", recorder);
    Seconds(0.05);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"init complete", "loaded unit"}));
    EXPECT_EQ(other->calls, std::vector<std::string>{"loaded other"});

    control.loadCallbacksToEveryListener = true;
    Apply();
    other->calls.clear();
    // Only recorder is passed to this load; other is reached because it was the listener of an
    // earlier one.
    PrimaryAdNetwork::Load("unit", recorder);
    Seconds(0.05);
    EXPECT_EQ(other->calls, std::vector<std::string>{"loaded unit"}) << "a network that tells everyone";
}

TEST_F(AdNetworksTest, TheDrawnAdvertCompletesAtTheEndOfItsCountdownAndSkipsWhenClosedEarly) {
    Started();
    // Each pass loads again because a show uses the advert up, as the NOT_READY answer after the
    // loop confirms.
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        recorder->calls.clear();
        PrimaryAdNetwork::Load("unit", recorder);
        Seconds(0.05);
        PrimaryAdNetwork::Show("unit", recorder);
        ASSERT_NE(AdvertCard::Current(), nullptr);
        EXPECT_TRUE(Overlay::IsAnyOpen());
        // 3.2 s runs past the three-second countdown and 1.0 s stops short of it, which decides
        // between COMPLETED and SKIPPED.
        Seconds(early ? 1.0 : 3.2);
        // Read before the click, because closing removes the card and Current() is null
        // afterwards.
        EXPECT_EQ(AdvertCard::Current()->RewardEarned(), !early);
        engine::UiTestDriver::Click(*AdvertCard::Current()->closeButton);
        Seconds(0.05);
        EXPECT_EQ(AdvertCard::Current(), nullptr);
        // Only the last line is compared, since the show may report other events before its
        // completion.
        EXPECT_EQ(recorder->calls.back(), early ? "complete unit SKIPPED" : "complete unit COMPLETED");
    }
    recorder->calls.clear();
    PrimaryAdNetwork::Show("unit", recorder);
    Seconds(0.05);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"show failed unit NOT_READY"}) << "used up";
}

TEST_F(AdNetworksTest, SecondaryRewardsAtTheCountdownEndAndReportsTheClose) {
    std::shared_ptr<SecondaryRewardedAd> ad;
    // The advert is delivered through the callback, so ad stays null until then. No Initialize
    // call comes first, unlike with the primary network.
    SecondaryRewardedAd::Load("unit", [&ad](std::shared_ptr<SecondaryRewardedAd> loaded, std::optional<std::string>) {
        ad = loaded;
    });
    Seconds(0.05);
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->CanShowAd());
    std::vector<std::string> calls;
    ad->OnAdFullScreenContentClosed = [&calls] { calls.push_back("closed"); };
    ad->Show([&calls](SecondaryReward) { calls.push_back("reward"); });
    // An advert can be shown once: it stops being showable as soon as Show is called.
    EXPECT_FALSE(ad->CanShowAd());
    // One second of a three-second countdown, so Escape closes the card early and the reward
    // callback must stay silent.
    Seconds(1.0);
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    Seconds(0.05);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"}) << "closed before the reward";

    // This outcome affects the show and not the load: the advert still arrives, and the exception
    // comes out of Show itself.
    control.show = AdShowOutcome::Throw;
    Apply();
    SecondaryRewardedAd::Load("unit", [&ad](std::shared_ptr<SecondaryRewardedAd> loaded, std::optional<std::string>) {
        ad = loaded;
    });
    Seconds(0.05);
    EXPECT_THROW(ad->Show([](SecondaryReward) {}), SecondaryAdError);

    control.load.mode = AnswerMode::Fail;
    Apply();
    std::optional<std::string> error;
    // ad still holds the advert from the previous load, so finding it null below proves that the
    // failed load's callback ran and passed no advert.
    SecondaryRewardedAd::Load("unit", [&](std::shared_ptr<SecondaryRewardedAd> loaded, std::optional<std::string> e) {
        ad = loaded;
        error = e;
    });
    Seconds(0.05);
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(error, "No fill (simulated)");
}

}  // namespace
