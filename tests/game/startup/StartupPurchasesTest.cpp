// The purchase side of the start-up: the online services first, the store only after them (also
// when they failed or could not even be started), at most ten seconds of waiting for the store,
// and the analytics event that says whether it came up.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPManagerSetup.h"
#include "platform/store/LocalStore.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

bool Sent(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

class StartupPurchases : public StartupTest {
protected:
    // A start whose online services answer as the control says; the store must come up after them.
    void StartWithOnlineServices(platform::AnswerMode mode, bool throws) {
        WriteDeviceSave(2);
        platform::LocalStoreControl store = testsupport::InstantStore();
        store.onlineServices.mode = mode;
        store.onlineServicesThrow = throws;
        platform::LocalStore::SetControl(store);
        engine::LogCapture log;
        LaunchAndStart();
        ASSERT_TRUE(RunUntilScene("WorldScene", 60.0));
        EXPECT_TRUE(log.Contains("Purchase services could not start"));
        ASSERT_NE(game::IAPManagerSetup::Instance(), nullptr);
        EXPECT_TRUE(game::IAPManagerSetup::Instance()->InitedPlatformServices);
        EXPECT_TRUE(game::IAPManager::Instance().IsInitilzed) << "the store came up all the same";
        EXPECT_TRUE(Sent(AnalyticsEvents(), "IAP_Initilized"));
    }
};

TEST_F(StartupPurchases, OnlineServicesThatFailStillLeadToTheStore) {
    StartWithOnlineServices(platform::AnswerMode::Fail, false);
}

TEST_F(StartupPurchases, OnlineServicesThatCannotEvenBeStartedStillLeadToTheStore) {
    StartWithOnlineServices(platform::AnswerMode::Succeed, true);
}

TEST_F(StartupTest, AStoreThatNeverAnswersCostsTenSecondsAndIsReported) {
    WriteDeviceSave(2);
    platform::LocalStoreControl store = testsupport::InstantStore();
    store.initialize.mode = platform::AnswerMode::NeverAnswer;
    platform::LocalStore::SetControl(store);
    LaunchAndStart();
    Run(8.0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SplashScene");
    ASSERT_TRUE(RunUntilScene("WorldScene", 10.0));
    EXPECT_FALSE(game::IAPManager::Instance().IsInitilzed);
    const auto events = AnalyticsEvents();
    EXPECT_TRUE(Sent(events, "IAP_NotInitilized"));
    EXPECT_FALSE(Sent(events, "IAP_Initilized"));
}

}  // namespace
}  // namespace startuptest
