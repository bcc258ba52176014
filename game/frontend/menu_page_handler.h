// The main menu: the player's name, the two play buttons (the play-online
// mode and the play-against-AI mode), the last and best sizes, and the
// buttons to the spinner shop, the settings, rating and sharing. Every other
// menu page returns here when it closes.
//
// The page hides itself at creation, so its start (music, texts, the saved
// choices into the match state) runs at its first showing in each load of
// "Menu", and the score lines keep those values for the whole visit.
//
// Each opening plays the entrance from the elements' resting places, so an
// opening that interrupts another still brings every element home. On a
// page that is already showing (a popup closing over it), an element that
// already rests in place is left there: replaying it would hide a visible
// button for most of a second and lose the tap meant for it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/scene_singleton.h"

namespace platform {
class GameObject;
class InputField;
class Text;
}  // namespace platform

namespace game {

struct EntranceStep;

class menuPageHandler final : public platform::Behaviour<menuPageHandler> {
  public:
    static constexpr platform::SceneSingleton<menuPageHandler> mee{};
    platform::Ref<platform::GameObject> title;
    platform::Ref<platform::GameObject> changeFidget;
    platform::Ref<platform::GameObject> settings;
    platform::Ref<platform::GameObject> rate;
    platform::Ref<platform::GameObject> share;
    platform::Ref<platform::GameObject> playOnlineBtn;
    platform::Ref<platform::GameObject> playAIBtn;
    platform::Ref<platform::GameObject> details;
    platform::Vec3 titlePos;
    std::string playerName;
    platform::Ref<platform::InputField> nameEntryObj;
    platform::Ref<platform::Text> finalScore;
    platform::Ref<platform::Text> bestScore;

    // The shortest name a play button accepts, in characters.
    static constexpr size_t kMinNameLength = 3;

    void open();
    void close();
    void playOnline();
    void playAgainstAI();
    void changeFidgetClick();
    void settingsClick();
    void rateClick();
    void shareClick();

    void awake() override;
    void start() override;

  private:
    // Where an element of the entrance rests once it is in: taken at
    // creation, so that every entrance ends there however openings overlap.
    struct RestPlace {
        platform::Vec3 localPosition;
        platform::Vec3 localScale;
    };
    void SetToggles();
    void play(bool onlineMode);
    void enter(platform::GameObject* element, const EntranceStep& step, bool pageWasShown);
    RestPlace& restOf(const platform::GameObject* element);

    std::vector<std::pair<const platform::GameObject*, RestPlace>> restPlaces_;
};

}  // namespace game
