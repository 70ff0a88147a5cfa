#pragma once
// The game server on HTTP: POST /<function>, bounded bodies, connections that idle for 30 s
// closed, one thread per open connection from a pool, and an exit once no request came for the
// idle time.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/GameServer.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    int threads = 128;
    // 0: never.
    double idleExitSeconds = 600.0;
    double idleConnectionSeconds = 30.0;
    // Behind a balancer: the caller's address is the last of X-Forwarded-For.
    bool forwardedFor = false;
};

class HttpServer {
public:
    HttpServer(GameServer& game, HttpOptions options, std::function<int64_t()> nowMs);
    ~HttpServer();

    // Takes the port; false (logged) when it cannot, as when another server holds it.
    bool Bind();
    int Port() const { return port_; }
    // Answers requests until Stop() or the idle exit.
    void Run();
    void Stop();
    // Whether the last Run ended because no request came for the idle time.
    bool StoppedIdle() const { return stoppedIdle_; }

private:
    GameServer& game_;
    HttpOptions options_;
    std::function<int64_t()> nowMs_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::atomic<int64_t> lastRequest_{0};
    std::atomic<bool> stoppedIdle_{false};
    std::atomic<bool> stopRequested_{false};
};

}  // namespace server
