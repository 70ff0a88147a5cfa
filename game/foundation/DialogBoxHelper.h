#pragma once
// Message boxes opened from game code.
namespace game {

class DialogBoxHelper {
public:
    // "Could not connect" with the features that need the internet; one OK button.
    static void CreateCouldNotConnectToInternet();
};

}  // namespace game
