// The intro scene drawn off-screen by the SDL renderer: the creation screen with its dressed
// figure, counters and buttons, and a frame of the intro with its text over the faint lords.
// With ASHROAD_SCREENSHOT_DIR set the frames are also written there as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "game/battle/CharacterViewer.h"
#include "game/intro/typewriterUI_v2.h"
#include "game/levels/EnemyTemplates.h"
#include "tests/game/intro/IntroFixture.h"
#include "tests/support/OffscreenRendering.h"

namespace {

using IntroPicture = testsupport::WithOffscreenRenderer<introtest::IntroSceneTest>;

// A part of the screen by its screen rectangle (y down).
engine::Rect Box(const engine::Component& c) { return c.gameObject().GetComponent<engine::RectTransform>()->ScreenRect(); }

struct Counts {
    int light = 0;
    int gold = 0;
    int warm = 0;
};

Counts Count(const engine::Pixmap& frame, engine::Rect r) {
    Counts c;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const engine::Color32 p = frame.At(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++c.light;
            if (p.r > 200 && p.g > 150 && p.b < 80) ++c.gold;
            if (p.r > p.b + 40) ++c.warm;
        }
    }
    return c;
}

void Keep(const engine::Pixmap& frame, const char* name) {
    if (const char* dir = std::getenv("ASHROAD_SCREENSHOT_DIR")) engine::png::Write(std::filesystem::path(dir) / name, frame);
}

TEST_F(IntroPicture, TheCreationScreenShowsTheDressedFigureAndItsCounters) {
    LoadScene();
    Click("HairRight");
    Click("HairColorRight");
    // The heading types out meanwhile.
    Run(2.0, 0.05);
    const engine::Pixmap frame = renderer_->CaptureLastFrame();
    Keep(frame, "character_create.png");
    ASSERT_EQ(frame.width, 1280);

    // The figure stands left of the selectors: its outfit is leather brown, its skin the first
    // skin colour, on the stone in the dusk.
    game::CharacterViewer* viewer = Create().characterViewer.Get();
    const engine::Vec2 feet = engine::Camera::main()->WorldToScreenPoint(viewer->transform().position());
    EXPECT_LT(feet.x, 480.0f);
    int leather = 0, white = 0;
    for (int y = static_cast<int>(feet.y - 280.0f); y < static_cast<int>(feet.y - 200.0f); ++y) {
        for (int x = static_cast<int>(feet.x - 50.0f); x < static_cast<int>(feet.x + 50.0f); ++x) {
            const engine::Color32 p = frame.At(x, y);
            if (p.r > p.b + 15 && p.r < 160) ++leather;
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    }
    EXPECT_GT(leather, 4000) << "the tunic in leather";
    EXPECT_EQ(white, 0) << "no undyed part";
    int skin = 0;
    for (int y = static_cast<int>(feet.y - 440.0f); y < static_cast<int>(feet.y); ++y) {
        for (int x = static_cast<int>(feet.x - 150.0f); x < static_cast<int>(feet.x + 150.0f); ++x) {
            const engine::Color32 p = frame.At(x, y);
            if (std::abs(p.r - 227) < 6 && std::abs(p.g - 154) < 6 && std::abs(p.b - 115) < 6) ++skin;
        }
    }
    EXPECT_GT(skin, 400) << "face and arms in the first skin colour";

    // Counters in light digits beside blue arrows; the heading typed out in gold; Done in green.
    EXPECT_EQ(Hair().countLabel.Get()->text(), "02");
    EXPECT_GT(Count(frame, Box(*Hair().countLabel.Get())).light, 150);
    EXPECT_GT(Count(frame, Box(*Skin().colorLabel.Get())).light, 150);
    const engine::Rect arrow = Box(Widget("FaceLeft"));
    const engine::Color32 arrowFace = frame.At(static_cast<int>(arrow.x + 6), static_cast<int>(arrow.y + arrow.height / 2));
    EXPECT_GT(arrowFace.b, arrowFace.r + 60);
    const engine::Rect done = Box(Widget("DoneButton"));
    const engine::Color32 doneFace = frame.At(static_cast<int>(done.x + 10), static_cast<int>(done.y + done.height / 2));
    EXPECT_GT(doneFace.g, doneFace.r + 60);
    const auto heading = engine::FindObjectsOfType<game::typewriterUI_v2>(true);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading.front()->richText.Get()->text(), "Create your hero");
    EXPECT_GT(Count(frame, Box(*heading.front()->richText.Get())).gold, 500);
}

TEST_F(IntroPicture, AnIntroFrameShowsTheTextOverTheFaintLords) {
    game::EnemyTemplates::RegisterTemplates();
    LoadScene();
    Click("DoneButton");
    // The third text nearly revealed, while every lord stands in the sky. Drawing every frame
    // off-screen is slow: long frames get there.
    Run(28.0, 0.1);
    Run(0.1);
    const engine::Pixmap frame = renderer_->CaptureLastFrame();
    Keep(frame, "intro_lords.png");

    game::Intro& intro = TheIntro();
    EXPECT_EQ(intro.text.Get()->text().rfind("<alpha=#FF>", 0), 0u) << intro.text.Get()->text();
    // The text in light letters over its dark backdrop, low on the screen.
    const engine::Rect text = Box(*intro.text.Get());
    EXPECT_GT(text.y, 450.0f);
    EXPECT_GT(Count(frame, text).light, 800);

    // Each lord is a faint figure on the night sky: lighter than the sky above its head, never
    // bright.
    auto mean = [&frame](engine::Vec2 centre) {
        double sum = 0.0;
        int n = 0;
        for (int dy = -40; dy <= 40; ++dy) {
            for (int dx = -20; dx <= 20; ++dx) {
                const engine::Color32 p = frame.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
                sum += (p.r + p.g + p.b) / 3.0;
                ++n;
            }
        }
        return sum / n;
    };
    int shown = 0;
    for (const auto& ref : intro.bosses) {
        engine::SpriteRenderer* lord = ref.Get();
        ASSERT_NE(lord, nullptr);
        EXPECT_NEAR(lord->color.a, game::Intro::kStageAlpha, 0.01f);
        const engine::Rect world = lord->WorldBounds();
        const engine::Camera& camera = *engine::Camera::main();
        const engine::Vec2 body =
            camera.WorldToScreenPoint({world.x + world.width / 2.0f, world.y + world.height * 0.45f, 0.0f});
        const engine::Vec2 above = camera.WorldToScreenPoint({world.x + world.width / 2.0f, world.y + world.height, 0.0f});
        if (body.y < 50.0f || body.y > 670.0f || above.y < 100.0f) continue;
        ++shown;
        const double figure = mean(body), sky = mean({above.x, above.y - 60.0f});
        EXPECT_GT(figure, sky + 4.0) << lord->gameObject().name();
        EXPECT_LT(figure, 110.0) << lord->gameObject().name();
    }
    EXPECT_EQ(shown, 7) << "all seven in view";
}

}  // namespace
