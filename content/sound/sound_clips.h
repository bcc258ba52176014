// Every sound the game plays: a short cheerful music loop, two UI clicks,
// the pop of eating and the falling tone at the end of a match; and the two
// cue tables (menu and match) that the sound dispatcher indexes by cue
// number. Each function returns at once a clip of known length whose samples
// are synthesized when first read, so a run pays only for the clips it
// really plays (the music loop costs far more than the rest together).
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace content {

struct SoundSet {
    platform::AudioClipPtr music;      // 8 s, loops without a seam
    platform::AudioClipPtr button;     // a crisp click
    platform::AudioClipPtr nextArrow;  // a lighter double tick for the shop's arrows
    platform::AudioClipPtr eat;        // a soft rising pop
    platform::AudioClipPtr matchEnd;   // a falling tone
};

platform::AudioClipPtr synthesizeMusic();
platform::AudioClipPtr synthesizeButton();
platform::AudioClipPtr synthesizeNextArrow();
platform::AudioClipPtr synthesizeEat();
platform::AudioClipPtr synthesizeMatchEnd();
// All five at once.
SoundSet synthesizeSounds();

// Slots by the menu's cue numbers: 0 music, 1 button, 2 next arrow; the
// menu's other slots (3 to 8) are never played and stay empty.
std::vector<platform::AudioClipPtr> menuCueTable(const SoundSet& sounds);
// Slots by the match's cue numbers: 0 music, 1 button, 2 the end of the
// match, 4 eating; 3, 5 and 6 stay empty.
std::vector<platform::AudioClipPtr> matchCueTable(const SoundSet& sounds);

}  // namespace content
