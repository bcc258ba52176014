#include "platform/ui/input_field.h"

#include "platform/core/clone_map.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace platform {
namespace {

// The length of the well-formed sequence at `i`, 0 if malformed, and its
// code point. Overlong forms, surrogates and values past U+10FFFF are
// malformed: they are how invalid text sneaks past a check of the bytes.
size_t decode(const std::string& s, size_t i, char32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t n = b0 < 0x80           ? 1
               : (b0 >> 5) == 0x6  ? 2
               : (b0 >> 4) == 0xE  ? 3
               : (b0 >> 3) == 0x1E ? 4
                                   : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Appends the printable characters of `in` to `out` while `out` holds fewer
// than `limit` characters (0: no limit); malformed bytes are skipped.
void appendClean(std::string& out, const std::string& in, int limit) {
    size_t count = utf8Length(out);
    for (size_t i = 0; i < in.size();) {
        char32_t cp = 0;
        size_t n = decode(in, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        if (!isControl(cp)) {
            if (limit > 0 && count >= static_cast<size_t>(limit)) return;
            out.append(in, i, n);
            ++count;
        }
        i += n;
    }
}

}  // namespace

size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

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
    std::string next = text;
    appendClean(next, utf8, characterLimit);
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
    std::string next;
    appendClean(next, t, characterLimit);
    changed(std::move(next));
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
