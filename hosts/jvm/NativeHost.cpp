// The JVM host's start-up: its folders, the phone's backend set (hosts/common) and the platform.
// Host calls go through JNI, set when the library loads.
#include "game/app/NativeHost.h"

#include "engine/base/Ref.h"
#include "engine/core/Application.h"
#include "engine/core/FileUtils.h"
#include "hosts/common/BackendSet.h"

void NativeHost::prepare(const std::string& writablePath, const std::string& assetPath)
{
    // The director drains the pool when it is destroyed at exit, so the pool must be made
    // first (and therefore destroyed last).
    engine::AutoreleasePool::sharedInstance();
    engine::FileUtils& files = engine::FileUtils::sharedInstance();
    files.setWritablePath(writablePath);
    files.setSearchPaths({assetPath});
    common::installBackends(common::phoneBackends(files.getWritablePath(), kSoundClass));
    engine::Application::setTargetPlatform(engine::Application::Platform::Android);
}
