/*
 * Turns SDL events and polled device state into calls on the world's event system and input. In
 * each frame beginFrame comes first, then handle for the events, then endFrame, which samples held
 * keys and the pad to write the axes. The press state kept between calls lets moves and releases
 * through only for a press that was passed on.
 */
#include "platform/sdl/sdl_input.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace platform {
namespace {

// SDL reports an axis from -32768 to 32767, so full right gives 1 and full left a hair beyond -1.
// Without a pad the stick reads as centred.
float stickValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return pad ? SDL_GameControllerGetAxis(pad, axis) / 32767.0f : 0.0f;
}
bool padButton(SDL_GameController* pad, SDL_GameControllerButton button) {
    return pad && SDL_GameControllerGetButton(pad, button);
}

}  // namespace

SdlInput::SdlInput() {
    // SDL starts with text input on; on a phone that shows the keyboard.
    SDL_StopTextInput();
    openFirstPad();
}

SdlInput::~SdlInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void SdlInput::openFirstPad() {
    // A pad already open is kept, so plugging in a second one does not take over.
    if (pad_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

// Turns SDL's finger ids into small pointer numbers. Fingers 70 and 71 get slots 0 and 1; when 70
// lifts, the next new finger takes 0 while 71 stays 1. The search for a held id comes first, so a
// finger never owns two slots.
int SdlInput::fingerSlot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return i;
    if (!claim) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = id;
            return i;
        }
    return -1;  // more fingers than we track: the extra one is ignored
}

void SdlInput::beginFrame(World& world) {
    // Has to run before the frame's events, or it would wipe a back press they had just set.
    inputOf(world).setBackPressed(false);
}

bool SdlInput::handle(World& world, const SDL_Event& e, const PointerMapping& mapping) {
    EventSystem& events = eventSystemOf(world);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL made from a touch are dropped, since the finger events already
            // carry that touch and one tap would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            if (mouseDown_) return true;
            mouseDown_ = true;
            events.pointerDown(world, kMousePointer, mapping.fromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Hovering is not passed on: motion counts only while the left button is held.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            events.pointerMove(world, kMousePointer, mapping.fromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return true;
            mouseDown_ = false;
            events.pointerUp(world, kMousePointer, mapping.fromWindow(e.button.x, e.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Only a finger going down may claim a slot, so the moves and lift of an ignored
            // eleventh finger find none and are dropped.
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            const Vec2 p = mapping.fromTouch(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                events.pointerDown(world, slot, p);
            } else if (e.type == SDL_FINGERMOTION) {
                events.pointerMove(world, slot, p);
            } else {
                events.pointerUp(world, slot, p);
                fingerUsed_[slot] = false;
            }
            return true;
        }
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    // A held key repeats its down event; only the first one counts as back.
                    // Backspace below takes the repeats, so holding it keeps deleting.
                    if (!e.key.repeat) inputOf(world).setBackPressed(true);
                    break;
                case SDLK_BACKSPACE:
                    events.backspace();
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (!e.key.repeat) events.submit();
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYUP:
            return true;
        case SDL_TEXTINPUT:
            events.textInput(e.text.text);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            openFirstPad();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal, which is a joystick instance id, not a device index, so it is compared
            // with the open pad's own id. Unplugging another pad changes nothing.
            if (pad_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                openFirstPad();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                inputOf(world).setBackPressed(true);
            return true;
        default:
            return false;
    }
}

void SdlInput::endFrame(World& world) {
    // SDL owns this array. It is indexed by scancode, the key's physical place, so the W, A, S, D
    // positions hold on other keyboard layouts.
    const Uint8* key = SDL_GetKeyboardState(nullptr);
    // While a name is typed, letters are letters, not steering.
    const bool letters = !textInput_;
    const bool left = key[SDL_SCANCODE_LEFT] || (letters && key[SDL_SCANCODE_A]) ||
                      padButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const bool right = key[SDL_SCANCODE_RIGHT] || (letters && key[SDL_SCANCODE_D]) ||
                       padButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const bool up = key[SDL_SCANCODE_UP] || (letters && key[SDL_SCANCODE_W]) ||
                    padButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_UP);
    const bool down = key[SDL_SCANCODE_DOWN] || (letters && key[SDL_SCANCODE_S]) ||
                      padButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Input& input = inputOf(world);
    input.setAxis("Horizontal",
                  axisFromKeys(left, right, stickValue(pad_, SDL_CONTROLLER_AXIS_LEFTX)));
    // A stick reports down as positive; the game's up is positive.
    input.setAxis("Vertical", axisFromKeys(down, up, -stickValue(pad_, SDL_CONTROLLER_AXIS_LEFTY)));

    const bool wanted = eventSystemOf(world).wantsTextInput();
    // Switches SDL only on a change. The keys were sampled above, so the letters stop or resume
    // steering from the next frame.
    if (wanted != textInput_) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInput_ = wanted;
    }
}

}  // namespace platform
