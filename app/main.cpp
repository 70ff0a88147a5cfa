// The ashroad executable: opens the window (or runs headless), runs the frame loop and, on
// request, writes the last frame to a PNG.
#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteGenerators.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "platform/storage/DataFolder.h"

#if __has_include("engine/audio/Audio.h")
#include "engine/audio/Audio.h"
#define ASHROAD_HAS_AUDIO 1
#endif

namespace {

constexpr const char* kUsage =
    "Usage: ashroad [options]\n"
    "  --headless          run without a window or sound device\n"
    "  --frames N          quit after N frames\n"
    "  --screenshot PATH   write the last frame to a PNG (with --frames; one frame without it);\n"
    "                      works without a display\n"
    "  --help              show this help\n";

struct Options {
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    bool help = false;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ashroad: %.*s needs a value\n", static_cast<int>(name.size()), name.data());
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            std::string_view s = v;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), o.frames);
            if (ec != std::errc() || end != s.data() + s.size() || o.frames <= 0) {
                std::fprintf(stderr, "ashroad: --frames needs a whole number above zero, not '%s'\n", v);
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else {
            std::fprintf(stderr, "ashroad: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return o;
}

// Until the game's own scenes are in, the window shows what the drawing layer offers: panels,
// icons, rarity art, skill badges, text, a world sprite row and a particle fountain.
class Showcase : public engine::Component {
public:
    void OnEnable() override {
        drawer_ = engine::RenderSystem::AddDrawer(engine::RenderSystem::Pass::Overlay, [] { return engine::SortKey{}; },
                                                  [this](engine::Renderer& r) { Draw(r); });
    }
    void OnDisable() override { engine::RenderSystem::RemoveDrawer(drawer_); }

private:
    void Draw(engine::Renderer& r) const {
        using namespace engine;
        const Font& title = Font::Get(64, {true, false});
        const Font& body = Font::Get(20);
        const Font& small = Font::Get(15);
        auto centred = [&](const Font& f, std::string_view text, float y, Color c) {
            float w = f.MeasureWidth(text);
            r.DrawText(f, text, {(Renderer::kLogicalWidth - w) * 0.5f + 3, y + 3}, Color{0, 0, 0, 0.5f});
            r.DrawText(f, text, {(Renderer::kLogicalWidth - w) * 0.5f, y}, c);
        };
        centred(title, "Ashroad", 28, Color{1, 0.86f, 0.45f, 1});
        centred(body, "The road is being paved. Until then, the pieces it will be built from:", 108, Color::White());

        SpriteDraw nine;
        nine.nineSlice = true;
        const char* panels[] = {"plain", "bordered", "dark", "light", "button", "buttonpressed", "outline"};
        float x = 70;
        for (const char* p : panels) {
            Color tint = std::string_view(p).starts_with("button") ? Color{0.35f, 0.7f, 0.35f, 1} : Color::White();
            r.DrawSprite(SpriteLibrary::Get(std::string("Panel/") + p), {x, 150, 150, 70}, tint, nine);
            float w = small.MeasureWidth(p);
            r.DrawText(small, p, {x + (150 - w) * 0.5f, 226}, Color::White());
            x += 164;
        }

        const auto& icons = IconNames();
        const float bob = static_cast<float>(std::sin(Time::unscaledTime() * 2.0));
        for (size_t i = 0; i < icons.size(); ++i) {
            float ix = 48 + static_cast<float>(i % 16) * 74, iy = 262 + static_cast<float>(i / 16) * 80;
            float lift = (i % 2 == 0 ? bob : -bob) * 2.0f;
            r.DrawSprite(SpriteLibrary::Get("Panel/dark"), {ix - 4, iy - 4, 64, 64}, Color::White(), nine);
            r.DrawSprite(SpriteLibrary::Get("Icon/" + icons[i]), {ix + 4, iy + 4 + lift, 48, 48}, Color::White());
        }

        const char* rarities[] = {"common", "rare", "epic", "set", "legendary"};
        x = 70;
        for (const char* rar : rarities) {
            r.DrawSprite(SpriteLibrary::Get(std::string("Rarity/") + rar + "/Panel"), {x, 430, 150, 90}, Color::White(), nine);
            r.DrawSprite(SpriteLibrary::Get(std::string("Rarity/") + rar + "/Frame"), {x, 430, 150, 90}, Color::White(), nine);
            r.DrawSprite(SpriteLibrary::Get(std::string("Rarity/") + rar + "/Gem"), {x + 6, 449, 52, 52}, Color::White());
            r.DrawText(small, rar, {x + 62, 466}, RarityColor(rar).value_or(Color::White()));
            x += 164;
        }
        const char* skills[] = {"Skill_DoubleStrike", "Skill_Frenzy", "Skill_IronSkin", "Skill_Thorns", "Skill_Muscle",
                                "Skill_HealOnKill"};
        for (size_t i = 0; i < std::size(skills); ++i) {
            float sx = 900 + static_cast<float>(i % 3) * 110, sy = 430 + static_cast<float>(i / 3) * 100;
            r.DrawSprite(SpriteLibrary::Get(skills[i]), {sx, sy, 90, 90}, Color::White());
        }
        r.DrawLine({40, 630}, {1240, 630}, Color{1, 1, 1, 0.25f}, 2.0f);
        centred(small, "F11 or Alt+Enter: fullscreen    Esc: quit", 690, Color{1, 1, 1, 0.7f});
        if (Input::GetKeyDown(Key::Escape)) Application::Quit();
    }

    int drawer_ = 0;
};

void BuildShowcase() {
    using namespace engine;
    ConstructionScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color{0.1f, 0.12f, 0.18f, 1};
    camera->orthographicSize = 5.0f;

    // A strip of ground along the bottom of the view, in world space.
    for (int i = 0; i < 18; ++i) {
        GameObject* tile = GameObject::Create("Ground");
        tile->transform().SetPosition({-8.5f + static_cast<float>(i), -4.4f, 0});
        auto* sr = tile->AddComponent<SpriteRenderer>("Shape/RoundedSquare");
        sr->color = (i % 2 == 0) ? Color{0.32f, 0.24f, 0.18f, 1} : Color{0.36f, 0.27f, 0.2f, 1};
    }
    GameObject* fountain = GameObject::Create("Sparks");
    fountain->transform().SetPosition({0, -3.9f, 0});
    auto* ps = fountain->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->rateOverTime = 60;
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSpeed = {3.0f, 5.0f};
    ps->startSize = {0.12f, 0.3f};
    ps->gravity = {0, -6.0f};
    ps->coneAngle = 20;
    ps->startColorMin = Color{1, 0.6f, 0.15f, 1};
    ps->startColorMax = Color{1, 0.9f, 0.4f, 1};
    ps->colorOverLifetime = ColorGradient::FadeOut();
    ps->sizeOverLifetime = Curve::Linear(1.0f, 0.3f);
    ps->simulationSpace = ParticleSystem::Space::World;
    ps->maxParticles = 300;
    GameObject::Create("Showcase")->AddComponent<Showcase>();
}

void SelectAudio(bool headless) {
#ifdef ASHROAD_HAS_AUDIO
    if (headless) engine::Audio::UseNullBackend();
    else engine::Audio::UseDeviceBackend();
#else
    (void)headless;  // this build has no sound module
#endif
}

void Shutdown() {
    engine::World::Get().DestroyAll();
    engine::Renderer::Install(nullptr);
    engine::Font::ClearCache();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

}  // namespace

int main(int argc, char** argv) {
    auto options = Parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    engine::Log::SetFile(platform::DataFolder::Path() / "ashroad.log");

    std::unique_ptr<engine::Window> window;
    bool headless = options->headless;
    if (!headless) {
        std::string why;
        window = engine::Window::Open({}, &why);
        if (!window && options->screenshot.empty()) {
            std::fprintf(stderr, "ashroad: cannot open the game window: %s.\n"
                                 "Run with --headless to play without a display.\n",
                         why.c_str());
            Shutdown();
            return 1;
        }
        if (!window) {
            // A screenshot is drawn off-screen anyway; it needs no display.
            std::fprintf(stderr, "ashroad: %s; drawing the screenshot off-screen.\n", why.c_str());
            headless = true;
        }
    }
    SelectAudio(headless);
    engine::Input::Install();
    engine::RenderSystem::Install();
    engine::Application::SetTargetFrameRate(60);
    BuildShowcase();

    int code = 0;
    if (options->screenshot.empty()) {
        code = engine::Application::Run(options->frames);
    } else {
        if (options->frames > 1) code = engine::Application::Run(options->frames - 1);
        // Headless frames draw nothing, so the last one is drawn off-screen; a window keeps its
        // renderer, which redraws its last frame off-screen when saving.
        if (engine::Renderer::Current().IsHeadless()) {
            if (auto offscreen = engine::SdlRenderer::CreateOffscreen(1.0f)) engine::Renderer::Install(std::move(offscreen));
        }
        if (!engine::Application::IsQuitting()) code = engine::Application::Run(1);
        if (!engine::Renderer::Current().SaveScreenshot(options->screenshot)) {
            std::fprintf(stderr, "ashroad: could not write %s\n", options->screenshot.c_str());
            code = code ? code : 1;
        }
    }
    window.reset();
    Shutdown();
    return code;
}
