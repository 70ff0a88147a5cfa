/*
 * Keeps a list of draw callbacks and plays them once a frame between the renderer's BeginFrame and
 * EndFrame, the world pass before the overlay pass. The static methods share one state object,
 * made on first use. DrawPass asks the live entries of its pass for their keys, sorts the keys
 * together with list indices and calls the drawers in that order. Removing a drawer marks its
 * entry at once, but the list is compacted only when no frame is being drawn, so those indices
 * stay valid.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Entry {
    int id;
    RenderSystem::Pass pass;
    std::function<SortKey()> key;
    RenderSystem::Drawer draw;
    bool removed = false;
};

void Compact();

struct State {
    std::vector<Entry> entries;  // in the order they were added, which breaks ties
    std::vector<std::pair<SortKey, size_t>> scratch;
    int nextId = 1;
    // Above zero while RenderFrame runs its passes; entries are then only marked as removed,
    // because DrawPass holds indices into the list.
    int drawing = 0;
    bool installed = false;
    bool drawEachFrame = true;
    std::set<int> failed;
    std::map<std::string, int, std::less<>> layers{{"Default", 0}};
    std::set<std::string, std::less<>> unknownLayers;
};

State& S() {
    static State* s = [] {
        auto* state = new State();
        // Drawers of destroyed components are gone already; loose ones go with the test.
        Application::AddResetHook([state] {
            for (auto& e : state->entries) e.removed = true;
            if (state->drawing == 0) Compact();
        });
        return state;
    }();
    return *s;
}

void Compact() {
    auto& e = S().entries;
    e.erase(std::remove_if(e.begin(), e.end(), [](const Entry& x) { return x.removed; }), e.end());
}

void DrawPass(RenderSystem::Pass pass, Renderer& renderer) {
    auto& s = S();
    auto& keyed = s.scratch;
    keyed.clear();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (e.removed || e.pass != pass) continue;
        // Keys are collected before the first drawer of the pass runs, so a key that a drawer
        // changes counts from the next sort on. Without a key function the entry sorts as layer 0,
        // order 0.
        keyed.emplace_back(e.key ? e.key() : SortKey{}, i);
    }
    // Ties go by the order drawers were added; with that the order is total, and a plain sort
    // (which, unlike a stable one, needs no buffer every frame) gives the same answer.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (!(b.first < a.first) && a.second < b.second);
    });
    for (auto& [key, index] : keyed) {
        // Entries may be added while drawing; indices stay valid because removal waits.
        Entry& e = s.entries[index];
        // A drawer that ran earlier in this pass may have removed this one.
        if (e.removed) continue;
        try {
            e.draw(renderer);
        } catch (const std::exception& ex) {
            // A drawer that throws does not stop the ones after it, and the set of ids keeps the
            // log to one line per drawer rather than one a frame.
            if (s.failed.insert(e.id).second) Log::Error(std::string("A drawer failed: ") + ex.what());
        }
    }
}

}  // namespace

void SortingLayers::Define(const std::string& name, int index) { S().layers[name] = index; }

int SortingLayers::IndexOf(std::string_view name) {
    auto& s = S();
    if (auto it = s.layers.find(name); it != s.layers.end()) return it->second;
    // emplace reports whether the name is new, so a layer asked for each frame warns once.
    if (s.unknownLayers.emplace(name).second) Log::Warning("Unknown sorting layer '" + std::string(name) + "'");
    return 0;
}

int RenderSystem::AddDrawer(Pass pass, std::function<SortKey()> key, Drawer draw) {
    auto& s = S();
    int id = s.nextId++;
    s.entries.push_back({id, pass, std::move(key), std::move(draw)});
    return id;
}

void RenderSystem::RemoveDrawer(int id) {
    auto& s = S();
    for (auto& e : s.entries)
        if (e.id == id) e.removed = true;
    if (s.drawing == 0) Compact();
}

size_t RenderSystem::DrawerCount() {
    auto& e = S().entries;
    return static_cast<size_t>(std::count_if(e.begin(), e.end(), [](const Entry& x) { return !x.removed; }));
}

void RenderSystem::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Application::AddSystem(Application::Phase::Render, [] {
        if (S().drawEachFrame) RenderSystem::RenderFrame();
    });
}

void RenderSystem::SetDrawEachFrame(bool draw) { S().drawEachFrame = draw; }

void RenderSystem::RenderFrame() {
    auto& s = S();
    Renderer& renderer = Renderer::Current();
    Camera* camera = Camera::main();
    renderer.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    ++s.drawing;
    if (camera) DrawPass(Pass::World, renderer);
    DrawPass(Pass::Overlay, renderer);
    --s.drawing;
    if (s.drawing == 0) Compact();
    renderer.EndFrame();
}

}  // namespace engine
