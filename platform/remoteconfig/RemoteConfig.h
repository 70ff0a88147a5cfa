#pragma once
// Remote configuration: values the operators change without a new build. In-app defaults are set
// by the game; a fetch brings the operators' values, which take effect only when activated.
// Typed reads say where their value came from, so callers can tell a present key from a missing one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class ValueSource {
    Static,   // neither fetched nor defaulted: false, 0 or the empty text
    Default,  // the in-app default
    Remote,   // the activated operators' value
};

template <class T>
struct ConfigValue {
    T value{};
    ValueSource source = ValueSource::Static;
};

using ConfigDefault = std::variant<bool, int64_t, double, std::string>;

struct FetchResult {
    bool completed = true;
    bool succeeded = false;
    std::string error;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    static RemoteConfig& Get();
    // Replaces the process-wide service; only between uses (tests).
    static void Install(std::shared_ptr<RemoteConfig> config);

    // Replaces the in-app defaults.
    virtual void SetDefaults(std::map<std::string, ConfigDefault> defaults) = 0;
    // Fetches the operators' values, never from a cache; `done` runs on the main thread.
    // Safe to call from any thread.
    virtual void FetchAsync(std::function<void(const FetchResult&)> done) = 0;
    // Makes the last fetched values the active ones; `done(true)` when that changed anything.
    virtual void Activate(std::function<void(bool)> done) = 0;
    // Whether the most recent fetch succeeded (false before any fetch).
    virtual bool LastFetchSucceeded() const = 0;

    // Active remote keys and default keys, sorted, without repeats.
    virtual std::vector<std::string> Keys() const = 0;
    // Whether the active remote values hold the key, whatever its type.
    virtual bool HasRemoteValue(std::string_view key) const = 0;

    // A value that does not read as the asked type counts as absent: the default is tried, then
    // the static value.
    virtual ConfigValue<bool> GetBool(std::string_view key) const = 0;
    virtual ConfigValue<int64_t> GetLong(std::string_view key) const = 0;
    virtual ConfigValue<double> GetDouble(std::string_view key) const = 0;
    virtual ConfigValue<std::string> GetString(std::string_view key) const = 0;
};

}  // namespace platform
