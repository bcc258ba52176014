// The last stage of the sound output, so that the mix never clips. The
// mixer adds its voices in 16 bits and cuts whatever passes full scale, a
// harsh crackle when the music and a few effects peak together. So every
// voice goes to the mixer at a quarter of its volume (headroom: the sum
// reaches full scale only past four voices at their loudest, where a
// match has some two), and this stage brings the sum back up and holds
// its peaks under a ceiling: a limiter that turns the gain down at once
// when a sample would pass the ceiling and lets it back up over some tens
// of milliseconds, the same for both channels so the image does not shift.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class PeakLimiter {
  public:
    // The volume factor each voice is given in the mixer, and the gain that
    // makes up for it here.
    static constexpr float kHeadroom = 0.25f;
    // The loudest sample let through, of full scale (about -1 dB).
    static constexpr float kCeiling = 0.89f;

    explicit PeakLimiter(int sampleRate = 44100, int channels = 2);
    // Interleaved 16-bit samples, in place.
    void process(int16_t* samples, size_t count);

  private:
    int channels_;
    float release_;       // envelope fall per frame
    float envelope_ = 0;  // of full scale, after the make-up gain
};

}  // namespace platform
