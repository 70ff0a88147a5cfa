/*
 * Acts out a game-services account on this machine, with an in-memory cache of entries and a
 * folder that stands for the cloud. ReadBytes and WriteBytes touch the cache alone; Synchronize
 * moves bytes between cache and folder through State::Exchange. Sign-in and synchronize answers
 * come back through the main thread's queue, and queued work holds State weakly, so it does
 * nothing to a service that is gone. The mutex in State guards the account's fields and is
 * released before listeners run, since they may call straight back into the service.
 */
#include "platform/cloud/LocalGameServices.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveStore.h"

namespace platform {
namespace {

constexpr const char* kExtension = ".bin";

struct Installed {
    std::mutex mutex;
    std::shared_ptr<GameServices> services;
};

Installed& InstalledServices() {
    static Installed* installed = new Installed();
    return *installed;
}

}  // namespace

const char* SavedDataChangeReasonName(SavedDataChangeReason reason) {
    switch (reason) {
        case SavedDataChangeReason::ServerChange:
            return "ServerChange";
        case SavedDataChangeReason::InitialSync:
            return "InitialSync";
        case SavedDataChangeReason::QuotaViolation:
            return "QuotaViolation";
        case SavedDataChangeReason::AccountChange:
            return "AccountChange";
    }
    return "Unknown";
}

// Builds the local service on first use, or again after Install(nullptr). The reference carries no
// ownership: it is valid only while that service stays installed or is held elsewhere.
GameServices& GameServices::Get() {
    auto& i = InstalledServices();
    std::lock_guard lock(i.mutex);
    if (!i.services) i.services = std::make_shared<LocalGameServices>(DataFolder::SubFolder("cloud"));
    return *i.services;
}

void GameServices::Install(std::shared_ptr<GameServices> services) {
    auto& i = InstalledServices();
    std::lock_guard lock(i.mutex);
    i.services = std::move(services);
}

struct LocalGameServices::State {
    std::filesystem::path folder;
    mutable std::mutex mutex;
    GameServicesControl control;
    bool signedIn = false;
    bool syncedSinceSignIn = false;
    // Bumped at every sign-in and sign-out, so an answer to an older session is not applied.
    uint64_t session = 0;
    std::map<std::string, std::vector<uint8_t>, std::less<>> cache;  // the device's copy
    // Each key here also has a cache entry: WriteBytes adds both under one lock, and SignOut
    // clears both.
    std::set<std::string, std::less<>> pending;                      // written, not yet pushed
    ListenerList<const SignInEvent&> signInListeners;
    ListenerList<SavedDataChangeReason> changeListeners;

    // One synchronize: push pending entries, then take in what the cloud holds. Runs locked.
    SyncResult Exchange(uint64_t forSession, std::vector<SavedDataChangeReason>& events);
};

// The caller holds the mutex. Pushing comes before pulling, so a fresh local write is not
// overwritten by the older file. An early return leaves unpushed keys pending for the next call.
SyncResult LocalGameServices::State::Exchange(uint64_t forSession,
                                              std::vector<SavedDataChangeReason>& events) {
    // Signing out and in again during the delay moves session from 1 to 3, so the old request is
    // refused although signedIn is true.
    if (!signedIn || forSession != session) return {false, "Signed out during synchronize"};

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::map<std::string, uint64_t, std::less<>> sizes;
    std::map<std::string, std::filesystem::path, std::less<>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto& path = entry.path();
        if (path.extension() != kExtension || !entry.is_regular_file(ec)) continue;
        auto key = path.stem().string();
        // WriteBytes and ReadBytes refuse such a key, so the file could never be used; it does not
        // count towards the quota either.
        if (!SaveStore::IsValidKey(key)) continue;
        sizes[key] = entry.file_size(ec);
        files[key] = path;
    }
    if (ec) return {false, "Could not read the cloud folder: " + ec.message()};

    uint64_t total = 0;
    for (const auto& [key, size] : sizes) total += size;

    bool quotaHit = false;
    for (auto it = pending.begin(); it != pending.end();) {
        const auto& bytes = cache[*it];
        const uint64_t old = sizes.count(*it) ? sizes[*it] : 0;
        // The replaced file's size is taken off first: with 900 bytes stored and a quota of 1000,
        // growing an entry from 300 to 350 gives 950 and fits, while 500 gives 1100 and is
        // refused.
        const uint64_t after = total - old + bytes.size();
        if (after > control.quotaBytes) {
            quotaHit = true;  // stays pending: a later, smaller write may fit
            ++it;
            continue;
        }
        auto path = folder / (*it + kExtension);
        try {
            AtomicFile::Write(path,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } catch (const AtomicFileError& e) {
            return {false, e.what()};
        }
        total = after;
        sizes[*it] = bytes.size();
        // Without this the last loop would find no file for a newly pushed key and erase it from
        // the cache.
        files[*it] = path;
        it = pending.erase(it);
    }

    bool changed = false;
    for (const auto& [key, path] : files) {
        // Still pending here means refused by the quota; the unsent local bytes must survive the
        // pull.
        if (pending.count(key)) continue;
        std::optional<std::string> raw;
        try {
            raw = AtomicFile::Read(path);
        } catch (const AtomicFileError& e) {
            return {false, e.what()};
        }
        if (!raw) continue;
        std::vector<uint8_t> bytes(raw->begin(), raw->end());
        auto found = cache.find(key);
        // Equal bytes are no change, so entries pushed just above raise no event when read back.
        if (found == cache.end() || found->second != bytes) {
            cache[key] = std::move(bytes);
            changed = true;
        }
    }
    for (auto it = cache.begin(); it != cache.end();) {
        if (!files.count(it->first) && !pending.count(it->first)) {
            it = cache.erase(it);  // removed in the cloud by another device
            changed = true;
        } else {
            ++it;
        }
    }

    if (quotaHit) events.push_back(SavedDataChangeReason::QuotaViolation);
    if (changed) {
        events.push_back(syncedSinceSignIn ? SavedDataChangeReason::ServerChange
                                           : SavedDataChangeReason::InitialSync);
    }
    // Failures returned earlier skip this, so the first exchange to get here counts as the initial
    // one, even when the quota was hit.
    syncedSinceSignIn = true;
    if (quotaHit) return {false, "Cloud storage is full"};
    return {true, {}};
}

LocalGameServices::LocalGameServices(std::filesystem::path cloudFolder) : state_(std::make_shared<State>()) {
    state_->folder = std::move(cloudFolder);
    if (!DataFolder::IsWritable()) return;
    std::error_code ec;
    std::filesystem::create_directories(state_->folder, ec);
    if (ec)
        engine::Log::Error("Could not create the cloud folder " + state_->folder.string() + ": " +
                           ec.message());
}

LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::SignIn() {
    AnswerControl control;
    {
        std::lock_guard lock(state_->mutex);
        // Copied now, so a later SetControl does not alter an answer already under way.
        control = state_->control.signIn;
    }
    std::weak_ptr<State> weak = state_;
    PostAnswer(control, [weak](bool ok, const std::string& error) {
        auto s = weak.lock();
        if (!s) return;
        SignInEvent event;
        {
            std::lock_guard lock(s->mutex);
            if (ok) {
                // A repeated sign-in keeps the session, so a synchronize under way stays valid;
                // listeners still get the event.
                if (!s->signedIn) {
                    s->signedIn = true;
                    s->syncedSinceSignIn = false;
                    ++s->session;
                }
                event.status = SignInStatus::SignedIn;
            } else {
                event.status = SignInStatus::Failed;
                event.error = error;
            }
        }
        s->signInListeners.Invoke(event);
    });
}

// Takes effect at once, while the event is posted. Writes not yet synchronized are dropped with
// the cache.
void LocalGameServices::SignOut() {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->signedIn) return;
        state_->signedIn = false;
        state_->cache.clear();
        state_->pending.clear();
        ++state_->session;
    }
    std::weak_ptr<State> weak = state_;
    engine::MainThread::Post([weak] {
        if (auto s = weak.lock()) s->signInListeners.Invoke(SignInEvent{SignInStatus::SignedOut, {}});
    });
}

bool LocalGameServices::IsSignedIn() const {
    std::lock_guard lock(state_->mutex);
    return state_->signedIn;
}

Subscription LocalGameServices::OnSignInStatusChanged(std::function<void(const SignInEvent&)> listener) {
    return state_->signInListeners.Add(std::move(listener));
}

void LocalGameServices::Synchronize(std::function<void(const SyncResult&)> done) {
    AnswerControl control;
    uint64_t session = 0;
    bool signedIn = false;
    {
        std::lock_guard lock(state_->mutex);
        control = state_->control.synchronize;
        session = state_->session;
        signedIn = state_->signedIn;
    }
    if (!signedIn) {
        engine::MainThread::Post([done = std::move(done)] {
            if (done) done(SyncResult{false, "Not signed in"});
        });
        return;
    }
    std::weak_ptr<State> weak = state_;
    PostAnswer(control, [weak, session, done = std::move(done)](bool ok, const std::string& error) {
        auto s = weak.lock();
        if (!s) return;
        SyncResult result{false, error};
        std::vector<SavedDataChangeReason> events;
        if (ok) {
            std::lock_guard lock(s->mutex);
            // Exchange turns AtomicFileError into a result itself; other exceptions, such as one
            // from stepping through the folder, are caught so that done still runs.
            try {
                result = s->Exchange(session, events);
            } catch (const std::exception& e) {
                result = {false, e.what()};
            }
        }
        if (!result.success) engine::Log::Warning("Cloud synchronize failed: " + result.error);
        // Listeners hear of changes before done runs, and both may read the new cache because the
        // lock is released.
        for (auto reason : events) s->changeListeners.Invoke(reason);
        if (done) done(result);
    });
}

std::optional<std::vector<uint8_t>> LocalGameServices::ReadBytes(std::string_view key) const {
    if (!SaveStore::IsValidKey(key)) {
        engine::Log::Error("Cloud read refused: the key is not a plain name");
        return std::nullopt;
    }
    std::lock_guard lock(state_->mutex);
    if (!state_->signedIn) return std::nullopt;
    auto it = state_->cache.find(key);
    if (it == state_->cache.end()) return std::nullopt;
    return it->second;
}

// True means cached, not stored in the cloud: the quota is checked at the next exchange. Writing a
// key twice before that pushes only the last bytes.
bool LocalGameServices::WriteBytes(std::string_view key, std::span<const uint8_t> bytes) {
    if (!SaveStore::IsValidKey(key)) {
        engine::Log::Error("Cloud write refused: the key is not a plain name");
        return false;
    }
    std::lock_guard lock(state_->mutex);
    if (!state_->signedIn) {
        engine::Log::Warning("Cloud write refused: not signed in");
        return false;
    }
    state_->cache.insert_or_assign(std::string(key), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    state_->pending.insert(std::string(key));
    return true;
}

Subscription LocalGameServices::OnSavedDataChanged(std::function<void(SavedDataChangeReason)> listener) {
    return state_->changeListeners.Add(std::move(listener));
}

// The quota is read when an exchange runs, so a new one also applies to requests already waiting,
// unlike their mode and delay.
void LocalGameServices::SetControl(const GameServicesControl& control) {
    std::lock_guard lock(state_->mutex);
    state_->control = control;
}

GameServicesControl LocalGameServices::Control() const {
    std::lock_guard lock(state_->mutex);
    return state_->control;
}

// Only raises the event; cache, folder and sign-in state stay as they are.
void LocalGameServices::SimulateSavedDataChange(SavedDataChangeReason reason) {
    std::weak_ptr<State> weak = state_;
    engine::MainThread::Post([weak, reason] {
        if (auto s = weak.lock()) s->changeListeners.Invoke(reason);
    });
}

// Needs no lock, as folder is set in the constructor and not changed afterwards.
const std::filesystem::path& LocalGameServices::CloudFolder() const {
    return state_->folder;
}

}  // namespace platform
