// The window backend's sounds: one audio device, each sound converted to its format and queued after
// whatever was still queued is dropped, so a new sound cuts off the one playing.
#include <cmath>
#include <vector>

#include "platform/sdl_backend.h"

bool sdl_backend::open_audio() {
    if (audio) return true;
    if (!sdl_api.WasInit(SDL_INIT_AUDIO) && sdl_api.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio = sdl_api.OpenAudioDevice(nullptr, 0, &want, &audio_spec, 0);
    if (!audio) return false;
    sdl_api.PauseAudioDevice(audio, 0);
    return true;
}

bool sdl_backend::queue_sound(const Uint8* data, Uint32 len, const SDL_AudioSpec& spec) {
    SDL_AudioStream* stream = sdl_api.NewAudioStream(spec.format, spec.channels, spec.freq, audio_spec.format,
                                                 audio_spec.channels, audio_spec.freq);
    if (!stream) return false;
    bool ok =
        sdl_api.AudioStreamPut(stream, data, static_cast<int>(len)) == 0 && sdl_api.AudioStreamFlush(stream) == 0;
    std::vector<Uint8> out(static_cast<size_t>(sdl_api.AudioStreamAvailable(stream)));
    if (ok && !out.empty()) ok = sdl_api.AudioStreamGet(stream, out.data(), static_cast<int>(out.size())) > 0;
    sdl_api.FreeAudioStream(stream);
    if (!ok) return false;
    sdl_api.ClearQueuedAudio(audio);
    return sdl_api.QueueAudio(audio, out.data(), static_cast<Uint32>(out.size())) == 0;
}

bool sdl_backend::play_wav(const char* path) {
    if (!running || !open_audio()) return false;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!sdl_api.LoadWAV_RW(sdl_api.RWFromFile(path, "rb"), 1, &spec, &data, &len)) return false;
    bool ok = queue_sound(data, len, spec);
    sdl_api.FreeWAV(data);
    return ok;
}

// A short tone made here: there is no system sound to ask for.
void sdl_backend::beep() {
    if (!running || !open_audio()) return;
    SDL_AudioSpec spec{};
    spec.freq = 22050;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    std::vector<Sint16> tone(spec.freq / 12);
    for (size_t i = 0; i < tone.size(); i++)
        tone[i] = static_cast<Sint16>(((i / 12) % 2 ? 1 : -1) * 6000 * (tone.size() - i) / tone.size());
    queue_sound(reinterpret_cast<const Uint8*>(tone.data()), static_cast<Uint32>(tone.size() * 2), spec);
}
