#pragma once
// Callable functions over HTTP: each call is a POST of its request to the game server, made on the
// client's own thread over one connection kept open. A call connects within the connect time-out
// and fails once the call time-out has passed, whatever the server does. When nothing answers at
// the address, the client can start a server and wait for it.
#include <functional>
#include <memory>
#include <string>

#include "platform/functions/Functions.h"

namespace platform {

struct HttpFunctionsOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    double connectTimeoutSeconds = 2.0;
    double callTimeoutSeconds = 20.0;
    // Called (on the client's thread) when a connection is refused; answers whether a server was
    // started. The call then tries to connect again until the server answers, the start wait is
    // over or its own time is up. Started at most once in any start wait.
    std::function<bool()> startServer;
    double serverStartWaitSeconds = 5.0;
};

class HttpFunctions : public Functions {
public:
    explicit HttpFunctions(HttpFunctionsOptions options);
    ~HttpFunctions() override;
    HttpFunctions(const HttpFunctions&) = delete;
    HttpFunctions& operator=(const HttpFunctions&) = delete;

    // A failed call's error is the server's status ("INVALID_ARGUMENT"), "UNAVAILABLE" when no
    // server answered, "DEADLINE_EXCEEDED" when the call time-out passed.
    CallTask Call(std::string_view name, const CallData& data) override;

    const HttpFunctionsOptions& Options() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
