/*
 * Hands out a sound sink. Either it is a silent one that drops samples, or it is a device sink
 * that queues them into an SDL audio device opened for 48 kHz stereo signed 16-bit. SDL is loaded
 * at run time with dlopen and its functions are looked up once. Until the host offers the device,
 * open never loads SDL. Any failure to load, initialise or open falls back to the silent sink, so
 * open always returns an output.
 */
#include "platform/media/SoundOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include "platform/foundation/Log.h"

namespace media {

namespace {

// Accepts and drops every sample, and clear has nothing to drop.
class SilentSink final : public SoundOutput {
public:
    void play(const std::vector<std::int16_t>&) override {}
    void clear() override {}
    bool isDevice() const override { return false; }
};

// Set only through setDeviceOfferedByHost; while it is false, open returns the silent sink without
// touching SDL.
bool deviceOffered = false;

// SDL's audio, opened when the first sound plays with a window open: its
// closure (audio servers, codecs, window systems) costs a start nothing.
struct SdlAudio {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_WasInit) WasInit = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_QueueAudio) QueueAudio = nullptr;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;

    // Nothing when the library cannot be opened. Never closed: SDL keeps
    // its audio thread and the libraries it opened itself.
    static const SdlAudio* loaded() {
        // A function-local static is initialised once, so the library is opened and searched only
        // on the first call, and a failed load stays null for every later call.
        static const SdlAudio* audio = []() -> const SdlAudio* {
            void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                fnd::log("media: no audio device: %@", std::string(dlerror()));
                return nullptr;
            }
            static SdlAudio found;
// Each field gets the symbol named SDL_ followed by the field's own name, cast to that field's
// pointer type.
#define QD_SDL_AUDIO(name) found.name = reinterpret_cast<decltype(found.name)>(dlsym(handle, "SDL_" #name))
            QD_SDL_AUDIO(SetHint);
            QD_SDL_AUDIO(WasInit);
            QD_SDL_AUDIO(InitSubSystem);
            QD_SDL_AUDIO(OpenAudioDevice);
            QD_SDL_AUDIO(PauseAudioDevice);
            QD_SDL_AUDIO(QueueAudio);
            QD_SDL_AUDIO(ClearQueuedAudio);
            QD_SDL_AUDIO(CloseAudioDevice);
            QD_SDL_AUDIO(GetError);
#undef QD_SDL_AUDIO
            bool complete = found.SetHint && found.WasInit && found.InitSubSystem && found.OpenAudioDevice &&
                            found.PauseAudioDevice && found.QueueAudio && found.ClearQueuedAudio &&
                            found.CloseAudioDevice && found.GetError;
            // A library lacking any one of the functions counts as none, with nothing logged.
            if (!complete) return nullptr;
            // The application handles its own signals (SIGTERM terminates it cleanly).
            found.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            return &found;
        }();
        return audio;
    }
};

class DeviceSink final : public SoundOutput {
public:
    DeviceSink(const SdlAudio& sdl, SDL_AudioDeviceID device) : sdl_(sdl), device_(device) {
        // Unpauses at once, so queued samples play as soon as they arrive.
        sdl_.PauseAudioDevice(device_, 0);
    }
    // Closing the device on destruction also drops whatever was still queued.
    ~DeviceSink() override { sdl_.CloseAudioDevice(device_); }

    void play(const std::vector<std::int16_t>& samples) override {
        if (samples.empty()) return;
        // The byte count is two bytes per sample value; for example, 2048 values (1024 stereo
        // frames) queue 4096 bytes.
        sdl_.QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    }
    void clear() override { sdl_.ClearQueuedAudio(device_); }
    bool isDevice() const override { return true; }

private:
    const SdlAudio& sdl_;
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::open() {
    if (!deviceOffered) return std::make_unique<SilentSink>();
    const SdlAudio* sdl = SdlAudio::loaded();
    if (!sdl) return std::make_unique<SilentSink>();
    // The audio subsystem is initialised only if it is not already, so a later open reuses it.
    if (!sdl->WasInit(SDL_INIT_AUDIO) && sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fnd::log("media: no audio device: %@", std::string(sdl->GetError()));
        return std::make_unique<SilentSink>();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    // A null name picks the default output device, and zero allowed changes has SDL convert to
    // exactly the format asked for.
    SDL_AudioDeviceID device = sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        fnd::log("media: no audio device: %@", std::string(sdl->GetError()));
        return std::make_unique<SilentSink>();
    }
    return std::make_unique<DeviceSink>(*sdl, device);
}

void SoundOutput::setDeviceOfferedByHost(bool offered) { deviceOffered = offered; }

}  // namespace media
