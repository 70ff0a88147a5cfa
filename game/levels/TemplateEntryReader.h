#pragma once
// Reads one object of a template file (levels, stops): each value is looked up by key and checked
// for its type, every fault is added to the problem list with the entry's place, and when the
// reader goes every key the entry holds that nobody asked for is reported as unknown.
#include <algorithm>
#include <cstdint>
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

    // A number within [low, high]; required when there is no fallback.
    float Number(const std::string& key, std::optional<float> fallback, double low = -kLimit, double high = kLimit) {
        const Json* value = Find(key, !fallback.has_value());
        if (value == nullptr) return fallback.value_or(0.0f);
        if (!value->is_number()) {
            Problem("\"" + key + "\" is no number");
            return 0.0f;
        }
        const double number = value->get<double>();
        if (!(number >= low && number <= high)) {
            Problem("\"" + key + "\" is " + value->dump() + ", outside " + Bound(low) + " to " + Bound(high));
            return fallback.value_or(0.0f);
        }
        return static_cast<float>(number);
    }
    // A whole number within [low, high] (never one that would wrap when read as an int).
    int Whole(const std::string& key, int low = 0, int high = static_cast<int>(kLimit)) {
        const Json* value = Find(key, false);
        if (value == nullptr) return 0;
        if (!value->is_number_integer()) {
            Problem("\"" + key + "\" is no whole number");
            return 0;
        }
        const bool negative = value->is_number_integer() && !value->is_number_unsigned() && value->get<int64_t>() < 0;
        const bool inRange = negative ? value->get<int64_t>() >= low
                                      : value->get<uint64_t>() <= static_cast<uint64_t>(std::max(high, 0)) &&
                                            static_cast<int64_t>(value->get<uint64_t>()) >= low;
        if (!inRange) {
            Problem("\"" + key + "\" is " + value->dump() + ", outside " + std::to_string(low) + " to " +
                    std::to_string(high));
            return 0;
        }
        return static_cast<int>(value->get<int64_t>());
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
    // The widest range a template number may have: far beyond any road, and within an int.
    static constexpr double kLimit = 1000000.0;
    static std::string Bound(double bound) {
        const auto whole = static_cast<long long>(bound);
        return static_cast<double>(whole) == bound ? std::to_string(whole) : std::to_string(bound);
    }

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
