#include "game/frontend/back_button.h"

#include <algorithm>

#include "game/frontend/scene_names.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace game {

BackButton* BackButton::Instance() {
    return _instance.find();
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

void BackButton::clearStack() {
    CloseCurrentPopupEvent.clear();
    CurrentPopup.reset();
    CurrentlyOpenedPopups.clear();  // keeps the room made at awake
}

void BackButton::makeWorkBack() {
    canClickEscape = true;
}

void BackButton::pushPopup(platform::GameObject& popup, const void* owner,
                           std::function<void()> close) {
    // Without a stack there is nothing to close through, and a subscription
    // would never be taken off again.
    BackButton* stack = Instance();
    if (!stack || stack->CurrentPopup == &popup) return;
    stack->Add(popup);
    stack->subscribe(owner, std::move(close));
}

bool BackButton::blocksClose(const platform::GameObject& popup) {
    BackButton* stack = Instance();
    return stack && stack->CurrentPopup.get() != &popup;
}

void BackButton::popPopup(const void* owner) {
    BackButton* stack = Instance();
    if (!stack) return;
    stack->Remove();
    stack->unsubscribe(owner);
}

void BackButton::awake() {
    world().keepAlive(gameObject());
    // Deeper than popups ever stack, so that opening one in a frame of play
    // does not grow the lists; the object lives for the whole run.
    CurrentlyOpenedPopups.reserve(kPopupsReserved);
    CloseCurrentPopupEvent.reserve(kPopupsReserved);
    platform::Ref<BackButton> self(this);
    world().onSceneLoaded([self](const std::string&, int) {
        BackButton* live = self.get();
        if (!live) return;
        live->canClickEscape = true;
        live->clearStack();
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
    _instance.release(*this);
}

}  // namespace game
