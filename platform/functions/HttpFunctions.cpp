/*
 * Sends calls to the game server from one thread and ends overdue calls from a second. Queue
 * enters each accepted call twice, in the sending queue and in the deadline map, with sources that
 * feed one task; whichever thread settles the task first decides its outcome. The mutex guards the
 * queue, the map and the stop flag, and is released during network work and while a task is
 * settled. Calls go out one at a time in the order they were queued, so a slow call uses up the
 * time of those behind it.
 */
#include "platform/functions/HttpFunctions.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "platform/functions/WireFormat.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Function names are plain words: nothing in them can change the path of the request.
bool ValidFunctionName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Splits seconds into whole seconds and microseconds: 1.25 becomes 1 and 250000. The floor of one
// millisecond keeps a used-up time from becoming a zero or negative time-out.
void SetTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    seconds = std::max(seconds, 0.001);
    const auto whole = static_cast<time_t>(seconds);
    set(whole, static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6));
}

}  // namespace

struct HttpFunctions::Impl {
    struct Pending {
        std::string name;
        std::string body;
        TaskSource<DataValue> source;
        SteadyClock::time_point deadline;
    };

    HttpFunctionsOptions options;
    httplib::Client client;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Pending> queue;
    // A multimap, because two calls can share a deadline. An entry stays until its deadline even
    // when the call has ended earlier, so the map also holds finished calls.
    std::multimap<SteadyClock::time_point, TaskSource<DataValue>> deadlines;
    bool stopping = false;
    std::thread caller;
    std::thread watchdog;

    explicit Impl(HttpFunctionsOptions o) : options(std::move(o)), client(options.host, options.port) {
        client.set_keep_alive(true);
        // A request's headers and body go out at once, not held back for an acknowledgement.
        client.set_tcp_nodelay(true);
        // The threads start last, when the client, mutex and containers they use are fully built.
        caller = std::thread([this] { CallLoop(); });
        watchdog = std::thread([this] { WatchLoop(); });
    }

    ~Impl() {
        {
            // The flag is set under the mutex so that a thread which has just tested it cannot
            // start waiting after the notification and miss it.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Closes the connection of a request in progress, so that joining the calling thread need
        // not wait for the full read time-out.
        client.stop();
        caller.join();
        watchdog.join();
        // Both threads have ended, so the containers are read without the lock. Calls never sent
        // get their error here.
        for (auto& pending : queue) pending.source.SetError("The game server client was closed");
        for (auto& [when, source] : deadlines) source.SetError("The game server client was closed");
    }

    CallTask Queue(std::string_view name, const CallData& data) {
        TaskSource<DataValue> source;
        // A refused name never reaches the queue; the caller gets a task that has already failed.
        if (!ValidFunctionName(name)) {
            source.SetError(wire::kNotFound.name);
            return source.GetTask();
        }
        const auto deadline =
            SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                     std::chrono::duration<double>(options.callTimeoutSeconds));
        {
            std::lock_guard lock(mutex);
            queue.push_back({std::string(name), wire::EncodeRequest(data), source, deadline});
            deadlines.emplace(deadline, source);
        }
        // Both threads wait on this one condition for different reasons; waking just one could
        // pick the wrong thread.
        wake.notify_all();
        return source.GetTask();
    }

    void WatchLoop() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (deadlines.empty()) {
                wake.wait(lock);
                continue;
            }
            const auto next = deadlines.begin()->first;
            if (SteadyClock::now() < next) {
                // Ends at the deadline or at any notification; either way the loop looks at the
                // earliest entry and the stop flag again.
                wake.wait_until(lock, next);
                continue;
            }
            // The source is copied and its entry erased before unlocking, because Queue may change
            // the map meanwhile.
            auto source = deadlines.begin()->second;
            deadlines.erase(deadlines.begin());
            lock.unlock();
            source.SetError("DEADLINE_EXCEEDED");  // no effect on a call that has ended
            lock.lock();
        }
    }

    void CallLoop() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Calls still queued are left for the destructor to fail.
            if (stopping) return;
            // Moved out of the queue so that new calls can be added while this one is on the
            // network.
            Pending pending = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            Perform(pending);
            lock.lock();
        }
    }

    double SecondsLeft(const Pending& pending) const {
        return std::chrono::duration<double>(pending.deadline - SteadyClock::now()).count();
    }

    httplib::Result Post(const Pending& pending) {
        // Time spent in the queue or on earlier attempts counts: with the default limits and 1.5
        // seconds left, connecting gets 1.5 seconds instead of 2. Read and write time-outs bound
        // single waits on the socket, so the watchdog is what holds the call to its total time.
        const double left = SecondsLeft(pending);
        SetTimeout(std::min(options.connectTimeoutSeconds, left),
                   [this](time_t s, time_t us) { client.set_connection_timeout(s, us); });
        SetTimeout(left, [this](time_t s, time_t us) { client.set_read_timeout(s, us); });
        SetTimeout(left, [this](time_t s, time_t us) { client.set_write_timeout(s, us); });
        return client.Post(("/" + pending.name).c_str(), pending.body, "application/json");
    }

    bool IsStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void Perform(Pending& pending) {
        // The call may have spent all its time waiting behind others; it is then not sent at all.
        if (SecondsLeft(pending) <= 0) {
            pending.source.SetError("DEADLINE_EXCEEDED");
            return;
        }
        auto result = Post(pending);
        // Only a failed connection leads to a start and to repeats. The request has not been sent
        // at that point, so repeating it cannot run a function twice.
        if (!result && result.error() == httplib::Error::Connection && options.startServer) {
            const bool started = options.startServer();
            // The start wait is counted from the moment startServer returns. Any error other than
            // a failed connection ends the loop, since something then answered or the time ran
            // out.
            const auto waitEnd = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                          std::chrono::duration<double>(options.serverStartWaitSeconds));
            while (started && !result && result.error() == httplib::Error::Connection && !IsStopping() &&
                   SteadyClock::now() < waitEnd && SecondsLeft(pending) > 0.1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                result = Post(pending);
            }
        }
        if (!result) {
            const std::string why = httplib::to_string(result.error());
            engine::Log::Warning("The game server did not answer " + pending.name + ": " + why);
            // A read that fails with at most 10 milliseconds left is taken as the call's own
            // time-out; other failures count as an unavailable server.
            pending.source.SetError(result.error() == httplib::Error::Read &&
                                            SecondsLeft(pending) <= 0.01
                                        ? "DEADLINE_EXCEEDED"
                                        : wire::kUnavailable.name);
            return;
        }
        // Decoded before the HTTP status is examined, because error replies carry their status
        // name in the body.
        wire::Reply reply = wire::DecodeReply(result->body);
        if (result->status == 200 && reply.ok) {
            pending.source.SetResult(std::move(reply.result));
            return;
        }
        if (reply.ok) reply.status = wire::kInternal.name;  // a result under an error status
        engine::Log::Warning("The game server refused " + pending.name + ": " + reply.status +
                             (reply.message.empty() ? "" : " (" + reply.message + ")"));
        pending.source.SetError(reply.status);
    }
};

HttpFunctions::HttpFunctions(HttpFunctionsOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

HttpFunctions::~HttpFunctions() = default;

CallTask HttpFunctions::Call(std::string_view name, const CallData& data) { return impl_->Queue(name, data); }

const HttpFunctionsOptions& HttpFunctions::Options() const { return impl_->options; }

}  // namespace platform
