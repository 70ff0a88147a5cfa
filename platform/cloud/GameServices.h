#pragma once
// Platform game services and cloud storage: a signed-in player account whose cloud storage holds
// byte arrays by key. Reads and writes work on the device's copy of the cloud data; Synchronize
// exchanges it with the cloud. Answers and events arrive on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/Subscription.h"

namespace platform {

enum class SignInStatus {
    SignedIn,
    SignedOut,
    Failed,  // the sign-in request failed; `error` says why
};

struct SignInEvent {
    SignInStatus status = SignInStatus::SignedOut;
    std::string error;
};

enum class SavedDataChangeReason {
    ServerChange,    // another device changed the cloud data
    InitialSync,     // the first synchronize after sign-in brought data
    QuotaViolation,  // the cloud refused data for lack of space
    AccountChange,   // the signed-in account changed
};

const char* SavedDataChangeReasonName(SavedDataChangeReason reason);

struct SyncResult {
    bool success = false;
    std::string error;
};

class GameServices {
public:
    virtual ~GameServices() = default;

    // The process-wide service (the local account unless another was installed).
    static GameServices& Get();
    // Replaces the process-wide service; only between uses (tests, or another build's service).
    static void Install(std::shared_ptr<GameServices> services);

    // Asks to sign in; the outcome arrives through the sign-in status event.
    virtual void SignIn() = 0;
    // Signs out at once; the status event follows.
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    [[nodiscard]] virtual Subscription OnSignInStatusChanged(
        std::function<void(const SignInEvent&)> listener) = 0;

    // Exchanges the device's copy with the cloud; `done` gets the outcome (failure when signed out).
    virtual void Synchronize(std::function<void(const SyncResult&)> done) = 0;
    // The device's copy of a cloud entry; nothing when there is none or no one is signed in.
    virtual std::optional<std::vector<uint8_t>> ReadBytes(std::string_view key) const = 0;
    // Stores an entry in the device's copy; the next Synchronize pushes it. False (logged) when no
    // one is signed in or the key is not a plain name.
    virtual bool WriteBytes(std::string_view key, std::span<const uint8_t> bytes) = 0;
    [[nodiscard]] virtual Subscription OnSavedDataChanged(
        std::function<void(SavedDataChangeReason)> listener) = 0;
};

}  // namespace platform
