// The stops' views drawn off-screen over a fight frame: the camp view (the forest road with the
// hero at the lit camp, the three choice cards in their colours with their amounts, and the note
// of the skill that triples them), the camp's second choice after its advert, the ruler's
// dialogue with its four answers and the rating request above the talking figure, and the secret
// chest's rewards.

#include "engine/core/Templates.h"
#include "game/battle/BeingAnimationController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle_ui/CampView.h"
#include "game/views/AdButton.h"
#include "game/hero/RigPicture.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/battle_ui/SecretChestLocationAnimation.h"
#include "game/levels/Camp.h"
#include "game/levels/ChestLocations.h"
#include "game/levels/ClosingLocations.h"
#include "game/levels/LevelBackgrounds.h"
#include "game/skills/SkillFactory.h"
#include "tests/game/levels/StopsFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"
#include "tests/support/TestSupport.h"

namespace stopstest {
namespace {

class StopViewsScreenshotTest : public testsupport::WithOffscreenRenderer<StopsTest> {
public:
    void SetUp() override {
        WithOffscreenRenderer::SetUp();
        game::LevelBackgrounds::RegisterTemplates();
    }

    // The frame, also kept in ASHROAD_SCREENSHOT_DIR when that is set (to look at it).
    engine::Pixmap Shoot(const std::string& name) {
        engine::RenderSystem::RenderFrame();
        return testsupport::ShootFrame(*renderer_, name);
    }

    // The hero's figure on the road, drawn from a rig as the fight dresses him.
    void DressHero() {
        platform::CharacterRig rig;
        rig.SetBodyType(platform::BodyType::Male);
        rig.SetSkinColor({0.88f, 0.68f, 0.52f, 1.0f});
        rig.EquipPart(platform::SlotCategory::Hair, "03");
        rig.EquipPart(platform::SlotCategory::Eyes, "00");
        rig.EquipPart(platform::SlotCategory::Armor, "Fantasy 03 Male");
        rig.SetPartColors(platform::SlotCategory::Armor, {0.25f, 0.38f, 0.62f, 1}, {0.55f, 0.42f, 0.25f, 1},
                          {0.8f, 0.8f, 0.8f, 1});
        rig.EquipPart(platform::SlotCategory::Pants, "Fantasy 03 Male");
        rig.EquipPart(platform::SlotCategory::Boots, "Fantasy 02");
        rig.EquipPart(platform::SlotCategory::MainHand, "Sword 01");
        engine::Sprite figure = game::RigPicture::MakeSprite(rig, 192);
        figure.pixelsPerUnit = 192.0f / 2.2f;
        figure.pivot = {0.5f, 0.06f};
        auto* picture = engine::GameObject::Create("HeroFigure", &hero->gameObject());
        auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(figure);
        renderer->sortingOrder = 8;
    }

    // The camera over the forest road with the dressed hero on it.
    bool BuildFightFrame() {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform().SetPosition({1.5f, 1.0f, -10.0f});
        engine::GameObject* background = engine::Templates::Instantiate("Background_Forest");
        if (background == nullptr) return false;
        background->transform().SetPosition({-20.0f, 0.64f, 0.0f});
        DressHero();
        return true;
    }

    // The share of the pixels of an object's screen rectangle that differ from `around` by more
    // than a little: text and icons drawn over a plain plate.
    static float Marked(const engine::Pixmap& frame, const engine::GameObject& object, engine::Color32 around) {
        const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
        int marked = 0, total = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
                const engine::Color32 p = frame.At(x, y);
                const int d = std::abs(p.r - around.r) + std::abs(p.g - around.g) + std::abs(p.b - around.b);
                ++total;
                if (d > 120) ++marked;
            }
        }
        return total == 0 ? 0.0f : static_cast<float>(marked) / static_cast<float>(total);
    }

    static bool OnScreen(const engine::GameObject& object) {
        const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= 1280 && r.y + r.height <= 720 && r.width > 40 &&
               r.height > 20;
    }

    // The fight frame with the hero at a lit camp whose view shows its choices; null if not.
    game::CampView* CampOverTheFight() {
        auto* camp = BuildFightFrame() ? Place<game::Camp>("Camp", 0, 2.6f) : nullptr;
        if (camp == nullptr) return nullptr;
        Start();
        Reach(*camp);
        StepSeconds(3.5);
        auto* view = View<game::CampView>(game::ViewType::Camp);
        return view != nullptr && view->ChoicesOpen() ? view : nullptr;
    }

};

TEST_F(StopViewsScreenshotTest, TheCampViewOverTheFight) {
    if (auto rows = game::CSVReader::Read("skillsdata")) game::SkillFactory::CreateSkills(*rows);
    Unlock(game::LevelUnlockID::UnlockMoneyFromCamps, 1.0f);
    skills->Give(SkillID::TrippleAllRewardsAtCamp);

    game::CampView* view = CampOverTheFight();
    ASSERT_NE(view, nullptr);

    const engine::Pixmap frame = Shoot("camp_view");
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    auto centre = [&frame](const engine::GameObject* object) {
        const engine::Rect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
        return frame.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height - 14));
    };
    // The cards read as heal (green), gold (gold) and rage (red).
    const engine::Color32 heal = centre(view->potionGo);
    EXPECT_GT(heal.g, heal.r + 40);
    const engine::Color32 gold = centre(view->goldGo);
    EXPECT_GT(gold.r, gold.b + 60);
    EXPECT_GT(gold.g, gold.b + 30);
    const engine::Color32 rage = centre(view->xpGo);
    EXPECT_GT(rage.r, rage.g + 60);
    // The fire burns at the camp behind the view: warm, bright pixels around it.
    int warm = 0;
    for (int y = 300; y < 620; ++y) {
        for (int x = 200; x < 900; ++x) {
            const engine::Color32 p = frame.At(x, y);
            if (p.r > 150 && p.r > p.b + 80 && p.g > 50) ++warm;
        }
    }
    EXPECT_GT(warm, 200);
    EXPECT_EQ(view->gold->text(), "+45");
}

TEST_F(StopViewsScreenshotTest, TheCampsRemainingChoiceAfterTheAdvert) {
    game::CampView* view = CampOverTheFight();
    ASSERT_NE(view, nullptr);
    view->adButton->Show();
    view->GiveAdReward();
    view->ChoosePotion();
    StepFrames(2);

    const engine::Pixmap frame = Shoot("camp_second_choice");
    // The count of choices left reads on its plate, whatever the sky behind it.
    ASSERT_TRUE(OnScreen(view->choicesLeft->gameObject()));
    const engine::Rect count = view->choicesLeft->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Color32 plate = frame.At(static_cast<int>(count.x + 4), static_cast<int>(count.y + 4));
    EXPECT_LT(static_cast<int>(plate.r) + plate.g + plate.b, 240) << "a dark plate behind the count";
    EXPECT_GT(Marked(frame, view->choicesLeft->gameObject(), plate), 0.03f);
    EXPECT_TRUE(OnScreen(view->adButton->gameObject()));
    // Without the tripling skill its note is not drawn: neither plate nor shadow darkens the sky.
    int dark = 0;
    for (int x = 300; x < 980; x += 4) {
        const engine::Color32 p = frame.At(x, 60);
        if (static_cast<int>(p.r) + p.g + p.b < 200) ++dark;
    }
    EXPECT_EQ(dark, 0);
}

TEST_F(StopViewsScreenshotTest, TheRatingRequestOverTheFight) {
    ASSERT_TRUE(BuildFightFrame());
    auto* rate = Place<game::RateLocation>("RateLocation", 0, 3.4f);
    ASSERT_NE(rate, nullptr);
    Start();
    Reach(*rate);
    auto* dialogue = View<game::DialogueInFightView>(game::ViewType::DialogueInFight);
    ASSERT_TRUE(dialogue->IsShowing);
    dialogue->Speedup();
    for (int i = 0; i < 3000 && !dialogue->AnswersShown(); ++i) Step();
    ASSERT_TRUE(dialogue->AnswersShown());
    const engine::Pixmap frame = Shoot("rate_dialogue");
    EXPECT_TRUE(OnScreen(*dialogue->Button1));
    EXPECT_TRUE(OnScreen(*dialogue->Button2));
    // The panel keeps to the sky: the talking figure on the road stays in sight below it.
    ASSERT_NE(rate->controller.Get(), nullptr);
    const engine::Vec3 feet = rate->controller->transform().position();
    const engine::Vec2 chest = engine::Camera::main()->WorldToScreenPoint({feet.x, feet.y + 1.2f, 0.0f});
    const engine::Rect panel = dialogue->textLabel->gameObject().transform().parentObject()->transform().parentObject()
                                   ->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LT(panel.y + panel.height, chest.y);
    EXPECT_GE(panel.y, 0.0f);
}

TEST_F(StopViewsScreenshotTest, TheRulersDialogueOverTheFight) {
    ASSERT_TRUE(BuildFightFrame());
    auto* ruler = Place<game::FinishGameLocation>("FinishGameLocation", 0, 3.4f);
    ASSERT_NE(ruler, nullptr);
    Start();
    Reach(*ruler);
    StepSeconds(2.1);
    auto* dialogue = View<game::DialogueInFightView>(game::ViewType::DialogueInFight);
    ASSERT_TRUE(dialogue->IsShowing);
    dialogue->Speedup();
    for (int i = 0; i < 3000 && !dialogue->AnswersShown(); ++i) Step();
    ASSERT_TRUE(dialogue->AnswersShown());

    const engine::Pixmap frame = Shoot("ruler_dialogue");
    // Every answer sits whole on the screen with its caption drawn.
    for (engine::GameObject* button : {dialogue->Button1, dialogue->Button2, dialogue->Button3, dialogue->Button4}) {
        EXPECT_TRUE(OnScreen(*button)) << button->name();
    }
    for (engine::Label* caption : {dialogue->ButtonText1, dialogue->ButtonText2, dialogue->ButtonText3,
                                   dialogue->ButtonText4, dialogue->textLabel, dialogue->talkerName}) {
        EXPECT_FALSE(caption->text().empty());
        const engine::Rect r = caption->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Color32 plate = frame.At(static_cast<int>(r.x + 2), static_cast<int>(r.y + 2));
        EXPECT_GT(Marked(frame, caption->gameObject(), plate), 0.01f) << caption->text();
    }
}

TEST_F(StopViewsScreenshotTest, TheSecretChestsRewardsOverTheFight) {
    ASSERT_TRUE(BuildFightFrame());
    run.usedPotions = 2;
    run.allPotions = 3;
    auto* chest = Place<game::SecretChestLocation>("SecretChest", 1, 3.4f);
    ASSERT_NE(chest, nullptr);
    Start();
    Reach(*chest);
    StepSeconds(0.2);
    controller->OpenActiveChestEvent();
    // Past the dimming, the opening and a reveal of each of the entries it holds.
    StepSeconds(1.8);
    const int shown = static_cast<int>(chest->CurrentReward().rubies > 0) +
                      static_cast<int>(chest->CurrentReward().potions > 0) +
                      static_cast<int>(chest->CurrentReward().keys.size()) + 1;
    StepSeconds(static_cast<double>(shown) * chest->waitPerReveal + 0.5);

    const engine::Pixmap frame = Shoot("secret_chest");
    auto* overlay = game::SecretChestLocationAnimation::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->gold->activeSelf());
    EXPECT_TRUE(OnScreen(*overlay->gold));
    EXPECT_TRUE(OnScreen(*overlay->key4));
    EXPECT_EQ(overlay->goldText->text(), std::to_string(chest->CurrentReward().gold));
    // The screen behind is dimmed: the sky at the top is dark now.
    const engine::Color32 sky = frame.At(640, 20);
    EXPECT_LT(static_cast<int>(sky.r) + sky.g + sky.b, 120);
}

}  // namespace
}  // namespace stopstest
