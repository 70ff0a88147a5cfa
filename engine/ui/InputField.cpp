/*
 * Holds a line of UTF-8 text and edits it at its end, filtering each character through Validate
 * whether it comes from code (Set) or from typing (Append). Focus normally follows the event
 * system's selection: a click selects the field, OnSelect starts the edit and OnDeselect ends it.
 * While focused, Update reads the frame's input, refreshes the label and raises the events. The
 * caret is a separate graphic under the label that asks the field each time whether to show.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

std::string Encode(const std::u32string& s) {
    return FromCodePoints(s);
}

// Characters from 0x10000 up take a surrogate pair in UTF-16, so they count as two towards the
// limit.
int Units(char32_t c) {
    return c >= 0x10000 ? 2 : 1;
}

// The caret: a thin bar after the last character, drawn by a child of the text label.
class InputCaret : public Graphic {
public:
    Ref<InputField> field;

    void Awake() override {
        Graphic::Awake();
        // The caret must not catch pointer hits meant for the field beneath it.
        raycastTarget_ = false;
    }
    void Draw(const UiDrawContext& ctx) override {
        InputField* f = field.Get();
        if (!f || !f->isCaretVisible()) return;
        Label* label = f->textComponent();
        if (!label) return;
        Rect caret = label->EndCaret();
        Vec3 offset = transform().localPosition();  // the caret's space is the label's, shifted
        Color c = f->caretColor();
        c.a *= ctx.alpha;
        ctx.Fill({caret.x - offset.x, caret.y - offset.y, f->caretWidth(), caret.height}, c);
    }
};

}  // namespace

void InputField::SetCharacterLimit(int n) {
    // A negative limit means none. Setting the text again trims what is already there and notifies
    // if that changed it.
    characterLimit_ = n < 0 ? 0 : n;
    Set(text_, true);
}

void InputField::SetTextComponent(Label* label) {
    // The old caret's object goes first, so changing labels never leaves two carets for one field.
    if (Component* old = caret_.Get()) GameObject::Destroy(&old->gameObject());
    caret_ = nullptr;
    textComponent_ = label;
    if (label) {
        RectTransform* rt = RectTransform::Create("Caret", &label->gameObject());
        rt->StretchToParent();
        // Sharing the label's pivot keeps the two local spaces lined up, as Draw places the caret
        // in label coordinates.
        rt->SetPivot(RectTransform::Require(label->gameObject()).pivot());
        auto* caret = rt->gameObject().AddComponent<InputCaret>();
        caret->field = this;
        caret_ = caret;
    }
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::Start() {
    UpdateLabel();
}

char32_t InputField::Validate(const std::u32string& before, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return 0;
    switch (contentType_) {
        case ContentType::Standard:
            return c;
        case ContentType::IntegerNumber:
            if (IsAsciiDigit(c)) return c;
            if (c == U'-' && before.empty()) return c;
            return 0;
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsAsciiDigit(c) ? c : 0;
        case ContentType::Name: {
            // Case depends on the previous kept character. Typing "o'BRIEN mc" gives "O'Brien Mc":
            // the first letter and the one after the space are raised, the B after the apostrophe
            // stays as typed, the rest are lowered.
            char32_t prev = before.empty() ? 0 : before.back();
            if (IsLetter(c)) {
                if (prev == 0 || prev == U' ') return ToUpperInvariant(c);
                if (prev != U'\'') return ToLowerInvariant(c);
                return c;
            }
            if (c == U' ') return (prev == 0 || prev == U' ' || prev == U'\'') ? 0 : c;
            if (c == U'\'') {
                if (prev == 0 || prev == U' ' || prev == U'\'') return 0;
                // One apostrophe is allowed in the whole text, not one per word.
                return before.find(U'\'') == std::u32string::npos ? c : 0;
            }
            return 0;
        }
    }
    return 0;
}

void InputField::Set(const std::string& text, bool notify) {
    std::u32string kept;
    int units = 0;
    for (char32_t c : CodePoints(text)) {
        // Checks against what was kept, not the raw input: for an integer field "a-5" becomes
        // "-5", since the minus is first once the letter is dropped.
        char32_t v = Validate(kept, c);
        if (!v) continue;
        // Stops at the first character that does not fit, so the result is never a text with a
        // gap. With a limit of 3, two letters followed by a two-unit character keep only the
        // letters.
        if (characterLimit_ > 0 && units + Units(v) > characterLimit_) break;
        units += Units(v);
        kept.push_back(v);
    }
    std::string result = Encode(kept);
    // Unchanged text raises no event, but the label is still refreshed.
    if (result == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(result);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

// Changes only the text; Update refreshes the label and notifies once for the whole frame's
// typing.
bool InputField::Append(char32_t c) {
    std::u32string current = CodePoints(text_);
    char32_t v = Validate(current, c);
    if (!v) return false;
    if (characterLimit_ > 0 && Utf16Length(text_) + Units(v) > characterLimit_) return false;
    AppendUtf8(text_, v);
    return true;
}

bool InputField::isCaretVisible() const {
    if (!focused_ || !isActiveAndEnabled()) return false;
    if (caretBlinkRate_ <= 0.0f) return true;
    double period = 1.0 / caretBlinkRate_;
    // The first half of each period is visible, counted from focusTime_ in unscaled time. At a
    // rate of 0.85 the period is about 1.18 seconds, with the caret on for about 0.59.
    double t = std::fmod(Time::unscaledTime() - focusTime_, period);
    return t < period * 0.5;
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener or a later deselect that calls this again returns
    // early and onEndEdit runs once per edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A field can be selected yet unfocused, for instance after Update ended the edit because it
    // was not interactable; a click then restarts the edit directly.
    if (EventSystem::currentSelectedGameObject() == &gameObject())
        ActivateInputField();
    else
        EventSystem::SetSelectedGameObject(&gameObject());
}

void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (EventSystem::currentSelectedGameObject() == &gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    // Covers an edit running without selection; if deselecting already ended it, this does
    // nothing.
    DeactivateInputField();
}

void InputField::Submit() {
    // Runs before the edit is closed, so listeners get onSubmit ahead of onEndEdit.
    onSubmit.Invoke(text_);
    if (EventSystem::currentSelectedGameObject() == &gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    bool changed = false;
    bool submit = false;
    for (char32_t c : CodePoints(Input::inputString())) {
        if (c == U'\n' || c == U'\r') {
            submit = true;
            // Anything after a line break in the same frame's input is dropped.
            break;
        }
        changed |= Append(c);
    }
    // Handled after the typed characters, so it can delete one from this same frame. Decoding
    // first removes a whole character and not a single UTF-8 byte.
    if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
        std::u32string s = CodePoints(text_);
        s.pop_back();
        text_ = Encode(s);
        changed = true;
    }
    if (changed) {
        UpdateLabel();
        onValueChanged.Invoke(text_);
        focusTime_ = Time::unscaledTime();  // the caret stays on while typing
    }
    // Return may arrive as a character or as a key; both lead to one Submit, and Escape is then
    // not looked at.
    if (submit || Input::GetKeyDown(Key::Return)) {
        Submit();
        return;
    }
    // Escape keeps the typed text; it only ends the edit.
    if (Input::GetKeyDown(Key::Escape)) {
        if (EventSystem::currentSelectedGameObject() == &gameObject())
            EventSystem::SetSelectedGameObject(nullptr);
        DeactivateInputField();
    }
}

void InputField::UpdateLabel() {
    if (Label* label = textComponent_.Get()) {
        // Typed tags must appear as plain characters, so markup is switched off before each text
        // change.
        label->SetRichText(false);
        label->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
