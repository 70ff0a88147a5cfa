/*
 * Chooses between the device copy and the cloud copy of the save, pushes saves to the cloud, and
 * runs the check made when the player turns cloud saving on. Both decisions compare saveCount, and
 * the higher count counts as the newer save. Pushing depends on shared state: it stops while
 * askingAboutCloudSave_ is set, while writes are held back, or when signed out. Failure paths
 * therefore sign out, which protects a cloud copy that could not be read. The startup preference
 * carries the player's choice over to the next run.
 */
#include "game/hero/CloudManager.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/views/DialogBoxHelper.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "platform/storage/Preferences.h"

namespace game {
namespace {

std::string Text(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

void Saving(std::string_view message) {
    HelperMethods::PrintSafe(message, "Saving");
}

}  // namespace

CloudDialogs CloudDialogs::Default() {
    CloudDialogs dialogs;
    dialogs.ShowOk = [](const std::string& text, const std::string& acceptText,
                        std::function<void()> accept) {
        DialogBoxHelper::CreateOkDialogue(text, acceptText, std::move(accept));
    };
    dialogs.ShowYesNo = [](const std::string& text, const std::string& yesText, const std::string& noText,
                           std::function<void()> yes, std::function<void()> no) {
        DialogBoxHelper::CreateYesNoDialog(text, yesText, noText, std::move(yes), std::move(no));
    };
    dialogs.ShowNoCloudSpace = [] { DialogBoxHelper::CreateNoCloudSpaceIOS(); };
    dialogs.QuitApplication = [] { engine::Application::Quit(0); };
    return dialogs;
}

CloudManager::CloudManager() : dialogs_(CloudDialogs::Default()) {}

void CloudManager::SetAuthenticateAtStartUp(bool useCloudSave) {
    auto& preferences = platform::Preferences::Shared();
    preferences.SetInt(kAuthAtStartUpKey, useCloudSave ? 1 : 0);
    // Written at once: the "restart with the cloud copy" answer quits right after this.
    preferences.Save();
}

// A preference that was never written reads as 0, so cloud sign-in at startup is off until it has
// been switched on.
bool CloudManager::ShouldAuthenticateAtStartUp() const {
    return platform::Preferences::Shared().GetInt(kAuthAtStartUpKey, 0) != 0;
}

// Same three conditions as ReadyToPush but without messages; a condition added to one belongs in
// the other.
bool CloudManager::CanPush() const {
    return !askingAboutCloudSave_ && !SaveDataSerilizing::WritesHeldBack() &&
           platform::GameServices::Get().IsSignedIn();
}

bool CloudManager::ReadyToPush() const {
    if (askingAboutCloudSave_) {
        HelperMethods::PrintSafe("Cloud copy held back while the player decides about the newer cloud copy",
                                 "Cloud");
        return false;
    }
    if (SaveDataSerilizing::WritesHeldBack()) return false;
    if (!platform::GameServices::Get().IsSignedIn()) {
        HelperMethods::PrintSafe("Can't save to cloud. We are not authenticated", "Cloud");
        return false;
    }
    return true;
}

// Failures end here as a log entry. The caller gets no result, so it cannot take a return from
// this call as proof that the cloud copy was written.
void CloudManager::SyncTextToCloud(std::string_view text) {
    if (!ReadyToPush()) return;
    try {
        SaveDataSerilizing::SaveTextToCloud(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to cloud sync: ") + e.what());
    }
}

void CloudManager::SyncBytesToCloud(const std::vector<uint8_t>& bytes) {
    if (!ReadyToPush()) return;
    try {
        SaveDataSerilizing::SaveBytesToCloud(bytes);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to cloud sync: ") + e.what());
    }
}

// Returns true only when a copy was chosen and LoadData accepted it; false covers a new game as
// well as a failed load. An empty optional means the copy is absent or, for the device,
// unreadable.
bool CloudManager::TryLoadCloudSave() {
    SaveHandler& handler = SaveHandler::Instance();
    std::optional<SaveData> local;
    if (handler.SavedGameExists()) {
        // Both device copies unreadable: the cloud copy may still save the player's progress.
        try {
            local = SaveDataSerilizing::LoadLocal();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("No device copy of the save could be read: ") + e.what());
        }
    }
    std::optional<SaveData> cloud;
    try {
        cloud = SaveDataSerilizing::LoadFromCloud();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The cloud copy of the save could not be read: ") + e.what());
        // It may hold progress a newer build wrote: signed out for this run, so no push replaces a
        // copy nobody could read. The next start looks at it again.
        platform::GameServices::Get().SignOut();
        // Only the device copy is left to try. If that is missing too, nothing is loaded and the
        // answer is false.
        const bool applied = local && handler.LoadData(*local);
        if (applied) handler.CheckBackup();
        return applied;
    }

    const SaveData* chosen = nullptr;
    if (local && cloud) {
        Saving("See if cloud or local has highest save count");
        Saving("Save count cloud:" + std::to_string(cloud->saveCount));
        Saving("Save count local:" + std::to_string(local->saveCount));
        // A tie goes to the device: cloud 12 against local 9 loads the cloud, 9 against 9 loads
        // the local copy. The pointer refers into the optionals, which must stay alive until
        // LoadData has run.
        chosen = cloud->saveCount > local->saveCount ? &*cloud : &*local;
    } else if (local) {
        Saving("Load local. No cloud");
        chosen = &*local;
    } else if (cloud) {
        Saving("Load cloud. No local");
        // A cloud copy with a count of 0 was never really saved to, so it is treated as no save
        // and the function returns false.
        if (cloud->saveCount < 1) {
            Saving("No local or cloud. It's a new game");
        } else {
            chosen = &*cloud;
        }
    } else {
        Saving("No local or cloud. It's a new game");
    }
    const bool applied = chosen && handler.LoadData(*chosen);
    // Whichever copy won, a damaged backup behind a readable main copy is mended now.
    if (applied && local) handler.CheckBackup();
    return applied;
}

// The answer may come later, and the callback holds a plain `this`, so the manager must outlive
// the request. The caller's function is copied into the callback for the same reason.
void CloudManager::CheckHasCloudSave(std::function<void()> OnHasCheckedForCloudSave) {
    try {
        platform::GameServices::Get().Synchronize(
            [this, done = OnHasCheckedForCloudSave](const platform::SyncResult& r) {
                OnCheckSynchronized(r, done);
            });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to synchronize the cloud save: ") + e.what());
        ReportCheckFailed(OnHasCheckedForCloudSave);
    }
}

// Ends in one of three ways: the check failed, the cloud copy is newer and the player is asked, or
// cloud saving is switched on directly.
void CloudManager::OnCheckSynchronized(const platform::SyncResult& result,
                                       const std::function<void()>& done) {
    // Without a look at the cloud copy, switching cloud saving on could push over a newer copy.
    if (!result.success) {
        engine::Log::Error("Failed to synchronize the cloud save: " + result.error);
        ReportCheckFailed(done);
        return;
    }
    std::optional<SaveData> cloud;
    try {
        cloud = SaveDataSerilizing::LoadFromCloud();
    } catch (const std::exception& e) {
        engine::Log::Error(
            std::string("DANGER?! There was a save in cloud when signing in from settings, we will use "
                        "local from now on. ") +
            e.what());
        ReportCheckFailed(done);
        return;
    }
    // The comparison is with the count of the running game. Cloud 20 against 15 asks the player;
    // 15 against 15, or no cloud copy, goes on to switch cloud saving on.
    if (cloud && cloud->saveCount > SaveHandler::SaveCount) {
        // Set before the dialog opens, because the game may save while it is showing and that push
        // would overwrite the newer cloud copy.
        askingAboutCloudSave_ = true;
        dialogs_.ShowYesNo(
            Text("CloudSave.Found"), Text("General.Yes"), Text("General.No"),
            [this] {
                // The asking flag stays set on this answer, so nothing is pushed before the
                // application quits. `done` is not called, since this run does not continue.
                SetAuthenticateAtStartUp(true);
                dialogs_.QuitApplication();
            },
            [this, done] {
                askingAboutCloudSave_ = false;
                // With the flag lowered, being signed out is what keeps the device copy from
                // replacing the cloud copy the player declined.
                platform::GameServices::Get().SignOut();
                SetAuthenticateAtStartUp(false);
                if (done) done();
            });
        return;
    }
    dialogs_.ShowOk(Text("CloudSave.Active"), Text("General.OkCapital"), nullptr);
    // Stored before `done` runs, so a caller that reads ShouldAuthenticateAtStartUp there sees the
    // new setting.
    SetAuthenticateAtStartUp(true);
    if (done) done();
}

void CloudManager::ReportCheckFailed(const std::function<void()>& done) {
    // Signed out, so no push replaces a cloud copy nobody could look at.
    platform::GameServices::Get().SignOut();
    // The caller may pass no function, and calling an empty std::function throws, hence the test.
    if (done) done();
    dialogs_.ShowOk(Text("CloudSave.Failed"), Text("General.OkCapital"), nullptr);
    SetAuthenticateAtStartUp(false);
}

// Resets only what the object holds; the stored startup preference and the sign-in state remain as
// they were.
void CloudManager::ResetForTests() {
    askingAboutCloudSave_ = false;
    dialogs_ = CloudDialogs::Default();
}

}  // namespace game
