/*
 * Checks that logged events end up as one JSON object per line in analytics.log, whatever their
 * text or the number of threads, and that a failed write costs the caller nothing but a warning.
 * The tests log through static calls and read the file back through Lines(), which also checks
 * that each line parses. The target file and the forced failure are shared by the whole process,
 * so TearDown puts both back.
 */
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/backend/Analytics.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::Analytics;
using platform::AnalyticsParameter;

class AnalyticsTest : public PlatformTest {
protected:
    void TearDown() override {
        Analytics::SetFileForTests({});
        Analytics::SetFailWritesForTests(false);
        PlatformTest::TearDown();
    }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(Dir() / "analytics.log");
        // Parsing runs without exceptions, so a broken line comes back as a discarded value.
        // EXPECT is used because the ASSERT macros need a function that returns void.
        for (std::string line; std::getline(in, line);) {
            auto json = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(json.is_discarded()) << line;
            out.push_back(json);
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EventsAreJsonLinesWithOrderedTypedParameters) {
    Analytics::LogEvent("IAP_Initilized");
    // The last value ends in a real newline. Written unescaped it would split this event over two
    // lines, and the count below would be 4 instead of 3.
    Analytics::LogEvent("Start_level_Fight_1_1", {{"CharacterLevel", int64_t{3}},
                                                  {"NumberOfTotalRuns", int64_t{12}},
                                                  {"Name", std::string("Ünïcode \"quoted\"\n")}});
    Analytics::LogSpendVirtualCurrency({{"CharacterLevel", int64_t{3}}}, "Shop", "Chest", 120);

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "IAP_Initilized");
    EXPECT_EQ(lines[0]["time"], 1767225600000);
    EXPECT_TRUE(lines[0]["parameters"].empty());

    const auto& params = lines[1]["parameters"];
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0]["name"], "CharacterLevel");
    EXPECT_EQ(params[0]["value"], 3);
    EXPECT_EQ(params[1]["name"], "NumberOfTotalRuns");
    EXPECT_EQ(params[2]["value"], "Ünïcode \"quoted\"\n");

    EXPECT_EQ(lines[2]["event"], Analytics::kEventSpendVirtualCurrency);
    std::vector<std::string> names;
    for (const auto& p : lines[2]["parameters"]) names.push_back(p["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"CharacterLevel", Analytics::kParameterLocation,
                                               Analytics::kParameterItemName, Analytics::kParameterValue}));
    EXPECT_EQ(lines[2]["parameters"][3]["value"], 120);
}

TEST_F(AnalyticsTest, BrokenTextStillGivesAValidLine) {
    // Neither text is valid UTF-8: 0xff and 0xfe never occur in it, and 0xc3 opens a two-byte
    // sequence that is cut short. The JSON library's default dump throws on such bytes.
    Analytics::LogEvent("Bad\xff\xfe", {{"text", std::string("\xc3")}});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]["event"].is_string());
}

TEST_F(AnalyticsTest, ManyThreadsNeverInterleaveLines) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                // 4 threads with 50 events each give 200 lines. The padding makes them long, and
                // two writes mixed together would fail to parse in Lines().
                Analytics::LogEvent("Thread_" + std::to_string(t),
                                    {{"i", int64_t{i}}, {"pad", std::string(300, 'x')}});
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Lines().size(), 200u);
}

TEST_F(AnalyticsTest, AFailedWriteNeverReachesTheCaller) {
    engine::LogCapture log;
    Analytics::SetFailWritesForTests(true);
    EXPECT_NO_THROW(Analytics::LogEvent("Dropped"));
    Analytics::SetFailWritesForTests(false);

    // This folder does not exist, so a real failure to open the file follows the forced one;
    // together they make the two warnings.
    Analytics::SetFileForTests(Dir() / "missing-folder" / "analytics.log");
    EXPECT_NO_THROW(Analytics::LogEvent("AlsoDropped"));
    EXPECT_EQ(log.Count("Analytics event not written", engine::LogLevel::Warning), 2);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace platformtest
