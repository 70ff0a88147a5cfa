// The creation screen as the scene builds it: its fresh state, the wrapping arrows, the body
// type keeping the positions, the counters in Arabic, and what confirming writes and locks.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioFade.h"
#include "engine/ui/FocusRing.h"
#include "game/battle/CharacterViewer.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/intro/CharacterApperanceFactory.h"
#include "tests/game/intro/IntroFixture.h"

namespace {

using game::CharacterApperanceFactory;
using platform::SlotCategory;

// Drives the loaded creation scene by clicks on named widgets, by direct selector calls and by
// keys, then compares the outcome in the places it shows: the parts on the viewer's rig, the
// counter labels and, after confirming, the hero in the party. The scene is loaded anew before
// each test, so every test starts as male with all positions at 0. Expected part names come from
// the catalogue's lists by position, and a counter shows the position plus one.
class CharacterCreateTest : public introtest::IntroSceneTest {
protected:
    void SetUp() override {
        IntroSceneTest::SetUp();
        LoadScene();
    }
    static platform::CharacterRig& Rig() { return Create().characterViewer.Get()->rig; }
    static std::string Counter(const engine::Ref<engine::Label>& label) { return label.Get()->text(); }
};

TEST_F(CharacterCreateTest, AFreshScreenShowsTheFirstLookInTheBaseOutfit) {
    game::CharacterCreate& create = Create();
    EXPECT_TRUE(create.isMale);
    EXPECT_TRUE(Rig().IsMale());
    EXPECT_EQ(Rig().PartName(SlotCategory::Boots), "Fantasy 01");
    EXPECT_EQ(Rig().PartName(SlotCategory::Armor), "Fantasy 01 Male");
    EXPECT_EQ(Rig().PartName(SlotCategory::Pants), "Fantasy 00 Male");
    for (SlotCategory empty : {SlotCategory::MainHand, SlotCategory::OffHand, SlotCategory::Gloves,
                               SlotCategory::SkinDetails}) {
        EXPECT_EQ(Rig().PartName(empty), "") << platform::SlotCategoryName(empty);
    }
    // "02" is entry 0 of the male hair list, not a position; the counter for it reads "01".
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "02");
    EXPECT_EQ(Rig().PartColors(SlotCategory::Hair)[0], CharacterApperanceFactory::GetAllHairColors()[0]);
    for (SlotCategory part : {SlotCategory::Eyes, SlotCategory::Eyebrow, SlotCategory::Nose, SlotCategory::Mouth}) {
        EXPECT_EQ(Rig().PartName(part), "00") << platform::SlotCategoryName(part);
    }
    EXPECT_EQ(Rig().SkinColor(), CharacterApperanceFactory::GetAllSkinColors()[0]);
    // The mouth has several colours, and the third one follows the skin rather than a choice of
    // its own.
    EXPECT_EQ(Rig().PartColors(SlotCategory::Mouth)[2], Rig().SkinColor()) << "the lips in the skin's colour";
    EXPECT_EQ(Counter(Hair().countLabel), "01");
    EXPECT_EQ(Counter(Hair().colorLabel), "01");
    EXPECT_EQ(Counter(Face().countLabel), "01");
    EXPECT_EQ(Counter(Skin().colorLabel), "01");

    // The chosen body type's button cannot be pressed again; the other one can.
    EXPECT_FALSE(create.maleButton.Get()->interactable());
    EXPECT_TRUE(create.femaleButton.Get()->interactable());
    // The symbols mark what can be pressed, not what is chosen: the current body type shows its
    // inactive sprite and the other one its active sprite.
    EXPECT_EQ(create.maleSymbol.Get()->sprite()->name, create.maleSymbolInActive);
    EXPECT_EQ(create.femaleSymbol.Get()->sprite()->name, create.femaleSymbolActive);
    EXPECT_EQ(FunnelSteps(), (std::vector<std::string>{"StartCharacterCreate"}));

    // The creation song loops under the screen.
    const auto playing = engine::Audio::Null().Active();
    // An assertion, because the next lines read the first entry.
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, "Songs/CharacterCreate");
    EXPECT_TRUE(playing[0].loop);
    EXPECT_FLOAT_EQ(playing[0].volume, 0.65f);
}

TEST_F(CharacterCreateTest, TheArrowsWrapAtBothEnds) {
    // From position 0 a step left lands on the last of 16 styles, index 15, which is "Undead 05"
    // with counter 16. The step right then goes from 15 back to 0.
    Click("HairLeft");
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "Undead 05");
    EXPECT_EQ(Counter(Hair().countLabel), "16");
    Click("HairRight");
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "02");
    EXPECT_EQ(Counter(Hair().countLabel), "01");

    // Eight hair colours, seven faces, six skins: the last of each is a step to the left away.
    Click("HairColorLeft");
    EXPECT_EQ(Counter(Hair().colorLabel), "08");
    // The chosen colour also goes into the hair's second colour; the fresh screen was checked on
    // the first.
    EXPECT_EQ(Rig().PartColors(SlotCategory::Hair)[1], CharacterApperanceFactory::GetAllHairColors()[7]);
    Click("FaceLeft");
    EXPECT_EQ(Counter(Face().countLabel), "07");
    // The seventh male face is 14;09;06;12, so the eyes are 14 and the mouth 12.
    EXPECT_EQ(Rig().PartName(SlotCategory::Eyes), "14");
    EXPECT_EQ(Rig().PartName(SlotCategory::Mouth), "12");
    Click("SkinLeft");
    EXPECT_EQ(Counter(Skin().colorLabel), "06");
    EXPECT_EQ(Rig().SkinColor(), CharacterApperanceFactory::GetAllSkinColors()[5]);
    Click("SkinRight");
    EXPECT_EQ(Counter(Skin().colorLabel), "01");
    // The hair is back at position 0 here, so ten steps lead to index 10, the style "25", shown as
    // 11.
    for (int i = 0; i < 10; ++i) Hair().PressRight();
    EXPECT_EQ(Counter(Hair().countLabel), "11");
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "25");
}

TEST_F(CharacterCreateTest, AnotherBodyTypeKeepsThePositions) {
    Hair().PressRight();
    Hair().PressRight();
    Face().PressRight();
    // Hair is at position 2 and the face at position 1. The switch keeps these numbers and looks
    // them up in the female lists, so the hair goes from "06" to "02" and the nose from "01" to
    // "10".
    Click("FemaleButton");
    EXPECT_FALSE(Create().isMale);
    EXPECT_FALSE(Rig().IsMale());
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "02") << "the third female style";
    EXPECT_EQ(Rig().PartName(SlotCategory::Nose), "10") << "the second female face: 03;01;10;05";
    // The counter is needed as well as the name: "02" is also the first male style, so the name
    // alone would not show that position 2 was kept.
    EXPECT_EQ(Counter(Hair().countLabel), "03");
    EXPECT_TRUE(Create().maleButton.Get()->interactable());
    EXPECT_FALSE(Create().femaleButton.Get()->interactable());
    EXPECT_EQ(Create().maleSymbol.Get()->sprite()->name, Create().maleSymbolActive);
    EXPECT_EQ(Create().femaleSymbol.Get()->sprite()->name, Create().femaleSymbolInActive);

    Hair().PressLeft();
    Hair().PressLeft();
    Face().PressLeft();
    // Back at position 0 the female lists give hair "13" and nose "07". Returning to male below
    // keeps position 0 and gives "02" and "00".
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "13");
    EXPECT_EQ(Rig().PartName(SlotCategory::Nose), "07") << "00;00;07;04";
    EXPECT_EQ(Rig().PartName(SlotCategory::Mouth), "04");
    Click("MaleButton");
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "02");
    EXPECT_EQ(Rig().PartName(SlotCategory::Nose), "00");
}

TEST_F(CharacterCreateTest, ArabicCountersHaveArabicDigitsAndNoLeadingZero) {
    // The language changes after the scene is loaded, so the labels are read only after a press
    // has written them again.
    game::LocalizationManager::Instance().ChoosenLanguage = game::LanguageGame::Arabic;
    // CountText turns a position into a number and, for Arabic, only leaves out the leading zero:
    // 0 gives "1" and 8 without Arabic gives "09". The digits are still Western here; the label
    // text has them converted.
    EXPECT_EQ(game::CharacterCreateToogle::CountText(0, true), "1");
    EXPECT_EQ(game::CharacterCreateToogle::CountText(15, true), "16");
    EXPECT_EQ(game::CharacterCreateToogle::CountText(8, false), "09");
    Hair().PressLeft();
    EXPECT_EQ(Counter(Hair().countLabel), game::ExtensionMethods::FixArabicNumbers("16"));
    Hair().PressRight();
    EXPECT_EQ(Counter(Hair().countLabel), game::ExtensionMethods::FixArabicNumbers("1"));
    // The two label checks above use the same conversion for their expected text, so they would
    // also pass if it returned its input unchanged. This one rules that out.
    EXPECT_NE(Counter(Hair().countLabel), "1") << "digits are converted";
}

// The face selector steps through no colours and the skin selector through no parts: their
// missing arrows, pressed anyway, change nothing.
TEST_F(CharacterCreateTest, AnArrowOverAnEmptyListDoesNothing) {
    Skin().PressLeft();
    Skin().PressRight();
    Face().PressLeftColor();
    Face().PressRightColor();
    // An empty list has no valid index, so the pointer has to stay at 0 in both directions.
    // Reading the choice then falls back to an empty name or to white.
    EXPECT_EQ(Skin().pointer, 0);
    EXPECT_EQ(Face().colorPointer, 0);
    EXPECT_EQ(Skin().GetChoosenPart(), "");
    EXPECT_EQ(Face().GetChoosenColor(), engine::Color::White());
    EXPECT_EQ(Rig().PartName(SlotCategory::Eyes), "00");
}

// Tab moves the focus ring over the screen's buttons; Left and Right step the selector whose arrow
// has it, Enter and Space press.
TEST_F(CharacterCreateTest, TheKeyboardAloneMakesTheHero) {
    using engine::Key;
    using engine::UiTestDriver;
    // Moves the focus with at most 30 presses, so a button that cannot be reached fails by name
    // instead of looping forever. Nothing is pressed if the button already has the focus. A failed
    // assertion leaves only this lambda, not the test.
    auto tabTo = [](const std::string& name) {
        for (int i = 0; i < 30 && engine::FocusRing::Focused() != &Widget(name); ++i) UiTestDriver::PressKey(Key::Tab);
        ASSERT_EQ(engine::FocusRing::Focused(), &Widget(name)) << name;
    };
    tabTo("HairRight");
    // The key decides the direction, not the arrow that has the focus: with HairRight focused,
    // Right goes from 0 to 1 and the two Left presses go through 0 to 15.
    UiTestDriver::PressKey(Key::Right);
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "03");
    UiTestDriver::PressKey(Key::Left);
    UiTestDriver::PressKey(Key::Left);
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "Undead 05");
    EXPECT_EQ(Counter(Hair().countLabel), "16");

    tabTo("SkinLeft");
    UiTestDriver::PressKey(Key::Right);
    EXPECT_EQ(Counter(Skin().colorLabel), "02");
    // Left and Right on a button of no selector do nothing.
    tabTo("FemaleButton");
    UiTestDriver::PressKey(Key::Left);
    EXPECT_TRUE(Create().isMale);
    // Return acts on the focused button, so the body type changes here, after Left had no effect
    // on the same button.
    UiTestDriver::PressKey(Key::Return);
    EXPECT_FALSE(Create().isMale);

    tabTo("DoneButton");
    UiTestDriver::PressKey(Key::Space);
    EXPECT_TRUE(Create().IsDone());
    EXPECT_TRUE(TheIntro().IsInvoking("DoIntro"));
    // Index 15 is "Undead 05" in the female list as well, so the style chosen as male keeps its
    // name after the body change.
    EXPECT_EQ(game::Party::Instance().GetHeroCharacter().HairStyle, "Undead 05");
    // The locked screen takes no more keys.
    UiTestDriver::PressKey(Key::Right);
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "Undead 05");
}

TEST_F(CharacterCreateTest, DoneWritesTheLooksLocksTheScreenAndStartsTheIntro) {
    // A reference, so the checks after the click on DoneButton see what confirming wrote into the
    // party's own hero.
    game::Character& hero = game::Party::Instance().GetHeroCharacter();
    // eyes, eyebrow, nose, mouth of the fifth female face: 12;03;07;07; hair style 6 is "07".
    Click("FemaleButton");
    for (int i = 0; i < 5; ++i) Click("HairRight");
    for (int i = 0; i < 4; ++i) Click("FaceRight");
    Click("HairColorRight");
    // One step left from the first skin wraps to the sixth, index 5.
    Click("SkinLeft");
    Click("DoneButton");

    EXPECT_FALSE(hero.IsMale);
    EXPECT_EQ(hero.HairStyle, "07");
    EXPECT_EQ(hero.HairColor, CharacterApperanceFactory::GetAllHairColors()[1]);
    EXPECT_EQ(hero.Eyes, "12");
    EXPECT_EQ(hero.Eyebrows, "03");
    EXPECT_EQ(hero.Nose, "07");
    EXPECT_EQ(hero.Mouth, "07");
    EXPECT_EQ(hero.SkinColor, CharacterApperanceFactory::GetAllSkinColors()[5]);

    EXPECT_EQ(FunnelSteps(), (std::vector<std::string>{"StartCharacterCreate", "FinishCharacterCreate"}));
    // Confirming reports the language once. The size is asserted first because the entry is read
    // next.
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].what, "English English");
    EXPECT_TRUE(engine::AudioFade::IsFading(*Create().audioSource.Get())) << "the music fades out";
    // The intro is only scheduled at this point, not yet run.
    EXPECT_TRUE(TheIntro().IsInvoking("DoIntro"));

    game::CharacterCreate& create = Create();
    for (const auto& button : create.toggleButtons) EXPECT_FALSE(button.Get()->interactable());
    EXPECT_FALSE(create.maleButton.Get()->interactable());
    EXPECT_FALSE(create.femaleButton.Get()->interactable());
    EXPECT_FALSE(create.confirmButton.Get()->interactable());
    // Nothing on the screen reacts any more.
    Click("HairRight");
    Click("MaleButton");
    Click("DoneButton");
    EXPECT_EQ(Rig().PartName(SlotCategory::Hair), "07");
    EXPECT_FALSE(Rig().IsMale());
    EXPECT_EQ(FunnelSteps().size(), 2u);
    EXPECT_EQ(languages.size(), 1u);
}

}  // namespace
