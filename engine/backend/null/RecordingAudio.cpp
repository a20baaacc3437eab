// The recording audio backend: text lines with file base names, and the music's play state.
#include "engine/backend/null/RecordingAudio.h"

namespace engine {

namespace {

// Turns audio commands into lines of text through record, with paths cut to base names so that the
// lines do not depend on the folder. Two flags follow the music beside the lines: hasTrack_ lasts
// from play to stop, and playing_ is the answer to isBackgroundMusicPlaying. takeCalls empties the
// lines but leaves the flags as they are.
std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void RecordingAudio::preloadBackgroundMusic(const std::string& path)
{
    record("preloadBackgroundMusic " + baseName(path));
}

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop)
{
    record("playBackgroundMusic " + baseName(path) + (loop ? " loop" : " once"));
    hasTrack_ = true;
    playing_ = true;
}

void RecordingAudio::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    playing_ = false;
}

void RecordingAudio::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    // Resuming after a stop, or before a track was played, leaves the music off.
    playing_ = hasTrack_;
}

void RecordingAudio::stopBackgroundMusic()
{
    record("stopBackgroundMusic");
    hasTrack_ = false;
    playing_ = false;
}

void RecordingAudio::preloadEffect(const std::string& path)
{
    record("preloadEffect " + baseName(path));
}

void RecordingAudio::playEffect(const std::string& path)
{
    record("playEffect " + baseName(path));
}

void RecordingAudio::setMuted(bool muted)
{
    record(muted ? "setMuted on" : "setMuted off");
}

void RecordingAudio::setVolumes(float music, float effects)
{
    // Rounded to the nearest percent: 0.756 becomes 76.1 and is cut to 76.
    record("setVolumes " + std::to_string(static_cast<int>(music * 100.0f + 0.5f)) + " " +
           std::to_string(static_cast<int>(effects * 100.0f + 0.5f)));
}

std::vector<std::string> RecordingAudio::takeCalls()
{
    std::vector<std::string> calls;
    calls.swap(calls_);
    return calls;
}

}  // namespace engine
