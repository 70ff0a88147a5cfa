#pragma once
// Reads one object of a template file (levels, stops): each value is looked up by key and checked
// for its type, every fault is added to the problem list with the entry's place, and when the
// reader goes every key the entry holds that nobody asked for is reported as unknown.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class TemplateEntryReader {
public:
    using Json = nlohmann::json;

    TemplateEntryReader(const Json& entry, std::string where, std::vector<std::string>& problems)
        : entry_(entry), where_(std::move(where)), problems_(problems) {
        if (!entry_.is_object()) Problem("is no object");
    }
    ~TemplateEntryReader() {
        if (!entry_.is_object()) return;
        for (const auto& [key, value] : entry_.items()) {
            if (!known_.contains(key)) Problem("has an unknown key \"" + key + "\"");
        }
    }
    TemplateEntryReader(const TemplateEntryReader&) = delete;
    TemplateEntryReader& operator=(const TemplateEntryReader&) = delete;

    bool Has(const std::string& key) const { return entry_.is_object() && entry_.contains(key); }
    void Known(const std::string& key) { known_.insert(key); }
    void Problem(const std::string& what) { problems_.push_back(where_ + " " + what); }

    // A number; required when there is no fallback.
    float Number(const std::string& key, std::optional<float> fallback) {
        const Json* value = Find(key, !fallback.has_value());
        if (value == nullptr) return fallback.value_or(0.0f);
        if (!value->is_number()) {
            Problem("\"" + key + "\" is no number");
            return 0.0f;
        }
        return value->get<float>();
    }
    int Whole(const std::string& key) {
        const Json* value = Find(key, false);
        if (value == nullptr) return 0;
        if (!value->is_number_integer()) {
            Problem("\"" + key + "\" is no whole number");
            return 0;
        }
        return value->get<int>();
    }
    std::string Text(const std::string& key, bool required) {
        const Json* value = Find(key, required);
        if (value == nullptr) return {};
        if (!value->is_string()) {
            Problem("\"" + key + "\" is no text");
            return {};
        }
        return value->get<std::string>();
    }

protected:
    // The value, marked as known; null (a problem when required) when the entry lacks it.
    const Json* Find(const std::string& key, bool required) {
        known_.insert(key);
        if (!Has(key)) {
            if (required) Problem("has no \"" + key + "\"");
            return nullptr;
        }
        return &entry_.at(key);
    }

private:
    const Json& entry_;
    std::string where_;
    std::vector<std::string>& problems_;
    std::set<std::string> known_;
};

}  // namespace game
