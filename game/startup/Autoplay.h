#pragma once
// Plays for the player (`ashroad --autoplay`): on every frame it looks at what the screen offers
// and presses what a player in a hurry would, through the same pointer events a mouse makes:
//   - the terms panel's accept button and English on the language question at the start-up;
//   - on the map: Agree on the advert consent form, the first button of every message box, the
//     close button of the views the start queue opens, the first unlocked and unbeaten location
//     of the area on screen (else the area's forward arrow), the boss talk's OK once it shows,
//     and on the pre-fight view every ready brewery potion, then the start button;
//   - on a first start, the creation screen's Done as the screen stands (the intro then plays by
//     itself);
//   - the first card of every level-up offer;
//   - continue at every road stop and dialogue, the first choice of every camp;
//   - on the fight-done view, the first-defeat note and the other notes that wait for a press,
//     then the button back to the world.
// A widget is pressed once it has been on screen, usable and not covered for a moment (a player
// does not press a card the frame it appears). When the fight-done view closes the autoplay has
// done with that run: it writes the run's summary line to stdout and, after the number of runs it
// was asked for (unless told otherwise), quits.
//
// A fight the game refuses to start (its level cannot be built) ends the autoplay's job too: the
// line says "refused" and the game quits with code 2.
//
// Nothing moving for two minutes (no press, no step of the hero), or a fight still going after half
// an hour, is a soft-lock: the autoplay logs what is on screen as an error and quits with code 3.
// Both count frames of real play (1/60 s each), paused frames included.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/balancing/LocationID.h"

namespace game {

// One run as the summary line tells it. Gold, rubies and experience are what the run brought
// into the profile (counted from the fight's start to the close of its fight-done view).
struct RunSummary {
    LocationID location = LocationID::None;
    bool victory = false;
    int kills = 0;
    int gold = 0;
    int rubies = 0;
    int experience = 0;
    int rageLevel = 0;
    // Frames from the fight scene's start to the close of its fight-done view.
    int frames = 0;
    // Game seconds over the same frames.
    double gameSeconds = 0.0;
    // The autoplay gave up on a soft-lock.
    bool stuck = false;
    // The fight scene ended without its fight-done view: the game refused the fight (its data
    // could not make the level) and sent the player back.
    bool refused = false;

    // "Run 1001 Fight_1_1: victory, kills 12, gold 85, rubies 1, experience 40, rage level 5,
    // frames 5210"
    std::string Line() const;
};

class Autoplay {
public:
    struct Settings {
        // Quit the application once the summary is written (the executable); tests keep going.
        bool quitWhenDone = true;
        // Write the summary line to stdout.
        bool printSummary = true;
        // Frames a widget must stay pressable before it is pressed.
        int reactionFrames = 12;
        // Seconds without any press or step of the hero that count as a soft-lock.
        double stuckSeconds = 120.0;
        // Seconds of a fight that never reaches its fight-done view (a hero running past the end).
        double maxFightSeconds = 1800.0;
        // Fights to play; after the first the autoplay goes on from the map.
        int runs = 1;
    };

    static void Start(const Settings& settings);
    static void Start() { Start(Settings{}); }
    // Stops pressing and forgets the run (tests, a second start).
    static void Stop();
    static bool IsRunning();

    // The summary of the last run, once its fight-done view has closed (or the autoplay gave up).
    static const std::optional<RunSummary>& Summary();
    // Every run's summary so far, in order.
    static const std::vector<RunSummary>& Summaries();
    // Every asked-for run is played (or the autoplay gave up).
    static bool IsDone();
    // Presses made so far, and the name of the last widget pressed.
    static int Presses();
    static const std::string& LastPressed();
};

}  // namespace game
