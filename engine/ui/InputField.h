#pragma once
// A single-line text field. A click focuses it; while focused it takes typed text, Backspace
// deletes the last character, Return submits (onSubmit, then onEndEdit) and Escape or a press
// elsewhere ends the edit (onEndEdit). The character limit counts UTF-16 units, as the original
// platform did. The content type filters what can be typed:
//   Standard      anything printable
//   IntegerNumber digits, with a minus sign only first
//   Alphanumeric  ASCII letters and digits
//   Name          letters, single spaces and one apostrophe; each word starts upper case
// The text shows in `textComponent` (without markup); `placeholder` shows while the text is empty.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric, Name };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Applies the content type and the limit.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);  // 0 for none
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }

    Label* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Label* label);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color c) { caretColor_ = c; }
    float caretWidth() const { return caretWidth_; }
    void SetCaretWidth(float w) { caretWidth_ = w; }
    // Blinks per second; 0 keeps the caret on.
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float r) { caretBlinkRate_ = r; }
    // Whether the caret shows right now (focused and in the visible half of a blink).
    bool isCaretVisible() const;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    // The character as it may be typed after `before`, or 0 when it is not allowed.
    char32_t Validate(const std::u32string& before, char32_t c) const;
    bool Append(char32_t c);
    void Submit();
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Component> caret_;
    Color caretColor_{0.2f, 0.2f, 0.2f, 1.0f};
    float caretWidth_ = 2.0f;
    float caretBlinkRate_ = 0.85f;
    bool focused_ = false;
    double focusTime_ = 0.0;
};

}  // namespace engine
