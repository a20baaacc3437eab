// SDL_mixer: one music stream, effects on a pool of channels.
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;         // stereo
constexpr int kChunkSize = 1024;     // samples per mixing step: short enough for tap sounds
constexpr int kEffectChannels = 16;  // battles fire many effects at once

}  // namespace

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("audio", "no audio device (%s), playing silently", SDL_GetError());
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::warn("audio", "no MP3 decoder (%s), MP3 files stay silent", Mix_GetError());
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        Log::warn("audio", "no audio device (%s), playing silently", Mix_GetError());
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
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : music_) {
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
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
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
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        Log::warn("audio", "cannot read effect %s: %s", path.c_str(), Mix_GetError());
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
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudio::preloadEffect(const std::string& path)
{
    if (open_) {
        effect(path);
    }
}

void SdlAudio::playEffect(const std::string& path)
{
    if (!open_) {
        return;
    }
    if (Mix_Chunk* chunk = effect(path)) {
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
