/*
 * Keeps the consent status in one shared State: the answer to Update makes it Required or
 * Obtained, and answering the form makes it Obtained. Update has to succeed first, because the
 * form opens only while the status is Required. Buttons, keys and the callback given to the
 * overlay all end in Answer, which stores the choice and posts the dismissal callback.
 */
#include "platform/consent/Consent.h"

#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "platform/common/Overlay.h"
#include "platform/storage/Preferences.h"

namespace platform {
namespace {

struct State {
    ConsentControl control;
    ConsentStatus status = ConsentStatus::Unknown;
    engine::Ref<engine::GameObject> form;
    std::function<void(std::optional<FormError>)> dismissed;
    // Raised by each reset, so that an answer requested before it can be told apart and dropped.
    int generation = 0;
};

State& S() {
    static auto* state = new State();
    return *state;
}

void Post(std::function<void()> work) { PostUnlessReset(S().generation, 0.0, std::move(work)); }

// The form's keys: Return agrees, Escape declines.
class ConsentFormKeys : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Return)) ConsentForm::Answer(true);
        else if (engine::Input::GetKeyDown(engine::Key::Escape)) ConsentForm::Answer(false);
    }
};

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters&, std::function<void(std::optional<FormError>)> done) {
    State& s = S();
    // Thrown before anything is posted, so in this case done never runs.
    if (s.control.throwWhileAsking) throw ConsentError("The consent service could not be asked (simulated)");
    const int generation = s.generation;
    PostAnswer(s.control.update, [generation, done = std::move(done)](bool ok, const std::string& error) {
        State& s = S();
        if (s.generation != generation) return;
        // A failed update leaves the status as it was and only reports the error.
        if (ok) {
            // Only the presence of the key counts: a stored 0 (declined) also gives Obtained, so a
            // player who declined is not asked again.
            s.status = Preferences::Shared().HasKey(kAnswerKey) ? ConsentStatus::Obtained : ConsentStatus::Required;
        }
        if (done) done(ok ? std::nullopt : std::optional<FormError>(FormError{1, error}));
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() { return S().status; }

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> dismissed) {
    State& s = S();
    // Also taken when a form is already open: the second caller is told there is no error without
    // waiting for the answer, and the first caller's callback stays in place.
    if (s.status != ConsentStatus::Required || s.form.Get()) {
        Post([dismissed = std::move(dismissed)] {
            if (dismissed) dismissed(std::nullopt);
        });
        return;
    }
    s.dismissed = std::move(dismissed);
    engine::GameObject* root = Overlay::Open("ConsentForm", [] { Answer(false); });
    root->AddComponent<ConsentFormKeys>();
    s.form = engine::Ref<engine::GameObject>(root);
    engine::GameObject* panel = Overlay::Panel(*root, "Form", {760.0f, 420.0f});
    Overlay::Text(*panel, "Title", "Your privacy", {700.0f, 60.0f}, {0.0f, 150.0f}, 42.0f, {0.95f, 0.8f, 0.35f, 1.0f})
        ->SetBold(true);
    Overlay::Text(*panel, "Text",
                  "The game shows adverts you choose to watch for rewards. May the advert networks use data "
                  "about this device to choose them?",
                  {680.0f, 170.0f}, {0.0f, 30.0f}, 28.0f);
    Overlay::TextButton(*panel, "AgreeButton", "Agree (Enter)", {300.0f, 70.0f}, {-165.0f, -140.0f},
                        {0.25f, 0.62f, 0.3f, 1.0f})
        ->onClick.AddListener([] { Answer(true); });
    Overlay::TextButton(*panel, "DeclineButton", "Decline (Esc)", {300.0f, 70.0f}, {165.0f, -140.0f},
                        {0.5f, 0.5f, 0.55f, 1.0f})
        ->onClick.AddListener([] { Answer(false); });
}

bool ConsentForm::IsShowing() { return S().form.Get() != nullptr; }

void ConsentForm::Answer(bool agreed) {
    State& s = S();
    engine::GameObject* form = s.form.Get();
    // With no form open an answer does nothing, so a second key press or click cannot overwrite
    // the stored choice.
    if (!form) return;
    // Cleared before closing, so an Answer reached from within Close would stop at the check
    // above.
    s.form = nullptr;
    Overlay::Close(form);
    auto& preferences = Preferences::Shared();
    preferences.SetInt(ConsentInformation::kAnswerKey, agreed ? 1 : 0);
    preferences.Save();
    s.status = ConsentStatus::Obtained;
    // Taken out of the state so that it runs at most once and the next form can set its own.
    auto dismissed = std::exchange(s.dismissed, nullptr);
    // Read now, so a later SetControl does not change this result. Even with an error the choice
    // is already stored and the status is Obtained.
    const bool error = s.control.dismissalError;
    Post([dismissed, error] {
        if (dismissed) dismissed(error ? std::optional<FormError>(FormError{2, "The form closed badly (simulated)"})
                                       : std::nullopt);
    });
}

void ConsentForm::SetControl(const ConsentControl& control) { S().control = control; }
ConsentControl ConsentForm::Control() { return S().control; }

void ConsentForm::ResetForTests() {
    State& s = S();
    // Closed directly and not through Answer, so no choice is stored and no callback is posted. An
    // answer already in the preferences stays, and the next successful Update finds it.
    if (auto* form = s.form.Get()) Overlay::Close(form);
    s.form = nullptr;
    s.dismissed = nullptr;
    s.status = ConsentStatus::Unknown;
    s.control = {};
    ++s.generation;
}

}  // namespace platform
