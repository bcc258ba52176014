// A one-line text entry. A press focuses it (and asks the backend for text
// input, which opens the on-screen keyboard on phones); typed text is kept
// within the character limit; Enter or a press elsewhere ends the edit.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace platform {

class InputField : public Behaviour<InputField>, public PointerHandler {
  public:
    std::string text;
    int characterLimit = 0;  // 0: no limit; counts UTF-8 characters
    Ref<Text> textComponent;
    Ref<Text> placeholder;  // shown while the text is empty
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    bool focused() const { return focused_; }
    void focus();
    void endEdit();
    // From the backend while focused.
    void insertText(const std::string& utf8);
    void backspace();
    void setText(const std::string& t);

    void update() override;  // keeps the labels showing the text
    void onPointerClick(const PointerEventData& e) override;
    void remapRefs(const CloneMap& map) override;

  private:
    bool focused_ = false;
};

}  // namespace platform
