/*
 * Answers time queries from the system clocks or, once UseManual is called, from stored values
 * that only Advance and SetUnixMilliseconds move. One mutex guards the mode and the values, so
 * each reader sees a consistent pair. Real steady time counts from a start point taken when the
 * program's statics are set up.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace engine {
namespace {

struct ManualState {
    std::mutex mutex;
    bool manual = false;
    double monotonic = 0.0;
    int64_t unixMs = 0;
    int64_t startUnixMs = 0;
};

ManualState& State() {
    static ManualState state;
    return state;
}

const auto kProcessStart = std::chrono::steady_clock::now();

}  // namespace

double Clock::MonotonicSeconds() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.manual) return s.monotonic;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

int64_t Clock::UnixMilliseconds() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.manual) return s.unixMs;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t Clock::TickCount() {
    auto& s = State();
    int64_t ms;
    {
        std::lock_guard lock(s.mutex);
        if (s.manual) {
            ms = static_cast<int64_t>(s.monotonic * 1000.0);
        } else {
            ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                       kProcessStart)
                     .count();
        }
    }
    // Going through unsigned keeps the low 32 bits, so the count wraps: 2147483647 ms is followed
    // by -2147483648, after about 24.9 days.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

void Clock::UseManual(int64_t startUnixMilliseconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.manual = true;
    s.monotonic = 0.0;
    s.unixMs = startUnixMilliseconds;
    s.startUnixMs = startUnixMilliseconds;
}

void Clock::UseSystem() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.manual = false;
}

bool Clock::IsManual() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.manual;
}

void Clock::Advance(double seconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.monotonic += seconds;
    // Wall time is derived from the total, not from the single advance, so rounding doesn't pile
    // up: sixty advances of 1/60 s give 1000 ms, where adding a rounded 17 ms each time would give
    // 1020.
    s.unixMs = s.startUnixMs + static_cast<int64_t>(s.monotonic * 1000.0 + 0.5);
}

// With 2.5 s on the steady clock, setting 10000 moves the start to 7500, so a further advance of 1
// s reads 11000.
void Clock::SetUnixMilliseconds(int64_t unixMilliseconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Keep later advances relative to the new wall time.
    s.startUnixMs = unixMilliseconds - static_cast<int64_t>(s.monotonic * 1000.0 + 0.5);
    s.unixMs = unixMilliseconds;
}

}  // namespace engine
