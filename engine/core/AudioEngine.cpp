// The audio front: resolves file names and forwards to the backend.
#include "engine/core/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

namespace {

class SilentAudio : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() override { return false; }
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void setMuted(bool) override {}
    void setVolumes(float, float) override {}
};

std::string resolve(const std::string& file)
{
    std::string path = FileUtils::sharedInstance().fullPathForFilename(file);
    if (path.empty()) {
        Log::warn("audio", "sound file not found: %s", file.c_str());
    }
    return path;
}

}  // namespace

AudioEngine& AudioEngine::sharedInstance()
{
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    backend_ = std::move(backend);
    if (backend_) {
        backend_->setVolumes(musicVolume_, effectsVolume_);
    }
}

void AudioEngine::setVolumes(float music, float effects)
{
    musicVolume_ = music < 0.0f ? 0.0f : (music > 1.0f ? 1.0f : music);
    effectsVolume_ = effects < 0.0f ? 0.0f : (effects > 1.0f ? 1.0f : effects);
    backend().setVolumes(musicVolume_, effectsVolume_);
}

AudioBackend& AudioEngine::backend()
{
    if (!backend_) {
        backend_ = std::make_unique<SilentAudio>();
    }
    return *backend_;
}

void AudioEngine::preload(const std::string& file, bool music)
{
    const std::string path = resolve(file);
    if (path.empty()) {
        awaited_.emplace_back(file, music);
    } else if (music) {
        backend().preloadBackgroundMusic(path);
    } else {
        backend().preloadEffect(path);
    }
}

void AudioEngine::preloadAwaited()
{
    const std::vector<std::pair<std::string, bool>> awaited = std::move(awaited_);
    awaited_.clear();
    for (const auto& [file, music] : awaited) {
        preload(file, music);
    }
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    preload(file, true);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    if (auto path = resolve(file); !path.empty()) {
        backend().playBackgroundMusic(path, loop);
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    backend().pauseBackgroundMusic();
}
void AudioEngine::resumeBackgroundMusic()
{
    backend().resumeBackgroundMusic();
}
void AudioEngine::stopBackgroundMusic()
{
    backend().stopBackgroundMusic();
}

void AudioEngine::preloadEffect(const std::string& file)
{
    preload(file, false);
}

void AudioEngine::playEffect(const std::string& file)
{
    if (auto path = resolve(file); !path.empty()) {
        backend().playEffect(path);
    }
}

}  // namespace engine
