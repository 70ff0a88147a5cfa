#pragma once
// The desktop's two rewarded-advert networks. Both serve drawn adverts (AdvertCard): a card with
// a countdown to the reward and a close button; closing early skips. Every callback reaches the
// caller on the main thread.
//
// The primary network: initialised once with a game id; loads and shows adverts by unit id, and
// tells the listener passed with each call (load: loaded or failed; show: started, clicked,
// completed with a state, or failed). The secondary network: loads a rewarded advert object per
// unit id, which is shown with a reward callback and reports a failed or closed full-screen show.
//
// Tests (and a developer trying the other paths) switch each network's answers with its control:
// initialisation failing, never ending or (primary) unsupported, load or show failures, skipped
// adverts, adverts closed before the reward, two completions of one show, load callbacks sent to
// every listener, a show that throws, and callback delays.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "platform/common/AnswerControl.h"

namespace platform {

// How a show ends when nothing draws the card.
enum class AdShowOutcome {
    Card,               // the drawn card: the player watches, or closes it early
    Complete,           // watched to the end
    Skip,               // closed early
    ShowFailure,        // the network cannot show it
    CloseBeforeReward,  // secondary: closed before the reward, no show failure reported
    TwoCompletions,     // the completion (primary) or reward (secondary) is reported twice
    Throw,              // secondary: Show throws
};

struct AdNetworkControl {
    AnswerControl initialize{AnswerMode::Succeed, 0.2, "Advert network unavailable (simulated)"};
    // Primary: the network reports itself unsupported on this device.
    bool supported = true;
    AnswerControl load{AnswerMode::Succeed, 0.5, "No fill (simulated)"};
    AdShowOutcome show = AdShowOutcome::Card;
    // Seconds from the show's end to its callbacks (engine::Clock's steady time).
    double callbackDelaySeconds = 0.0;
    // Primary: a successful load is reported to every listener that ever asked for a load.
    bool loadCallbacksToEveryListener = false;
    // The countdown of the drawn card.
    double cardSeconds = 5.0;
};

#define ASHROAD_PRIMARY_INIT_ERROR_LIST(X) X(UNKNOWN, 0) X(INTERNAL_ERROR) X(INVALID_ARGUMENT) X(AD_BLOCKER_DETECTED)
ASHROAD_ENUM(PrimaryInitializationError, int, ASHROAD_PRIMARY_INIT_ERROR_LIST)
#undef ASHROAD_PRIMARY_INIT_ERROR_LIST

#define ASHROAD_PRIMARY_LOAD_ERROR_LIST(X) \
    X(UNKNOWN, 0) X(INITIALIZE_FAILED) X(INTERNAL_ERROR) X(INVALID_ARGUMENT) X(NO_FILL) X(TIMEOUT)
ASHROAD_ENUM(PrimaryLoadError, int, ASHROAD_PRIMARY_LOAD_ERROR_LIST)
#undef ASHROAD_PRIMARY_LOAD_ERROR_LIST

#define ASHROAD_PRIMARY_SHOW_ERROR_LIST(X) \
    X(NOT_INITIALIZED, 0) X(NOT_READY) X(VIDEO_PLAYER_ERROR) X(INVALID_ARGUMENT) X(ALREADY_SHOWING) X(UNKNOWN)
ASHROAD_ENUM(PrimaryShowError, int, ASHROAD_PRIMARY_SHOW_ERROR_LIST)
#undef ASHROAD_PRIMARY_SHOW_ERROR_LIST

#define ASHROAD_PRIMARY_COMPLETION_LIST(X) X(SKIPPED, 0) X(COMPLETED) X(UNKNOWN)
ASHROAD_ENUM(PrimaryShowCompletionState, int, ASHROAD_PRIMARY_COMPLETION_LIST)
#undef ASHROAD_PRIMARY_COMPLETION_LIST

class IPrimaryInitializationListener {
public:
    virtual ~IPrimaryInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(PrimaryInitializationError error, const std::string& message) = 0;
};

class IPrimaryLoadListener {
public:
    virtual ~IPrimaryLoadListener() = default;
    virtual void OnAdLoaded(const std::string& unitId) = 0;
    virtual void OnFailedToLoad(const std::string& unitId, PrimaryLoadError error, const std::string& message) = 0;
};

class IPrimaryShowListener {
public:
    virtual ~IPrimaryShowListener() = default;
    virtual void OnShowFailure(const std::string& unitId, PrimaryShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& unitId) = 0;
    virtual void OnShowClick(const std::string& unitId) = 0;
    virtual void OnShowComplete(const std::string& unitId, PrimaryShowCompletionState state) = 0;
};

// Listeners are held weakly: one that died before its callback hears nothing.
class PrimaryAdNetwork {
public:
    static constexpr const char* kName = "Primary advert network";

    static bool IsInitialized();
    static bool IsSupported();
    static void Initialize(const std::string& gameId, bool testMode,
                           std::weak_ptr<IPrimaryInitializationListener> listener);
    static void Load(const std::string& unitId, std::weak_ptr<IPrimaryLoadListener> listener);
    static void Show(const std::string& unitId, std::weak_ptr<IPrimaryShowListener> listener);

    static void SetControl(const AdNetworkControl& control);
    static AdNetworkControl Control();
    static void ResetForTests();
};

class SecondaryAdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SecondaryReward {
    std::string type = "coins";
    double amount = 1.0;
};

// One loaded advert of the secondary network.
class SecondaryRewardedAd : public std::enable_shared_from_this<SecondaryRewardedAd> {
public:
    static constexpr const char* kName = "Secondary advert network";
    using LoadCallback = std::function<void(std::shared_ptr<SecondaryRewardedAd> ad, std::optional<std::string> error)>;

    // Loads an advert for the unit; the callback gets the advert or an error text.
    static void Load(const std::string& unitId, LoadCallback callback);

    bool CanShowAd() const;
    // Shows the advert; `onReward` runs when it was watched to its end. Throws SecondaryAdError
    // when the control says so.
    void Show(std::function<void(SecondaryReward)> onReward);
    void Destroy();
    const std::string& UnitId() const { return unitId_; }
    std::string GetResponseInfo() const;

    // A show that could not be presented.
    std::function<void(const std::string& message)> OnAdFullScreenContentFailed;
    // The advert was closed (after its reward or before it).
    std::function<void()> OnAdFullScreenContentClosed;

    explicit SecondaryRewardedAd(std::string unitId);

private:
    std::string unitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SecondaryAdNetwork {
public:
    // Loads do not wait for it.
    static void Initialize(std::function<void()> onComplete);
    static void SetControl(const AdNetworkControl& control);
    static AdNetworkControl Control();
    static void ResetForTests();
};

}  // namespace platform
