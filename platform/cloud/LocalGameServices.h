#pragma once
// The local account: always the same player, whose "cloud" is the folder cloud/ of the data folder
// (one file per key), so a second installation pointed at the same folder acts as a second device.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/cloud/GameServices.h"
#include "platform/common/AnswerControl.h"

namespace platform {

struct GameServicesControl {
    AnswerControl signIn{AnswerMode::Succeed, 0.5, "Sign-in failed (simulated)"};
    AnswerControl synchronize{AnswerMode::Succeed, 0.3, "Synchronize failed (simulated)"};
    // Total size the cloud accepts; a push beyond it is refused with a quota violation.
    uint64_t quotaBytes = 1024 * 1024;
};

class LocalGameServices : public GameServices {
public:
    explicit LocalGameServices(std::filesystem::path cloudFolder);
    ~LocalGameServices() override;

    void SignIn() override;
    void SignOut() override;
    bool IsSignedIn() const override;
    Subscription OnSignInStatusChanged(std::function<void(const SignInEvent&)> listener) override;

    void Synchronize(std::function<void(const SyncResult&)> done) override;
    std::optional<std::vector<uint8_t>> ReadBytes(std::string_view key) const override;
    bool WriteBytes(std::string_view key, std::span<const uint8_t> bytes) override;
    Subscription OnSavedDataChanged(std::function<void(SavedDataChangeReason)> listener) override;

    // Test control.
    void SetControl(const GameServicesControl& control);
    GameServicesControl Control() const;
    // Raises the saved-data-change event as the cloud would (posted to the main thread).
    void SimulateSavedDataChange(SavedDataChangeReason reason);
    const std::filesystem::path& CloudFolder() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
