#include "game/frontend/back_button.h"

#include <algorithm>

#include "game/frontend/scene_names.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace game {

platform::Ref<platform::GameObject> BackButton::CurrentPopup;
std::vector<platform::Ref<platform::GameObject>> BackButton::CurrentlyOpenedPopups;
std::vector<CloseCurrentPopup> BackButton::CloseCurrentPopupEvent;
platform::Ref<BackButton> BackButton::_instance;

BackButton* BackButton::Instance() {
    if (!_instance) {
        platform::World* world = platform::World::current();
        _instance = world ? world->findObjectOfType<BackButton>() : nullptr;
    }
    return _instance.get();
}

void BackButton::subscribe(const void* owner, std::function<void()> fn) {
    CloseCurrentPopupEvent.push_back({owner, std::move(fn)});
}

void BackButton::unsubscribe(const void* owner) {
    for (auto it = CloseCurrentPopupEvent.rbegin(); it != CloseCurrentPopupEvent.rend(); ++it) {
        if (it->owner == owner) {
            CloseCurrentPopupEvent.erase(std::next(it).base());
            return;
        }
    }
}

void BackButton::raiseCloseEvent() {
    // A popup pushed twice is subscribed twice; without the stop, one press
    // would close it, then close it again as the next popup's top.
    const std::vector<CloseCurrentPopup> snapshot = CloseCurrentPopupEvent;
    for (const CloseCurrentPopup& action : snapshot) {
        const auto top = CurrentPopup;
        const size_t open = CurrentlyOpenedPopups.size();
        action.fn();
        if (!(CurrentPopup == top) || CurrentlyOpenedPopups.size() != open) return;
    }
}

void BackButton::Add(platform::GameObject& currentObj) {
    canClickEscape = false;
    cancelInvoke("makeWorkBack");
    invoke("makeWorkBack", 0.5, [this] { makeWorkBack(); });
    CurrentPopup = &currentObj;
    CurrentlyOpenedPopups.emplace_back(&currentObj);
}

void BackButton::Remove() {
    auto it = std::find(CurrentlyOpenedPopups.begin(), CurrentlyOpenedPopups.end(), CurrentPopup);
    if (it != CurrentlyOpenedPopups.end()) CurrentlyOpenedPopups.erase(it);
    CurrentPopup.reset();
    if (!CurrentlyOpenedPopups.empty()) CurrentPopup = CurrentlyOpenedPopups.back();
}

void BackButton::makeWorkBack() {
    canClickEscape = true;
}

void BackButton::pushPopup(platform::GameObject& popup, const void* owner,
                           std::function<void()> close) {
    if (CurrentPopup == &popup) return;
    // Without a stack there is nothing to close through, and a subscription
    // would never be taken off again.
    BackButton* stack = Instance();
    if (!stack) return;
    stack->Add(popup);
    subscribe(owner, std::move(close));
}

bool BackButton::blocksClose(const platform::GameObject& popup) {
    return Instance() && CurrentPopup.get() != &popup;
}

void BackButton::popPopup(const void* owner) {
    BackButton* stack = Instance();
    if (!stack) return;
    stack->Remove();
    unsubscribe(owner);
}

void BackButton::resetSharedState() {
    CurrentPopup.reset();
    CurrentlyOpenedPopups.clear();
    CloseCurrentPopupEvent.clear();
    _instance.reset();
}

void BackButton::awake() {
    world().keepAlive(gameObject());
    platform::Ref<BackButton> self(this);
    world().onSceneLoaded([self](const std::string&, int) {
        BackButton* live = self.get();
        if (!live) return;
        live->canClickEscape = true;
        CloseCurrentPopupEvent.clear();
        CurrentPopup.reset();
        CurrentlyOpenedPopups = {};
    });
}

void BackButton::update() {
    // In a match the back key pauses; the match's own watch does that.
    if (world().sceneName() == kInGameScene) return;
    if (!canClickEscape) return;
    if (!platform::inputOf(world()).backPressed()) return;
    raiseCloseEvent();
}

void BackButton::onDestroy() {
    if (_instance.get() == this) _instance.reset();
}

}  // namespace game
