/*
 * Load parses the JSON file into a map of typed values once, at construction; getters and setters
 * then work on that map under the mutex, and Save turns the whole map back into JSON. Each entry
 * is stored as an object with a "type" and a "value", and Load accepts the file only if all its
 * entries pass their type and range checks. Setters and deletions raise dirty_, which a successful
 * Save clears. Changes not saved before the object is destroyed are lost.
 */
#include "platform/storage/Preferences.h"

#include <cmath>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/common/OutsideJson.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace platform {
namespace {

// The file keeps the type of every value, so an integer 2 and a float 2.0 stay distinct.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

struct SharedState {
    std::mutex mutex;
    std::unique_ptr<Preferences> prefs;
};

SharedState& SharedStore() {
    static SharedState* state = new SharedState();
    return *state;
}

// A member of a stored entry, or null when the entry is not an object or lacks it. Never throws,
// unlike the json accessors: a damaged file of any shape only reads as damaged.
const nlohmann::json& Field(const nlohmann::json& entry, const char* name) {
    // One shared null value, so a reference can be returned in every case. A found member still
    // belongs to entry and lives no longer than it.
    static const nlohmann::json kNone;
    if (!entry.is_object()) return kNone;
    auto it = entry.find(name);
    return it != entry.end() ? *it : kNone;
}

// Unsigned values are compared as unsigned first: 18446744073709551615 read as int64_t would turn
// into -1 and pass. With this order 2147483647 fits, 2147483648 does not, and -2147483648 does.
bool FitsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= INT32_MAX;
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Preferences& Preferences::Shared() {
    auto& s = SharedStore();
    std::lock_guard lock(s.mutex);
    // The file path is fixed here, so a later change of the data folder has no effect until the
    // shared store is reset.
    if (!s.prefs) s.prefs = std::make_unique<Preferences>(DataFolder::Path() / "prefs.json");
    return *s.prefs;
}

void Preferences::ResetSharedForTests() {
    auto& s = SharedStore();
    std::lock_guard lock(s.mutex);
    // References obtained from Shared() earlier dangle after this.
    s.prefs.reset();
}

void Preferences::Load() {
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(file_);
    } catch (const AtomicFileError& e) {
        // A folder that takes no writes holds no preferences either; the game has said why.
        if (!writesOff_) engine::Log::Error(std::string("Could not read the preferences: ") + e.what());
        // The file stays where it is and the store starts empty; unreadable is not treated as
        // damaged.
        return;
    }
    if (!text) return;

    const auto json = ParseOutsideJson(*text);
    bool damaged = !json || !json->is_object();
    // Filled apart from values_, so a file that turns out damaged halfway leaves no partial set of
    // preferences behind.
    std::map<std::string, Value, std::less<>> loaded;
    if (!damaged) {
        for (const auto& [key, entry] : json->items()) {
            const auto& typeField = Field(entry, "type");
            const auto& value = Field(entry, "value");
            // A missing or non-text type becomes an empty string, which matches none of the known
            // types and so counts as damage.
            const std::string type = typeField.is_string() ? typeField.get<std::string>() : std::string();
            if (type == kTypeInt && FitsInt32(value)) {
                loaded[key] = static_cast<int32_t>(value.get<int64_t>());
            } else if (type == kTypeFloat && value.is_number() &&
                       std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
                // The range is checked first because converting a double beyond the float range is
                // undefined. A whole number is accepted too: type "float" with value 2 loads as
                // 2.0f.
                loaded[key] = static_cast<float>(value.get<double>());
            } else if (type == kTypeString && value.is_string()) {
                loaded[key] = value.get<std::string>();
            } else {
                // One bad entry, an unknown type included, condemns the whole file.
                damaged = true;
                break;
            }
        }
    }
    if (!damaged) {
        values_ = std::move(loaded);
        return;
    }

    // Keep the damaged file for inspection rather than overwriting it at the next save.
    auto aside = file_;
    // The time in the name keeps an earlier damaged copy from being replaced by this one.
    aside += ".damaged-" + std::to_string(engine::Clock::UnixMilliseconds());
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        engine::Log::Error("The preferences file is damaged and could not be moved aside: " + file_.string() +
                           ": " + ec.message());
    } else {
        engine::Log::Error("The preferences file is damaged; kept as " + aside.string() + ", starting empty");
    }
}

// Types are not converted: after SetFloat("x", 3.0f), GetInt("x", 5) answers 5. The map's
// transparent comparison finds the key without building a std::string.
int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

// Returns a copy, so the text stays valid when another thread changes or deletes the key.
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    std::lock_guard lock(mutex_);
    // Replaces the old value together with its type. The store counts as changed even when the
    // value is the same.
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // The JSON library writes such numbers as null, which Load would take for damage and so give
    // up every other preference as well. The key keeps the value it had.
    if (!std::isfinite(value)) {
        engine::Log::Error("Preference not stored (not a finite number): " + std::string(key));
        return;
    }
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting a missing key leaves dirty_ alone and so causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_ = true;
}

bool Preferences::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

bool Preferences::Save() {
    // Held through the disk write, so no setter can slip a change in between building the JSON and
    // clearing dirty_. Other callers wait that long.
    std::lock_guard lock(mutex_);
    // Tested before writesOff_: with nothing to store the answer is true even when writes are off.
    if (!dirty_) return true;
    if (writesOff_) return false;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int32_t>(&value)) {
            json[key] = {{"type", kTypeInt}, {"value", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            // The float is widened to double and comes back exactly: 0.1f is written as
            // 0.10000000149011612, which Load narrows to the same 0.1f.
            json[key] = {{"type", kTypeFloat}, {"value", *f}};
        } else {
            json[key] = {{"type", kTypeString}, {"value", std::get<std::string>(value)}};
        }
    }
    try {
        // Invalid UTF-8 in a text is replaced rather than failing the whole write.
        AtomicFile::Write(file_, json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    } catch (const AtomicFileError& e) {
        engine::Log::Error(std::string("Could not save the preferences: ") + e.what());
        return false;
    }
    // Reached only after a successful write, so a failed one is tried again by the next Save.
    dirty_ = false;
    return true;
}

}  // namespace platform
