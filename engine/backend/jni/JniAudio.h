// Background music and effects handed to the host's engine shell: each call is a static method
// of one Java class, made through JniSupport as the host calls are.
// NOTE: the methods, all static and returning nothing (paths are full paths in the asset folder):
//   preloadBackgroundMusic (Ljava/lang/String;)V    playBackgroundMusic (Ljava/lang/String;Z)V
//   pauseBackgroundMusic ()V   resumeBackgroundMusic ()V   stopBackgroundMusic ()V
//   preloadEffect (Ljava/lang/String;)V   playEffect (Ljava/lang/String;)V   setMuted (Z)V
//   setVolumes (II)V   (the music's and the effects' loudness in percent, 0 to 100)
// A method the class lacks is silent; one that throws is cleared and logged.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/core/HostCalls.h"

namespace engine {

class JniAudio : public AudioBackend {
public:
    // Looks `soundClass` ("com/example/Sound") up now: construct it on a Java thread, whose
    // class loader knows the host's classes. Without the class every call stays silent (said
    // once in the log).
    explicit JniAudio(std::string soundClass);

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    // As the calls left it: the shell does not report a track that ended by itself.
    bool isBackgroundMusicPlaying() override { return playing_; }
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void setMuted(bool muted) override;
    void setVolumes(float music, float effects) override;

private:
    void call(const char* method, const char* signature, std::vector<HostArg> args = {});

    std::string soundClass_;
    bool present_ = false;
    bool hasTrack_ = false;
    bool playing_ = false;
};

}  // namespace engine
