/*
 * Drives the start-up language question through clicks on its buttons, and checks two text and
 * image helpers on the same canvas. A picker test sets the device locale after the fixture has
 * built the picker and before it is shown, so the locale has to be read no earlier than that. The
 * outcome is then read from the picker screen, the count of continuations and the language held by
 * LocalizationManager. The two helper tests never show the picker and use the fixture for its
 * canvas.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"
#include "game/common/LocalizationManager.h"
#include "game/startup/StartUpLanguagePick.h"
#include "game/common/TextExtensions.h"
#include "platform/storage/Preferences.h"
#include "tests/game/common/FoundationFixture.h"

namespace {

using game::LanguageGame;
using game::LocalizationManager;
using game::StartUpLanguagePick;

// The device's locale for one test.
class DeviceLocale {
public:
    explicit DeviceLocale(const char* locale) {
        // The comma puts both assignments under the if. The old value is copied into a string
        // because the setenv that follows may invalidate the pointer from getenv.
        if (const char* old = std::getenv("LC_ALL")) saved_ = old, hadValue_ = true;
        setenv("LC_ALL", locale, 1);
    }
    ~DeviceLocale() {
        // A variable that was unset is removed again, not left behind as an empty one; hadValue_
        // tells the two apart.
        if (hadValue_) {
            setenv("LC_ALL", saved_.c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

private:
    std::string saved_;
    bool hadValue_ = false;
};

class LanguagePick : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        engine::EventSystem::Install();
        canvas_ = engine::Canvas::Create("SplashCanvas");
        canvas_->SetScreenSize({1280, 720});
        pick_ = StartUpLanguagePick::Create(engine::RectTransform::Require(canvas_->gameObject()));
    }

    bool PickerShown() const { return pick_->pickerScreen->activeInHierarchy(); }
    void Show() {
        // Counts the continuations instead of setting a flag, so a start-up that went on twice
        // would fail the checks for 1.
        pick_->ShowPickLanguage([this] { ++started_; });
    }

    engine::Canvas* canvas_ = nullptr;
    StartUpLanguagePick* pick_ = nullptr;
    int started_ = 0;
};

TEST_F(LanguagePick, ProposesTheDeviceLanguageBesideEnglish) {
    // Needs a name: an unnamed temporary would restore the old locale at the end of this
    // statement, before Show runs.
    DeviceLocale locale("el_GR.UTF-8");
    EXPECT_FALSE(PickerShown());
    Show();
    ASSERT_TRUE(PickerShown());
    // Showing the question must not let the start-up go on; the count moves to 1 only with the
    // click below.
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(pick_->questionLabel->text(), "Επιλέξτε γλώσσα");
    EXPECT_EQ(pick_->languageButtonLabel->text(), "Ελληνικά");
    EXPECT_EQ(pick_->betaLabel->text(), "(Βήτα)");

    engine::UiTestDriver::Click(*pick_->languageButton);
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(LocalizationManager::Instance().ChoosenLanguage, LanguageGame::Greek);
    // The choice is stored by name, not by number.
    EXPECT_EQ(platform::Preferences::Shared().GetString("PreferedLanguage"), "Greek");
}

TEST_F(LanguagePick, EnglishCanBePickedInstead) {
    DeviceLocale locale("ms_MY.UTF-8");
    Show();
    ASSERT_TRUE(PickerShown());
    EXPECT_EQ(pick_->questionLabel->text(), "Pilih Bahasa");
    engine::UiTestDriver::Click(*pick_->englishButton);
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(LocalizationManager::Instance().ChoosenLanguage, LanguageGame::English);
    EXPECT_TRUE(LocalizationManager::Instance().HasPickedLanguageAtStartup());
}

TEST_F(LanguagePick, ADeviceThatMapsToEnglishNeverSeesThePicker) {
    for (const char* name : {"en_GB.UTF-8", "zh_TW.UTF-8"}) {
        DeviceLocale locale(name);
        // Both passes share one fixture, so the count is reset to make the 1 below hold for each
        // locale.
        started_ = 0;
        // Starts from French so that English at the end must have been set by Show and cannot be a
        // leftover.
        LocalizationManager::Instance().ChoosenLanguage = LanguageGame::French;
        Show();
        EXPECT_FALSE(PickerShown()) << name;
        EXPECT_EQ(started_, 1) << name;
        EXPECT_EQ(LocalizationManager::Instance().ChoosenLanguage, LanguageGame::English) << name;
    }
}

TEST_F(LanguagePick, TranslatedTextsReachLabelsWithArabicDigits) {
    auto* rect = engine::RectTransform::Create("Label", &canvas_->gameObject());
    auto* label = rect->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(30);
    game::ExtensionMethods::SetTranslatedText(*label, "<color=#FF0000>15</color> gold");
    EXPECT_EQ(label->text(), "<color=#FF0000>15</color> gold");

    LocalizationManager::Instance().ChoosenLanguage = LanguageGame::Arabic;
    game::ExtensionMethods::SetTranslatedText(*label, "<color=#FF0000>15</color> <sprite index=0>");
    // Only the visible 15 turns into U+06F1 U+06F5. The digits inside the tags, FF0000 and
    // index=0, stay ASCII, or the markup would no longer be readable.
    EXPECT_EQ(label->text(), "<color=#FF0000>\u06F1\u06F5</color> <sprite index=0>");
    game::ExtensionMethods::SetTranslatedText(*label, "");
    EXPECT_EQ(label->text(), "");
}

TEST_F(LanguagePick, ContainerBackgroundsFollowTheRarity) {
    auto* rect = engine::RectTransform::Create("Background", &canvas_->gameObject());
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    for (const char* name : {"Item_Container_Common", "Item_Container_Epic"}) {
        engine::Sprite sprite;
        sprite.name = name;
        sprite.pixels = std::make_shared<engine::Pixmap>(8, 8);
        engine::SpriteLibrary::Register(sprite);
    }

    game::ExtensionMethods::ToItemContainerBackground(game::ItemRarity::Epic, *image, true);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "Item_Container_Epic");
    // A common item keeps the default when asked to; other values leave the image alone.
    game::ExtensionMethods::ToItemContainerBackground(game::ItemRarity::Common, *image, true);
    // Epic from the call before is still there, which tells an untouched image from one set to
    // Common.
    EXPECT_EQ(image->sprite()->name, "Item_Container_Epic");
    game::ExtensionMethods::ToItemContainerBackground(static_cast<game::ItemRarity>(9), *image, false);
    EXPECT_EQ(image->sprite()->name, "Item_Container_Epic");
    // Same rarity as the second call but with false: now the background changes, so it was the
    // flag that kept Epic there.
    game::ExtensionMethods::ToItemContainerBackground(game::ItemRarity::Common, *image, false);
    EXPECT_EQ(image->sprite()->name, "Item_Container_Common");
}

}  // namespace
