#pragma once
// The advertising consent service of the desktop. The consent information is updated first; the
// form is then shown only while consent is required: once per installation, until the player has
// answered. The answer is kept in the preference store ("AdvertConsent": 1 agreed, 0 declined).
// Callbacks reach the caller on the main thread.
//
// Tests switch its answers with the control: an update error, a throw while asking, a dismissal
// error.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/common/AnswerControl.h"

namespace platform {

class ConsentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConsentRequestParameters {};

struct FormError {
    int errorCode = 0;
    std::string message;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct ConsentControl {
    AnswerControl update{AnswerMode::Succeed, 0.2, "Consent information unavailable (simulated)"};
    // Asking for the update throws.
    bool throwWhileAsking = false;
    // The form's dismissal reports an error.
    bool dismissalError = false;
};

class ConsentInformation {
public:
    static constexpr const char* kAnswerKey = "AdvertConsent";

    // Throws ConsentError when the control says so; else `done` runs later with an error or none.
    static void Update(const ConsentRequestParameters& request, std::function<void(std::optional<FormError>)> done);
    static ConsentStatus GetConsentStatus();
};

class ConsentForm {
public:
    // Shows the drawn form while consent is required (after an update); `dismissed` runs when it
    // was answered, or at once when no form was needed.
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> dismissed);
    static bool IsShowing();
    // The form's buttons (tests press them as the player would).
    static void Answer(bool agreed);

    static void SetControl(const ConsentControl& control);
    static ConsentControl Control();
    static void ResetForTests();
};

}  // namespace platform
