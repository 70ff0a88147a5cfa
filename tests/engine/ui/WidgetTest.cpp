/*
 * Exercises sliders, toggles and input fields through simulated pointer and keyboard input as well
 * as direct setters. Each fixture has a builder that puts a widget at a fixed screen position and
 * attaches listeners that append to a vector. The tests compare that record with the widget's own
 * state, which checks both which notifications were sent and in what order. Pointer coordinates in
 * the tests depend on the rectangles in the builders, so the two must change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class SliderTest : public uitest::UiTest {
protected:
    // A slider over (100, 300) - (500, 330) with a fill that stretches across its area.
    Slider* MakeSlider(Slider::Direction direction = Slider::Direction::LeftToRight) {
        Canvas* canvas = MakeCanvas();
        Image* background = MakeImage(canvas, "Slider", {100, 300, 400, 30});
        auto* slider = background->gameObject().AddComponent<Slider>();
        RectTransform* area = RectTransform::Create("FillArea", &background->rectTransform());
        area->StretchToParent();
        fill_ = RectTransform::Create("Fill", area);
        fill_->gameObject().AddComponent<Image>();
        // With no size of its own the fill covers exactly the span between its anchors, so moving
        // the anchors is enough to show the value.
        fill_->SetSizeDelta({0, 0});
        slider->SetFillRect(fill_);
        slider->SetDirection(direction);
        slider->onValueChanged.AddListener([this](float v) { changes_.push_back(v); });
        return slider;
    }
    RectTransform* fill_ = nullptr;
    std::vector<float> changes_;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The last row
    // has its bounds reversed, and 12 still lands on the nearer one, 10.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f}, {0, 1, false, -3, 0},  {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.5f, 4},      {0, 10, true, 2.5f, 2},    {0, 10, true, 11, 10}, {5, 15, false, 0, 5},
        {-10, 10, true, -2.5f, -2},  {10, 0, false, 12, 10},
    };
    for (const Case& c : cases) {
        Slider* s = MakeSlider();
        // Setting the minimum first can put it above the maximum for a moment, as with 5 to 15 on
        // a slider that starts at 0 to 1. The value is set last, when both bounds are in place.
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected)
            << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    }
}

TEST_F(SliderTest, NotifiesOnlyOnChangeAndMovesTheFill) {
    Slider* s = MakeSlider();
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    s->SetValueWithoutNotify(0.75f);
    // One entry is expected from three calls: the repeat changes nothing and the last call is
    // silent. The fill must still follow the silent change.
    EXPECT_EQ(changes_, std::vector<float>{0.5f});
    EXPECT_FLOAT_EQ(fill_->anchorMax().x, 0.75f);
    // The new anchors have to be laid out before the screen rectangle is read. Three quarters of
    // the 400 wide area is 300.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fill_->ScreenRect().width, 300.0f, 0.01f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    Slider* s = MakeSlider();
    UiTestDriver::Click(Vec2{400, 315});  // three quarters along
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);

    UiTestDriver::Drag({400, 315}, {150, 320}, 4);
    // The slider starts at x = 100 and is 400 wide, so 150 gives 50 / 400 = 0.125.
    EXPECT_NEAR(s->value(), 0.125f, 1e-4f);
    UiTestDriver::Drag({150, 315}, {900, 315}, 4);  // past the end
    EXPECT_FLOAT_EQ(s->value(), 1.0f);

    s->SetInteractable(false);
    // On a working slider this press would give 0.25, so a value still at 1 shows that it was
    // refused.
    UiTestDriver::Click(Vec2{200, 315});
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(SliderTest, ReversedDirectionFillsFromTheOtherEnd) {
    Slider* s = MakeSlider(Slider::Direction::RightToLeft);
    s->SetMaxValue(8);
    s->SetWholeNumbers(true);
    UiTestDriver::Click(Vec2{150, 315});  // an eighth from the left is seven eighths of the way
    EXPECT_FLOAT_EQ(s->value(), 7.0f);
    // The right end stays fixed and the left anchor moves: 7 of 8 leaves the fill running from
    // 0.125 to 1.
    EXPECT_FLOAT_EQ(fill_->anchorMin().x, 1.0f - 7.0f / 8.0f);
    EXPECT_FLOAT_EQ(fill_->anchorMax().x, 1.0f);
}

class ToggleTest : public uitest::UiTest {
protected:
    Toggle* MakeToggle(Component* parent, const std::string& name, float x, ToggleGroup* group) {
        Image* box = MakeImage(parent, name, {x, 100, 40, 40});
        auto* t = box->gameObject().AddComponent<Toggle>();
        Image* check = MakeImage(box, name + "Check", {5, 5, 30, 30});
        // Keeps the check mark out of hit testing, so a press in the middle of the box lands on
        // the box itself.
        check->SetRaycastTarget(false);
        t->SetGraphic(check);
        t->SetGroup(group);
        // The name is captured by value because the listener outlives this call. It also tells
        // toggles apart when several share one log.
        t->onValueChanged.AddListener(
            [this, name](bool on) { log_.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    std::vector<std::string> log_;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
    Canvas* canvas = MakeCanvas();
    Toggle* t = MakeToggle(canvas, "Sound", 100, nullptr);
    Step();
    EXPECT_FALSE(t->isOn());
    // The mark is hidden through its tint alpha, so the graphic is there in both states.
    EXPECT_EQ(t->graphic()->tint().a, 0.0f);
    UiTestDriver::Click(*t);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(t->graphic()->tint().a, 1.0f);
    UiTestDriver::Click(*t);
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(log_, (std::vector<std::string>{"Sound on", "Sound off"}));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(canvas, "A", 100, group);
    Toggle* b = MakeToggle(canvas, "B", 200, group);
    Toggle* c = MakeToggle(canvas, "C", 300, group);
    Step();  // the group starts with none on and turns the first on
    EXPECT_TRUE(a->isOn());

    // Drops whatever was logged while the group chose its first toggle, leaving just the effects
    // of the click.
    log_.clear();
    UiTestDriver::Click(*b);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());
    // The old toggle reports off before the new one reports on, so a listener that hears "B on"
    // has already heard "A off".
    EXPECT_EQ(log_, (std::vector<std::string>{"A off", "B on"}));

    UiTestDriver::Click(*b);  // the one that is on cannot be switched off
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});

    group->SetAllowSwitchOff(true);
    UiTestDriver::Click(*b);
    EXPECT_FALSE(group->AnyTogglesOn());

    // Allowing none on does not allow two: turning A on from code still turns C off.
    c->SetIsOn(true);
    a->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{a});
}

class InputFieldTest : public uitest::UiTest {
protected:
    // Builds a field with its text and placeholder labels in the same place. Value changes,
    // submits and ends of editing go into one list with a prefix, so their relative order can be
    // checked.
    InputField* MakeField() {
        Canvas* canvas = MakeCanvas();
        Image* box = MakeImage(canvas, "Field", {100, 100, 300, 40});
        auto* field = box->gameObject().AddComponent<InputField>();
        Label* text = MakeLabel(box, "Text", {5, 5, 290, 30}, "");
        Label* placeholder = MakeLabel(box, "Placeholder", {5, 5, 290, 30}, "Enter a name...");
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& s) { events_.push_back("change " + s); });
        field->onSubmit.AddListener([this](const std::string& s) { events_.push_back("submit " + s); });
        field->onEndEdit.AddListener([this](const std::string& s) { events_.push_back("end " + s); });
        // Something else to press.
        MakeImage(canvas, "Elsewhere", {600, 100, 100, 100});
        return field;
    }
    std::vector<std::string> events_;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndSubmitEndsTheEdit) {
    InputField* f = MakeField();
    UiTestDriver::Type("ignored");
    EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(f->placeholder()->enabled());

    UiTestDriver::Click(*f);
    EXPECT_TRUE(f->isFocused());
    EXPECT_TRUE(f->isCaretVisible());
    UiTestDriver::Type("Rowan");
    UiTestDriver::PressKey(Key::Backspace);
    EXPECT_EQ(f->text(), "Rowa");
    EXPECT_EQ(f->textComponent()->text(), "Rowa");
    EXPECT_FALSE(f->placeholder()->enabled());

    UiTestDriver::PressKey(Key::Return);
    EXPECT_FALSE(f->isFocused());
    // Typing a whole word gives one change, not one per letter. Return sends submit first and then
    // end, both with the final text.
    EXPECT_EQ(events_, (std::vector<std::string>{"change Rowan", "change Rowa", "submit Rowa", "end Rowa"}));
    UiTestDriver::Type("x");
    EXPECT_EQ(f->text(), "Rowa");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditWithoutSubmitting) {
    InputField* f = MakeField();
    UiTestDriver::Click(*f);
    UiTestDriver::Type("<b>Hi</b>");
    EXPECT_EQ(f->textComponent()->text(), "<b>Hi</b>");
    // The tags are counted as characters: 3 + 2 + 4 = 9. Read as markup, just the 2 letters of Hi
    // would remain.
    EXPECT_EQ(f->textComponent()->characterCount(), 9) << "typed text shows as typed, not as markup";
    UiTestDriver::Click(Vec2{650, 150});
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(events_.back(), "end <b>Hi</b>");
    // rfind with position 0 can match only at the start, so a result of 0 would mean that a submit
    // event was recorded.
    for (auto& e : events_) EXPECT_NE(e.rfind("submit", 0), 0u);
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16Units) {
    InputField* f = MakeField();
    f->SetCharacterLimit(5);
    UiTestDriver::Click(*f);
    UiTestDriver::Type("abcdefg");
    EXPECT_EQ(f->text(), "abcde");
    // The literal is split because c and d are hex digits and would otherwise be read as part of
    // the \x80 escape. The text is 2 + 2 + 2 = 6 units, so a limit of 5 drops just the d.
    f->SetText(
        "ab\xF0\x9F\x98\x80"
        "cd");  // an emoji counts two
    EXPECT_EQ(f->text(),
              "ab\xF0\x9F\x98\x80"
              "c");
    // Lowering the limit trims the text already in the field at once, without waiting for the next
    // edit.
    f->SetCharacterLimit(2);
    EXPECT_EQ(f->text(), "ab");
}

TEST_F(InputFieldTest, ContentTypesFilterWhatCanBeTyped) {
    struct Case {
        InputField::ContentType type;
        std::string typed, expected;
    };
    // A minus sign is kept only at the front of a number. Names lose leading and doubled spaces,
    // get a capital at the start of each word and lower case elsewhere, and keep just the first
    // apostrophe: o'neil's becomes O'neils.
    const Case cases[] = {
        {InputField::ContentType::Standard, "Hey you!\x01", "Hey you!"},
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputField::ContentType::Alphanumeric, "a-b c_9\xC3\xA9", "abc9"},
        {InputField::ContentType::Name, " ana  maria o'neil's", "Ana Maria O'neils"},
        {InputField::ContentType::Name, "JOHN smith", "John Smith"},
    };
    for (const Case& c : cases) {
        InputField* f = MakeField();
        f->SetContentType(c.type);
        UiTestDriver::Click(*f);
        UiTestDriver::Type(c.typed);
        EXPECT_EQ(f->text(), c.expected) << c.typed;
        // Empties the field so that the next check depends on SetText filtering the raw string,
        // not on the result left by typing.
        f->SetText("");
        f->SetText(c.typed);
        EXPECT_EQ(f->text(), c.expected) << "set: " << c.typed;
        // The root is the canvas, so the field goes together with its labels and the spare image.
        // Every case builds its field at the same spot, and one left behind could take the next
        // click.
        GameObject::Destroy(&f->gameObject().transform().root()->gameObject());
        Step();
    }
}

TEST_F(InputFieldTest, NonInteractableFieldCannotBeFocused) {
    InputField* f = MakeField();
    f->SetInteractable(false);
    UiTestDriver::Click(*f);
    EXPECT_FALSE(f->isFocused());
}

}  // namespace
