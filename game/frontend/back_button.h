// The popup stack of the current scene: which popups are open, oldest first,
// and which one is on top. Only the popup on top may close; a popup opened
// while another is on top waits its turn. The stack belongs to the world's
// one keep-alive BackButton object, which also carries its timer and clears
// the stack at every scene load, since the popups of the old scene are gone
// with it. Without that object there is no stack, and popups open and close
// on their own.
//
// The same object turns the back event (Escape, the phone's back key) into
// the stack's close event outside a match; in a match the match's own watch
// pauses instead (PauseOnInterrupt).
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {

// A close action of an open popup. `owner` names the subscriber, so the
// popup can take its own action off the event again.
struct CloseCurrentPopup {
    const void* owner = nullptr;
    std::function<void()> fn;
};

class BackButton final : public platform::Behaviour<BackButton> {
  public:
    platform::Ref<platform::GameObject> CurrentPopup;
    std::vector<platform::Ref<platform::GameObject>> CurrentlyOpenedPopups;

    // The world's stack object, found in the loaded scenes; never made here.
    static BackButton* Instance();

    void subscribe(const void* owner, std::function<void()> fn);
    // Takes off the latest action of `owner` (an owner may be subscribed twice).
    void unsubscribe(const void* owner);
    size_t subscriberCount() const { return CloseCurrentPopupEvent.size(); }
    // Raises the close event: the actions run in subscription order until one
    // of them changes the stack, so one back press closes one popup at most.
    void raiseCloseEvent();

    void Add(platform::GameObject& currentObj);
    void Remove();
    // Forgets every popup and close action (the scene they belonged to is gone).
    void clearStack();

    bool SetBackClick() const { return canClickEscape; }
    void SetBackClick(bool value) { canClickEscape = value; }

    // What every popup does on opening and closing, in one place.
    // Registers the popup unless it already is on top.
    static void pushPopup(platform::GameObject& popup, const void* owner,
                          std::function<void()> close);
    // True when a popup other than `popup` is on top of a live stack.
    static bool blocksClose(const platform::GameObject& popup);
    // Pops the top and takes `owner`'s close action off, if the stack exists.
    static void popPopup(const void* owner);

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    static constexpr size_t kPopupsReserved = 16;
    void makeWorkBack();

    std::vector<CloseCurrentPopup> CloseCurrentPopupEvent;
    static constexpr platform::SceneSingleton<BackButton> _instance{};

    bool canClickEscape = false;
};

}  // namespace game
