// The audio calls as static methods of the shell's sound class.
#include "engine/backend/jni/JniAudio.h"

#include <algorithm>
#include <utility>

#include "engine/backend/jni/JniSupport.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Turns each audio call into a static Java call, passing through one private helper that does
// nothing when the sound class was not found at construction. Two flags, one for a track being set
// and one for it playing, are kept on this side and change even when the helper stays silent.
constexpr const char* kPathSignature = "(Ljava/lang/String;)V";

}  // namespace

// `present_` is computed from the member, not the parameter, which has been moved from by then;
// this relies on `soundClass_` being declared first.
JniAudio::JniAudio(std::string soundClass)
    : soundClass_(std::move(soundClass)), present_(JniSupport::cacheClass(soundClass_))
{
    if (!present_) {
        Log::warn("audio", "sound class %s missing; playing silently", soundClass_.c_str());
    }
}

void JniAudio::call(const char* method, const char* signature, std::vector<HostArg> args)
{
    // A missing class would otherwise be looked up, and logged, on every effect of a battle.
    if (present_) {
        JniSupport::callStaticVoid({soundClass_, method, signature, std::move(args)});
    }
}

void JniAudio::preloadBackgroundMusic(const std::string& path)
{
    call("preloadBackgroundMusic", kPathSignature, {path});
}

void JniAudio::playBackgroundMusic(const std::string& path, bool loop)
{
    call("playBackgroundMusic", "(Ljava/lang/String;Z)V", {path, loop ? 1 : 0});
    hasTrack_ = true;
    playing_ = true;
}

void JniAudio::pauseBackgroundMusic()
{
    call("pauseBackgroundMusic", "()V");
    playing_ = false;
}

void JniAudio::resumeBackgroundMusic()
{
    call("resumeBackgroundMusic", "()V");
    // Resuming after a stop, or before any track was played, must not report music as playing; a
    // pause leaves `hasTrack_` set.
    playing_ = hasTrack_;
}

void JniAudio::stopBackgroundMusic()
{
    call("stopBackgroundMusic", "()V");
    hasTrack_ = false;
    playing_ = false;
}

void JniAudio::preloadEffect(const std::string& path)
{
    call("preloadEffect", kPathSignature, {path});
}

void JniAudio::playEffect(const std::string& path)
{
    call("playEffect", kPathSignature, {path});
}

void JniAudio::setMuted(bool muted)
{
    call("setMuted", "(Z)V", {muted ? 1 : 0});
}

void JniAudio::setVolumes(float music, float effects)
{
    // Clamps, then rounds to the nearest percent: 0.996 becomes 99.6 + 0.5 = 100.1, so 100, where
    // plain truncation would give 99.
    const auto percent = [](float volume) {
        return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * 100.0f + 0.5f);
    };
    call("setVolumes", "(II)V", {percent(music), percent(effects)});
}

}  // namespace engine
