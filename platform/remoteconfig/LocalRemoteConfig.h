#pragma once
// Remote configuration served from the packaged file assets/config/remote_config.json (a flat JSON
// object of key -> bool, number or text). A fetch reads it after a short delay; a missing or
// unreadable file is a failed fetch.
#include <filesystem>
#include <memory>

#include "platform/common/AnswerControl.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

struct RemoteConfigControl {
    AnswerControl fetch{AnswerMode::Succeed, 0.5, "Fetch failed (simulated)"};
    // Another file to fetch from; empty means the packaged one.
    std::filesystem::path file;
};

class LocalRemoteConfig : public RemoteConfig {
public:
    LocalRemoteConfig();
    ~LocalRemoteConfig() override;

    void SetDefaults(std::map<std::string, ConfigDefault> defaults) override;
    void FetchAsync(std::function<void(const FetchResult&)> done) override;
    void Activate(std::function<void(bool)> done) override;
    bool LastFetchSucceeded() const override;
    std::vector<std::string> Keys() const override;

    bool HasRemoteValue(std::string_view key) const override;
    ConfigValue<bool> GetBool(std::string_view key) const override;
    ConfigValue<int64_t> GetLong(std::string_view key) const override;
    ConfigValue<double> GetDouble(std::string_view key) const override;
    ConfigValue<std::string> GetString(std::string_view key) const override;

    void SetControl(const RemoteConfigControl& control);
    RemoteConfigControl Control() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
