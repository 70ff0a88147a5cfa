// The HTTP transport of the callable functions against small servers of the test's own: typed
// values both ways, one connection kept for every call, the call time-out, a refused connection,
// starting a server when none answers, and error replies.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "platform/functions/HttpFunctions.h"
#include "platform/functions/WireFormat.h"

namespace platformtest {
namespace {

using Clock = std::chrono::steady_clock;
using platform::CallData;
using platform::HttpFunctions;
using platform::HttpFunctionsOptions;

// An HTTP server on a free loopback port, answering POSTs with `answer`.
class TestServer {
public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Returns once the server is listening, so a test may call it straight away. Port 0 lets the
    // system choose a free port; any other value is bound as given, which lets a server appear
    // where a client already looks for one.
    explicit TestServer(Answer answer, int port = 0) {
        // The route takes a single segment of word characters: "/echo" matches, "/a/b" does not
        // and gets the library's own 404 without being counted.
        server_.Post(R"(/(\w+))", [this, answer](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock ends with this block, before the answer runs. A slow answer would
                // otherwise hold up Calls and Connections for its whole duration.
                std::lock_guard lock(mutex_);
                // A new connection normally comes from another client port, while a kept one shows
                // the same port again, so the size of the set is the number of connections.
                clientPorts_.insert(req.remote_port);
                ++calls_;
            }
            answer(req, res);
        });
        // The comma expression binds first and then yields the given port; bind_to_any_port
        // returns the port it found.
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port), port);
        // listen_after_bind blocks until stop is called, so it needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is lost on a server that is not listening yet.
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // stop has to come first, since the thread ends only when listening does. Joining is
        // required because destroying a joinable std::thread terminates the program.
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }
    std::size_t Connections() {
        std::lock_guard lock(mutex_);
        return clientPorts_.size();
    }
    int Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards clientPorts_ and calls_, which the server's threads write while the test's thread
    // reads them.
    std::mutex mutex_;
    std::set<int> clientPorts_;
    int calls_ = 0;
};

// Echoes the request's data as its result.
void Echo(const httplib::Request& req, httplib::Response& res) {
    auto body = nlohmann::json::parse(req.body);
    // Arguments arrive under "data" and go back through the same wire encoding, so a test sees
    // what both directions did to a value.
    res.set_content(platform::wire::EncodeResult(body["data"]), "application/json");
}

// The default of 20 seconds is longer than the 10 that CallAndWait allows, so a hanging call shows
// up as a failed wait and not as a time-out.
HttpFunctionsOptions At(int port, double timeout = 20.0) {
    HttpFunctionsOptions o;
    o.port = port;
    o.callTimeoutSeconds = timeout;
    return o;
}

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value; the
// name in the message tells which call hung.
platform::CallTask CallAndWait(HttpFunctions& functions, const std::string& name, const CallData& data,
                               double seconds = 10.0) {
    auto task = functions.Call(name, data);
    EXPECT_TRUE(task.Wait(seconds)) << name;
    return task;
}

TEST(HttpFunctionsTest, ValuesKeepTheirTypesBothWaysOverOneKeptConnection) {
    TestServer server(Echo);
    HttpFunctions functions(At(server.Port()));
    CallData data;
    data.Add("id", std::string("token"));
    // A whole number held in a float is the tricky case: written as plain 300 it would come back
    // as an integer. The double 4.0 below tests the same.
    data.Add("Distance", 300.0f);
    data.Add("Small", 0.1f);
    data.Add("LevelID", int32_t{3000});
    data.Add("Purchases", 4.0);
    data.Add("Validated", false);
    // Text that looks like a boolean has to stay text.
    data.Add("IsMale", std::string("True"));
    for (int i = 0; i < 3; ++i) {
        auto task = CallAndWait(functions, "echo", data);
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
        const auto& r = task.Result();
        EXPECT_TRUE(r["Distance"].is_number_float());
        EXPECT_EQ(r["Distance"].get<double>(), 300.0);
        EXPECT_EQ(static_cast<float>(r["Small"].get<double>()), 0.1f);  // a float comes back as the same float
        EXPECT_TRUE(r["LevelID"].is_number_integer());
        EXPECT_TRUE(r["Purchases"].is_number_float());
        EXPECT_TRUE(r["Validated"].is_boolean());
        EXPECT_TRUE(r["IsMale"].is_string());
    }
    EXPECT_EQ(server.Calls(), 3);
    EXPECT_EQ(server.Connections(), 1u);
}

TEST(HttpFunctionsTest, ACallFailsOnceItsTimeOutHasPassed) {
    std::atomic<bool> release{false};
    TestServer server([&](const httplib::Request&, httplib::Response& res) {
        // Holds the answer for up to 500 steps of 10 ms, five seconds, or until the test lets go.
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content(platform::wire::EncodeResult("late"), "application/json");
    });
    HttpFunctions functions(At(server.Port(), 0.4));
    const auto started = Clock::now();
    auto first = functions.Call("slow", CallData());
    auto second = functions.Call("slow", CallData());  // waits behind the first; its own time runs too
    ASSERT_TRUE(first.Wait(5.0));
    ASSERT_TRUE(second.Wait(5.0));
    const double took = std::chrono::duration<double>(Clock::now() - started).count();
    EXPECT_EQ(first.Error(), "DEADLINE_EXCEEDED");
    EXPECT_EQ(second.Error(), "DEADLINE_EXCEEDED");
    // Well under the handler's five seconds, so neither call waited for the server's answer.
    EXPECT_LT(took, 2.0);
    // Lets the handler return early, as the server's destructor joins its thread and would
    // otherwise wait for it.
    release = true;
}

TEST(HttpFunctionsTest, NoServerFailsTheCallAtOnceOrStartsOne) {
    int port = 0;
    {
        // Finds a free port and gives it up again when the block ends, so that nothing listens
        // there for the next call.
        TestServer probe(Echo);
        port = probe.Port();
    }
    {
        HttpFunctions functions(At(port));
        const auto started = Clock::now();
        auto task = CallAndWait(functions, "gettime", CallData());
        EXPECT_EQ(task.Error(), "UNAVAILABLE");
        // The time-out is 20 seconds here, so finishing within two means the refused connection
        // itself ended the call.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
    }

    // With a start hook the call starts a server and reaches it.
    std::unique_ptr<TestServer> started;
    std::atomic<int> starts{0};
    auto options = At(port);
    // The hook reports true at once, but the server appears about 300 ms later on the same port,
    // so the call has to keep trying until it answers.
    options.startServer = [&] {
        ++starts;
        std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            started = std::make_unique<TestServer>(Echo, port);
        }).detach();
        return true;
    };
    HttpFunctions functions(options);
    CallData data;
    data.Add("id", std::string("x"));
    auto task = CallAndWait(functions, "gettime", data);
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    EXPECT_EQ(task.Result()["id"], "x");
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(CallAndWait(functions, "gettime", data).IsCompletedSuccessfully());
    // The second call finds the server running and must not use the hook again.
    EXPECT_EQ(starts, 1);
}

TEST(HttpFunctionsTest, RefusalsFailWithTheServersStatus) {
    TestServer server([](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/refused") {
            res.status = 429;
            // The error the caller sees is the status text from the body, not the number 429.
            res.set_content(platform::wire::EncodeError("RESOURCE_EXHAUSTED", "slow down"), "application/json");
        } else if (req.path == "/garbage") {
            // Sent with HTTP status 200, so only the unreadable body can make the call fail.
            res.set_content("<html>proxy error</html>", "text/html");
        } else if (req.path == "/resultUnderError") {
            // A well-formed result does not count when the HTTP status says error.
            res.status = 500;
            res.set_content(platform::wire::EncodeResult("OK"), "application/json");
        } else {
            res.set_content(platform::wire::EncodeResult(200), "application/json");
        }
    });
    HttpFunctions functions(At(server.Port()));
    EXPECT_EQ(CallAndWait(functions, "refused", CallData()).Error(), "RESOURCE_EXHAUSTED");
    EXPECT_EQ(CallAndWait(functions, "garbage", CallData()).Error(), "INTERNAL");
    EXPECT_EQ(CallAndWait(functions, "resultUnderError", CallData()).Error(), "INTERNAL");
    EXPECT_EQ(CallAndWait(functions, "bad/../name", CallData()).Error(), "NOT_FOUND");
    auto number = CallAndWait(functions, "number", CallData());
    ASSERT_TRUE(number.IsCompletedSuccessfully());
    EXPECT_EQ(platform::DataValueToText(number.Result()), "200");
}

TEST(HttpFunctionsTest, ClosingTheClientFailsWhatIsStillUnderWay) {
    std::atomic<bool> release{false};
    TestServer server([&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content(platform::wire::EncodeResult("late"), "application/json");
    });
    platform::CallTask pending;
    {
        HttpFunctions functions(At(server.Port()));
        // The task is declared outside the block because it must still be usable after its client
        // is gone.
        pending = functions.Call("slow", CallData());
        // Gives the request time to reach the server, so the client closes with a call really
        // under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(pending.Wait(5.0));
    // The call's own limit is 20 seconds, so the failure comes from closing the client.
    EXPECT_TRUE(pending.IsFaulted());
    release = true;
}

}  // namespace
}  // namespace platformtest
