// Test library loaded by the Java probe: calls the probe's static methods back through
// JniHostCalls, from the Java thread and from a thread of its own, and through the host calls
// that its JNI_OnLoad installed.
#include <jni.h>

#include <string>
#include <thread>

#include "engine/backend/jni/JniHostCalls.h"
#include "engine/backend/jni/JniSupport.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kProbeClass = "enginetest/HostProbe";

engine::HostCall probeCall(const char* method, const char* signature,
                           std::vector<engine::HostArg> args = {})
{
    return {kProbeClass, method, signature, std::move(args)};
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    return engine::installJniHostCalls(vm, kProbeClass);
}

// Returns a bit per expectation that failed; the Java side checks the calls it received.
extern "C" JNIEXPORT jint JNICALL Java_enginetest_HostProbe_runCalls(JNIEnv* env, jclass)
{
    engine::JniHostCalls host;
    jint failures = 0;
    const auto expect = [&failures](bool ok, int bit) {
        if (!ok) {
            failures |= 1 << bit;
        }
    };
    expect(engine::JniSupport::getEnv() == env, 0);
    expect(host.callStaticVoid(probeCall("record", "(I)V", {7})), 1);
    expect(
        host.callStaticVoid(probeCall("share", "(Ljava/lang/String;Ljava/lang/String;)V",
                                      {std::string("宿屋×\U0001F3F0"), std::string("/tmp/s.jpg")})),
        2);
    expect(host.callStaticVoid(probeCall("flag", "(Z)V", {1})), 3);
    // Missing pieces and mismatched arguments call nothing and leave no exception behind; a
    // missing method is looked up, and said, once.
    int absentLines = 0;
    {
        const engine::Log::Watch watch(
            [&absentLines](engine::Log::Level, const std::string&, const std::string& line) {
                absentLines += line.find("absent()V") != std::string::npos ? 1 : 0;
            });
        expect(!host.callStaticVoid(probeCall("absent", "()V")), 4);
        expect(!host.callStaticVoid(probeCall("absent", "()V")), 4);
    }
    expect(absentLines == 1, 13);
    expect(!host.callStaticVoid({"enginetest/NoSuchHost", "record", "(I)V", {1}}), 5);
    expect(!host.callStaticVoid(probeCall("record", "(I)V", {std::string("7")})), 6);
    expect(!host.callStaticVoid(probeCall("record", "(I)V")), 7);
    expect(!env->ExceptionCheck(), 8);
    // A throwing host method did not take the call; its exception is cleared.
    expect(!host.callStaticVoid(probeCall("fail", "()V")), 9);
    expect(!env->ExceptionCheck(), 10);

    bool threadOk = false;
    std::thread worker([&host, &threadOk] {
        // Not attached yet; the call attaches it and finds the class through the cache, as
        // FindClass here would only search the system class loader.
        threadOk = engine::JniSupport::getEnv() == nullptr &&
                   host.callStaticVoid(probeCall("record", "(I)V", {8})) &&
                   engine::JniSupport::getEnv() != nullptr;
    });
    worker.join();
    expect(threadOk, 11);
    expect(engine::HostCalls::sharedInstance().callStaticVoid(probeCall("record", "(I)V", {9})),
           12);
    return failures;
}
