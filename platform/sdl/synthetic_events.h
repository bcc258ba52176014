// Input events made up in code and queued as if a device had sent them, so
// that tests drive the window backend's whole input path (SDL's queue,
// pollEvents, the event system) without SDL's headers. Positions are window
// points from the top-left, as SDL reports them; touches are fractions of
// the window.
#pragma once

#include <cstdint>

namespace platform::synthetic {

enum class Key { Escape, PhoneBack, Backspace, Enter, F11 };

// `emulated`: sent by SDL on behalf of a touch (a mouse event a finger made).
void mouseButton(bool down, float x, float y, bool emulated = false);
void mouseMotion(float x, float y, bool emulated = false);
enum class Finger { Down, Move, Up };
void finger(Finger phase, int64_t id, float fractionX, float fractionY);
void key(Key k, bool down = true);
void text(const char* utf8);
void windowFocus(bool gained);
void quit();

// Whether SDL's text input (the on-screen keyboard on phones) is on.
bool textInputActive();

}  // namespace platform::synthetic
