/*
 * Types a text onto up to two labels, a piece per step, with one coroutine for each label that is
 * set. Enabling the component or a starting 2D contact can lead to StartTypewriter, which clears
 * the labels and launches the coroutines; disabling it or the end of a contact stops them. The
 * progress lives on the label itself: a step reads back the shown text, cuts the old cursor off
 * its end and appends the next piece and the cursor.
 */
#include "game/intro/typewriterUI_v2.h"

#include "engine/core/Text.h"

namespace game {

namespace {

int CodePointCount(const std::string& text) {
    return static_cast<int>(engine::CodePoints(text).size());
}

}  // namespace

void typewriterUI_v2::Awake() {
    if (engine::Label* label = text.Get()) writer = label->text();
    if (engine::Label* label = richText.Get()) writer = label->text();
}

void typewriterUI_v2::Start() {
    if (!clearAtStart) return;
    if (engine::Label* label = text.Get()) label->SetText("");
    if (engine::Label* label = richText.Get()) label->SetText("");
}

void typewriterUI_v2::OnEnable() {
    if (startOnEnable) StartTypewriter();
}

void typewriterUI_v2::OnDisable() {
    // What was typed so far stays on the labels.
    StopAllCoroutines();
}

void typewriterUI_v2::OnTriggerEnter2D(engine::Collider2D&) {
    if (startOnContact) StartTypewriter();
}

void typewriterUI_v2::OnTriggerExit2D(engine::Collider2D&) {
    const std::string shown = collisionExitOptions == options::complete ? writer : std::string();
    if (engine::Label* label = text.Get()) label->SetText(shown);
    if (engine::Label* label = richText.Get()) label->SetText(shown);
    StopAllCoroutines();
}

void typewriterUI_v2::StartTypewriter() {
    // Two coroutines on the same label would cut and append to each other's text, so the old ones
    // end first.
    StopAllCoroutines();
    if (engine::Label* label = text.Get()) {
        label->SetText("");
        StartCoroutine(TypeWriter(text, true));
    }
    if (engine::Label* label = richText.Get()) {
        label->SetText("");
        StartCoroutine(TypeWriter(richText, false));
    }
}

// Needs pos to be inside the text. With whole tags, "<b>Hi" at 0 gives "<b>" and moves pos to 3;
// in "a < b <i>" the '<' at 2 meets another '<' at 6 before the '>' at 8, so it goes out alone.
std::string typewriterUI_v2::NextPiece(const std::string& text, std::size_t& pos, bool wholeTags) {
    const std::size_t start = pos;
    if (wholeTags && text[pos] == '<') {
        const std::size_t close = text.find('>', pos + 1);
        const std::size_t nextOpen = text.find('<', pos + 1);
        // A '<' that no '>' closes before the next '<' is a plain character.
        if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
            pos = close + 1;
            return text.substr(start, pos - start);
        }
    }
    engine::DecodeUtf8(text, pos);
    return text.substr(start, pos - start);
}

std::string typewriterUI_v2::CutEnd(const std::string& text, int count) {
    if (count <= 0) return text;
    std::u32string points = engine::CodePoints(text);
    // Clamped because the unsigned subtraction below would wrap around if count were larger than
    // the text.
    const std::size_t cut = std::min(points.size(), static_cast<std::size_t>(count));
    points.resize(points.size() - cut);
    return engine::FromCodePoints(points);
}

engine::Routine typewriterUI_v2::TypeWriter(engine::Ref<engine::Label> label, bool plain) {
    // Copies: the fields may change while the text is being typed.
    const std::string cursor = leadingChar;
    const std::string full = writer;
    const int cursorLength = CodePointCount(cursor);
    if (engine::Label* l = label.Get()) l->SetText(leadingCharBeforeDelay ? cursor : std::string());
    co_await engine::WaitForSeconds(delayBeforeStart);

    const bool wholeTags = !plain && label.Get() != nullptr && label.Get()->richText();
    std::size_t pos = 0;
    while (pos < full.size()) {
        // A tag shows nothing by itself: it goes out with the character after it.
        std::string piece;
        bool tag = true;
        while (tag && pos < full.size()) {
            const std::string next = NextPiece(full, pos, wholeTags);
            // A lone '<' has size 1 and counts as a visible character, which ends the inner loop.
            tag = next.size() > 1 && next.front() == '<';
            piece += next;
        }
        engine::Label* l = label.Get();
        if (l == nullptr) co_return;
        std::string shown = l->text();
        // With the cursor "_" and the text "Hi" the label goes "H_", "Hi_", then "Hi" after the
        // loop. An empty label has no cursor to cut.
        if (!shown.empty()) shown = CutEnd(shown, cursorLength);
        l->SetText(shown + piece + cursor);
        co_await engine::WaitForSeconds(timeBtwChars);
    }
    if (engine::Label* l = label.Get(); l != nullptr && !cursor.empty()) l->SetText(CutEnd(l->text(), cursorLength));
    if (plain) co_await engine::NextFrame();
}

}  // namespace game
