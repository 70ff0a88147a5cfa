/*
 * Keeps configuration in three layers: defaults, fetched values waiting, and active values.
 * FetchAsync parses the file into the waiting layer, Activate moves that into the active one, and
 * the typed getters look in active, then defaults, converting on each read. All layers sit in one
 * State behind one mutex, which callbacks are run without holding. A fetch alone therefore changes
 * no value that a getter returns.
 */
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/common/OutsideJson.h"
#include "platform/storage/AtomicFile.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, Json, std::less<>>;

struct Installed {
    std::mutex mutex;
    std::shared_ptr<RemoteConfig> config;
};

// The holder is never destroyed, so the service can still be reached while other statics are being
// torn down.
Installed& InstalledConfig() {
    static Installed* installed = new Installed();
    return *installed;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The whole text must be the number: "12" reads as 12, while "12abc", " 12", "+12", the empty text
// and values beyond 64 bits give nothing.
std::optional<int64_t> ParseLong(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Follows the same whole-text rule; from_chars ignores the locale, so the decimal separator is a
// point on every machine.
std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Each value may be written as its own JSON type or as text, as the operators' console allows.
std::optional<bool> AsBool(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Only 0 and 1 stand for a bool; 2 counts as unreadable rather than true, and so does 1.0,
    // which is not an integer in JSON terms.
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i == 0 || i == 1) return i == 1;
        return std::nullopt;
    }
    if (v.is_string()) {
        auto t = Lower(v.get<std::string>());
        if (t == "true" || t == "1") return true;
        if (t == "false" || t == "0") return false;
    }
    return std::nullopt;
}

std::optional<int64_t> AsLong(const Json& v) {
    // The unsigned case must come first, since is_number_integer also accepts unsigned numbers and
    // would let one above INT64_MAX wrap to a negative value.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_string()) return ParseLong(v.get<std::string>());
    return std::nullopt;
}

std::optional<double> AsDouble(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return ParseDouble(v.get<std::string>());
    return std::nullopt;
}

std::optional<std::string> AsString(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Numbers come back as their JSON text, so 3.5 reads as "3.5"; null, arrays and objects count
    // as unreadable.
    if (v.is_number()) return v.dump();
    return std::nullopt;
}

// Defaults become JSON too, so one set of converters serves both layers and a default of 1 also
// reads as true.
Json ToJson(const ConfigDefault& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

}  // namespace

RemoteConfig& RemoteConfig::Get() {
    auto& i = InstalledConfig();
    std::lock_guard lock(i.mutex);
    // Created on first use, and again after Install has been given a null pointer.
    if (!i.config) i.config = std::make_shared<LocalRemoteConfig>();
    return *i.config;
}

void RemoteConfig::Install(std::shared_ptr<RemoteConfig> config) {
    auto& i = InstalledConfig();
    std::lock_guard lock(i.mutex);
    i.config = std::move(config);
}

// Held by shared_ptr so that a pending fetch can watch it through a weak_ptr and notice that the
// service is gone.
struct LocalRemoteConfig::State {
    mutable std::mutex mutex;
    RemoteConfigControl control;
    Values defaults;
    Values active;
    std::optional<Values> fetched;  // waiting for Activate
    bool lastFetchSucceeded = false;

    template <class T, class Convert>
    ConfigValue<T> Read(std::string_view key, Convert convert) const {
        std::lock_guard lock(mutex);
        // A remote value that fails to convert falls through to the default: with "abc" active and
        // 5 as default, GetLong answers 5 with source Default. The maps' std::less<> lets find
        // take the string_view without building a string.
        if (auto it = active.find(key); it != active.end()) {
            if (auto v = convert(it->second)) return {*v, ValueSource::Remote};
        }
        if (auto it = defaults.find(key); it != defaults.end()) {
            if (auto v = convert(it->second)) return {*v, ValueSource::Default};
        }
        return {T{}, ValueSource::Static};
    }
};

LocalRemoteConfig::LocalRemoteConfig() : state_(std::make_shared<State>()) {}
LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::SetDefaults(std::map<std::string, ConfigDefault> defaults) {
    Values values;
    for (auto& [key, value] : defaults) values.emplace(key, ToJson(value));
    std::lock_guard lock(state_->mutex);
    state_->defaults = std::move(values);
}

void LocalRemoteConfig::FetchAsync(std::function<void(const FetchResult&)> done) {
    RemoteConfigControl control;
    {
        // The settings are copied at the call, so a later SetControl affects only later fetches.
        std::lock_guard lock(state_->mutex);
        control = state_->control;
    }
    auto file =
        control.file.empty() ? engine::Assets::Root() / "config" / "remote_config.json" : control.file;
    std::weak_ptr<State> weak = state_;
    PostAnswer(control.fetch, [weak, file, done = std::move(done)](bool ok, const std::string& error) {
        // If the service was destroyed before the answer arrived, the fetch ends here and done is
        // not called.
        auto s = weak.lock();
        if (!s) return;
        FetchResult result{true, false, error};
        std::optional<Values> values;
        if (ok) {
            std::optional<std::string> text;
            try {
                text = AtomicFile::Read(file);
            } catch (const AtomicFileError& e) {
                result.error = e.what();
            }
            // An exception has already left its own message; this one covers a read that returned
            // nothing without throwing.
            if (!text && result.error.empty()) result.error = "No remote configuration at " + file.string();
            if (text) {
                std::string why = "not an object";
                auto json = ParseOutsideJson(*text, &why);
                if (!json || !json->is_object()) {
                    result.error = "Remote configuration is not a JSON object (" + why + "): " + file.string();
                } else {
                    // Creating the map before filling it makes an empty object {} a successful
                    // fetch with no values, distinct from a failure, which leaves the optional
                    // unset.
                    values.emplace();
                    for (const auto& [key, value] : json->items()) values->emplace(key, value);
                }
            }
        }
        result.succeeded = values.has_value();
        {
            std::lock_guard lock(s->mutex);
            s->lastFetchSucceeded = result.succeeded;
            // A failed fetch leaves an earlier, not yet activated result in place, so Activate can
            // still apply it.
            if (values) s->fetched = std::move(values);
        }
        // A service that does not answer is offline play; a configuration it answers with that
        // cannot be read is a fault of the configuration, named as one.
        if (!result.succeeded && ok) {
            engine::Log::Error("Remote configuration fetch failed: " + result.error);
        } else if (!result.succeeded) {
            engine::Log::Warning("Remote configuration fetch failed: " + result.error);
        }
        // Runs after the lock is released, because done may call Activate or a getter, and those
        // lock the same mutex.
        if (done) done(result);
    });
}

void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
    bool changed = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->fetched) {
            // The comparison must precede the move, which empties the fetched map. Fetching the
            // same values again therefore reports false, as does a call with nothing waiting.
            changed = *state_->fetched != state_->active;
            state_->active = std::move(*state_->fetched);
            state_->fetched.reset();
        }
    }
    // The new values are already readable when Activate returns; only the notice waits for the
    // main thread.
    engine::MainThread::Post([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

bool LocalRemoteConfig::LastFetchSucceeded() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastFetchSucceeded;
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::lock_guard lock(state_->mutex);
    // The set merges both layers, so a key that is active and also has a default appears once, in
    // sorted order.
    std::set<std::string> keys;
    for (const auto& [key, value] : state_->active) keys.insert(key);
    for (const auto& [key, value] : state_->defaults) keys.insert(key);
    return {keys.begin(), keys.end()};
}

bool LocalRemoteConfig::HasRemoteValue(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    // Values fetched but not yet activated do not count here. A true answer does not promise a
    // Remote source from a getter, since the value may not convert to the asked type.
    return state_->active.find(key) != state_->active.end();
}

ConfigValue<bool> LocalRemoteConfig::GetBool(std::string_view key) const {
    return state_->Read<bool>(key, AsBool);
}
ConfigValue<int64_t> LocalRemoteConfig::GetLong(std::string_view key) const {
    return state_->Read<int64_t>(key, AsLong);
}
ConfigValue<double> LocalRemoteConfig::GetDouble(std::string_view key) const {
    return state_->Read<double>(key, AsDouble);
}
ConfigValue<std::string> LocalRemoteConfig::GetString(std::string_view key) const {
    return state_->Read<std::string>(key, AsString);
}

void LocalRemoteConfig::SetControl(const RemoteConfigControl& control) {
    std::lock_guard lock(state_->mutex);
    state_->control = control;
}

RemoteConfigControl LocalRemoteConfig::Control() const {
    std::lock_guard lock(state_->mutex);
    return state_->control;
}

}  // namespace platform
