/*
 * Drives the local game service through sign-in, keyed writes and synchronizing, on a manual clock
 * and with a temporary folder as the cloud. The service's control scripts each answer with a mode
 * and a delay, so a test makes a request, moves the clock and then looks at the callback, the
 * events and the files in the cloud folder. A write needs a signed-in player and stays local until
 * a synchronize succeeds, so the usual order is sign in, write, synchronize. Two services over the
 * same folder act as two devices.
 */
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cloud/LocalGameServices.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::AnswerMode;
using platform::LocalGameServices;
using platform::SavedDataChangeReason;
using platform::SignInEvent;
using platform::SignInStatus;
using platform::SyncResult;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class GameServicesTest : public PlatformTest {
protected:
    // Lies inside the test's own temporary folder, so it starts out absent, and services made in
    // one test share it.
    std::filesystem::path CloudFolder() const { return Dir() / "cloud"; }

    // A service whose answers come after fixed, known delays.
    std::unique_ptr<LocalGameServices> MakeServices() {
        // The control is copied out, changed and handed back: editing the copy has no effect until
        // SetControl. Tests that script a failure do the same, which keeps the delays chosen here.
        auto services = std::make_unique<LocalGameServices>(CloudFolder());
        auto control = services->Control();
        control.signIn.delaySeconds = 1.0;
        control.synchronize.delaySeconds = 2.0;
        services->SetControl(control);
        return services;
    }

    // The wait matches the one-second sign-in delay from MakeServices. The ASSERT leaves only this
    // helper, not the calling test.
    void SignIn(LocalGameServices& services) {
        services.SignIn();
        Advance(1.0);
        ASSERT_TRUE(services.IsSignedIn());
    }

    // Returns nothing if no answer came within the wait. The callback writes to a local of this
    // helper, so the wait must cover the delay unless the answer comes sooner or not at all.
    std::optional<SyncResult> Sync(LocalGameServices& services, double wait = 2.0) {
        std::optional<SyncResult> result;
        services.Synchronize([&](const SyncResult& r) { result = r; });
        Advance(wait);
        return result;
    }
};

TEST_F(GameServicesTest, SignInAnswersThroughTheStatusEventAfterItsDelay) {
    auto services = MakeServices();
    std::vector<SignInEvent> events;
    auto subscription = services->OnSignInStatusChanged([&](const SignInEvent& e) { events.push_back(e); });

    services->SignIn();
    // Half of the one-second delay: neither the event nor the signed-in state may show yet.
    Advance(0.5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(services->IsSignedIn());
    Advance(0.5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, SignInStatus::SignedIn);
    EXPECT_TRUE(services->IsSignedIn());

    services->SignOut();
    EXPECT_FALSE(services->IsSignedIn());
    // Moves no time and only drains the queue. The signed-in state drops inside SignOut, while the
    // event is looked for after this drain.
    Advance(0.0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].status, SignInStatus::SignedOut);
}

TEST_F(GameServicesTest, SignInCanFailOrNeverAnswer) {
    auto services = MakeServices();
    std::vector<SignInEvent> events;
    auto subscription = services->OnSignInStatusChanged([&](const SignInEvent& e) { events.push_back(e); });

    auto control = services->Control();
    control.signIn.mode = AnswerMode::Fail;
    services->SetControl(control);
    services->SignIn();
    Advance(1.0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, SignInStatus::Failed);
    // A failed sign-in has to carry an error text along with its status.
    EXPECT_FALSE(events[0].error.empty());
    EXPECT_FALSE(services->IsSignedIn());

    control.signIn.mode = AnswerMode::NeverAnswer;
    services->SetControl(control);
    services->SignIn();
    // An hour without an answer still leaves one event, the earlier failure. The empty queue shows
    // that nothing is waiting for some even later time.
    Advance(3600.0);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
}

TEST_F(GameServicesTest, WritesReachTheCloudOnlyThroughSynchronize) {
    auto services = MakeServices();
    SignIn(*services);
    // The service reads its own write back at once, although no file exists in the cloud folder
    // yet.
    ASSERT_TRUE(services->WriteBytes("CLOUDKEY", Bytes("sealed save")));
    EXPECT_EQ(services->ReadBytes("CLOUDKEY"), Bytes("sealed save"));
    EXPECT_FALSE(std::filesystem::exists(CloudFolder() / "CLOUDKEY.bin"));

    std::optional<SyncResult> result;
    services->Synchronize([&](const SyncResult& r) { result = r; });
    // The delay is two seconds: at 1.9 the callback has not run, and the last 0.1 brings it.
    Advance(1.9);
    EXPECT_FALSE(result.has_value());
    Advance(0.1);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->success);
    // The file holds exactly the bytes given to WriteBytes, with nothing added before or after.
    std::ifstream in(CloudFolder() / "CLOUDKEY.bin", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "sealed save");
}

TEST_F(GameServicesTest, ASecondDeviceSeesTheCopyAfterItsOwnSynchronize) {
    auto phone = MakeServices();
    SignIn(*phone);
    phone->WriteBytes("CLOUDKEY", Bytes("from the phone"));
    // Sync returns after the answer, so the cloud file is in place before the second device is
    // made.
    ASSERT_TRUE(Sync(*phone)->success);

    auto desktop = MakeServices();
    std::vector<SavedDataChangeReason> changes;
    // Subscribed before the first synchronize so that the initial change is recorded too.
    auto subscription = desktop->OnSavedDataChanged([&](SavedDataChangeReason r) { changes.push_back(r); });
    SignIn(*desktop);
    EXPECT_FALSE(desktop->ReadBytes("CLOUDKEY").has_value());  // not synchronized yet
    ASSERT_TRUE(Sync(*desktop)->success);
    EXPECT_EQ(desktop->ReadBytes("CLOUDKEY"), Bytes("from the phone"));
    EXPECT_EQ(changes, std::vector<SavedDataChangeReason>{SavedDataChangeReason::InitialSync});

    // A later change on the phone arrives as a server change; an unchanged cloud raises nothing.
    ASSERT_TRUE(Sync(*desktop)->success);
    // The desktop synchronize just before this found nothing new. The list below therefore ends
    // with two reasons after three desktop synchronizes.
    phone->WriteBytes("CLOUDKEY", Bytes("newer"));
    ASSERT_TRUE(Sync(*phone)->success);
    ASSERT_TRUE(Sync(*desktop)->success);
    EXPECT_EQ(desktop->ReadBytes("CLOUDKEY"), Bytes("newer"));
    EXPECT_EQ(changes, (std::vector<SavedDataChangeReason>{SavedDataChangeReason::InitialSync,
                                                           SavedDataChangeReason::ServerChange}));
}

TEST_F(GameServicesTest, FailedOrSilentSynchronizePushesNothing) {
    auto services = MakeServices();
    SignIn(*services);
    services->WriteBytes("CLOUDKEY", Bytes("pending"));

    auto control = services->Control();
    control.synchronize.mode = AnswerMode::Fail;
    services->SetControl(control);
    auto result = Sync(*services);
    // A failure is still an answer: the callback runs with success false, unlike the silent case
    // below, where it does not run at all.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->success);
    EXPECT_FALSE(std::filesystem::exists(CloudFolder() / "CLOUDKEY.bin"));

    control.synchronize.mode = AnswerMode::NeverAnswer;
    services->SetControl(control);
    EXPECT_FALSE(Sync(*services, 3600.0).has_value());

    // The write stays pending and goes out with the next working synchronize.
    control.synchronize.mode = AnswerMode::Succeed;
    services->SetControl(control);
    // WriteBytes is not called again, so the file can only come from the write made before the two
    // unsuccessful attempts.
    EXPECT_TRUE(Sync(*services)->success);
    EXPECT_TRUE(std::filesystem::exists(CloudFolder() / "CLOUDKEY.bin"));
}

TEST_F(GameServicesTest, SignedOutPlayersCannotUseTheCloud) {
    auto services = MakeServices();
    EXPECT_FALSE(services->WriteBytes("CLOUDKEY", Bytes("x")));
    // A signed-out player is answered without the two-second delay, so draining the queue with no
    // time passing is enough.
    auto result = Sync(*services, 0.0);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->success);

    // Signing out while a synchronize is under way makes that synchronize fail.
    SignIn(*services);
    services->WriteBytes("CLOUDKEY", Bytes("x"));
    std::optional<SyncResult> late;
    services->Synchronize([&](const SyncResult& r) { late = r; });
    // Comes before the two-second answer is due. The callback still runs at its time, but with a
    // failure, and nothing is pushed.
    services->SignOut();
    Advance(2.0);
    ASSERT_TRUE(late.has_value());
    EXPECT_FALSE(late->success);
    // Reading needs a signed-in player as well, so the value written above is out of reach after
    // signing out.
    EXPECT_FALSE(services->ReadBytes("CLOUDKEY").has_value());
    EXPECT_FALSE(std::filesystem::exists(CloudFolder() / "CLOUDKEY.bin"));
}

TEST_F(GameServicesTest, AFullCloudRefusesThePushWithAQuotaViolation) {
    auto services = MakeServices();
    auto control = services->Control();
    // The first text below has 21 bytes and goes over the limit of 8; "small" has 5 and fits.
    control.quotaBytes = 8;
    services->SetControl(control);
    std::vector<SavedDataChangeReason> changes;
    auto subscription = services->OnSavedDataChanged([&](SavedDataChangeReason r) { changes.push_back(r); });
    SignIn(*services);

    services->WriteBytes("CLOUDKEY", Bytes("more than eight bytes"));
    auto result = Sync(*services);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(changes, std::vector<SavedDataChangeReason>{SavedDataChangeReason::QuotaViolation});
    EXPECT_FALSE(std::filesystem::exists(CloudFolder() / "CLOUDKEY.bin"));

    // Writing the same key again replaces the pending value that was too large, so the next
    // synchronize has only the small one to push.
    services->WriteBytes("CLOUDKEY", Bytes("small"));
    EXPECT_TRUE(Sync(*services)->success);
}

TEST_F(GameServicesTest, KeysAreNeverPaths) {
    auto services = MakeServices();
    SignIn(*services);
    EXPECT_FALSE(services->WriteBytes("../escape", Bytes("x")));
    EXPECT_FALSE(services->WriteBytes("a/b", Bytes("x")));
    EXPECT_FALSE(services->ReadBytes("../escape").has_value());
    // Refused keys leave nothing pending that could spoil a later synchronize.
    EXPECT_TRUE(Sync(*services)->success);
    // This is where "../escape" would land if the key were joined to the cloud folder as a path.
    EXPECT_FALSE(std::filesystem::exists(Dir() / "escape.bin"));
}

TEST_F(GameServicesTest, AnswersForADestroyedServiceAreDropped) {
    auto services = MakeServices();
    bool called = false;
    auto subscription = services->OnSignInStatusChanged([&](const SignInEvent&) { called = true; });
    services->SignIn();
    // Destroys the service with its sign-in still under way. The subscription outlives it here, so
    // letting go of the subscription must also work without the service.
    services.reset();
    Advance(1.0);
    EXPECT_FALSE(called);
}

TEST_F(GameServicesTest, ProcessWideServiceKeepsItsCloudInTheDataFolder) {
    // Drops any service left from before, so that Get supplies one that uses this test's data
    // folder.
    platform::GameServices::Install(nullptr);
    auto& services = platform::GameServices::Get();
    services.SignIn();
    // The delays are not set here as in MakeServices, so the wait is generous.
    Advance(10.0);
    ASSERT_TRUE(services.IsSignedIn());
    services.WriteBytes("CLOUDKEY", Bytes("x"));
    // A null callback is accepted; the result shows only in the file.
    services.Synchronize(nullptr);
    Advance(10.0);
    EXPECT_TRUE(std::filesystem::exists(Dir() / "cloud" / "CLOUDKEY.bin"));
    // Keeps the service tied to this test's folder from being handed to whichever test runs next.
    platform::GameServices::Install(nullptr);
}

}  // namespace
}  // namespace platformtest
