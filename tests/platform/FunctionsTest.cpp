#include <atomic>
#include <charconv>
#include <thread>

#include <gtest/gtest.h>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/common/Worker.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/functions/LocalGameServer.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::AnswerMode;
using platform::CallData;
using platform::CallTask;
using platform::ContinueOn;
using platform::DataValue;
using platform::LocalFunctions;
using platform::LocalGameServer;
using platform::ServerReply;

constexpr const char* kToken = "TestTokenForTheLocalServer-only_inTests42";

class FunctionsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        server_ = std::make_shared<LocalGameServer>(StateFile(), kToken);
        auto control = server_->Control();
        control.answer.delaySeconds = 0.5;
        server_->SetControl(control);
        functions_ = std::make_shared<LocalFunctions>(server_);
    }

    std::filesystem::path StateFile() const { return Dir() / "server" / "state.json"; }

    static CallData Request(std::string token = kToken) {
        CallData data;
        data.Add("id", std::move(token));
        return data;
    }

    std::shared_ptr<LocalGameServer> server_;
    std::shared_ptr<LocalFunctions> functions_;
};

TEST_F(FunctionsTest, GettimeAnswersTheServerClockInUnixMilliseconds) {
    engine::Clock::SetUnixMilliseconds(1767225600123);
    CallTask task = functions_->GetHttpsCallable("gettime").Call(Request());
    EXPECT_FALSE(task.IsCompleted());
    Advance(0.4);
    EXPECT_FALSE(task.IsCompleted());
    Advance(0.1);
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();

    // The answer is text, read by the game clock as a decimal count of milliseconds.
    const auto data = task.Result();
    ASSERT_TRUE(data.is_string());
    const auto text = platform::DataValueToText(data);
    int64_t ms = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    EXPECT_EQ(ec, std::errc());
    EXPECT_EQ(end, text.data() + text.size());
    EXPECT_EQ(ms, 1767225600123 + 500);  // the server read its clock when the call arrived
}

TEST_F(FunctionsTest, ContinuationsRunWhereTheCallerAsked) {
    CallTask task = functions_->GetHttpsCallable("gettime").Call(Request());

    std::atomic<bool> onWorker{false};
    std::atomic<bool> workerRan{false};
    bool onMain = false;
    bool mainRan = false;
    auto toText = task.ContinueWith(ContinueOn::Worker, [&](const CallTask& t) {
        onWorker = platform::Worker::IsWorkerThread() && !engine::MainThread::IsMainThread();
        workerRan = true;
        return platform::DataValueToText(t.Result());
    });
    task.ContinueWith(ContinueOn::MainThread, [&](const CallTask&) {
        onMain = engine::MainThread::IsMainThread();
        mainRan = true;
    });

    Advance(0.5);  // the answer arrives; the main-thread continuation waits for the next drain
    ASSERT_TRUE(toText.Wait(5.0));
    EXPECT_TRUE(workerRan);
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(toText.Result().empty());
    engine::MainThread::Drain();
    EXPECT_TRUE(mainRan);
    EXPECT_TRUE(onMain);

    // A continuation added after the end still runs, through the same route.
    bool late = false;
    task.ContinueWith(ContinueOn::MainThread, [&](const CallTask&) { late = true; });
    EXPECT_FALSE(late);
    engine::MainThread::Drain();
    EXPECT_TRUE(late);
}

TEST_F(FunctionsTest, CallsWithoutTheClientTokenAreRefused) {
    engine::LogCapture log;
    CallData noToken;
    CallData numberToken;
    numberToken.Add("id", int32_t{42});
    std::vector<CallTask> tasks = {
        functions_->GetHttpsCallable("gettime").Call(Request("wrong")),
        functions_->GetHttpsCallable("gettime").Call(Request(std::string(kToken) + "x")),
        functions_->GetHttpsCallable("gettime").Call(noToken),
        functions_->GetHttpsCallable("gettime").Call(numberToken),
    };
    Advance(0.5);
    for (const auto& task : tasks) {
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_EQ(task.Error(), "UNAUTHENTICATED");
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kToken), std::string::npos);

    // A server without a token setting refuses everything.
    LocalGameServer unconfigured(Dir() / "other.json", "");
    EXPECT_FALSE(unconfigured.Handle("gettime", Request()).ok);
}

TEST_F(FunctionsTest, OtherNamesFailUntilAHandlerIsRegistered) {
    auto before = functions_->GetHttpsCallable("createPvPUser").Call(Request());
    Advance(0.5);
    ASSERT_TRUE(before.IsFaulted());

    server_->Register("createPvPUser", [](const CallData& request, nlohmann::json& state) {
        const auto* name = request.Find("pvPName");
        if (!name || !std::holds_alternative<std::string>(*name)) return ServerReply::Success("501");
        state["names"].push_back(std::get<std::string>(*name));
        return ServerReply::Success(200);
    });
    auto data = Request();
    data.Add("pvPName", std::string("Thorn"));
    auto after = functions_->GetHttpsCallable("createPvPUser").Call(data);
    Advance(0.5);
    ASSERT_TRUE(after.IsCompletedSuccessfully()) << after.Error();
    EXPECT_EQ(platform::DataValueToText(after.Result()), "200");

    // The server's state is kept in its own file and survives a restart of the server.
    LocalGameServer restarted(StateFile(), kToken);
    EXPECT_EQ(restarted.State()["names"], nlohmann::json::array({"Thorn"}));
}

// A state file nested 200,000 levels deep would crash every start in the state's copy and compare:
// it is set aside as damaged and the server starts empty.
TEST_F(FunctionsTest, AStateFileNestedTooDeepIsSetAside) {
    std::filesystem::create_directories(StateFile().parent_path());
    const std::string deep = "{\"names\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    std::ofstream(StateFile()) << deep;

    engine::LogCapture log;
    auto server = std::make_shared<LocalGameServer>(StateFile(), kToken);
    EXPECT_TRUE(server->State().empty());
    EXPECT_TRUE(log.Contains("The game server state is damaged"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(StateFile().parent_path())) {
        aside += entry.path().filename().string().rfind("state.json.damaged-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);

    server->Register("note", [](const CallData&, nlohmann::json& state) {
        state["note"] = 1;
        return ServerReply::Success("ok");
    });
    EXPECT_TRUE(server->Handle("note", Request()).ok);
    EXPECT_EQ(LocalGameServer(StateFile(), kToken).State()["note"], 1);
}

TEST_F(FunctionsTest, AFailingHandlerLeavesTheStateUntouched) {
    server_->Register("addPvPResult", [](const CallData&, nlohmann::json& state) -> ServerReply {
        state["half"] = true;
        throw std::runtime_error("boom");
    });
    auto task = functions_->GetHttpsCallable("addPvPResult").Call(Request());
    Advance(0.5);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_FALSE(server_->State().contains("half"));
    EXPECT_FALSE(std::filesystem::exists(StateFile()));
}

TEST_F(FunctionsTest, ControlMakesCallsFailLateOrNever) {
    auto control = server_->Control();
    control.perFunction["gettime"] = {AnswerMode::Fail, 2.0, "offline"};
    control.perFunction["getPvPOpponents"] = {AnswerMode::NeverAnswer, 0.0, ""};
    server_->SetControl(control);
    server_->Register("getPvPOpponents", [](const CallData&, nlohmann::json&) {
        return ServerReply::Success(nlohmann::json::array());
    });

    auto time = functions_->GetHttpsCallable("gettime").Call(Request());
    auto opponents = functions_->GetHttpsCallable("getPvPOpponents").Call(Request());
    Advance(1.0);
    EXPECT_FALSE(time.IsCompleted());
    Advance(1.0);
    ASSERT_TRUE(time.IsFaulted());
    EXPECT_EQ(time.Error(), "offline");
    Advance(3600.0);
    EXPECT_FALSE(opponents.IsCompleted());
}

TEST_F(FunctionsTest, ContinuationFailuresFaultTheNextTask) {
    platform::TaskSource<int> source;
    auto next = source.GetTask().ContinueWith(platform::ContinueOn::MainThread, [](const platform::Task<int>& t) {
        return t.Result() * 2;  // throws: the first task failed
    });
    source.SetError("no answer");
    EXPECT_FALSE(source.SetResult(1));  // a task ends once
    engine::MainThread::Drain();
    ASSERT_TRUE(next.IsFaulted());
    EXPECT_EQ(next.Error(), "no answer");
}

TEST_F(FunctionsTest, RequestsKeepTheirOrderAndTypes) {
    CallData data = Request();
    data.Add("Distance", 12.5f);
    data.Add("LevelID", int32_t{3002});
    data.Add("Purchases", 4.99);
    data.Add("Validated", true);
    data.Add("LevelID", int32_t{3003});  // replaced in place
    const auto json = data.ToJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "Distance", "LevelID", "Purchases", "Validated"}));
    EXPECT_EQ(json["LevelID"], 3003);
    EXPECT_TRUE(std::holds_alternative<float>(*data.Find("Distance")));
    EXPECT_TRUE(std::holds_alternative<double>(*data.Find("Purchases")));
}

TEST_F(FunctionsTest, DataValuesTurnIntoText) {
    struct Case {
        DataValue value;
        std::string text;
    };
    const Case cases[] = {
        {DataValue("200"), "200"},           {DataValue(200), "200"},  {DataValue(-7), "-7"},
        {DataValue(true), "True"},           {DataValue(nullptr), ""}, {DataValue("a b"), "a b"},
        {DataValue::array({1, 2}), "[1,2]"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::DataValueToText(c.value), c.text) << c.value.dump();
}

TEST_F(FunctionsTest, ProcessWideServerUsesTheConfiguredToken) {
    auto token = platform::GameServerSettings::ClientToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->size(), 41u);

    platform::Functions::Install(nullptr);
    auto task = platform::Functions::Get().GetHttpsCallable("gettime").Call(Request(*token));
    Advance(1.0);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    platform::Functions::Install(nullptr);
}

}  // namespace
}  // namespace platformtest

TEST(Task, AContinuationOfATaskThatNeverEndsIsFreedWithTheTask) {
    auto sentinel = std::make_shared<int>(0);
    {
        platform::TaskSource<int> source;
        auto next = source.GetTask().ContinueWith(platform::ContinueOn::MainThread,
                                                  [sentinel](const platform::Task<int>&) { return 1; });
        EXPECT_EQ(sentinel.use_count(), 2);
    }
    EXPECT_EQ(sentinel.use_count(), 1) << "nothing keeps the unfinished task alive";
}
