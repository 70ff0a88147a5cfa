/*
 * Turns each event into a compact JSON line and appends it to a log file. LogEvent copies the
 * recorder under the lock, calls it, builds the line and passes it to Append, which takes the same
 * lock again for the whole write. The spend event only assembles its parameters and then goes
 * through LogEvent. The mutex is not recursive, so code that holds it must not call back into
 * these functions.
 */
#include "platform/backend/Analytics.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace platform {
namespace {

// The mutex guards the file and the recorder. The failure switch is atomic because its setter does
// not take the lock.
struct AnalyticsState {
    std::mutex mutex;
    std::filesystem::path file;
    std::atomic<bool> failWrites{false};
    Analytics::Recorder recorder;
};

AnalyticsState& State() {
    static AnalyticsState* state = new AnalyticsState();
    return *state;
}

void Append(const std::string& line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An empty path selects the data folder's log. The folder's writability is checked only in
    // that case, so a file set by a test is tried regardless.
    auto file = s.file.empty() ? DataFolder::Path() / "analytics.log" : s.file;
    if (s.failWrites) {
        engine::Log::Warning("Analytics event not written (simulated failure)");
        return;
    }
    // The game has said once that its folder takes no writes; the events are not kept.
    if (s.file.empty() && !DataFolder::IsWritable()) return;
    // Opened anew for each line, so a log that was deleted or moved meanwhile is created again.
    // O_CLOEXEC keeps the descriptor out of programs the game starts.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Warning("Analytics event not written: " + file.string() + ": " + std::strerror(errno));
        return;
    }
    // One write call per line with O_APPEND, so lines from separate processes never interleave.
    const char* data = line.data();
    std::size_t left = line.size();
    // A write may take only part of the line: if 100 of 120 bytes go out, the next pass offers the
    // last 20. An interrupted call is repeated with nothing advanced.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, or the loop could spin for ever. Leaving with break still
        // reaches the close below.
        if (n <= 0) {
            engine::Log::Warning("Analytics event not written: " + file.string() + ": " +
                                 std::strerror(errno));
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

void Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    try {
        // Copied so that it can run without the lock; a recorder may then log an event or replace
        // itself without a deadlock.
        Recorder recorder;
        {
            auto& s = State();
            std::lock_guard lock(s.mutex);
            recorder = s.recorder;
        }
        // Inside the try block: a recorder that throws costs the event its line in the file, but
        // the caller sees nothing.
        if (recorder) recorder(name, parameters);
        // An array of name and value pairs rather than one object, so the order is kept and a
        // repeated name loses nothing.
        auto params = nlohmann::ordered_json::array();
        for (const auto& p : parameters) {
            nlohmann::ordered_json entry;
            entry["name"] = p.name;
            // Keeps the value's own type: the integer 5 is written as 5, the text "5" as "5" in
            // quotes.
            std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
            params.push_back(std::move(entry));
        }
        nlohmann::ordered_json line;
        line["time"] = engine::Clock::UnixMilliseconds();
        line["event"] = std::string(name);
        line["parameters"] = std::move(params);
        // Invalid UTF-8 in a name or text is replaced, so every line stays valid JSON.
        Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics event not written: ") + e.what());
    } catch (...) {
        engine::Log::Warning("Analytics event not written");
    }
}

void Analytics::LogSpendVirtualCurrency(const std::vector<AnalyticsParameter>& leading,
                                        std::string_view location, std::string_view itemName, int64_t value) {
    try {
        auto parameters = leading;
        parameters.push_back({kParameterLocation, std::string(location)});
        parameters.push_back({kParameterItemName, std::string(itemName)});
        parameters.push_back({kParameterValue, value});
        LogEvent(kEventSpendVirtualCurrency, parameters);
    } catch (...) {
        // A ruby spend must never fail for its analytics.
        engine::Log::Warning("Analytics spend event not written");
    }
}

void Analytics::SetFileForTests(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file = file;
}

void Analytics::SetRecorderForTests(Recorder recorder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recorder = std::move(recorder);
}

void Analytics::SetFailWritesForTests(bool fail) {
    State().failWrites = fail;
}

}  // namespace platform
