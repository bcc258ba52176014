#include "platform/ui/input_field.h"

#include "platform/core/clone_map.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text_clean.h"

namespace platform {
void InputField::focus() {
    if (focused_) return;
    focused_ = true;
    eventSystemOf(world()).setFocused(this);
    refreshLabels();
}

void InputField::endEdit() {
    if (!focused_) return;
    focused_ = false;
    if (EventSystem& events = eventSystemOf(world()); events.focused() == this)
        events.setFocused(nullptr);
    refreshLabels();
    if (onEndEdit) onEndEdit(text);
}

void InputField::insertText(const std::string& utf8) {
    const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
    std::string current = cleanText(text, limit, keepCharacter);
    std::string next = cleanText(current + utf8, limit, keepCharacter);
    // A mark that would join the last character when that no longer fits
    // is dropped, rather than the character with it.
    if (next.size() < current.size()) next = std::move(current);
    changed(std::move(next));
}

void InputField::backspace() {
    if (text.empty()) return;
    std::string next = text;
    // Continuation bytes first, then the lead byte of the last character.
    while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80)
        next.pop_back();
    if (!next.empty()) next.pop_back();
    changed(std::move(next));
}

void InputField::setText(const std::string& t) {
    cleanText(t, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0, cleaned_,
              keepCharacter);
    // Compared first, so a scene start that sets the text it already shows
    // allocates nothing.
    if (cleaned_ != text) changed(cleaned_);
}

void InputField::changed(std::string next) {
    if (next == text) return;
    text = std::move(next);
    refreshLabels();
    if (onValueChanged) onValueChanged(text);
}

void InputField::refreshLabels() {
    if (Text* label = textComponent.get()) {
        const size_t n = text.size();
        // Compared before it is written, so a steady label costs no copy.
        const bool same = focused_ ? label->text.size() == n + 1 &&
                                         label->text.compare(0, n, text) == 0 &&
                                         label->text.back() == *kCaret
                                   : label->text == text;
        if (!same) label->text = focused_ ? text + kCaret : text;
    }
    Text* hint = placeholder.get();
    if (!hint) return;
    const bool showHint = text.empty() && !focused_;
    // A placeholder on an object of its own is shown and hidden with it, so
    // that every drawing path (which skips hidden objects) agrees.
    GameObject& holder = hint->gameObject();
    if (&holder != &gameObject())
        holder.setActive(showHint);
    else if (hint->enabled() != showHint)
        hint->setEnabled(showHint);
}

void InputField::update() {
    // The scene may have written `text` directly.
    refreshLabels();
}

void InputField::onDisable() {
    endEdit();
}

void InputField::onPointerClick(const PointerEventData&) {
    focus();
}

void InputField::remapRefs(const CloneMap& map) {
    map.remap(textComponent);
    map.remap(placeholder);
}

}  // namespace platform
