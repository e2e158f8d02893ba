// Where a movie's sound goes: the audio device (through SDL, opened at the
// first sound) when the host says a person is at a window, else nowhere:
// headless, the sound is still decoded and timed, then let go.
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace media {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // The device when the host offers it and it opens, else the silent sink.
    static std::unique_ptr<SoundOutput> open();
    // From the executable's window host: a person hears the device.
    static void setDeviceOfferedByHost(bool offered);

    // 48 kHz stereo 16-bit interleaved samples, due now.
    virtual void play(const std::vector<std::int16_t>& samples) = 0;
    // Drops what is queued but not heard yet (pause, seek).
    virtual void clear() = 0;
    virtual bool isDevice() const = 0;
};

}  // namespace media
