// Host calls through JNI: static void methods of host classes, looked up by name and signature.
#pragma once

#include <jni.h>

#include <string>

#include "engine/core/HostCalls.h"

namespace engine {

class JniHostCalls : public HostCallsBackend {
public:
    // Both are called from JNI_OnLoad, on the thread that loads the library (a game library's
    // JNI_OnLoad reaches them through installJniHostCalls).
    static void setJavaVM(JavaVM* vm);
    static bool cacheClass(const std::string& classPath);

    // Arguments are checked against the signature, which may hold I, Z and
    // Ljava/lang/String; parameters and must return V; a mismatch calls nothing.
    bool callStaticVoid(const HostCall& call) override;
};

}  // namespace engine
