#pragma once
// Types the text of a label out one character at a time, optionally followed by a cursor
// string. Set up in the scene layout and started by itself: when enabled (startOnEnable) or when
// a 2D contact begins on its object (startOnContact); nothing else calls it. The text to type is
// taken from the labels when the object wakes (the rich label's when both are set).
//
// Characters are code points, so a character outside ASCII is never split. On the rich label a
// markup tag ("<color=#FFCC00>") is typed whole, so the half-typed text never shows a broken tag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"

namespace game {

class typewriterUI_v2 : public engine::Component {
public:
    // What the labels show when a 2D contact ends.
    enum class options { clear = 0, complete = 1 };

    engine::Ref<engine::Label> text;      // a plain label, optional
    engine::Ref<engine::Label> richText;  // a rich-text label, optional
    std::string writer;                   // the whole text to type
    float delayBeforeStart = 0.0f;
    float timeBtwChars = 0.1f;
    std::string leadingChar;  // typed after the last character, as a cursor
    bool leadingCharBeforeDelay = false;
    bool startOnEnable = false;
    bool clearAtStart = false;
    bool startOnContact = false;
    options collisionExitOptions = options::clear;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Stops any typing and types the text again on every label that is set.
    void StartTypewriter();

    // The next piece to type from `pos` (moved past it): one code point, or on a rich label a
    // whole markup tag when one starts there.
    static std::string NextPiece(const std::string& text, std::size_t& pos, bool wholeTags);
    // The text with up to `count` code points cut off its end (never more than it holds).
    static std::string CutEnd(const std::string& text, int count);

private:
    engine::Routine TypeWriter(engine::Ref<engine::Label> label, bool plain);
};

}  // namespace game
