// SDL's input events as the game's: mouse and touch become the event
// system's pointer events (one path: SDL's emulation of one by the other is
// turned off and its events dropped), keys and a game pad's left stick
// become the axes "Horizontal" and "Vertical", Escape and the phone's back
// key the back event, typed text and Backspace/Enter go to the focused text
// field, and SDL's text input (the on-screen keyboard on phones) is on
// exactly while a field wants it.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/sdl/pointer_mapping.h"

namespace platform {

class World;

class SdlInput {
  public:
    static constexpr int kMousePointer = -1;  // fingers are 0, 1, ...
    static constexpr int kMaxFingers = 10;

    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Clears what lasts one frame (the back event).
    void beginFrame(World& world);
    // Returns true when the event was input and has been passed on.
    bool handle(World& world, const SDL_Event& event, const PointerMapping& mapping);
    // Reads held keys and the stick into the axes; follows the text fields.
    void endFrame(World& world);

  private:
    int fingerSlot(SDL_FingerID id, bool claim);
    void openFirstPad();

    bool mouseDown_ = false;
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> fingerUsed_{};
    SDL_GameController* pad_ = nullptr;
    bool textInput_ = false;
};

}  // namespace platform
