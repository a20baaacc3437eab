// The audio front: resolves file names and forwards to the backend.
#include "engine/core/AudioEngine.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

namespace {

// Does nothing for each call, so the engine can forward without testing whether a host installed a
// backend.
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

}  // namespace

AudioEngine& AudioEngine::sharedInstance()
{
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    backend_ = std::move(backend);
    // Installing null is allowed: the next call to backend() puts a silent one in its place.
    if (backend_) {
        backend_->setVolumes(musicVolume_, effectsVolume_);
    }
}

void AudioEngine::setVolumes(float music, float effects)
{
    // Clamped before storing, so 1.4 is kept as 1 and -0.2 as 0, and a backend installed later
    // gets the clamped values.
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

std::string AudioEngine::pathOf(const std::string& file)
{
    std::string path = FileUtils::sharedInstance().fullPathForFilename(file);
    // The insert succeeds only for a name not seen before, which limits the warning to once per
    // file. The awaiting test must come first: a late file entered in the set now would go
    // unreported if it were still missing at filesArrived.
    if (path.empty() && !awaitingFiles_ && named_.insert(file).second) {
        Log::warn("audio", "sound file not found: %s", file.c_str());
    }
    return path;
}

void AudioEngine::preload(const std::string& file, bool music)
{
    const std::string path = pathOf(file);
    if (path.empty()) {
        // Queued whether or not files are awaited, and under the name asked for rather than a
        // path, since there is no path yet.
        awaited_.emplace_back(file, music);
    } else if (music) {
        backend().preloadBackgroundMusic(path);
    } else {
        backend().preloadEffect(path);
    }
}

void AudioEngine::awaitFiles()
{
    awaitingFiles_ = true;
}

void AudioEngine::filesArrived()
{
    // Cleared before the retries, so that pathOf names what is still missing and
    // playBackgroundMusic does not park the track again.
    awaitingFiles_ = false;
    // The list is moved out because preload appends to awaited_ when a file is still missing,
    // which would invalidate the loop's iterators. Such files end up queued for another
    // filesArrived.
    const std::vector<std::pair<std::string, bool>> awaited = std::move(awaited_);
    awaited_.clear();
    for (const auto& [file, music] : awaited) {
        preload(file, music);
    }
    // Taken out of the member first, because playBackgroundMusic resets awaitedTrack_ and would
    // destroy the name it was passed.
    if (const std::optional<AwaitedTrack> track = std::exchange(awaitedTrack_, std::nullopt)) {
        playBackgroundMusic(track->file, track->loop);
        if (track->paused) {
            pauseBackgroundMusic();
        }
    }
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    preload(file, true);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // The latest request wins, even if its own file turns out to be missing.
    awaitedTrack_.reset();
    if (auto path = pathOf(file); !path.empty()) {
        backend().playBackgroundMusic(path, loop);
    } else if (awaitingFiles_) {
        awaitedTrack_ = AwaitedTrack{file, loop};
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    if (awaitedTrack_) {
        awaitedTrack_->paused = true;
    }
    // Forwarded even when a track is parked, because an earlier track may still be playing in the
    // backend.
    backend().pauseBackgroundMusic();
}
void AudioEngine::resumeBackgroundMusic()
{
    if (awaitedTrack_) {
        awaitedTrack_->paused = false;
    }
    backend().resumeBackgroundMusic();
}
void AudioEngine::stopBackgroundMusic()
{
    // Without this a track stopped while its file was awaited would start at filesArrived.
    awaitedTrack_.reset();
    backend().stopBackgroundMusic();
}

void AudioEngine::preloadEffect(const std::string& file)
{
    preload(file, false);
}

void AudioEngine::playEffect(const std::string& file)
{
    // A missing effect is dropped, not parked: a one-shot sound played late would no longer match
    // its moment.
    if (auto path = pathOf(file); !path.empty()) {
        backend().playEffect(path);
    }
}

}  // namespace engine
