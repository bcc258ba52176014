/*
 * Builds SDL events by hand and puts them on SDL's own queue, where the normal polling code finds
 * them like those of real devices. The calls return before anything has reacted; the effect comes
 * when the queue is next polled.
 */
#include "platform/sdl/synthetic_events.h"

#include <SDL.h>

#include <cstring>

namespace platform::synthetic {
namespace {

void push(SDL_Event& e) {
    // SDL copies the event into its queue, so the caller's local may go out of scope at once.
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

Uint32 focusWindow() {
    SDL_Window* w = SDL_GetKeyboardFocus();
    return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

void mouseButton(bool down, float x, float y, bool emulated) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = focusWindow();
    // The touch id marks the event as SDL's emulation, which SdlInput::handle drops; 0 passes as a
    // real mouse.
    e.button.which = emulated ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    push(e);
}

void mouseMotion(float x, float y, bool emulated) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = focusWindow();
    e.motion.which = emulated ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    push(e);
}

// The position is a fraction of the window, as SDL reports touches: 0.5, 0.5 is the centre.
void finger(Finger phase, int64_t id, float fractionX, float fractionY) {
    SDL_Event e{};
    e.type = phase == Finger::Down   ? SDL_FINGERDOWN
             : phase == Finger::Move ? SDL_FINGERMOTION
                                     : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = fractionX;
    e.tfinger.y = fractionY;
    e.tfinger.pressure = 1;
    push(e);
}

// The repeat field stays 0, so each down counts as a fresh press. Pushed events do not alter
// SDL_GetKeyboardState, so the axes do not see them.
void key(Key k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = focusWindow();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    switch (k) {
        case Key::Escape:
            e.key.keysym = {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0};
            break;
        case Key::PhoneBack:
            e.key.keysym = {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, 0, 0};
            break;
        case Key::Backspace:
            e.key.keysym = {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 0};
            break;
        case Key::Enter:
            e.key.keysym = {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0};
            break;
        case Key::F11:
            e.key.keysym = {SDL_SCANCODE_F11, SDLK_F11, 0, 0};
            break;
    }
    push(e);
}

void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = focusWindow();
    // Copies at most one byte less than the array holds; the zeroed event supplies the terminator,
    // and longer text is cut.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    push(e);
}

void windowFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = focusWindow();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
}

void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

// Reads SDL's own flag, which SdlInput::endFrame switches, so a focus change shows here only after
// that call.
bool textInputActive() {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace platform::synthetic
