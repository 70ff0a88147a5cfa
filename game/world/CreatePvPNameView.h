#pragma once
// The screen on which the player picks his PvP name before his first race: the length and the
// word filter are checked here, the game server registers the name, and a registered name leads
// straight into the pre-fight view of the first league level. Names are untrusted: at most 16
// UTF-16 units, no control character, no "<" or ">". OK takes no second press while the server
// answers; the view stays open with the typed name after a refusal.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/views/View.h"

namespace game {

class CreatePvPNameView : public View {
public:
    static constexpr int kFirstLeagueLevel = 3000;

    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Label> errorMessage;
    engine::Ref<engine::Button> okButton;
    int minLengt = 3;

    static CreatePvPNameView* Create(engine::GameObject& manager);

    void OnOpenView() override;
    void OnPressOk();
    void OnSuccess();
    void OnFail(const std::string& message);

    bool IsWaiting() const { return waiting_; }
    // The message key of a refusal by the server.
    static const char* FailureKey(const std::string& reply);

private:
    void SetWaiting(bool waiting);
    bool waiting_ = false;
};

}  // namespace game
