/*
 * Plays the game through injected pointer events and judges how each fight ended. Start hooks up
 * two callbacks that share one State: Frame, after every update, first watches the fight or the
 * map and then lets ChooseWidget pick a press; InjectPress, as an input source, plays that press
 * one step per call. While a press is under way no other is chosen. Finish stores each summary
 * and, after the last run or a failure, sets the finished flag, which turns Frame into a no-op.
 */
#include "game/startup/Autoplay.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/common/ProcessReset.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/startup/AutoplayRules.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/hero/SceneLoader.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewType.h"

namespace game {
namespace {

// A press is four frames of pointer events: move over the widget, button down, button up, and the
// finger lifted off the screen (so nothing stays hovered).
enum class PressStep { None, Move, Down, Up, Lift };

constexpr engine::Vec2 kOffScreen{-100.0f, -100.0f};

// One fight, from the first frame seen in the fight scene. The start values are baselines
// subtracted at the end, and the partial summary is filled by ObserveRun while the fight lasts.
struct Watch {
    bool inFight = false;
    int frames = 0;
    double startTime = 0.0;
    double startUnscaled = 0.0;
    int startGold = 0;
    int startRubies = 0;
    int startXP = 0;
    // Stays set once the view has been seen, which is how WatchRun tells a closed view from a
    // refused fight.
    bool doneViewOpen = false;
    RunSummary partial;
};

// Everything the two callbacks share; Stop replaces it whole, so a new field needs a default that
// suits a fresh start.
struct State {
    bool running = false;
    Autoplay::Settings settings;
    // A negative id means not registered, which lets Stop run before any Start or twice in a row.
    int inputSource = -1;
    int system = -1;

    // The widget waiting to be pressed and how long it has been pressable.
    engine::Ref<engine::GameObject> candidate;
    std::string candidateName;
    int candidateFrames = 0;
    // The press in progress.
    PressStep step = PressStep::None;
    // Fixed when the widget is chosen, so the press lands there even if the widget moves
    // afterwards.
    engine::Vec2 point;
    int presses = 0;
    std::string lastPressed;

    Watch watch;
    std::optional<RunSummary> summary;
    std::vector<RunSummary> summaries;
    bool finished = false;
    // Unscaled time of the last sign of life: a press, a step of the hero, a fight's start, its
    // fight-done view opening or a finished run. Both idle checks measure from here.
    double lastProgress = 0.0;
    float lastHeroX = 0.0f;
};

State& S() {
    static State state;
    return state;
}

// Registered during static initialisation for its side effect; the value itself is not read.
[[maybe_unused]] const bool kReset = ProcessReset::Register("Autoplay", [] { Autoplay::Stop(); });

// Whether a player could press the widget now: shown, usable, and the top-most thing under its
// centre (no fade, panel or other view over it).
bool IsPressable(engine::GameObject& widget) {
    if (!widget.activeInHierarchy()) return false;
    // A widget without a Button is not rejected here; it only has to be shown and on top.
    if (auto* button = widget.GetComponent<engine::Button>()) {
        if (!button->IsInteractable()) return false;
    }
    const engine::Vec2 centre = engine::RectTransform::Require(widget).ScreenRect().Center();
    engine::GameObject* top = engine::EventSystem::RaycastTopMost(centre);
    // A child on top counts as the widget, since a button's label or icon usually covers its
    // centre.
    return top != nullptr && (top == &widget || top->transform().IsChildOf(widget.transform()));
}

// Each call sends at most one event and sets the next step, so Move, Down, Up and Lift take four
// calls. Only the return to None lets ChooseWidget pick again.
void InjectPress() {
    State& s = S();
    switch (s.step) {
        case PressStep::None:
            return;
        case PressStep::Move:
            engine::Input::InjectMouseMove(s.point);
            s.step = PressStep::Down;
            return;
        case PressStep::Down:
            engine::Input::InjectMouseButton(0, true);
            s.step = PressStep::Up;
            return;
        case PressStep::Up:
            engine::Input::InjectMouseButton(0, false);
            s.step = PressStep::Lift;
            return;
        case PressStep::Lift:
            engine::Input::InjectMouseMove(kOffScreen);
            s.step = PressStep::None;
            return;
    }
}

// The order of the rules is their priority: the first one for this scene with a pressable widget
// wins. While that widget is still waiting out its reaction frames the function returns, so later
// rules get no turn.
void ChooseWidget() {
    State& s = S();
    if (s.step != PressStep::None) return;
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    bool laidOut = false;
    for (const autoplay::Rule& rule : autoplay::Rules()) {
        if (scene != rule.scene) continue;
        engine::GameObject* widget = rule.find();
        if (widget == nullptr) continue;
        // Headless frames draw nothing, so the layout is brought up to date only when needed.
        if (!laidOut) {
            engine::Canvas::ForceUpdateCanvases();
            laidOut = true;
        }
        if (!IsPressable(*widget)) continue;
        // Another widget taking the lead starts the count again from zero.
        if (s.candidate.Get() != widget) {
            s.candidate = widget;
            s.candidateName = rule.name;
            s.candidateFrames = 0;
        }
        // With 12 reaction frames, the first 11 sightings return here and the 12th goes on to the
        // press.
        if (++s.candidateFrames < s.settings.reactionFrames) return;
        s.point = engine::RectTransform::Require(*widget).ScreenRect().Center();
        s.step = PressStep::Move;
        // Forgotten at once, so the same widget must wait its full time again before a second
        // press.
        s.candidate = nullptr;
        s.candidateFrames = 0;
        ++s.presses;
        s.lastPressed = rule.name;
        s.lastProgress = engine::Time::unscaledTime();
        return;
    }
    // Reached only when no rule had a pressable widget; the reaction frames must therefore be
    // consecutive.
    s.candidate = nullptr;
    s.candidateFrames = 0;
}

bool FightDoneViewOpen() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    return views != nullptr && views->IsActive(ViewType::FightDone);
}

void Finish(RunSummary summary) {
    State& s = S();
    s.summary = summary;
    s.summaries.push_back(summary);
    const std::string line = summary.Line();
    engine::Log::Info(line);
    if (s.settings.printSummary) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    // The next fight starts from the map, with the whole idle time again.
    s.lastProgress = engine::Time::unscaledTime();
    // A stuck or refused run ends the job even with runs left. Otherwise, with 3 runs asked for,
    // the first two return here and the third goes on.
    if (!summary.stuck && !summary.refused && static_cast<int>(s.summaries.size()) < s.settings.runs) return;
    s.finished = true;
    // A defeat also quits with 0; only stuck and refused runs have codes of their own.
    if (s.settings.quitWhenDone) engine::Application::Quit(summary.stuck ? 3 : summary.refused ? 2 : 0);
}

// Outside a fight nothing pressable for the idle time is a soft-lock too: a location the autoplay
// cannot reach or start.
void WatchMap() {
    State& s = S();
    // During a fight WatchRun does the idle check, with the fight's own figures for the summary.
    if (s.watch.inFight) return;
    if (engine::Time::unscaledTime() - s.lastProgress <= s.settings.stuckSeconds) return;
    RunSummary summary;
    // No fight is under way, so the summary names the location the autoplay was heading for.
    summary.location = autoplay::NextMapTarget();
    summary.stuck = true;
    engine::Log::Error("Autoplay: nothing moved for " + engine::FormatDouble(s.settings.stuckSeconds) +
                       " s; on screen: " + autoplay::DescribeScreen() + "; last pressed: " +
                       (s.lastPressed.empty() ? std::string("nothing") : s.lastPressed));
    Finish(summary);
}

void WatchRun() {
    State& s = S();
    Watch& w = s.watch;
    const bool fightScene = engine::SceneManager::ActiveSceneName() == SceneLoader::kFightScene;
    const Party& party = Party::Instance();
    // First frame of a fight: the old watch is wiped, and the baselines are taken before anything
    // is counted.
    if (fightScene && !w.inFight) {
        w = Watch{};
        w.inFight = true;
        w.startTime = engine::Time::time();
        w.startUnscaled = engine::Time::unscaledTime();
        w.startGold = party.GetGold();
        w.startRubies = party.GetRubys();
        w.startXP = party.GetHeroCharacter().XP;
        w.partial.location = static_cast<LocationID>(DataBetweenScenes::Level);
        autoplay::BeginRun();
        s.lastProgress = engine::Time::unscaledTime();
    }
    if (!w.inFight) return;
    const bool open = fightScene && FightDoneViewOpen();
    // HeroMoved stands first in its condition below, so it is called on every fight frame, even
    // with the view open.
    if (fightScene) {
        ++w.frames;
        autoplay::ObserveRun(w.partial);
        // A hero who runs on behind the fight-done view is no progress: only a press is, there.
        if (autoplay::HeroMoved(s.lastHeroX) && !open) s.lastProgress = engine::Time::unscaledTime();
    }

    if (open && !w.doneViewOpen) {
        // The view gets the whole idle time from its opening; one that offers nothing to press
        // is a soft-lock like any other.
        w.doneViewOpen = true;
        s.lastProgress = engine::Time::unscaledTime();
        autoplay::ObserveRun(w.partial);
    }
    // Leaving the fight scene after the view was seen counts as closing it too, because the view
    // is only looked up inside that scene.
    const bool closed = w.doneViewOpen && !open;
    // Out of the fight scene without ever seeing its fight-done view: the fight was refused.
    const bool refused = !fightScene && !w.doneViewOpen;
    // Unscaled time keeps running when the game's time scale is zero, so a paused fight can still
    // time out.
    const double now = engine::Time::unscaledTime();
    const bool idle = now - s.lastProgress > s.settings.stuckSeconds;
    const bool endless = now - w.startUnscaled > s.settings.maxFightSeconds;
    if (!closed && !refused && !idle && !endless) return;

    RunSummary summary = w.partial;
    // The profile's change over the run: 100 gold at the start and 185 now gives 85.
    summary.gold = party.GetGold() - w.startGold;
    summary.rubies = party.GetRubys() - w.startRubies;
    summary.experience = party.GetHeroCharacter().XP - w.startXP;
    summary.frames = w.frames;
    summary.gameSeconds = engine::Time::time() - w.startTime;
    // Refused is tested first and a closed view is never stuck, so a fight that ends on the very
    // frame a time limit passes still counts as ended.
    if (refused) {
        summary.refused = true;
        summary.victory = false;
    } else if (!closed) {
        summary.stuck = true;
        // When both limits have passed, the idle one is reported.
        const std::string why = idle ? "nothing moved for " + engine::FormatDouble(s.settings.stuckSeconds) + " s"
                                     : "the fight did not end within " +
                                           engine::FormatDouble(s.settings.maxFightSeconds) + " s";
        engine::Log::Error("Autoplay: " + why + "; on screen: " + autoplay::DescribeScreen() + "; last pressed: " +
                           (s.lastPressed.empty() ? std::string("nothing") : s.lastPressed));
    }
    // Cleared so that the next frame in the fight scene starts a new watch and WatchMap takes over
    // elsewhere.
    w.inFight = false;
    Finish(summary);
}

void Frame() {
    State& s = S();
    if (!s.running || s.finished) return;
    // Checked before any watching or pressing. This ending adds no summary, so Summary stays as it
    // was.
    if (const std::string stopped = autoplay::StartUpStoppedOn(); !stopped.empty()) {
        // Nothing to press there that a scripted run may follow: the run ends, refused.
        engine::Log::Error("Autoplay: the start-up stopped on its message: " + stopped);
        s.running = false;
        s.finished = true;
        if (s.settings.quitWhenDone) engine::Application::Quit(2);
        return;
    }
    // A run that finished in this very frame skips the map check, so one frame yields at most one
    // summary.
    const size_t before = s.summaries.size();
    WatchRun();
    if (s.summaries.size() == before) WatchMap();
    // No new press starts after the end, but InjectPress still plays out one already begun, so the
    // button is released.
    if (!s.finished) ChooseWidget();
}

}  // namespace

std::string RunSummary::Line() const {
    // Stuck outranks refused, and both outrank the victory flag.
    std::string line = "Run " + std::to_string(static_cast<int>(location)) + " " + engine::EnumToString(location) +
                       ": " + (stuck ? "stuck" : refused ? "refused" : victory ? "victory" : "defeat");
    line += ", kills " + std::to_string(kills);
    line += ", gold " + std::to_string(gold);
    line += ", rubies " + std::to_string(rubies);
    line += ", experience " + std::to_string(experience);
    line += ", rage level " + std::to_string(rageLevel);
    line += ", frames " + std::to_string(frames);
    return line;
}

void Autoplay::Start(const Settings& settings) {
    // Drops the hooks of an earlier start first; otherwise two sets would work on the same state.
    Stop();
    State& s = S();
    s.running = true;
    s.settings = settings;
    s.lastProgress = engine::Time::unscaledTime();
    engine::Input::Install();
    engine::EventSystem::Install();
    s.inputSource = engine::Input::AddEventSource(InjectPress);
    // Parks the pointer so that nothing is hovered before the first press.
    engine::Input::InjectMouseMove(kOffScreen);
    s.system = engine::Application::AddSystem(engine::Application::Phase::AfterUpdate, Frame);
}

void Autoplay::Stop() {
    State& s = S();
    // The hooks go before the state is reset, since their ids are kept in it.
    if (s.inputSource >= 0) engine::Input::RemoveEventSource(s.inputSource);
    if (s.system >= 0) engine::Application::RemoveSystem(s.system);
    s = State{};
}

// Stays true after a normal finish, until Stop; IsDone tells whether the work is over.
bool Autoplay::IsRunning() { return S().running; }

const std::optional<RunSummary>& Autoplay::Summary() { return S().summary; }

// Refers to the live state: later runs add to it and Stop empties it, so copy what must outlast
// that.
const std::vector<RunSummary>& Autoplay::Summaries() { return S().summaries; }

bool Autoplay::IsDone() { return S().finished; }

int Autoplay::Presses() { return S().presses; }

const std::string& Autoplay::LastPressed() { return S().lastPressed; }

}  // namespace game
