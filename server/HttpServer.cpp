#include "server/HttpServer.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "server/RequestReader.h"

namespace server {
namespace {

namespace wire = platform::wire;

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Answer(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json");
}

template <class Duration>
void SetTimeout(double seconds, Duration set) {
    const auto whole = static_cast<time_t>(seconds);
    set(whole, static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6));
}

}  // namespace

HttpServer::HttpServer(GameServer& game, HttpOptions options, std::function<int64_t()> nowMs)
    : game_(game), options_(std::move(options)), nowMs_(std::move(nowMs)), http_(std::make_unique<httplib::Server>()) {
    const int threads = options_.threads < 1 ? 1 : options_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // The library's default shares the port with any other server that asks (SO_REUSEPORT): a
    // second server would quietly take half of the calls. Only a quick restart may reuse it.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // Small replies go out at once rather than waiting for the caller's acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(wire::kMaxBodyBytes);
    http_->set_keep_alive_max_count(1'000'000);
    const double idle = options_.idleConnectionSeconds;
    http_->set_keep_alive_timeout(static_cast<time_t>(idle < 1 ? 1 : idle));
    SetTimeout(idle, [this](time_t s, time_t us) { http_->set_read_timeout(s, us); });
    SetTimeout(idle, [this](time_t s, time_t us) { http_->set_write_timeout(s, us); });

    http_->Post(R"(/([A-Za-z_]+))", [this](const httplib::Request& req, httplib::Response& res) {
        lastRequest_ = SteadyMs();
        auto read = ReadRequest(req.path, req.body);
        if (auto* refusal = std::get_if<RequestRefusal>(&read)) {
            Answer(res, refusal->status.http, wire::EncodeError(refusal->status.name, refusal->message));
            return;
        }
        auto& request = std::get<Request>(read);
        CallContext context;
        context.address = req.remote_addr;
        if (options_.forwardedFor && req.has_header("X-Forwarded-For")) {
            const auto hops = engine::Split(req.get_header_value("X-Forwarded-For"), ",");
            if (!hops.empty()) context.address = std::string(engine::Trim(hops.back()));
        }
        context.nowMs = nowMs_();
        CallReply reply = game_.Handle(request.function, request.data, context);
        if (reply.ok) {
            Answer(res, 200, wire::EncodeResult(reply.result));
        } else {
            Answer(res, reply.error.http, wire::EncodeError(reply.error.name, reply.message));
        }
    });
    // Every other answer the library gives (no route, too large, malformed) in the same form.
    http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                      httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;  // our own refusal
        const auto status = res.status == 413   ? wire::kTooLarge
                            : res.status == 404 ? wire::kNotFound
                            : res.status >= 500 ? wire::kInternal
                                                : wire::kInvalidArgument;
        Answer(res, res.status, wire::EncodeError(status.name, "refused"));
        return httplib::Server::HandlerResponse::Handled;
    }));
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Answer(res, 500, wire::EncodeError(wire::kInternal.name, "the server failed"));
    });
}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind() {
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
        if (port_ > 0) return true;
    } else if (http_->bind_to_port(options_.host, options_.port)) {
        port_ = options_.port;
        return true;
    }
    engine::Log::Error("The game server cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                       " (another server may hold the port)");
    return false;
}

void HttpServer::Run() {
    stoppedIdle_ = false;
    lastRequest_ = SteadyMs();
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    // Watches for the idle time, and for a stop asked before the server listened (the library
    // forgets a stop that comes before it).
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        const auto idleMs = static_cast<int64_t>(options_.idleExitSeconds * 1000.0);
        while (!done) {
            if (stopRequested_ && http_->is_running()) http_->stop();
            if (idleMs > 0 && !stoppedIdle_ && SteadyMs() - lastRequest_ >= idleMs) {
                engine::Log::Info("No request for " + std::to_string(idleMs / 1000) + " s: the game server stops");
                stoppedIdle_ = true;
                stopRequested_ = true;
            }
            wake.wait_for(lock, std::chrono::milliseconds(100));
        }
    });
    if (!stopRequested_) http_->listen_after_bind();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    wake.notify_all();
    watch.join();
}

void HttpServer::Stop() {
    stopRequested_ = true;
    http_->stop();
}

}  // namespace server
