// The typewriter, frame by frame on the manual clock: the cursor before and after the delay, a
// disable midway, markup typed whole on the rich label, a label shorter than the cursor, and the
// 2D contact options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/intro/typewriterUI_v2.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::typewriterUI_v2;

class Typewriter : public testsupport::EngineTest {
protected:
    // A label with the text on a screen canvas and, on the same object, a typewriter set up by
    // `setUp` before the object wakes.
    template <class SetUp>
    typewriterUI_v2* Make(const std::string& text, bool rich, SetUp setUp, bool active = true) {
        engine::Canvas* canvas = engine::Canvas::Create("Canvas");
        auto* rect = engine::RectTransform::Create("Label", &canvas->gameObject());
        rect->SetCentered({600.0f, 60.0f});
        rect->gameObject().SetActive(false);
        label_ = rect->gameObject().AddComponent<engine::Label>();
        label_->SetRichText(rich);
        label_->SetText(text);
        auto* typing = rect->gameObject().AddComponent<typewriterUI_v2>();
        if (rich) {
            typing->richText = label_;
        } else {
            typing->text = label_;
        }
        setUp(*typing);
        if (active) rect->gameObject().SetActive(true);
        return typing;
    }

    // What the label shows over `frames` frames of `seconds`, each change once.
    std::vector<std::string> Frames(int frames, double seconds) {
        std::vector<std::string> shown{label_->text()};
        for (int i = 0; i < frames; ++i) {
            Step(seconds);
            if (label_->text() != shown.back()) shown.push_back(label_->text());
        }
        return shown;
    }

    engine::Label* label_ = nullptr;
};

TEST_F(Typewriter, TypesWithACursorShownBeforeTheDelay) {
    Make("ab", false, [](typewriterUI_v2& t) {
        t.leadingChar = "_";
        t.leadingCharBeforeDelay = true;
        t.startOnEnable = true;
        t.delayBeforeStart = 0.5f;
        t.timeBtwChars = 0.25f;
    });
    EXPECT_EQ(label_->text(), "_") << "the cursor alone while the delay runs";
    EXPECT_EQ(Frames(120, 1.0 / 60.0), (std::vector<std::string>{"_", "a_", "ab_", "ab"}));
}

TEST_F(Typewriter, WithoutTheCursorBeforeTheDelayTheLabelStartsEmpty) {
    Make("héllo", false, [](typewriterUI_v2& t) {
        t.leadingChar = "|";
        t.startOnEnable = true;
        t.timeBtwChars = 0.1f;
    });
    // Characters are whole code points: the accented letter is never split.
    EXPECT_EQ(Frames(60, 0.05), (std::vector<std::string>{"", "h|", "hé|", "hél|", "héll|", "héllo|", "héllo"}));
}

TEST_F(Typewriter, ADisableMidwayLeavesThePartlyTypedText) {
    typewriterUI_v2* typing = Make("abcdef", false, [](typewriterUI_v2& t) {
        t.startOnEnable = true;
        t.timeBtwChars = 0.1f;
    });
    for (int i = 0; i < 100 && label_->text() != "abc"; ++i) Step(0.05);
    const std::string partly = label_->text();
    ASSERT_EQ(partly, "abc");
    typing->SetEnabled(false);
    Step(1.0);
    EXPECT_EQ(label_->text(), partly);
    // Enabled again, it types from the start.
    typing->SetEnabled(true);
    EXPECT_EQ(label_->text(), "");
    Step(0.05);
    EXPECT_EQ(label_->text(), "a");
}

TEST_F(Typewriter, TheRichLabelTypesMarkupWhole) {
    Make("<color=#FFCC00>Go</color>!", true, [](typewriterUI_v2& t) {
        t.startOnEnable = true;
        t.timeBtwChars = 0.1f;
        t.leadingChar = "_";
    });
    EXPECT_EQ(Frames(40, 0.05), (std::vector<std::string>{"", "<color=#FFCC00>G_", "<color=#FFCC00>Go_",
                                                          "<color=#FFCC00>Go</color>!_", "<color=#FFCC00>Go</color>!"}));
    // A '<' no '>' closes is a plain character.
    std::size_t pos = 2;
    EXPECT_EQ(typewriterUI_v2::NextPiece("a < b", pos, true), "<");
}

// Another script shortened the label under the typing: the cursor cut never takes more than the
// label holds.
TEST_F(Typewriter, ACursorLongerThanTheLabelCutsNoMoreThanItHolds) {
    Make("xy", false, [](typewriterUI_v2& t) {
        t.startOnEnable = true;
        t.leadingChar = "...";
        t.timeBtwChars = 0.1f;
    });
    Step(0.05);
    EXPECT_EQ(label_->text(), "x...");
    label_->SetText("z");
    Step(0.11);
    EXPECT_EQ(label_->text(), "y...");
    Step(0.11);
    EXPECT_EQ(label_->text(), "y");
}

TEST_F(Typewriter, ClearAtStartAndTheContactOptions) {
    typewriterUI_v2* typing = Make("ok", false, [](typewriterUI_v2& t) {
        t.clearAtStart = true;
        t.startOnContact = true;
        t.collisionExitOptions = typewriterUI_v2::options::complete;
    });
    EXPECT_EQ(typing->writer, "ok");
    Step();
    EXPECT_EQ(label_->text(), "") << "cleared when the scene starts";

    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* collider = other->AddComponent<engine::BoxCollider2D>();
    typing->OnTriggerEnter2D(*collider);
    Step(0.05);
    EXPECT_EQ(label_->text(), "o");
    typing->OnTriggerExit2D(*collider);
    EXPECT_EQ(label_->text(), "ok") << "complete: the whole text";
    Step(1.0);
    EXPECT_EQ(label_->text(), "ok") << "and the typing stopped";

    typing->collisionExitOptions = typewriterUI_v2::options::clear;
    typing->OnTriggerEnter2D(*collider);
    typing->OnTriggerExit2D(*collider);
    EXPECT_EQ(label_->text(), "");
    typing->startOnContact = false;
    typing->OnTriggerEnter2D(*collider);
    EXPECT_EQ(label_->text(), "") << "not started by contact";
}

}  // namespace
