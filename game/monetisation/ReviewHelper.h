#pragma once
// The app's page in the store; its address is the "StorePage" link of the configuration.
namespace game {

class ReviewHelper {
public:
    // False (logged by the browser) when the page could not be opened.
    static bool SendToStore();
};

}  // namespace game
