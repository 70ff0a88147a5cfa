/*
 * Checks which addresses may be handed to the browser and how the in-app review flow answers. A
 * recorder installed in SetUp takes the addresses that pass, so opened_ shows what was let through
 * and in which order. The review calls return tasks that finish as the clock is advanced,
 * following a control that can make them fail or hang.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/browser/Browser.h"
#include "platform/browser/InAppReview.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::AnswerMode;
using platform::Browser;
using platform::InAppReview;
using platform::InAppReviewControl;

class BrowserTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Browser::SetRecorderForTests([this](const std::string& url) { opened_.push_back(url); });
    }
    void TearDown() override {
        // The recorder captures this fixture, so it must be removed before the fixture is gone.
        Browser::SetRecorderForTests(nullptr);
        InAppReview::SetControl(InAppReviewControl{});
        PlatformTest::TearDown();
    }
    std::vector<std::string> opened_;
};

TEST_F(BrowserTest, OpensOnlyPlainWebAddresses) {
    const char* accepted[] = {
        "https://www.example.com/ashroad/store",
        "HTTP://example.com",
        "https://example.com:8443/path?id=com.example.game#top",
        "https://example.com/a%26b%20c",
    };
    for (const char* url : accepted) EXPECT_TRUE(Browser::OpenUrl(url)) << url;
    EXPECT_EQ(opened_, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

TEST_F(BrowserTest, RefusesEverythingElseAndLogsIt) {
    // std::string keeps the NUL in the last entry: the length 22 counts the 20 characters up to
    // the slash, the NUL and the x. As a plain C string it would end at the slash and look like an
    // ordinary address. Raw & and space are refused here, while their escaped forms %26 and %20
    // are accepted in the test above.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "example.com",
        "https://",
        "https:///path",
        "https://user@example.com",
        "https://-flag.example.com",
        "https://example.com/a b",
        "https://example.com/\n--help",
        "https://example.com/`reboot`",
        "https://example.com/$(reboot)",
        "https://example.com/;reboot",
        "https://example.com/a&b",
        "https://example.com/a|b",
        "https://example.com/'x'",
        "https://example.com/\"x\"",
        "https://example.com/\\x",
        "https://example.com/<x>",
        "https://exämple.com",
        "https://example.com/" + std::string(2100, 'a'),
        std::string("https://example.com/\0x", 22),
    };
    engine::LogCapture log;
    for (const auto& url : refused) {
        EXPECT_FALSE(Browser::IsSafeUrl(url)) << url;
        EXPECT_FALSE(Browser::OpenUrl(url)) << url;
    }
    EXPECT_TRUE(opened_.empty());
    // Both IsSafeUrl and OpenUrl see the 22 addresses, yet 22 errors are expected and not 44, so
    // the plain check must not log.
    EXPECT_EQ(log.Count("Refused to open the address", engine::LogLevel::Error),
              static_cast<int>(std::size(refused)));
    // One refused address contains a newline, which would split its log entry if it were copied
    // raw.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST_F(BrowserTest, ConfiguredLinksOpen) {
    EXPECT_TRUE(Browser::OpenConfiguredLink("StorePage"));
    EXPECT_TRUE(Browser::OpenConfiguredLink("PrivacyPolicy"));
    EXPECT_FALSE(Browser::OpenConfiguredLink("NoSuchLink"));
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_TRUE(Browser::IsSafeUrl(opened_[0]));
}

TEST_F(BrowserTest, ReviewFlowCompletesAndLogs) {
    engine::LogCapture log;
    auto request = InAppReview::RequestReviewFlow();
    EXPECT_FALSE(request.IsCompleted());
    Advance(0.2);
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    auto launch = InAppReview::LaunchReviewFlow(request.Result());
    Advance(0.5);
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_EQ(log.Count("In-app review prompt shown"), 1);
}

TEST_F(BrowserTest, ReviewFlowCanFailOrHang) {
    InAppReviewControl control;
    control.request.mode = AnswerMode::Fail;
    control.launch.mode = AnswerMode::NeverAnswer;
    InAppReview::SetControl(control);
    auto request = InAppReview::RequestReviewFlow();
    // An empty request is passed, so the launch can start although the request fails; the two
    // follow their own modes.
    auto launch = InAppReview::LaunchReviewFlow({});
    Advance(60.0);
    EXPECT_TRUE(request.IsFaulted());
    EXPECT_FALSE(launch.IsCompleted());
}

}  // namespace
}  // namespace platformtest
