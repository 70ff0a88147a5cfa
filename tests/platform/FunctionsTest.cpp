/*
 * Runs calls to named server functions against a server object held by the fixture, with the
 * test's clock deciding when they answer. A test builds a CallData, sends it through
 * LocalFunctions, moves time with Advance and then reads the task or the continuations chained to
 * it. The server's control scripts delay, failure and silence. Main-thread continuations wait for
 * Drain, while worker ones run on the worker thread. Other tests pin how request fields keep their
 * order and type, how answers become text and how the process-wide client is set up.
 */
#include <atomic>
#include <charconv>
#include <thread>

#include <gtest/gtest.h>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/common/Worker.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/functions/HttpFunctions.h"
#include "tests/support/LocalGameServer.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::AnswerMode;
using platform::CallData;
using platform::CallTask;
using platform::ContinueOn;
using platform::DataValue;
using testsupport::LocalFunctions;
using testsupport::LocalGameServer;

// The server is created with this token and Request() sends it by default, so a call is accepted
// unless a test passes something else.
constexpr const char* kToken = "TestTokenForTheLocalServer-only_inTests42";

class FunctionsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        server_ = std::make_shared<LocalGameServer>(Dir() / "server", kToken);
        auto control = server_->Control();
        // The current control is read, changed in one field and set again, which keeps its other
        // settings. Calls without a script of their own now take half a second.
        control.answer.delaySeconds = 0.5;
        server_->SetControl(control);
        functions_ = std::make_shared<LocalFunctions>(server_);
    }

    static CallData Request(std::string token = kToken) {
        CallData data;
        data.Add("id", std::move(token));
        return data;
    }

    std::shared_ptr<LocalGameServer> server_;
    std::shared_ptr<LocalFunctions> functions_;
};

TEST_F(FunctionsTest, GettimeAnswersTheServerClockInUnixMilliseconds) {
    // The call waits out its 0.5 seconds before the server sees it, and by then the clock reads
    // 1767225600123 + 500 = 1767225600623.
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
    // from_chars stops quietly at the first character that does not fit, so 12abc would give 12;
    // ending at the end of the text shows that all of it was the number.
    EXPECT_EQ(end, text.data() + text.size());
    EXPECT_EQ(ms, 1767225600123 + 500);  // the server read its clock when the call arrived
}

TEST_F(FunctionsTest, ContinuationsRunWhereTheCallerAsked) {
    CallTask task = functions_->GetHttpsCallable("gettime").Call(Request());

    // These two are written on the worker thread, so they are atomic. The main-thread flags are
    // written inside Drain on this very thread and can be plain.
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
    // Even for a finished task the function is queued and not run inside ContinueWith, so late
    // stays false until the Drain.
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
    // Four ways to miss: a different token, the right one with a character added, none, and a
    // number instead of text. The second would pass if a matching beginning were enough.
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
    // The second request carries the full token inside its own, so writing a refused token to the
    // log would show up here.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kToken), std::string::npos);

    // A server without a token setting refuses everything.
    LocalGameServer unconfigured(Dir() / "other", "");
    EXPECT_FALSE(unconfigured.Handle("gettime", Request()).ok);
}

TEST_F(FunctionsTest, ControlMakesCallsFailLateOrNever) {
    auto control = server_->Control();
    // A script for one function replaces the general delay of 0.5: gettime is still open at 1.0
    // and fails at 2.0 with the given text.
    control.perFunction["gettime"] = {AnswerMode::Fail, 2.0, "offline"};
    control.perFunction["getPvPOpponents"] = {AnswerMode::NeverAnswer, 0.0, ""};
    server_->SetControl(control);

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
    // The exception thrown in here must not escape from Drain; it ends the next task instead and
    // takes the first error text along.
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
    // The order is that of the first Add. An object sorted by key would put id last, since
    // capitals sort before small letters, and the second LevelID must keep third place.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "Distance", "LevelID", "Purchases", "Validated"}));
    EXPECT_EQ(json["LevelID"], 3003);
    // float and double stay separate alternatives, so 12.5f must not be widened when it is added.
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
    // A string comes out without the quotes that dump() would add, null becomes empty text, true
    // gets a capital T and an array becomes compact JSON.
    for (const auto& c : cases) EXPECT_EQ(platform::DataValueToText(c.value), c.text) << c.value.dump();
}

TEST_F(FunctionsTest, ProcessWideFunctionsCallTheConfiguredServer) {
    auto token = platform::GameServerSettings::ClientToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->size(), 41u);
    auto port = platform::GameServerSettings::Port();
    ASSERT_TRUE(port.has_value());

    // With no object installed, Get() has to supply the default client. The test reads its options
    // and sends no call, and the removal at the end leaves nothing behind for later tests.
    platform::Functions::Install(nullptr);
    auto* http = dynamic_cast<platform::HttpFunctions*>(&platform::Functions::Get());
    ASSERT_NE(http, nullptr);
    EXPECT_EQ(http->Options().host, "127.0.0.1");
    EXPECT_EQ(http->Options().port, *port);
    EXPECT_DOUBLE_EQ(http->Options().callTimeoutSeconds, 20.0);
    EXPECT_DOUBLE_EQ(http->Options().connectTimeoutSeconds, 2.0);
    EXPECT_TRUE(static_cast<bool>(http->Options().startServer));
    platform::Functions::Install(nullptr);
}

}  // namespace
}  // namespace platformtest
