// The review prompt and the consent form: when the in-app prompt shows and when the store page
// opens instead, and the consent chain with its logged failures.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/common/RemoteConfigValues.h"
#include "game/monetisation/ReviewHelper.h"
#include "platform/browser/Browser.h"
#include "platform/browser/InAppReview.h"
#include "platform/consent/Consent.h"
#include "platform/device/Device.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/game/hero/HeroFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using game::ReviewHelper;

// Every page that the code opens through the browser lands in `opened`, and the tests judge the
// store fallback by that list. The settings made in SetUp go through static calls and outlive the
// fixture object, so TearDown has to put them back.
class ReviewTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        platform::DataFolder::SetForTests(dir_.Path());
        platform::Preferences::ResetSharedForTests();
        // The recorder captures `this`, so TearDown must remove it before the fixture is
        // destroyed; otherwise a later page would be written through a dangling pointer.
        platform::Browser::SetRecorderForTests([this](const std::string& url) { opened.push_back(url); });
        platform::InAppReviewControl review;
        // Without delays, both answers can arrive within the few frames that Frames() steps.
        review.request.delaySeconds = 0.0;
        review.launch.delaySeconds = 0.0;
        platform::InAppReview::SetControl(review);
        game::RemoteConfigValues::Instance().UseInAppReview = true;
    }
    void TearDown() override {
        platform::Browser::SetRecorderForTests(nullptr);
        platform::InAppReview::SetControl({});
        platform::Preferences::ResetSharedForTests();
        platform::DataFolder::SetForTests({});
        engine::MainThread::Clear();
        HeroTest::TearDown();
    }
    static game::InAppReviewManager* Manager() {
        return engine::GameObject::Create("InAppReviewManager")->AddComponent<game::InAppReviewManager>();
    }
    static void Frames(int n = 4) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Any recorded page counts, not just the store's, so a test that runs several cases has to
    // empty `opened` between them.
    bool StoreOpened() const { return !opened.empty(); }

    testsupport::TempDir dir_;
    std::vector<std::string> opened;
};

TEST_F(ReviewTest, ShowRateBranches) {
    struct Case {
        const char* name;
        bool useInAppReview, manager, prefetch, prefetchFails, launchFails, betaVersion, storeOpened;
    };
    // The "no pre-fetch" row leaves launchFails false: the platform would accept the launch, and
    // the page opens only because the manager holds no review information. The last row differs
    // from the one above it by the beta flag alone, which turns the expected page off.
    const Case cases[] = {
        {"no review manager in the scene", true, false, false, false, false, false, true},
        {"the remote switch off", false, true, true, false, false, false, true},
        {"pre-fetched and shown", true, true, true, false, false, false, false},
        {"no pre-fetch: a failed launch", true, true, false, false, false, false, true},
        {"the pre-fetch failed", true, true, true, true, false, false, true},
        {"the launch failed", true, true, true, false, true, false, true},
        {"the launch failed in the beta version", true, true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::ResetForTests();
        // The second row opens a page and the third expects none, so a list left over from the
        // second would fail the third.
        opened.clear();
        auto& remote = game::RemoteConfigValues::Instance();
        remote.UseInAppReview = c.useInAppReview;
        // The beta value is taken from the running version, so the two match whatever that version
        // is; no value stands for a normal build.
        remote.BetaThankYouPopUpActiveIn =
            c.betaVersion ? std::optional<std::string>(platform::Device::ApplicationVersion()) : std::nullopt;
        // Starting from the current control keeps the zero delays from SetUp. Both modes are
        // written for each row, so a failure does not carry over into the next.
        platform::InAppReviewControl review = platform::InAppReview::Control();
        review.request.mode = c.prefetchFails ? platform::AnswerMode::Fail : platform::AnswerMode::Succeed;
        review.launch.mode = c.launchFails ? platform::AnswerMode::Fail : platform::AnswerMode::Succeed;
        platform::InAppReview::SetControl(review);
        game::InAppReviewManager* manager = c.manager ? Manager() : nullptr;
        // The frames let the pre-fetch answer arrive before ShowRate() looks for it.
        if (manager && c.prefetch) {
            manager->StartRequestFlowForInAppReview();
            Frames();
        }
        ReviewHelper::ShowRate();
        Frames();
        EXPECT_EQ(StoreOpened(), c.storeOpened);
        // With the remote switch off no launch takes place, so that row makes no claim about the
        // information it pre-fetched.
        if (manager && c.useInAppReview) {
            EXPECT_FALSE(manager->HasReviewInfo()) << "dropped after the launch";
        }
    }
}

// The first launch uses up the pre-fetched information. The check between the two calls proves
// that the page comes from the second one.
TEST_F(ReviewTest, ASecondShowRateWithoutANewPreFetchLaunchesWithoutInformation) {
    game::InAppReviewManager* manager = Manager();
    manager->StartRequestFlowForInAppReview();
    Frames();
    ReviewHelper::ShowRate();
    Frames();
    EXPECT_FALSE(StoreOpened());
    ReviewHelper::ShowRate();
    Frames();
    EXPECT_TRUE(StoreOpened());
}

TEST_F(ReviewTest, ThePagesAreTheConfiguredLinks) {
    EXPECT_TRUE(ReviewHelper::SendToStore());
    EXPECT_TRUE(ReviewHelper::OpenFBPage());
    EXPECT_TRUE(ReviewHelper::OpenXPage());
    EXPECT_TRUE(ReviewHelper::OpenDiscordPage());
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_NE(opened[0].find("store"), std::string::npos);
}

TEST_F(ReviewTest, TheConsentChainLogsEachFailureAndGoesOn) {
    platform::ConsentControl control;
    control.update.delaySeconds = 0.0;
    // `control` is captured by reference, so a change made between two calls applies to the next
    // request. The capture starts before the request and covers the frames after it, and its lines
    // are returned before it ends.
    auto ask = [&control] {
        platform::ConsentForm::SetControl(control);
        engine::LogCapture log;
        game::ConsentForm::TryDoConsent();
        Frames();
        return log.Lines();
    };
    // Comparing the whole list of errors also catches a second, unexpected one, while lines of
    // other levels are ignored.
    auto errors = [](const std::vector<engine::LogCapture::Line>& lines) {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.level == engine::LogLevel::Error) found.push_back(line.text);
        return found;
    };
    control.throwWhileAsking = true;
    EXPECT_EQ(errors(ask()), std::vector<std::string>{"Consent could not be asked for: The consent service could not be asked (simulated)"});
    control.throwWhileAsking = false;
    control.update.mode = platform::AnswerMode::Fail;
    EXPECT_EQ(errors(ask()), std::vector<std::string>{"Consent information could not be updated: Consent information unavailable (simulated)"});
    EXPECT_FALSE(platform::ConsentForm::IsShowing());

    control.update.mode = platform::AnswerMode::Succeed;
    // The closing error is armed before the request but surfaces only once the form is answered,
    // so asking logs no error yet.
    control.dismissalError = true;
    EXPECT_TRUE(errors(ask()).empty());
    ASSERT_TRUE(platform::ConsentForm::IsShowing()) << "consent is required: the form shows";
    // The capture inside `ask` ended with that call, so a new one must be in place before the
    // answer closes the form.
    engine::LogCapture log;
    platform::ConsentForm::Answer(true);
    Frames();
    EXPECT_TRUE(log.Contains("The consent form closed with an error: The form closed badly (simulated)"));

    // The answer given above counts even though the form closed with an error, so the next request
    // shows nothing.
    control.dismissalError = false;
    EXPECT_TRUE(errors(ask()).empty());
    EXPECT_FALSE(platform::ConsentForm::IsShowing()) << "answered once: not again";
}

}  // namespace
