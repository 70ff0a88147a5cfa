#pragma once
// Analytics events: a name and ordered parameters (64-bit integers or texts), appended as one JSON
// line each to "analytics.log" in the data folder. Safe to call at any time (also before the
// backend is up) and from any thread; nothing it meets reaches the caller: a failure to write, or
// to build the line, is logged.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string> value;
};

class Analytics {
public:
    // The predefined spend-virtual-currency event and its parameters.
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kParameterLocation = "location";
    static constexpr const char* kParameterItemName = "item_name";
    static constexpr const char* kParameterValue = "value";

    static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
    // The spend event: `leading` parameters first (the game's common ones), then location,
    // item name and value.
    static void LogSpendVirtualCurrency(const std::vector<AnalyticsParameter>& leading,
                                        std::string_view location, std::string_view itemName, int64_t value);

    // Tests: write to another file (empty: the data folder's), or make every write fail.
    static void SetFileForTests(const std::filesystem::path& file);
    static void SetFailWritesForTests(bool fail);
    // Tests: every event also goes to the recorder (empty: none), before it is written.
    using Recorder = std::function<void(std::string_view name, const std::vector<AnalyticsParameter>& parameters)>;
    static void SetRecorderForTests(Recorder recorder);
};

}  // namespace platform
