// Host calls through JNI (JniSupport makes them), and the entry that installs them when a JVM
// loads the library.
#include "engine/backend/jni/JniHostCalls.h"

#include <memory>

#include "engine/backend/jni/JniSupport.h"
#include "engine/base/Log.h"

namespace engine {

void JniHostCalls::setJavaVM(JavaVM* vm)
{
    JniSupport::setJavaVM(vm);
}

bool JniHostCalls::cacheClass(const std::string& classPath)
{
    return JniSupport::cacheClass(classPath);
}

bool JniHostCalls::callStaticVoid(const HostCall& call)
{
    return JniSupport::callStaticVoid(call);
}

int installJniHostCalls(void* javaVM, const std::string& hostClass)
{
    JniHostCalls::setJavaVM(static_cast<JavaVM*>(javaVM));
    if (!JniHostCalls::cacheClass(hostClass)) {
        Log::warn("jni", "host class %s missing; host calls stay silent", hostClass.c_str());
    }
    HostCalls::sharedInstance().setBackend(std::make_unique<JniHostCalls>());
    return JniSupport::kVersion;
}

}  // namespace engine
