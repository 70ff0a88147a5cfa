/*
 * Plays two rewarded-advert networks locally, each from one process-wide state with its own
 * control. A call reads the control at once to pick its outcome, and results go out through Later,
 * as work posted with the state's generation; only the primary's OnShowStart and the secondary's
 * exception happen inside Show itself. The primary needs a successful Initialize and then an
 * answered Load of the unit before each Show, while the secondary's Load hands over an object that
 * carries its own show state. Both ask AdvertCard whether a card is up and refuse a show while it
 * is.
 */
#include "platform/adverts/AdNetworks.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/adverts/AdvertCard.h"

namespace platform {
namespace {

struct NetworkState {
    AdNetworkControl control;
    // Goes along with posted work and is raised by ResetForTests, so that work from before a reset
    // can be told from work after it.
    int generation = 0;
};

struct PrimaryState : NetworkState {
    bool initialized = false;
    // Units loaded and not yet shown. Being a set, it keeps one entry for a unit loaded twice,
    // which allows one show.
    std::set<std::string> loaded;
    std::vector<std::weak_ptr<IPrimaryLoadListener>> everyLoadListener;
};

// Built on first use and never deleted, so the references that the callbacks below capture stay
// valid until the process ends, whatever the order of static destruction.
PrimaryState& Primary() {
    static auto* state = new PrimaryState();
    return *state;
}

NetworkState& Secondary() {
    static auto* state = new NetworkState();
    return *state;
}

void Later(NetworkState& network, double delay, std::function<void()> work) {
    PostUnlessReset(network.generation, delay, std::move(work));
}

// The answer of a load or initialisation under the control: posted after its delay, or never.
void Answer(NetworkState& network, const AnswerControl& control, std::function<void(bool ok, std::string error)> work) {
    // Nothing is posted, so the work is dropped uncalled and the caller waits without an answer.
    if (control.mode == AnswerMode::NeverAnswer) return;
    // Outcome and error text are fixed now, not when the delay has run out; a SetControl in
    // between affects later calls only.
    const bool ok = control.mode == AnswerMode::Succeed;
    Later(network, control.delaySeconds,
          [work = std::move(work), ok, error = ok ? std::string() : control.failureMessage] { work(ok, error); });
}

template <class L>
std::shared_ptr<L> Lock(const std::weak_ptr<L>& listener) {
    return listener.lock();
}

}  // namespace

// ---- primary ----

bool PrimaryAdNetwork::IsInitialized() { return Primary().initialized; }
bool PrimaryAdNetwork::IsSupported() { return Primary().control.supported; }

void PrimaryAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                  std::weak_ptr<IPrimaryInitializationListener> listener) {
    engine::Log::Info(std::string(kName) + " starting" + (testMode ? " in test mode" : "") +
                      (gameId.empty() ? " without a game id" : ""));
    Answer(Primary(), Primary().control.initialize, [listener](bool ok, const std::string& error) {
        auto l = Lock(listener);
        // The flag is set before the listener is told, so it may call Load from its callback, and
        // it is set even when the listener has died.
        if (ok) Primary().initialized = true;
        if (!l) return;
        if (ok) {
            l->OnInitializationComplete();
        } else {
            l->OnInitializationFailed(PrimaryInitializationError::INTERNAL_ERROR, error);
        }
    });
}

void PrimaryAdNetwork::Load(const std::string& unitId, std::weak_ptr<IPrimaryLoadListener> listener) {
    PrimaryState& p = Primary();
    // Registered before the check below, so a listener whose own load fails can still hear of
    // later loads when they are reported to every listener.
    p.everyLoadListener.push_back(listener);
    if (!p.initialized) {
        Later(p, 0.0, [listener, unitId] {
            if (auto l = Lock(listener))
                l->OnFailedToLoad(unitId, PrimaryLoadError::INITIALIZE_FAILED, "The network is not initialised");
        });
        return;
    }
    const bool everyone = p.control.loadCallbacksToEveryListener;
    Answer(p, p.control.load, [listener, unitId, everyone](bool ok, const std::string& error) {
        PrimaryState& p = Primary();
        if (!ok) {
            if (auto l = Lock(listener)) l->OnFailedToLoad(unitId, PrimaryLoadError::NO_FILL, error);
            return;
        }
        // Recorded before the listener hears of it, so that OnAdLoaded may call Show straight
        // away.
        p.loaded.insert(unitId);
        if (!everyone) {
            if (auto l = Lock(listener)) l->OnAdLoaded(unitId);
            return;
        }
        // A network that tells every listener of every load.
        std::set<IPrimaryLoadListener*> told;
        // Walks a copy, because a listener may call Load from OnAdLoaded, and the push_back there
        // could invalidate the iteration. A listener that asked for three loads stands in the list
        // three times; `told` lets it hear this one once.
        for (const auto& weak : std::vector(p.everyLoadListener)) {
            auto l = Lock(weak);
            if (l && told.insert(l.get()).second) l->OnAdLoaded(unitId);
        }
    });
}

void PrimaryAdNetwork::Show(const std::string& unitId, std::weak_ptr<IPrimaryShowListener> listener) {
    PrimaryState& p = Primary();
    // A copy, so the whole show runs under one control even if OnShowStart leads to a SetControl.
    const AdNetworkControl control = p.control;
    auto failure = [&p, listener, unitId, delay = control.callbackDelaySeconds](PrimaryShowError error,
                                                                               std::string message) {
        Later(p, delay, [listener, unitId, error, message] {
            if (auto l = Lock(listener)) l->OnShowFailure(unitId, error, message);
        });
    };
    if (!p.initialized) return failure(PrimaryShowError::NOT_INITIALIZED, "The network is not initialised");
    // The erase both tests for a load and spends it: after one Load, a second Show of the unit
    // fails with NOT_READY. The load is spent even if the next check refuses the show.
    if (!p.loaded.erase(unitId)) return failure(PrimaryShowError::NOT_READY, "No advert loaded for " + unitId);
    if (AdvertCard::Current()) return failure(PrimaryShowError::ALREADY_SHOWING, "An advert is already showing");

    auto complete = [&p, listener, unitId, delay = control.callbackDelaySeconds](PrimaryShowCompletionState state,
                                                                                int times) {
        Later(p, delay, [listener, unitId, state, times] {
            // Both reports of a double completion come from one posted task. The listener is
            // locked anew each time, so one released during the first does not get the second.
            for (int i = 0; i < times; ++i)
                if (auto l = Lock(listener)) l->OnShowComplete(unitId, state);
        });
    };
    // Runs inside Show, before any outcome is posted. The three refusals above return earlier, so
    // they report a failure without a start.
    if (auto l = Lock(listener)) l->OnShowStart(unitId);
    switch (control.show) {
        case AdShowOutcome::Card:
            // No separate reward callback is passed: the primary reports once, at the close, and
            // the flag given there selects COMPLETED or SKIPPED.
            AdvertCard::Show(kName, unitId, control.cardSeconds, nullptr, [complete](bool rewarded) {
                complete(rewarded ? PrimaryShowCompletionState::COMPLETED : PrimaryShowCompletionState::SKIPPED, 1);
            });
            break;
        case AdShowOutcome::Complete:
            complete(PrimaryShowCompletionState::COMPLETED, 1);
            break;
        case AdShowOutcome::TwoCompletions:
            complete(PrimaryShowCompletionState::COMPLETED, 2);
            break;
        case AdShowOutcome::Skip:
        case AdShowOutcome::CloseBeforeReward:
            complete(PrimaryShowCompletionState::SKIPPED, 1);
            break;
        case AdShowOutcome::ShowFailure:
        // The primary does not throw; this outcome reaches its listener as an ordinary failure.
        case AdShowOutcome::Throw:
            failure(PrimaryShowError::VIDEO_PLAYER_ERROR, "The advert could not be played (simulated)");
            break;
    }
}

// Replaces the whole control. To change one field, take the copy from Control, edit it and set it
// back.
void PrimaryAdNetwork::SetControl(const AdNetworkControl& control) { Primary().control = control; }
AdNetworkControl PrimaryAdNetwork::Control() { return Primary().control; }

void PrimaryAdNetwork::ResetForTests() {
    PrimaryState& p = Primary();
    p.control = {};
    p.initialized = false;
    p.loaded.clear();
    p.everyLoadListener.clear();
    // Raised, not set back to zero: work posted in generation 0 would otherwise match the state
    // after the reset.
    ++p.generation;
}

// ---- secondary ----

SecondaryRewardedAd::SecondaryRewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

// Does not check for initialisation. The callback gets either an advert and no error, or a null
// advert with the error text.
void SecondaryRewardedAd::Load(const std::string& unitId, LoadCallback callback) {
    NetworkState& s = Secondary();
    Answer(s, s.control.load, [unitId, callback = std::move(callback)](bool ok, const std::string& error) {
        if (!callback) return;
        if (!ok) {
            callback(nullptr, error);
            return;
        }
        // The advert must be owned by a shared_ptr, since Show reaches it later through
        // weak_from_this.
        callback(std::make_shared<SecondaryRewardedAd>(unitId), std::nullopt);
    });
}

// An advert serves one show: shown_ is not lowered again, so a further show needs a new Load.
bool SecondaryRewardedAd::CanShowAd() const { return !shown_ && !destroyed_; }

std::string SecondaryRewardedAd::GetResponseInfo() const { return "local advert for " + unitId_; }

// Dropping the handlers also silences a failure or close already posted, as they are looked up
// when the work runs. A pending reward still arrives, because it holds its own copy of onReward.
void SecondaryRewardedAd::Destroy() {
    destroyed_ = true;
    OnAdFullScreenContentFailed = nullptr;
    OnAdFullScreenContentClosed = nullptr;
}

void SecondaryRewardedAd::Show(std::function<void(SecondaryReward)> onReward) {
    NetworkState& s = Secondary();
    const AdNetworkControl control = s.control;
    // Thrown before shown_ is set, so the advert can still be shown once the control has changed.
    if (control.show == AdShowOutcome::Throw) throw SecondaryAdError("The advert could not be presented (simulated)");
    // Held weakly: the caller must keep the advert until it has closed, or the failed and closed
    // handlers are not called.
    std::weak_ptr<SecondaryRewardedAd> self = weak_from_this();
    const double delay = control.callbackDelaySeconds;
    auto failed = [self](const std::string& message) {
        if (auto ad = self.lock(); ad && ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(message);
    };
    auto closed = [self] {
        if (auto ad = self.lock(); ad && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    };
    // Refused without setting shown_, so an advert turned away because a card is up can be tried
    // again later.
    if (!CanShowAd() || AdvertCard::Current()) {
        Later(s, delay, [failed] { failed("The advert cannot be shown"); });
        return;
    }
    shown_ = true;
    auto reward = [onReward](int times) {
        for (int i = 0; i < times; ++i)
            if (onReward) onReward(SecondaryReward{});
    };
    switch (control.show) {
        case AdShowOutcome::Card:
            // Reward and close are posted separately, each with the delay counted from its own
            // event on the card. The close callback ignores its flag, since the reward has its own
            // path.
            AdvertCard::Show(
                kName, unitId_, control.cardSeconds, [&s, delay, reward] { Later(s, delay, [reward] { reward(1); }); },
                [&s, delay, closed](bool) { Later(s, delay, closed); });
            break;
        case AdShowOutcome::Complete:
            // One task for both keeps the reward ahead of the close, so a caller may settle the
            // result in the closed handler.
            Later(s, delay, [reward, closed] {
                reward(1);
                closed();
            });
            break;
        case AdShowOutcome::TwoCompletions:
            Later(s, delay, [reward, closed] {
                reward(2);
                closed();
            });
            break;
        case AdShowOutcome::Skip:
        case AdShowOutcome::CloseBeforeReward:
            Later(s, delay, closed);
            break;
        case AdShowOutcome::ShowFailure:
        case AdShowOutcome::Throw:
            Later(s, delay, [failed] { failed("The advert could not be played (simulated)"); });
            break;
    }
}

void SecondaryAdNetwork::Initialize(std::function<void()> onComplete) {
    NetworkState& s = Secondary();
    // The outcome is ignored: onComplete runs after a failure as well, and stays silent only under
    // NeverAnswer.
    Answer(s, s.control.initialize, [onComplete = std::move(onComplete)](bool, const std::string&) {
        if (onComplete) onComplete();
    });
}

void SecondaryAdNetwork::SetControl(const AdNetworkControl& control) { Secondary().control = control; }
AdNetworkControl SecondaryAdNetwork::Control() { return Secondary().control; }

// Adverts already handed out keep their own shown and destroyed flags; only the shared state
// starts over.
void SecondaryAdNetwork::ResetForTests() {
    NetworkState& s = Secondary();
    s.control = {};
    ++s.generation;
}

}  // namespace platform
