#pragma once
// The world scene settled for the hub's tests: the start's fades and slides done.
#include <functional>
#include <string>

#include "game/views/DialogBoxView.h"
#include "tests/game/world/WorldFixture.h"

namespace worldtest {

class HubTest : public WorldTest {
protected:
    bool StartHub(const std::function<void(game::Party&)>& profile = {}) {
        // A returning player: the start queue (offer, contracts) ran on an earlier visit.
        if (!StartWorld([&profile](game::Party& p) {
                p.StartQueueHasBeenDoneOnce = true;
                if (profile) profile(p);
            }))
            return false;
        scene.StepSeconds(0.5);
        CloseStartQueue();
        return true;
    }
    // The open message box, or null.
    static game::DialogBoxView* Box() {
        return Showing(game::ViewType::DialogBox) ? Views()->GetView<game::DialogBoxView>(game::ViewType::DialogBox)
                                                  : nullptr;
    }
    static std::string BoxText() { return Box() ? Box()->mainText->text() : std::string(); }
};

}  // namespace worldtest
