// Native side of the host test's probe: reads the game's state inside the JVM that runs it.
#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/HostCalls.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "game/app/BaseScene.h"
#include "game/app/GameApplication.h"
#include "game/daycycle/GameLayer.h"
#include "game/host/NativeCodeLauncher.h"
#include "game/save/Setting.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "tests/game/ShownNumber.h"

namespace {

// Shared between watch, which fills it, the callbacks it installs, and the calls that read the
// results. The mutex guards credits, since log lines may come from other threads than the main
// one.
struct ProbeState {
    std::mutex mutex;
    std::thread::id mainThread;
    std::vector<std::string> credits;  // "buyGoldTier1@main"
    int foregroundPosts = 0;
    // Keeps a reference to the node that watch registers as observer, so the node lives on after
    // watch returns.
    engine::RefPtr<engine::Node> listener;
};

// Built on first use and kept for the rest of the process, so the capture-free callbacks in watch
// can reach it too.
ProbeState& state()
{
    static ProbeState s;
    return s;
}

// Copies the characters so the JNI buffer can be released before returning. If the VM can't supply
// them, the result is an empty string and there is nothing to release.
std::string toString(JNIEnv* env, jstring text)
{
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars != nullptr ? chars : "";
    if (chars != nullptr) {
        env->ReleaseStringUTFChars(text, chars);
    }
    return result;
}

// Callers use the result without a null check, so the base scene and its game layer must exist
// before any probe call that goes through here.
GameLayer* gameLayer()
{
    return BaseScene::sharedInstance()->getGameLayer();
}

}  // namespace

extern "C" {

// Calls the library's own JNI_OnLoad directly with the running VM, to report the JNI version it
// answers with.
JNIEXPORT jint JNICALL Java_hosttest_Probe_onLoadVersion(JNIEnv* env, jclass)
{
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return JNI_OnLoad(vm, nullptr);
}

// The address serves as an identity to compare between calls, not to be turned back into a
// pointer. Equal values mean the same scene only while that scene is alive, as a later one may
// reuse the address.
JNIEXPORT jlong JNICALL Java_hosttest_Probe_sceneId(JNIEnv*, jclass)
{
    return static_cast<jlong>(
        reinterpret_cast<std::uintptr_t>(engine::Director::sharedInstance().getRunningScene()));
}

JNIEXPORT jlong JNICALL Java_hosttest_Probe_gameLayerId(JNIEnv*, jclass)
{
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(gameLayer()));
}

JNIEXPORT jint JNICALL Java_hosttest_Probe_gameLayerChildren(JNIEnv*, jclass)
{
    return static_cast<jint>(gameLayer()->getChildrenCount());
}

// Must be called on the game's main thread, because whichever thread runs it is recorded as the
// main one. The thread id is stored before the sink is installed, so every line the sink sees can
// be compared with it.
JNIEXPORT void JNICALL Java_hosttest_Probe_watch(JNIEnv*, jclass)
{
    ProbeState& s = state();
    s.mainThread = std::this_thread::get_id();
    s.listener = engine::Node::create();
    engine::NotificationCenter::sharedInstance().addObserver(
        s.listener, [](engine::Ref*) { ++state().foregroundPosts; }, "event_come_to_foreground");
    // Echoes each line to stderr, as "tag: line" or as the bare line when the tag is empty, and
    // then picks out the gold credits.
    engine::Log::setSink([](engine::Log::Level, const std::string& tag, const std::string& line) {
        std::fprintf(stderr, "%s%s%s\n", tag.c_str(), tag.empty() ? "" : ": ", line.c_str());
        // Only untagged lines that start with this prefix count. "buyGoldTier1" logged on the main
        // thread is stored as "buyGoldTier1@main", and from any other thread as
        // "buyGoldTier1@other".
        if (tag.empty() && line.rfind("buyGoldTier", 0) == 0) {
            ProbeState& s = state();
            std::lock_guard lock(s.mutex);
            s.credits.push_back(line +
                                (std::this_thread::get_id() == s.mainThread ? "@main" : "@other"));
        }
    });
}

JNIEXPORT jint JNICALL Java_hosttest_Probe_foregroundPosts(JNIEnv*, jclass)
{
    return state().foregroundPosts;
}

// Joins the credits with commas in the order they were logged and empties the list under the same
// lock, so a credit is returned once and none is lost in between. No credits gives an empty
// string.
JNIEXPORT jstring JNICALL Java_hosttest_Probe_takeCredits(JNIEnv* env, jclass)
{
    ProbeState& s = state();
    std::lock_guard lock(s.mutex);
    std::string joined;
    for (const std::string& credit : s.credits) {
        joined += (joined.empty() ? "" : ",") + credit;
    }
    s.credits.clear();
    return env->NewStringUTF(joined.c_str());
}

// As the runner's --set: a value written into the store before the game is built.
JNIEXPORT void JNICALL Java_hosttest_Probe_preset(JNIEnv* env, jclass, jstring key, jint value)
{
    engine::UserDefault& settings = engine::UserDefault::sharedInstance();
    settings.setIntegerForKey(toString(env, key), value);
    // Flushed at once, so the value does not depend on a later save.
    settings.flush();
}

// Reads the amount held by the settings, while shownGold reads the number on the gold window;
// comparing the two tells whether the display has caught up.
JNIEXPORT jint JNICALL Java_hosttest_Probe_savedGold(JNIEnv*, jclass)
{
    return Setting::sharedInstance()->gold();
}

JNIEXPORT jint JNICALL Java_hosttest_Probe_shownGold(JNIEnv*, jclass)
{
    return gametest::shownNumber(gameLayer()->screen().goldWindow->getDisplay());
}

JNIEXPORT jboolean JNICALL Java_hosttest_Probe_callHost(JNIEnv* env, jclass, jstring classPath,
                                                        jstring method, jstring signature)
{
    // The argument list is empty, so this suits only methods whose signature takes no parameters.
    const bool called = engine::HostCalls::sharedInstance().callStaticVoid(
        {toString(env, classPath), toString(env, method), toString(env, signature), {}});
    return called ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_hosttest_Probe_openTweetDialog(JNIEnv* env, jclass, jstring text,
                                                           jstring path)
{
    // The temporary strings live until this call returns, so both pointers are valid only for its
    // duration.
    openTweetDialogJNI(toString(env, text).c_str(), toString(env, path).c_str());
}

// Runs the window's tap handler directly, without a touch event; waiting then tells whether the
// window is still waiting.
JNIEXPORT void JNICALL Java_hosttest_Probe_requestGoldTier3(JNIEnv*, jclass)
{
    gameLayer()->screen().exchangeWindow->tapGoldTier3();
}

JNIEXPORT jboolean JNICALL Java_hosttest_Probe_waiting(JNIEnv*, jclass)
{
    return gameLayer()->screen().exchangeWindow->isWaiting() ? JNI_TRUE : JNI_FALSE;
}

// A jlong has 64 bits; where long has 32, only the low half of the seed is kept.
JNIEXPORT void JNICALL Java_hosttest_Probe_fixSeed(JNIEnv*, jclass, jlong seed)
{
    engine::Random::fixSeed(static_cast<long>(seed));
}

JNIEXPORT jboolean JNICALL Java_hosttest_Probe_saveScreenShot(JNIEnv*, jclass)
{
    return GameApplication::saveScreenShot() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
