/*
 * Moves save records between JSON text, the store's two device copies and cloud storage. Each
 * record overload turns the record into text and hands it to the text overload; for the cloud that
 * one seals the text and hands over bytes. Loading runs the other way and falls back from the main
 * copy to the backup, renaming files that turn out to be unreadable. The pieces share one flag:
 * once a copy that must be kept cannot be moved away, SaveText throws until ResetForTests clears
 * it.
 */
#include "game/hero/SaveDataSerilizing.h"

#include <span>
#include <stdexcept>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/common/HelperMethods.h"
#include "game/common/ProcessReset.h"
#include "game/hero/CloudManager.h"

namespace game {
namespace {

// The variable exists only for its initializer, which registers the reset during static
// initialization.
[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("SaveDataSerilizing", [] { SaveDataSerilizing::ResetForTests(); });

// A function-local static is built on first use, so callers do not depend on the order in which
// source files initialize their globals.
platform::Subscription& SavedDataChangedSubscription() {
    static platform::Subscription subscription;
    return subscription;
}

// Copies that are not there, or that no key of this build can open, are not the file's fault.
bool FileIsAtFault(const std::exception& failure) {
    // The pointer cast gives null for other exception types, so a record that opens but does not
    // parse counts as the file's fault. A store error with reason Missing does not, and nothing is
    // renamed.
    const auto* storeError = dynamic_cast<const platform::SaveStoreError*>(&failure);
    if (!storeError) return true;
    using Reason = platform::SaveStoreErrorReason;
    return storeError->Reason() != Reason::Missing && storeError->Reason() != Reason::NotConfigured &&
           storeError->Reason() != Reason::InvalidKey;
}

SaveData LoadKeyOrSetAside(std::string_view key) {
    try {
        return SaveDataSerilizing::LoadKey(key);
    } catch (const std::exception& e) {
        if (FileIsAtFault(e)) SaveDataSerilizing::SetAside(key);
        // Rethrows the original exception with its type intact, after the file has been moved.
        throw;
    }
}

}  // namespace

platform::SaveStore& SaveDataSerilizing::Store() {
    return platform::SaveStore::Shared();
}

void SaveDataSerilizing::Save(const SaveData& record, bool isBackup) {
    SaveText(record.ToJson(), isBackup);
}

void SaveDataSerilizing::SaveText(std::string_view text, bool isBackup) {
    // Checked before the store is touched, so the files stay as they are. The exception has the
    // store's own type, so callers handle it like a failed write.
    if (writesHeldBack) {
        throw platform::SaveStoreError(platform::SaveStoreErrorReason::Io,
                                       "Saving is held back for this run");
    }
    Store().Save(isBackup ? backUpName : name, text);
}

std::filesystem::path SaveDataSerilizing::SavesFolder() {
    return Store().FileFor(name).parent_path();
}

bool SaveDataSerilizing::ExistLocal() {
    return Store().Exists(name);
}

bool SaveDataSerilizing::ExistBackup() {
    return Store().Exists(backUpName);
}

void SaveDataSerilizing::DeleteLocal() {
    Store().Delete(name);
}

SaveData SaveDataSerilizing::LoadKey(std::string_view key) {
    return SaveData::FromJson(Store().Load(key));
}

void SaveDataSerilizing::CheckKey(std::string_view key) {
    // The parsed record is dropped; returning without an exception is the whole answer.
    SaveData::FromJson(Store().Load(key), false);
}

SaveData SaveDataSerilizing::LoadLocal() {
    try {
        return LoadKeyOrSetAside(name);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error loading + ") + e.what());
    }
    // Outside the try block on purpose: a failure of the backup goes straight to the caller.
    return LoadKeyOrSetAside(backUpName);
}

std::optional<std::filesystem::path> SaveDataSerilizing::SetAside(std::string_view key) {
    std::filesystem::path file;
    try {
        // LoadKeyOrSetAside calls this from a catch block, where a second exception would replace
        // the one being reported.
        file = Store().FileFor(key);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not find the unreadable save copy: ") + e.what());
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const std::string stem =
        file.string() + ".unreadable-" + std::to_string(engine::Clock::UnixMilliseconds());
    std::filesystem::path aside = stem;
    // A rename can replace an existing target, so a free name is searched first: if
    // "x.unreadable-5000" is taken, "x.unreadable-5000-1" is tried, then "-2".
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, ec);
    // The unreadable file still has its live name here, so the next save would overwrite it.
    if (ec) {
        HoldBackWrites("the unreadable save copy " + file.string() + " could not be moved aside (" +
                       ec.message() + ")");
        return std::nullopt;
    }
    engine::Log::Error("The unreadable save copy " + std::string(key) + " is kept as " + aside.string());
    return aside;
}

void SaveDataSerilizing::HoldBackWrites(std::string_view reason) {
    writesHeldBack = true;
    engine::Log::Error("Nothing is saved for the rest of this run: " + std::string(reason));
}

void SaveDataSerilizing::SaveToCloud(const SaveData& record) {
    SaveTextToCloud(record.ToJson());
}

void SaveDataSerilizing::SaveTextToCloud(std::string_view text) {
    SaveBytesToCloud(Store().Serialize(text));
}

void SaveDataSerilizing::SaveBytesToCloud(const std::vector<uint8_t>& bytes) {
    platform::GameServices& services = platform::GameServices::Get();
    // Comes first, so a refused copy starts neither a synchronize nor a new subscription.
    if (!services.WriteBytes(CLOUDKEY, bytes)) throw std::runtime_error("the cloud storage refused the copy");
    services.Synchronize(&SaveDataSerilizing::OnDoneCloudSaving);
    // Dropped and taken again, so the listener is registered exactly once however often copies go.
    auto& subscription = SavedDataChangedSubscription();
    subscription.Reset();
    subscription = services.OnSavedDataChanged(&SaveDataSerilizing::OnSavedDataChanged);
}

void SaveDataSerilizing::OnDoneCloudSaving(const platform::SyncResult& result) {
    HelperMethods::PrintSafe(std::string("Done cloud saving: ") + (result.success ? "True" : "False"),
                             "Cloud");
    if (!result.success) engine::Log::Error("Failed to cloud sync: OnDoneCloudSaving returned failed");
}

void SaveDataSerilizing::OnSavedDataChanged(platform::SavedDataChangeReason reason) {
    HelperMethods::PrintSafe(platform::SavedDataChangeReasonName(reason), "Cloud");
    if (reason != platform::SavedDataChangeReason::QuotaViolation || CloudFullShown) return;
    // Set before the dialog is tried, so a failed attempt also counts and is not repeated on the
    // next quota notice.
    CloudFullShown = true;
    try {
        CloudManager::Instance().Dialogs().ShowNoCloudSpace();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not show the no-cloud-space message: ") + e.what());
    }
}

std::optional<SaveData> SaveDataSerilizing::LoadFromCloud() {
    const auto bytes = platform::GameServices::Get().ReadBytes(CLOUDKEY);
    if (!bytes) return std::nullopt;
    return SaveData::FromJson(Store().Deserialize(std::span<const uint8_t>(*bytes)));
}

void SaveDataSerilizing::ResetForTests() {
    CloudFullShown = false;
    writesHeldBack = false;
    SavedDataChangedSubscription().Reset();
}

}  // namespace game
