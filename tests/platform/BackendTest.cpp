/*
 * Drives the dependency check through scripted controls and looks at when, on which thread and
 * with what status it answers; a separate death test covers uncaught exceptions. Check() starts a
 * request whose callback fills an Answer, while the test moves the clock with Advance and waits
 * for the worker to go idle before it reads the result. The control is process-wide, so TearDown
 * resets it.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/backend/Backend.h"
#include "platform/backend/CrashReporting.h"
#include "platform/common/Worker.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::AnswerMode;
using platform::Backend;
using platform::BackendControl;
using platform::DependencyStatus;

class BackendTest : public PlatformTest {
protected:
    void TearDown() override {
        Backend::SetControl(BackendControl{});
        PlatformTest::TearDown();
    }

    struct Answer {
        std::atomic<bool> arrived{false};
        std::atomic<bool> onWorker{false};
        std::atomic<DependencyStatus> status{DependencyStatus::UnavailableOther};
    };

    void Check(Answer& answer) {
        Backend::CheckAndFixDependenciesAsync([&answer](DependencyStatus status) {
            // arrived is set last, so a reader that sees it true also sees the other two values.
            // The callback holds a reference, so the Answer must outlive the check.
            answer.status = status;
            answer.onWorker = platform::Worker::IsWorkerThread();
            answer.arrived = true;
        });
    }
};

TEST_F(BackendTest, DependencyCheckAnswersOnTheWorkerThreadAfterItsDelay) {
    BackendControl control;
    control.check.delaySeconds = 1.0;
    Backend::SetControl(control);

    Answer answer;
    Check(answer);
    Advance(0.5);
    // Without this wait an early answer could still be on its way through the worker, and the
    // check below would pass by luck.
    ASSERT_TRUE(platform::Worker::WaitIdle(5.0));
    EXPECT_FALSE(answer.arrived);
    Advance(0.5);
    ASSERT_TRUE(platform::Worker::WaitIdle(5.0));
    ASSERT_TRUE(answer.arrived);
    EXPECT_TRUE(answer.onWorker);
    EXPECT_EQ(answer.status.load(), DependencyStatus::Available);
    EXPECT_EQ(Backend::DefaultInstance().name, "[DEFAULT]");
}

TEST_F(BackendTest, DependencyCheckCanReportUnavailableOrStaySilent) {
    BackendControl control;
    control.check.mode = AnswerMode::Fail;
    control.failureStatus = DependencyStatus::UnavailableUpdateRequired;
    Backend::SetControl(control);
    Answer failed;
    Check(failed);
    Advance(1.0);
    ASSERT_TRUE(platform::Worker::WaitIdle(5.0));
    ASSERT_TRUE(failed.arrived);
    EXPECT_EQ(failed.status.load(), DependencyStatus::UnavailableUpdateRequired);
    EXPECT_STREQ(platform::DependencyStatusName(failed.status), "UnavailableUpdateRequired");

    control.check.mode = AnswerMode::NeverAnswer;
    Backend::SetControl(control);
    Answer silent;
    Check(silent);
    Advance(3600.0);
    ASSERT_TRUE(platform::Worker::WaitIdle(5.0));
    EXPECT_FALSE(silent.arrived);
}

TEST(CrashReportingTest, FatalUncaughtExceptionsAreLoggedBeforeTheEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the binary again and runs the block in that child process, so
    // the setting made inside does not reach this one. The exception leaves the thread function,
    // which ends the child, and the pattern is matched against its error output.
    EXPECT_DEATH(
        {
            platform::CrashReporting::SetUncaughtExceptionsFatal(true);
            std::thread([] { throw std::runtime_error("kaboom"); }).join();
        },
        "Fatal uncaught exception: kaboom");
    platform::CrashReporting::SetUncaughtExceptionsFatal(false);
    EXPECT_FALSE(platform::CrashReporting::UncaughtExceptionsFatal());
}

}  // namespace
}  // namespace platformtest
