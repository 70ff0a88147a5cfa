#pragma once
// The cloud copy of the save: pushes copies while the player is signed in to the platform game
// services, chooses at start-up between the device copy and the cloud copy (the higher save
// counter wins, the device copy on a tie), and runs the check that follows a sign-in from the
// settings. The preference "AUTHATSTARTUP" remembers whether the start-up signs in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Singleton.h"
#include "platform/cloud/GameServices.h"

namespace game {

// The message boxes and the quit the cloud check needs; texts arrive translated. Tests put their
// own in to answer the questions.
struct CloudDialogs {
    std::function<void(const std::string& text, const std::string& acceptText, std::function<void()> accept)>
        ShowOk;
    std::function<void(const std::string& text, const std::string& yesText, const std::string& noText,
                       std::function<void()> yes, std::function<void()> no)>
        ShowYesNo;
    std::function<void()> ShowNoCloudSpace;
    std::function<void()> QuitApplication;

    // The scene's message box and the frame loop's quit.
    static CloudDialogs Default();
};

class CloudManager : public Singleton<CloudManager> {
public:
    static constexpr const char* kAuthAtStartUpKey = "AUTHATSTARTUP";

    void SetAuthenticateAtStartUp(bool useCloudSave);
    bool ShouldAuthenticateAtStartUp() const;

    // Pushes the text of a record the device holds under its counter (the save handler's, after
    // writing the device copy), or that text already sealed by the storage worker, when a player
    // is signed in; skipped while the player is being asked whether to take a newer cloud copy
    // (the push would replace it) and while saving is held back.
    void SyncTextToCloud(std::string_view text);
    void SyncBytesToCloud(const std::vector<uint8_t>& bytes);
    // A push would go out now (no log line); lets callers skip building a record for nothing.
    bool CanPush() const;

    // The start-up's load after a successful cloud synchronize. Answers whether a record was
    // applied. Unreadable device copies are moved aside and do not stop a readable cloud copy; an
    // unreadable cloud copy signs the player out for the run, so no push replaces it.
    bool TryLoadCloudSave();

    // The check after a sign-in from the settings; OnHasCheckedForCloudSave runs when it is over
    // (not at all when the player chooses to restart with the cloud copy).
    void CheckHasCloudSave(std::function<void()> OnHasCheckedForCloudSave);
    // The "CloudSave.Found" question waits for the player.
    bool IsAskingAboutCloudSave() const { return askingAboutCloudSave_; }

    CloudDialogs& Dialogs() { return dialogs_; }

    // No question open, the default dialogs (tests).
    void ResetForTests();

private:
    friend class Singleton<CloudManager>;
    CloudManager();

    bool ReadyToPush() const;
    void OnCheckSynchronized(const platform::SyncResult& result, const std::function<void()>& done);
    void ReportCheckFailed(const std::function<void()>& done);

    bool askingAboutCloudSave_ = false;
    CloudDialogs dialogs_;
};

}  // namespace game
