// SDL_mixer: one music stream, effects on a pool of channels.
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;         // stereo
constexpr int kChunkSize = 1024;     // samples per mixing step: short enough for tap sounds
constexpr int kEffectChannels = 16;  // battles fire many effects at once
// Files past this size are tracks that are also preloaded as effects (music played through the
// effect list); held they would take megabytes each, so they are read and decoded only if
// played as an effect.
constexpr std::streamoff kLongEffectBytes = 256 * 1024;

// From the file's bytes when they were read ahead, else from the file.
Mix_Chunk* readEffect(const std::string& path, const std::vector<char>* bytes = nullptr)
{
    Mix_Chunk* loaded =
        bytes
            ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
            : Mix_LoadWAV(path.c_str());
    if (!loaded) {
        Log::warn("audio", "cannot read effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // SDL_mixer keeps the buffer its conversion worked in, twice the sound's length (mono to
    // stereo through floats): the tail is given back.
    if (loaded->allocated != 0 && loaded->alen > 0) {
        if (void* fitted = SDL_realloc(loaded->abuf, loaded->alen)) {
            loaded->abuf = static_cast<Uint8*>(fitted);
        }
    }
    return loaded;
}

}  // namespace

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("audio", "no audio device (%s), playing silently", SDL_GetError());
        return;
    }
    // Mix_Init returns the decoders that are ready as bits. A missing MP3 decoder does not end the
    // setup, since other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::warn("audio", "no MP3 decoder (%s), MP3 files stay silent", Mix_GetError());
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        Log::warn("audio", "no audio device (%s), playing silently", Mix_GetError());
        // open_ is still false here and the destructor will return early, so this branch has to
        // undo both initialisations itself.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    open_ = true;
}

SdlAudio::~SdlAudio()
{
    if (!open_) {
        return;
    }
    // Playback stops before its data is freed, and the data is freed before the device closes;
    // SDL_mixer needs that order.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : music_) {
        // Null entries stand for files that could not be read.
        if (music) {
            Mix_FreeMusic(music);
        }
    }
    for (auto& [path, chunk] : effects_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudio::music(const std::string& path)
{
    if (auto found = music_.find(path); found != music_.end()) {
        return found->second;
    }
    // Told by its content, not by its name: the browser's copy of a WAV track is an MP3.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* loaded = file != nullptr ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!loaded) {
        Log::warn("audio", "cannot read music %s: %s", path.c_str(), Mix_GetError());
    }
    music_.emplace(path, loaded);
    return loaded;
}

Mix_Chunk* SdlAudio::effect(const std::string& path)
{
    if (auto found = effects_.find(path); found != effects_.end()) {
        return found->second;
    }
    const auto unplayed = unplayed_.find(path);
    Mix_Chunk* loaded = readEffect(path, unplayed != unplayed_.end() ? &unplayed->second : nullptr);
    if (unplayed != unplayed_.end()) {
        unplayed_.erase(unplayed);
    }
    effects_.emplace(path, loaded);
    return loaded;
}

void SdlAudio::preloadBackgroundMusic(const std::string& path)
{
    if (open_) {
        music(path);
    }
}

void SdlAudio::playBackgroundMusic(const std::string& path, bool loop)
{
    if (!open_) {
        return;
    }
    if (Mix_Music* track = music(path)) {
        // SDL_mixer counts plays: -1 repeats for ever, 1 plays once.
        if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
            Log::warn("audio", "cannot play %s: %s", path.c_str(), Mix_GetError());
        }
    }
}

void SdlAudio::pauseBackgroundMusic()
{
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudio::resumeBackgroundMusic()
{
    if (open_) {
        Mix_ResumeMusic();
    }
}

void SdlAudio::stopBackgroundMusic()
{
    if (open_) {
        Mix_HaltMusic();
    }
}

bool SdlAudio::isBackgroundMusicPlaying()
{
    // Mix_PlayingMusic also reports paused music as playing, so the pause is asked for separately.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudio::preloadEffect(const std::string& path)
{
    if (!open_ || effects_.count(path) != 0 || unplayed_.count(path) != 0) {
        return;
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    if (size > kLongEffectBytes) {
        return;
    }
    std::vector<char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
    if (!file.seekg(0) || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        bytes.clear();
    }
    if (bytes.empty()) {
        effect(path);  // names the file it cannot read
        return;
    }
    unplayed_.emplace(path, std::move(bytes));
}

void SdlAudio::playEffect(const std::string& path)
{
    if (!open_) {
        return;
    }
    if (Mix_Chunk* chunk = effect(path)) {
        // Here the last argument counts extra repeats, unlike in Mix_PlayMusic: 0 plays the effect
        // once. -1 takes the first free channel.
        Mix_PlayChannel(-1, chunk, 0);
    }
}

void SdlAudio::setMuted(bool muted)
{
    muted_ = muted;
    applyVolumes();
}

void SdlAudio::setVolumes(float music, float effects)
{
    musicVolume_ = music;
    effectsVolume_ = effects;
    applyVolumes();
}

void SdlAudio::applyVolumes()
{
    if (!open_) {
        return;
    }
    const auto level = [this](float volume) {
        return muted_ ? 0 : static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
    };
    Mix_Volume(-1, level(effectsVolume_));
    Mix_VolumeMusic(level(musicVolume_));
}

}  // namespace engine
