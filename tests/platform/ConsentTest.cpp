// The desktop's consent service: the form shown once, its answer kept in the preferences, and
// the failures its control scripts.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "platform/common/Overlay.h"
#include "platform/consent/Consent.h"
#include "platform/storage/Preferences.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using namespace platform;

class ConsentTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Preferences, application, scenes and the form are process-wide, so a stored answer left
        // by an earlier test would decide whether the form appears. They are cleared before the
        // control is set.
        Preferences::ResetSharedForTests();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        ConsentForm::ResetForTests();
        // With no delay the 0.1 seconds that Ask() advances are enough for the update to answer.
        control.update.delaySeconds = 0.0;
        ConsentForm::SetControl(control);
    }
    void TearDown() override {
        ConsentForm::ResetForTests();
        Overlay::ResetForTests();
        Preferences::ResetSharedForTests();
        engine::Application::ResetForTests();
        PlatformTest::TearDown();
    }
    // Update, then the form if required; answers the errors the two callbacks saw.
    std::pair<std::optional<FormError>, std::optional<FormError>> Ask() {
        // Both results live in fields because a callback can run after Ask() has returned, when
        // the form is answered later. The returned pair is a snapshot: while the form is open its
        // second half is empty, and a later error shows up in the field alone.
        updateError.reset();
        dismissal.reset();
        ConsentInformation::Update({}, [this](std::optional<FormError> e) {
            updateError = e;
            if (!e) ConsentForm::LoadAndShowConsentFormIfRequired([this](std::optional<FormError> d) { dismissal = d; });
        });
        Advance(0.1);
        return {updateError, dismissal};
    }
    ConsentControl control;
    std::optional<FormError> updateError, dismissal;
};

TEST_F(ConsentTest, TheFormIsShownUntilAnsweredAndItsAnswerKept) {
    Ask();
    ASSERT_TRUE(ConsentForm::IsShowing());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    ConsentForm::Answer(false);
    Advance(0.1);
    EXPECT_FALSE(ConsentForm::IsShowing());
    // 0 is the stored refusal; the default of -1 tells it apart from no answer at all.
    EXPECT_EQ(Preferences::Shared().GetInt(ConsentInformation::kAnswerKey, -1), 0);

    ConsentForm::ResetForTests();  // a later start
    ConsentForm::SetControl(control);
    const auto [update, dismissal] = Ask();
    EXPECT_FALSE(ConsentForm::IsShowing());
    // The form was reset but the preferences were not, so the stored refusal is enough for
    // Obtained: the status means answered, not agreed.
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(update);
    EXPECT_FALSE(dismissal);
}

TEST_F(ConsentTest, ScriptedFailures) {
    control.update.mode = AnswerMode::Fail;
    ConsentForm::SetControl(control);
    EXPECT_TRUE(Ask().first);
    EXPECT_FALSE(ConsentForm::IsShowing());

    control.update.mode = AnswerMode::Succeed;
    control.throwWhileAsking = true;
    ConsentForm::SetControl(control);
    // This failure is thrown out of Update itself instead of going to a callback, so none is
    // passed.
    EXPECT_THROW(ConsentInformation::Update({}, nullptr), ConsentError);

    control.throwWhileAsking = false;
    control.dismissalError = true;
    ConsentForm::SetControl(control);
    // Update is called without Ask() here, so the result has to be cleared by hand.
    dismissal.reset();
    ConsentInformation::Update({}, [this](std::optional<FormError>) {
        ConsentForm::LoadAndShowConsentFormIfRequired([this](std::optional<FormError> d) { dismissal = d; });
    });
    Advance(0.1);
    ConsentForm::Answer(true);
    Advance(0.1);
    ASSERT_TRUE(dismissal);
    // An error on closing does not lose the answer: the consent is stored as 1 even so.
    EXPECT_EQ(Preferences::Shared().GetInt(ConsentInformation::kAnswerKey, -1), 1);
}

}  // namespace
