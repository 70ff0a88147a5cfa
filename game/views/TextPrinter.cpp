/*
 * Types one quoted sentence into the label by raising its visible character limit step by step in
 * a coroutine. Awake looks for the view to notify among the components of the same object.
 * Starting a new print stops the old coroutine first, so two never drive the label at once.
 */
#include "game/views/TextPrinter.h"

#include "engine/ui/RichText.h"
#include "game/common/TextExtensions.h"

namespace game {

void TextPrinter::Awake() {
    for (const auto& component : gameObject().components()) {
        if (auto* found = dynamic_cast<ITextPrinterView*>(component.get())) {
            view = found;
            break;
        }
    }
}

void TextPrinter::print(const std::vector<std::string>& sentences) {
    if (sentences.empty()) return;
    StopCoroutine(typing_);
    typing_ = StartCoroutine(Type(sentences.front()));
}

engine::Routine TextPrinter::Type(std::string sentence) {
    const std::string quoted = "\"" + sentence + "\"";
    if (textbox) {
        ExtensionMethods::SetTranslatedText(*textbox, quoted);
        textbox->SetMaxVisibleCharacters(0);
    }
    // The characters as the label counts them (markup tags are no characters).
    const engine::RichText parsed =
        engine::ParseRichText(textbox ? textbox->text() : quoted, textbox ? textbox->richText() : true);
    char32_t previous = U'a';
    int visible = 0;
    for (const engine::RichElement& element : parsed.elements) {
        co_await engine::WaitForSeconds(SpeedUp ? kCharacterWaitSpedUp : kCharacterWait);
        // The pause falls before the character that follows an end mark: after a full stop the
        // next one comes 0.04 + 0.3 seconds later, or 0.015 + 0.1 sped up.
        if (previous == U'.' || previous == U'!' || previous == U'?' || previous == U'\n') {
            co_await engine::WaitForSeconds(SpeedUp ? kSentenceEndWaitSpedUp : kSentenceEndWait);
        }
        ++visible;
        if (textbox) textbox->SetMaxVisibleCharacters(visible);
        previous = element.codePoint;
    }
    if (view) view->showOkButton();
}

}  // namespace game
