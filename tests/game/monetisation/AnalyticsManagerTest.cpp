// Analytics events leave the game only while the backend is there, the spend event included.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/common/StartupFlags.h"
#include "game/monetisation/AnalyticsManager.h"
#include "platform/backend/Analytics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class AnalyticsManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Analytics::SetFileForTests(dir_.Path() / "analytics.log");
    }
    void TearDown() override {
        platform::Analytics::SetFileForTests({});
        game::StartupFlags::BackendAvailable = false;
        EngineTest::TearDown();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(dir_.Path() / "analytics.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    testsupport::TempDir dir_;
};

TEST_F(AnalyticsManagerTest, NothingIsSentWithoutTheBackendNotEvenTheSpendEvent) {
    auto& analytics = game::AnalyticsManager::Instance();
    game::StartupFlags::BackendAvailable = false;
    analytics.LevelUp(3);
    analytics.TrackPremiumCurrencySpend("Shop", "Chest", 40);
    EXPECT_TRUE(Lines().empty());

    game::StartupFlags::BackendAvailable = true;
    analytics.LevelUp(3);
    analytics.TrackPremiumCurrencySpend("Shop", "Chest", 40);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("LevelUp_3"), std::string::npos);
    EXPECT_NE(lines[1].find(platform::Analytics::kEventSpendVirtualCurrency), std::string::npos);
}

}  // namespace
