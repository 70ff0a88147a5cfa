#pragma once
// The app's page in the store; its address is the "StorePage" link of the configuration.
#include <functional>

namespace game {

class ReviewHelper {
public:
    // False (logged by the browser) when the page could not be opened.
    static bool SendToStore();
    // Asks the player to rate the game: the in-app review prompt while the remote switch allows
    // it and the scene can show one, else the store page.
    static void ShowRate();

    // Shows the scene's in-app review prompt; set by the scene's review manager while it lives.
    static inline std::function<void()> ShowInAppReview;
};

}  // namespace game
