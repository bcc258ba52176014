// A one-line text entry. A press focuses it (and asks the backend for text
// input, which opens the on-screen keyboard on phones); typed text is kept
// within the character limit; Enter or a press elsewhere ends the edit.
// While focused, its label shows a caret after the text (in place of the
// placeholder when there is none), so a player sees that typing will land
// there. The caret stays lit: a blinking one would nudge centred text.
//
// Text that arrives is cleaned before it is kept (text_clean.h): malformed
// UTF-8 and control characters (a pasted line break, a tab) are dropped and
// the limit never splits a character, so the text stays one valid line
// whatever the keyboard or the caller sends.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"
#include "platform/ui/text_clean.h"

namespace platform {

class InputField final : public Behaviour<InputField>, public PointerHandler {
  public:
    std::string text;
    int characterLimit = 0;  // 0: no limit; counts code points, cut between clusters
    KeepCharacter keepCharacter = nullptr;  // when set, the only characters kept
    Ref<Text> textComponent;
    Ref<Text> placeholder;  // shown while the text is empty
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    // Shown on the label only; never part of `text`.
    static constexpr const char* kCaret = "|";

    bool focused() const { return focused_; }
    void focus();
    // Ends the edit and reports the text to onEndEdit (only if focused).
    void endEdit();
    // From the backend while focused; what passes the limit is dropped.
    void insertText(const std::string& utf8);
    // Removes the last character (all of its bytes).
    void backspace();
    // Replaces the text, cleaned and cut to the limit; onValueChanged runs
    // when that changes it.
    void setText(const std::string& t);

    void update() override;  // keeps the labels showing the text
    void onDisable() override;
    void onPointerClick(const PointerEventData& e) override;
    void remapRefs(const CloneMap& map) override;

  private:
    void changed(std::string next);
    void refreshLabels();
    bool focused_ = false;
    std::string cleaned_;  // setText's buffer, kept
};

}  // namespace platform
